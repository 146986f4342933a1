/*
 * Checks the AC code set and its two decoders. Both decoders take a 32-bit window whose top bit is
 * the next bit of the stream, and the helpers convert between that form and readable bit strings.
 * The first test pins sample codes, the second checks the structure of the whole set, and the
 * third uses the bit-by-bit decoder as the reference for the table lookup.
 */
#include "Movie/Mpeg1AcCodes.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace Mpeg1AcCodesTests {

namespace {

using namespace Mpeg1AcCodes;

// Left-aligns a string of '0'/'1' in a bit window.
u32 Window(const std::string& bits)
{
    u32 window = 0;
    for (std::size_t i = 0; i < bits.size(); ++i)
    {
        if (bits[i] == '1')
        {
            // The first character lands in bit 31 and positions past the string stay 0, so "011"
            // gives 0x60000000. A string longer than 32 characters would make the shift count
            // negative.
            window |= 1u << (31 - i);
        }
    }
    return window;
}

std::string BitString(const Code& code)
{
    std::string bits;
    // Walking down from bit mLength - 1 keeps the leading zeros: bits 3 with length 3 give "011",
    // not "11".
    for (int i = code.mLength - 1; i >= 0; --i)
    {
        bits += ((code.mBits >> i) & 1) ? '1' : '0';
    }
    return bits;
}

TEST(Mpeg1AcCodesTest, CodesMatchTheStandardsBitStrings)
{
    struct Case
    {
        const char* bits; // without the sign bit
        u8 run;
        u8 level;
    };
    const Case cases[] = {
        {"11", 0, 1},
        {"011", 1, 1},
        {"0101", 2, 1},
        {"00101", 0, 3},
        {"000101", 6, 1},
        {"0000100", 2, 2},
        {"00100110", 0, 5},
        {"00100000", 13, 1},
        {"0000001010", 0, 7},
        {"0000001000", 16, 1},
        {"000000011101", 0, 8},
        {"000000010110", 21, 1},
        {"0000000011010", 0, 12},
        {"0000000010000", 10, 2},
        {"00000000011111", 0, 16},
        {"00000000010000", 0, 31},
        {"000000000011000", 0, 32},
        {"000000000011001", 1, 14},
        {"0000000000010011", 1, 15},
        {"0000000000010100", 6, 3},
        {"0000000000011011", 31, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bits);
        const std::string bits = c.bits;
        for (const bool negative : {false, true})
        {
            const Decoded d = DecodeBitByBit(Window(bits + (negative ? "1" : "0")));
            EXPECT_EQ(d.mKind, Kind::Coefficient);
            EXPECT_EQ(d.mLength, bits.size() + 1);
            EXPECT_EQ(d.mRun, c.run);
            EXPECT_EQ(d.mLevel, negative ? -c.level : c.level);
        }
    }
    EXPECT_EQ(DecodeBitByBit(Window("10")).mKind, Kind::EndOfBlock);
    EXPECT_EQ(DecodeBitByBit(Window("10")).mLength, 2);
    EXPECT_EQ(DecodeBitByBit(Window("000001")).mKind, Kind::Escape);
    EXPECT_EQ(DecodeBitByBit(Window("000001")).mLength, 6);
    EXPECT_EQ(DecodeBitByBit(Window("000000000000")).mKind, Kind::Invalid);
}

// Prefix-free, each run/level pair once, and complete apart from the unused twelve-zero prefix:
// a single wrong bit in a code breaks one of these.
TEST(Mpeg1AcCodesTest, SetIsPrefixFreeAndCompleteBesideTheZeroPrefix)
{
    // Seeded with end of block and escape, so a table entry equal to either one fails the insert
    // below.
    std::set<std::string> all = {"10", "000001"};
    std::set<std::pair<int, int>> pairs;
    for (const Code& code : Codes())
    {
        ASSERT_GE(code.mLength, 2);
        ASSERT_LE(code.mLength + 1, kMaxCodeLength);
        ASSERT_LT(code.mBits, 1u << code.mLength);
        EXPECT_TRUE(all.insert(BitString(code)).second) << BitString(code);
        EXPECT_TRUE(pairs.insert({code.mRun, code.mLevel}).second);
    }
    for (const std::string& a : all)
    {
        for (const std::string& b : all)
        {
            if (a != b)
            {
                // rfind with position 0 looks only at the start of b, so it returns 0 exactly when
                // a is a prefix of b.
                EXPECT_NE(b.rfind(a, 0), 0u) << a << " is a prefix of " << b;
            }
        }
    }
    // Kraft sum in units of 2^-16.
    u32 sum = 0;
    for (const std::string& code : all)
    {
        // A code of n bits covers 2^(16 - n) of the 65536 possible 16-bit strings: "10" covers
        // 16384 and "000001" covers 1024. The twelve-zero prefix leaves 2^4 = 16 uncovered. Signs
        // are left out, since a sign bit splits a code's share without changing it.
        sum += 1u << (16 - code.size());
    }
    EXPECT_EQ(sum, 65536u - 16u);
}

TEST(Mpeg1AcCodesTest, TablesAgreeWithBitByBitDecodeOnEveryWindow)
{
    for (u32 i = 0; i < (1u << kMaxCodeLength); ++i)
    {
        // Trailing bits past the longest code must not matter.
        for (const u32 tail : {0u, 0x7FFFu})
        {
            // The prefix fills the top kMaxCodeLength bits and the tail only bits 0 to 14, so the
            // two must not overlap.
            const u32 window = (i << (32 - kMaxCodeLength)) | tail;
            const Decoded fast = Decode(window);
            const Decoded slow = DecodeBitByBit(window);
            ASSERT_EQ(fast.mKind, slow.mKind) << std::hex << window;
            ASSERT_EQ(fast.mLength, slow.mLength) << std::hex << window;
            ASSERT_EQ(fast.mRun, slow.mRun) << std::hex << window;
            ASSERT_EQ(fast.mLevel, slow.mLevel) << std::hex << window;
        }
    }
}

} // namespace

} // namespace Mpeg1AcCodesTests
