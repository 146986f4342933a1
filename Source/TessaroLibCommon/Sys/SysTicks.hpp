#pragma once

#include "Core/Types.hpp"

// Milliseconds from SDL's performance counter.
u64 Sys_GetTicks();
