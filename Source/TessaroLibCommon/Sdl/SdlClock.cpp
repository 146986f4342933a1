#include "Sdl/SdlClock.hpp"

#include <SDL.h>

#include <chrono>
#include <thread>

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

void DelayUntilCounter(u64 counter)
{
    // A sleep ends late by up to a few hundred microseconds, so it stops this far short and the
    // poll takes the rest.
    constexpr u64 kSpinMicroseconds = 500;
    const u64 frequency = SDL_GetPerformanceFrequency();
    const u64 spinCounts = frequency / 1'000'000 * kSpinMicroseconds;
    for (;;)
    {
        const u64 now = SDL_GetPerformanceCounter();
        if (now >= counter)
        {
            return;
        }
        const u64 left = counter - now;
        if (left <= spinCounts)
        {
            continue;
        }
        const u64 sleepCounts = left - spinCounts;
        std::this_thread::sleep_for(std::chrono::microseconds(sleepCounts * 1'000'000 / frequency));
    }
}

} // namespace Sdl
