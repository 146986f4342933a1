#pragma once

#include "Core/Types.hpp"

// The 16-bit flag words of objects and their parts. A mask is taken as its low 16 bits.
template <class Enum>
class BitField16
{
public:
    // Whether any of the mask's bits is set.
    bool Get(Enum mask) const { return (mRaw & static_cast<u16>(mask)) != 0; }
    void Set(Enum mask) { mRaw = static_cast<u16>(mRaw | static_cast<u16>(mask)); }
    void Clear(Enum mask) { mRaw = static_cast<u16>(mRaw & ~static_cast<u16>(mask)); }
    void Toggle(Enum mask) { mRaw = static_cast<u16>(mRaw ^ static_cast<u16>(mask)); }
    void Set(Enum mask, bool on) { on ? Set(mask) : Clear(mask); }
    void SetTo(Enum mask, bool on) { Set(mask, on); }
    void SetToInt(Enum mask, s32 value) { Set(mask, value != 0); }
    u16 Raw() const { return mRaw; }
    // The word's storage, for code that writes the whole word at once.
    u16& Raw() { return mRaw; }

    u16 mRaw = 0;
};
