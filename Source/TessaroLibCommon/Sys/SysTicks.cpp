#include "Sys/SysTicks.hpp"

#include "Sdl/SdlLayer.hpp"

u64 Sys_GetTicks()
{
    u64 perMillisecond = Sdl::PerformanceFrequency() / 1000;
    // A counter slower than 1 kHz would divide by zero; count its raw ticks instead.
    if (perMillisecond == 0)
    {
        perMillisecond = 1;
    }
    return Sdl::PerformanceCounter() / perMillisecond;
}
