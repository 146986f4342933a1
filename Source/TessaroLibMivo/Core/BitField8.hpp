#pragma once

#include "Core/Types.hpp"

// Mask operations on an 8-bit flags byte, such as the flags of a path record.
struct BitField8
{
    // Whether any of the mask's bits is set.
    static bool Get(u8 flags, u8 mask) { return (flags & mask) != 0; }
    static void Set(u8& flags, u8 mask) { flags = static_cast<u8>(flags | mask); }
    static void Clear(u8& flags, u8 mask) { flags = static_cast<u8>(flags & ~mask); }
};
