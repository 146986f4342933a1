#pragma once

#include "Core/Types.hpp"

// The allocations the whole process made: every malloc, calloc and realloc, and so every operator
// new and every allocation of the libraries, counted since the start. The benchmark program
// replaces the C library's entry points with counting ones that hand on to it; a build whose
// address checker replaces them itself counts nothing.
namespace AllocationCount {

// False where the count is not kept.
bool Kept();
u64 Now();

} // namespace AllocationCount
