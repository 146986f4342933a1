/*
 * Turns the next bits of a stream into a run and level, an end of block, an escape or an invalid
 * mark. kCodes is the one source of the run/level codes: DecodeBitByBit searches it one length at
 * a time, and the Tables constructor uses that search to fill two lookup tables. Decode then
 * answers with one read from the table that suits the window's first 8 bits. The tables are built
 * on the first call of Decode, so the search must not itself call Decode.
 */
#include "Movie/Mpeg1AcCodes.hpp"

namespace Mpeg1AcCodes {

namespace {

// No code here is the start of another, and none clashes with the end-of-block or escape bits, so
// at most one row fits a window and the order of the rows does not change the result. A new row
// must keep this. Levels are magnitudes, since the sign comes from the stream.
constexpr std::array<Code, kCodeCount> kCodes = {{
    // 2 to 8 bits
    {0b11, 2, 0, 1},
    {0b011, 3, 1, 1},
    {0b0100, 4, 0, 2},
    {0b0101, 4, 2, 1},
    {0b00101, 5, 0, 3},
    {0b00111, 5, 3, 1},
    {0b00110, 5, 4, 1},
    {0b000110, 6, 1, 2},
    {0b000111, 6, 5, 1},
    {0b000101, 6, 6, 1},
    {0b000100, 6, 7, 1},
    {0b0000110, 7, 0, 4},
    {0b0000100, 7, 2, 2},
    {0b0000111, 7, 8, 1},
    {0b0000101, 7, 9, 1},
    {0b00100110, 8, 0, 5},
    {0b00100001, 8, 0, 6},
    {0b00100101, 8, 1, 3},
    {0b00100100, 8, 3, 2},
    {0b00100111, 8, 10, 1},
    {0b00100011, 8, 11, 1},
    {0b00100010, 8, 12, 1},
    {0b00100000, 8, 13, 1},
    // 10 bits
    {0b0000001010, 10, 0, 7},
    {0b0000001100, 10, 1, 4},
    {0b0000001011, 10, 2, 3},
    {0b0000001111, 10, 4, 2},
    {0b0000001001, 10, 5, 2},
    {0b0000001110, 10, 14, 1},
    {0b0000001101, 10, 15, 1},
    {0b0000001000, 10, 16, 1},
    // 12 bits
    {0b000000011101, 12, 0, 8},
    {0b000000011000, 12, 0, 9},
    {0b000000010011, 12, 0, 10},
    {0b000000010000, 12, 0, 11},
    {0b000000011011, 12, 1, 5},
    {0b000000010100, 12, 2, 4},
    {0b000000011100, 12, 3, 3},
    {0b000000010010, 12, 4, 3},
    {0b000000011110, 12, 6, 2},
    {0b000000010101, 12, 7, 2},
    {0b000000010001, 12, 8, 2},
    {0b000000011111, 12, 17, 1},
    {0b000000011010, 12, 18, 1},
    {0b000000011001, 12, 19, 1},
    {0b000000010111, 12, 20, 1},
    {0b000000010110, 12, 21, 1},
    // 13 bits
    {0b0000000011010, 13, 0, 12},
    {0b0000000011001, 13, 0, 13},
    {0b0000000011000, 13, 0, 14},
    {0b0000000010111, 13, 0, 15},
    {0b0000000010110, 13, 1, 6},
    {0b0000000010101, 13, 1, 7},
    {0b0000000010100, 13, 2, 5},
    {0b0000000010011, 13, 3, 4},
    {0b0000000010010, 13, 5, 3},
    {0b0000000010001, 13, 9, 2},
    {0b0000000010000, 13, 10, 2},
    {0b0000000011111, 13, 22, 1},
    {0b0000000011110, 13, 23, 1},
    {0b0000000011101, 13, 24, 1},
    {0b0000000011100, 13, 25, 1},
    {0b0000000011011, 13, 26, 1},
    // 14 bits
    {0b00000000011111, 14, 0, 16},
    {0b00000000011110, 14, 0, 17},
    {0b00000000011101, 14, 0, 18},
    {0b00000000011100, 14, 0, 19},
    {0b00000000011011, 14, 0, 20},
    {0b00000000011010, 14, 0, 21},
    {0b00000000011001, 14, 0, 22},
    {0b00000000011000, 14, 0, 23},
    {0b00000000010111, 14, 0, 24},
    {0b00000000010110, 14, 0, 25},
    {0b00000000010101, 14, 0, 26},
    {0b00000000010100, 14, 0, 27},
    {0b00000000010011, 14, 0, 28},
    {0b00000000010010, 14, 0, 29},
    {0b00000000010001, 14, 0, 30},
    {0b00000000010000, 14, 0, 31},
    // 15 bits
    {0b000000000011000, 15, 0, 32},
    {0b000000000010111, 15, 0, 33},
    {0b000000000010110, 15, 0, 34},
    {0b000000000010101, 15, 0, 35},
    {0b000000000010100, 15, 0, 36},
    {0b000000000010011, 15, 0, 37},
    {0b000000000010010, 15, 0, 38},
    {0b000000000010001, 15, 0, 39},
    {0b000000000010000, 15, 0, 40},
    {0b000000000011111, 15, 1, 8},
    {0b000000000011110, 15, 1, 9},
    {0b000000000011101, 15, 1, 10},
    {0b000000000011100, 15, 1, 11},
    {0b000000000011011, 15, 1, 12},
    {0b000000000011010, 15, 1, 13},
    {0b000000000011001, 15, 1, 14},
    // 16 bits
    {0b0000000000010011, 16, 1, 15},
    {0b0000000000010010, 16, 1, 16},
    {0b0000000000010001, 16, 1, 17},
    {0b0000000000010000, 16, 1, 18},
    {0b0000000000010100, 16, 6, 3},
    {0b0000000000011010, 16, 11, 2},
    {0b0000000000011001, 16, 12, 2},
    {0b0000000000011000, 16, 13, 2},
    {0b0000000000010111, 16, 14, 2},
    {0b0000000000010110, 16, 15, 2},
    {0b0000000000010101, 16, 16, 2},
    {0b0000000000011111, 16, 27, 1},
    {0b0000000000011110, 16, 28, 1},
    {0b0000000000011101, 16, 29, 1},
    {0b0000000000011100, 16, 30, 1},
    {0b0000000000011011, 16, 31, 1},
}};

constexpr u32 kShortBits = 13;
// The longest code has 16 bits and a sign bit; without the eight zeros 9 bits remain, so 512 slots
// do where one table over all 17 bits would need 131072.
constexpr u32 kLongBits = 9; // after eight zero bits

Decoded Coefficient(const Code& code, u32 window)
{
    // The sign is the bit right after the code. A window starting 01001 matches the 4-bit code
    // 0100 (run 0, level 2); bit 27 is set, which gives level -2 and a length of 5.
    const bool negative = (window >> (31 - code.mLength)) & 1u;
    const s16 level = static_cast<s16>(negative ? -code.mLevel : code.mLevel);
    return {Kind::Coefficient, static_cast<u8>(code.mLength + 1), code.mRun, level};
}

struct Tables
{
    std::array<Decoded, 1u << kShortBits> mShort{};
    std::array<Decoded, 1u << kLongBits> mLong{};

