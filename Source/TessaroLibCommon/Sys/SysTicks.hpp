#pragma once

#include "Core/Types.hpp"

// Milliseconds from SDL's performance counter.
u64 Sys_GetTicks();

// Replaces the counter that Sys_GetTicks reads (a test clock); null restores SDL's counter.
using SysTicksSource = u64 (*)();
void Sys_SetTicksSource(SysTicksSource source);
