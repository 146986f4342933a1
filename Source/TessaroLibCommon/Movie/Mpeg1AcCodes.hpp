#pragma once

#include "Core/Types.hpp"

#include <array>
#include <cstddef>

// The variable-length codes of MPEG-1 video for the DCT coefficients after the first of a block
// (run of zeros, level), with "10" as end of block and "000001" as escape. Both movie decoders
// read these codes; each adds its own escape payload and output words on top.
//
// Bit windows: the next bits of a stream left-aligned in a u32 (bit 31 is the next bit). A decode
// looks at no more than the first kMaxCodeLength bits.
namespace Mpeg1AcCodes {

// One run/level code; bits right-aligned, length without the sign bit that follows it.
struct Code
{
    u16 mBits;
    u8 mLength;
    u8 mRun;
    u8 mLevel;
};

inline constexpr u32 kEndOfBlockBits = 0x2; // "10"
inline constexpr u8 kEndOfBlockLength = 2;
inline constexpr u32 kEscapeBits = 0x1; // "000001"
inline constexpr u8 kEscapeLength = 6;
// Longest run/level code with its sign bit.
inline constexpr u8 kMaxCodeLength = 17;
inline constexpr std::size_t kCodeCount = 111;

// Every run/level code of the set (end of block and escape excluded).
const std::array<Code, kCodeCount>& Codes();

enum class Kind : u8
{
    Invalid, // no code starts here (twelve or more zero bits)
    Coefficient,
    EndOfBlock,
    Escape,
};

struct Decoded
{
    Kind mKind;
    u8 mLength; // bits consumed; a coefficient's includes its sign bit; 0 when invalid
    u8 mRun;
    s16 mLevel; // signed by the sign bit (0 positive)
};

// Table decode: one lookup on the first 13 bits, or on bits 8..16 when the first 8 are zero.
Decoded Decode(u32 window);

// Decode by comparing the window with each code in turn: the reference the tables are checked
// against, too slow for a frame.
Decoded DecodeBitByBit(u32 window);

} // namespace Mpeg1AcCodes
