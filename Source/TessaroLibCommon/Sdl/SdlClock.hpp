#pragma once

// The high-resolution counter and sleeping.

#include "Core/Types.hpp"

namespace Sdl {

u64 PerformanceCounter();
u64 PerformanceFrequency();
void Delay(u32 milliseconds);
// Sleeps while the performance counter is more than a fraction of a millisecond short of the
// value, then polls it until it gets there.
void DelayUntilCounter(u64 counter);

} // namespace Sdl
