#pragma once

#include "Core/Types.hpp"

// Sets the mask's bits in a 32-bit flag word, leaving the others as they are.
inline void BitField32_OrMask(u32* word, u32 mask)
{
    *word |= mask;
}

// Mask operations on a 32-bit flag word, such as an animation's AnimFlags.
struct BitField32
{
    // Whether any of the mask's bits is set.
    static bool Get(u32 flags, u32 mask) { return (flags & mask) != 0; }
    static void Set(u32& flags, u32 mask) { flags |= mask; }
    static void Clear(u32& flags, u32 mask) { flags &= ~mask; }
    static void Toggle(u32& flags, u32 mask) { flags ^= mask; }
    static void SetTo(u32& flags, u32 mask, bool on) { on ? Set(flags, mask) : Clear(flags, mask); }
    static void SetToInt(u32& flags, u32 mask, s32 value) { SetTo(flags, mask, value != 0); }
    static u32& Raw(u32& flags) { return flags; }
};
