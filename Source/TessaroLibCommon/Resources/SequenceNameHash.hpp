#pragma once

#include "Core/Types.hpp"

// The resource id both games give a sequence file: a decimal number built from the name's first
// characters (at most 8, never the last one, up to a '.'). An empty name gives 0.
s32 SequenceNameHash(const char* name);
