#pragma once

#include "Core/Types.hpp"

// Mask operations on an 8-bit flags byte, such as the flags of a path record.
struct BitField8
{
    // Whether any of the mask's bits is set.
    static bool Get(u8 flags, u8 mask) { return (flags & mask) != 0; }
    static void Set(u8& flags, u8 mask) { flags = static_cast<u8>(flags | mask); }
    static void Clear(u8& flags, u8 mask) { flags = static_cast<u8>(flags & ~mask); }
    static void Toggle(u8& flags, u8 mask) { flags = static_cast<u8>(flags ^ mask); }
    static void SetTo(u8& flags, u8 mask, bool on) { on ? Set(flags, mask) : Clear(flags, mask); }
    static void SetToInt(u8& flags, u8 mask, s32 value) { SetTo(flags, mask, value != 0); }
    static u8& Raw(u8& flags) { return flags; }
};
