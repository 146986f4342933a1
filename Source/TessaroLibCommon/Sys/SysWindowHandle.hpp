#pragma once

struct SDL_Window;

// The game window kept for code that has no other way to reach it (error boxes use it as parent).
void Sys_Set_Hwnd_4F2C50(SDL_Window* window);
SDL_Window* Sys_GetHWnd_4F2C70();
