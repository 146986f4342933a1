#pragma once

// The high-resolution counter and sleeping.

#include "Core/Types.hpp"

namespace Sdl {

u64 PerformanceCounter();
u64 PerformanceFrequency();
void Delay(u32 milliseconds);

} // namespace Sdl
