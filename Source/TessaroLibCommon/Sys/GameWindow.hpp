#pragma once

#include "Core/Types.hpp"

#include <string>

// What both games do to open their window: the title names the run's recording or playback, the
// window is registered at the same place and size, and becomes the current window.

// The title with " [Recording]" while recording, else " [AutoPlay]" while playing back.
std::string Game_TitleWithRunSuffix(const std::string& title);
// Registers the "JEX_WINCLASS" window with the title at 32, 64, 640 x 480 and stores it as the
// current window.
void Game_OpenWindow(const std::string& title);

// The display type of the console emulation for a screen pixel format: 8 -> 1, 15 -> 4, 16 -> 2,
// 115 -> 5, 116 -> 3; 0 for a format neither game can show.
s32 DisplayTypeOfPixelFormat(s32 pixelFormat);
