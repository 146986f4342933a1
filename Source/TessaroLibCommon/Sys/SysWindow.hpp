#pragma once

#include "Core/Types.hpp"

struct SDL_Window;

// The process's instance data, the game window and the window's activity state.

extern HINSTANCE sInstance_BBB9EC;
extern s32 sCmdShow_BBB9FC;
extern const char* sCommandLine_BBB9E8;
extern SDL_Window* sHwnd_BBB9F4;
// 1 while the window has input focus.
extern s32 sAppIsActivated_BBBA00;

// Keeps the three values, then starts SDL.
void Sys_Start(HINSTANCE instance, const char* commandLine, s32 cmdShow);
const char* Sys_GetCommandLine_4EE176();

// Creates the resizable, high-density game window at (x, y), hides the cursor and raises it.
// The class name is ignored. Returns 0.
s32 Sys_WindowClass_Register_4EE22F(const char* className, const char* title, s32 x, s32 y, s32 width, s32 height);
SDL_Window* Sys_GetWindowHandle_4EE180();

s32 Sys_IsAnyKeyDown_4EDDF0();
s32 Sys_IsAppActive_4EDF30();
