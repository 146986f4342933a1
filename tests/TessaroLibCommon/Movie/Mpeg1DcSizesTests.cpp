/*
 * Checks the decoding of DC size codes for luma and chroma, then the step that turns the bits
 * after such a code into a signed differential. Each size code is tried with zeros and with ones
 * behind it, because the decoder sees a whole window and must stop at the code's own length.
 */
#include "Movie/Mpeg1DcSizes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Mpeg1DcSizesTests {

namespace {

// A bit string left-aligned in a window, followed by `fill` bits.
u32 Window(const std::string& bits, bool fill)
{
    // Ones go only into the bits below the string: "00" with fill gives 0x3FFFFFFF.
    u32 window = fill ? 0xFFFFFFFFu >> bits.size() : 0;
    for (std::size_t i = 0; i < bits.size(); ++i)
    {
        if (bits[i] == '1')
        {
            window |= 1u << (31 - i);
        }
    }
    return window;
}

// The standard's size codes, by size 0..8.
const std::vector<std::string> kLumaStrings = {"100", "00", "01", "101", "110", "1110", "11110", "111110", "1111110"};
const std::vector<std::string> kChromaStrings = {"00",   "01",    "10",     "110",     "1110",
                                                 "11110", "111110", "1111110", "11111110"};

TEST(Mpeg1DcSizes, DecodesTheStandardBitStringsWhateverFollows)
{
    for (u8 size = 0; size < Mpeg1DcSizes::kSizeCount; ++size)
    {
        for (bool fill : {false, true})
        {
            const Mpeg1DcSizes::Decoded luma = Mpeg1DcSizes::DecodeLuma(Window(kLumaStrings[size], fill));
            EXPECT_EQ(luma.mSize, size);
            // The cast makes the size print as a number, as a u8 would be streamed as a character.
            EXPECT_EQ(luma.mLength, kLumaStrings[size].size()) << "luma size " << int(size);
            const Mpeg1DcSizes::Decoded chroma = Mpeg1DcSizes::DecodeChroma(Window(kChromaStrings[size], fill));
            EXPECT_EQ(chroma.mSize, size);
            EXPECT_EQ(chroma.mLength, kChromaStrings[size].size()) << "chroma size " << int(size);
        }
    }
}

TEST(Mpeg1DcSizes, SizesBeyondEightHaveNoCode)
{
    // With the fill the window is all ones, which no size uses. A length of 0 reports that no code
    // matched.
    EXPECT_EQ(Mpeg1DcSizes::DecodeLuma(Window("1111111", true)).mLength, 0);
    EXPECT_EQ(Mpeg1DcSizes::DecodeChroma(Window("11111111", true)).mLength, 0);
}

TEST(Mpeg1DcSizes, DifferentialWithLeadingZeroIsNegative)
{
    struct Case
    {
        u32 bits;
        u32 size;
        s32 expected;
    };
    // A set top bit means the value stands as it is; otherwise 2^size - 1 is subtracted, so 0b011
    // of size 3 gives 3 - 7 = -4. Size 0 has no bits and gives 0.
    for (const Case& c : {Case{0, 0, 0}, Case{0, 1, -1}, Case{1, 1, 1}, Case{0b000, 3, -7}, Case{0b011, 3, -4},
                          Case{0b100, 3, 4}, Case{0b111, 3, 7}, Case{0, 8, -255}, Case{0xFF, 8, 255}})
    {
        EXPECT_EQ(Mpeg1DcSizes::Differential(c.bits, c.size), c.expected) << c.bits << " of " << c.size;
    }
}

} // namespace

} // namespace Mpeg1DcSizesTests
