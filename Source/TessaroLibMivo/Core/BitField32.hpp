#pragma once

#include "Core/Types.hpp"

// Sets the mask's bits in a 32-bit flag word, leaving the others as they are.
inline void BitField32_OrMask(u32* word, u32 mask)
{
    *word |= mask;
}
