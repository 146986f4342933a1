/*
 * Stores one window pointer and hands it back, without owning it.
 */
#include "Sys/SysWindowHandle.hpp"

namespace {
SDL_Window* hWnd_BBFB04 = nullptr;
}

void Sys_Set_Hwnd_4F2C50(SDL_Window* window)
{
    hWnd_BBFB04 = window;
}

SDL_Window* Sys_GetHWnd_4F2C70()
{
    return hWnd_BBFB04;
}
