/*
 * Wraps a 16-bit word so enum masks can be tested, set and cleared; a mask of several bits tests
 * true when any is set.
 */
#pragma once

#include "Core/Types.hpp"

// The 16-bit flag words of objects and their parts.
template <class Enum>
class BitField16
{
public:
    bool Get(Enum mask) const { return (mRaw & static_cast<u16>(mask)) != 0; }
    void Set(Enum mask) { mRaw = static_cast<u16>(mRaw | static_cast<u16>(mask)); }
    void Clear(Enum mask) { mRaw = static_cast<u16>(mRaw & ~static_cast<u16>(mask)); }
    void Set(Enum mask, bool on) { on ? Set(mask) : Clear(mask); }
    u16 Raw() const { return mRaw; }

    u16 mRaw = 0;
};
