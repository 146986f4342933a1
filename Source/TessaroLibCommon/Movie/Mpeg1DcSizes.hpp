#pragma once

#include "Core/Types.hpp"

#include <array>
#include <cstddef>

// The variable-length codes of MPEG-1 video for the size of an intra block's DC differential,
// one set for luma and one for chroma. The size is followed by that many bits of differential.
//
// Bit windows as for the AC codes: the next bits of a stream left-aligned in a u32.
namespace Mpeg1DcSizes {

struct Code
{
    u16 mBits; // right-aligned
    u8 mLength;
    u8 mSize;
};

inline constexpr std::size_t kSizeCount = 9; // sizes 0..8
inline constexpr u8 kMaxLumaLength = 7;
inline constexpr u8 kMaxChromaLength = 8;

// Indexed by size.
const std::array<Code, kSizeCount>& LumaCodes();
const std::array<Code, kSizeCount>& ChromaCodes();

struct Decoded
{
    u8 mLength; // bits of the size code; 0 when no code starts here
    u8 mSize;
};

Decoded DecodeLuma(u32 window);
Decoded DecodeChroma(u32 window);

// The differential that `bits` (the `size` bits after the code) stand for: a leading 0 bit makes
// it negative, bits - (2^size - 1).
inline s32 Differential(u32 bits, u32 size)
{
    if (size == 0)
    {
        return 0;
    }
    if ((bits >> (size - 1)) & 1u)
    {
        return static_cast<s32>(bits);
    }
    return static_cast<s32>(bits) - static_cast<s32>((1u << size) - 1);
}

} // namespace Mpeg1DcSizes