    Tables()
    {
        // Every table slot is the bit-by-bit decode of a window starting with the slot's bits;
        // codes fit because the short table holds only codes of up to 13 bits with sign (all
        // codes with a one among the first 8 bits) and the long one the rest.
        for (u32 i = 0; i < mShort.size(); ++i)
        {
            // Slot 2048 is the window 0x40000000, which starts 01000 and so stores run 0, level 2,
            // length 5. Slots 0 to 31 start with eight zeros, where 13 bits are too few for code
            // and sign; Decode goes to mLong for those windows.
            mShort[i] = DecodeBitByBit(i << (32 - kShortBits));
        }
        for (u32 i = 0; i < mLong.size(); ++i)
        {
            // The top 8 bits stay zero. Slots 0 to 31 therefore stand for twelve or more zeros and
            // store Invalid, while slot 48 is the window 0x00180000 and stores run 13, level 2,
            // length 17.
            mLong[i] = DecodeBitByBit(i << (32 - 8 - kLongBits));
        }
    }
};

const Tables& GetTables()
{
    // Built once, on the first call; C++ makes other threads wait until the constructor is done.
    static const Tables tables;
    return tables;
}

} // namespace

const std::array<Code, kCodeCount>& Codes()
{
    return kCodes;
}

Decoded DecodeBitByBit(u32 window)
{
    // Starts at 1 because a shift by 32 would be undefined, and ends at 16 because kMaxCodeLength
    // counts the sign bit, which takes no part in the match.
    for (u8 length = 1; length < kMaxCodeLength; ++length)
    {
        const u32 prefix = window >> (32 - length);
        if (length == kEndOfBlockLength && prefix == kEndOfBlockBits)
        {
            return {Kind::EndOfBlock, kEndOfBlockLength, 0, 0};
        }
        if (length == kEscapeLength && prefix == kEscapeBits)
        {
            return {Kind::Escape, kEscapeLength, 0, 0};
        }
        for (const Code& code : kCodes)
        {
            if (code.mLength == length && code.mBits == prefix)
            {
                return Coefficient(code, window);
            }
        }
    }
    // The length is 0, so a caller that moves on by mLength without looking at mKind would stay on
    // the same bits.
    return {Kind::Invalid, 0, 0, 0};
}

Decoded Decode(u32 window)
{
    const Tables& tables = GetTables();
    if (window >> 24)
    {
        return tables.mShort[window >> (32 - kShortBits)];
    }
    return tables.mLong[(window >> (32 - 8 - kLongBits)) & ((1u << kLongBits) - 1)];
}

} // namespace Mpeg1AcCodes
