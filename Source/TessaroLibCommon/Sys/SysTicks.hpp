#pragma once

#include "Core/Types.hpp"

// Milliseconds from SDL's performance counter.
u64 Sys_GetTicks();

// Sleeps until shortly before Sys_GetTicks reaches the value and spins the rest, so a wait costs
// next to no processor time and still ends on time. Under a test clock it calls the clock's own
// wait, or returns at once when the clock has none.
void Sys_SleepUntilTicks(u64 ticks);

// Replaces the counter that Sys_GetTicks reads (a test clock) and, when given, what a wait does
// under it; null restores SDL's counter.
using SysTicksSource = u64 (*)();
using SysTicksWait = void (*)(u64 ticks);
void Sys_SetTicksSource(SysTicksSource source, SysTicksWait wait = nullptr);
