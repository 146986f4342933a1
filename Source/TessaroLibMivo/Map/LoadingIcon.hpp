#pragma once

#include "Core/Types.hpp"

// Set once the loading icon has been drawn, so the loading loop draws it only once; the camera
// change clears it together with the tick counter.
extern s16 bHideLoadingIcon_5C1BAA;
// Rounds of the loading loop since the last camera change.
extern s32 loading_ticks_5C1BAC;

// Draws the loading icon straight to the screen, outside the frame's render pass.
void Game_ShowLoadingIcon_482D80();
