#include "Sys/SysTicks.hpp"

#include "Sdl/SdlClock.hpp"

namespace {
SysTicksSource sTicksSource = nullptr;
} // namespace

u64 Sys_GetTicks()
{
    if (sTicksSource)
    {
        return sTicksSource();
    }

    u64 perMillisecond = Sdl::PerformanceFrequency() / 1000;
    // A counter slower than 1 kHz would divide by zero; count its raw ticks instead.
    if (perMillisecond == 0)
    {
        perMillisecond = 1;
    }
    return Sdl::PerformanceCounter() / perMillisecond;
}

void Sys_SetTicksSource(SysTicksSource source)
{
    sTicksSource = source;
}
