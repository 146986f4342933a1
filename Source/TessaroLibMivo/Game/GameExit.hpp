#pragma once

#include "Sys/ProcessExit.hpp"

// The end of the second game's run: the exit callback, the shutdown, and the immediate exit on a
// confirmed quit.

using GameExitCallback = void (*)();
extern GameExitCallback sGame_OnExitCallback_BBFB00;

void Game_SetExitCallBack_4F2BA0(GameExitCallback callback);
// Frees the emulated video memory.
void Game_ExitGame_4954B0();
void Game_Shutdown_4F2C30();
