#include "Sdl/SdlClock.hpp"

#include <SDL.h>

namespace Sdl {

u64 PerformanceCounter()
{
    return SDL_GetPerformanceCounter();
}

u64 PerformanceFrequency()
{
    return SDL_GetPerformanceFrequency();
}

void Delay(u32 milliseconds)
{
    SDL_Delay(milliseconds);
}

} // namespace Sdl
