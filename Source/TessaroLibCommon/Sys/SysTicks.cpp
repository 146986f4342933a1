#include "Sys/SysTicks.hpp"

#include "Sdl/SdlClock.hpp"

namespace {
SysTicksSource sTicksSource = nullptr;
SysTicksWait sTicksWait = nullptr;
} // namespace

namespace {
u64 CountsPerMillisecond()
{
    const u64 perMillisecond = Sdl::PerformanceFrequency() / 1000;
    // A counter slower than 1 kHz would divide by zero; count its raw ticks instead.
    return perMillisecond == 0 ? 1 : perMillisecond;
}
} // namespace

u64 Sys_GetTicks()
{
    if (sTicksSource)
    {
        return sTicksSource();
    }
    return Sdl::PerformanceCounter() / CountsPerMillisecond();
}

void Sys_SleepUntilTicks(u64 ticks)
{
    if (sTicksSource)
    {
        if (sTicksWait)
        {
            sTicksWait(ticks);
        }
        return;
    }
    // Sys_GetTicks reaches the value exactly when the counter reaches this.
    Sdl::DelayUntilCounter(ticks * CountsPerMillisecond());
}

void Sys_SetTicksSource(SysTicksSource source, SysTicksWait wait)
{
    sTicksSource = source;
    sTicksWait = source ? wait : nullptr;
}
