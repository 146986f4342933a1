#pragma once

#include "Core/Types.hpp"

// Milliseconds from SDL's performance counter.
u64 Sys_GetTicks();

// Sleeps until shortly before Sys_GetTicks reaches the value and spins the rest, so a wait costs
// next to no processor time and still ends on time. Returns at once under a test clock.
void Sys_SleepUntilTicks(u64 ticks);

// Replaces the counter that Sys_GetTicks reads (a test clock); null restores SDL's counter.
using SysTicksSource = u64 (*)();
void Sys_SetTicksSource(SysTicksSource source);
