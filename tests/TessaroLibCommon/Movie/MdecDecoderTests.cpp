#include "Movie/MdecDecoder.hpp"

#include "fixtures/Hesk/HeskMovieData.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace MdecDecoderTests {

namespace {

constexpr u16 kEob = kMdecEndOfBlock;

// A frame from its header fields and a bit string (blanks ignored), zero-filled to 16 bits.
std::vector<u8> FrameFromBits(u16 pairs, u16 scale, u16 version, const std::string& text)
{
    std::vector<u8> frame = {static_cast<u8>(pairs), static_cast<u8>(pairs >> 8), 0x00, 0x38,
                             static_cast<u8>(scale), static_cast<u8>(scale >> 8), static_cast<u8>(version),
                             static_cast<u8>(version >> 8)};
    std::string bits;
    for (char c : text)
    {
        if (c == '0' || c == '1')
        {
            bits += c;
        }
    }
    bits.append((16 - bits.size() % 16) % 16, '0');
    for (std::size_t at = 0; at < bits.size(); at += 16)
    {
        const u16 word = static_cast<u16>(std::stoul(bits.substr(at, 16), nullptr, 2));
        frame.push_back(static_cast<u8>(word));
        frame.push_back(static_cast<u8>(word >> 8));
    }
    return frame;
}

std::vector<u16> Vlc(const std::vector<u8>& frame)
{
    std::vector<u16> words;
    Mdec_DecodeVlc(frame, words);
    return words;
}

std::vector<u16> Padded(std::vector<u16> words, std::size_t total)
{
    words.resize(total, kEob);
    return words;
}

class MdecTest : public testing::Test
{
protected:
    void SetUp() override { Mdec_Init(mState); }

    MdecState mState;
};

TEST_F(MdecTest, TablesFromTheQuantiserMatrixAndPrescale)
{
    const std::array<s32, 64>& prescale = Mdec_PrescaleTable();
    const std::array<s32, 8> firstRow = {16384, 22725, 21407, 19266, 16384, 12873, 8867, 4520};
    for (std::size_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(prescale[i], firstRow[i]) << i;
        EXPECT_EQ(prescale[8 * i], firstRow[i]) << i;
    }
    EXPECT_EQ(prescale[63], 1247);
    struct Iq
    {
        std::size_t at;
        s32 value;
    };
    for (const Iq& iq : {Iq{0, 8}, Iq{1, 88}, Iq{9, 123}, Iq{16, 99}, Iq{63, 25}})
    {
        EXPECT_EQ(mState.mIq[iq.at], iq.value) << "IQ[" << iq.at << "]";
    }
    struct Clamp
    {
        std::size_t at;
        u8 value;
    };
    for (const Clamp& c : {Clamp{0, 0}, Clamp{255, 0}, Clamp{256, 0}, Clamp{300, 44}, Clamp{511, 255}, Clamp{767, 255}})
    {
        EXPECT_EQ(mState.mClamp[c.at], c.value) << "clamp[" << c.at << "]";
    }
    const std::array<u8, 64>& zigzag = Mdec_ZigzagTable();
    EXPECT_EQ((std::vector<u8>(zigzag.begin(), zigzag.begin() + 10)), (std::vector<u8>{0, 1, 8, 16, 9, 2, 3, 10, 17, 24}));
    EXPECT_EQ(zigzag[62], 62);
    EXPECT_EQ(zigzag[63], 63);
}

// Version 3: chroma and luma size codes, differentials accumulating per component (one chain for
// the four luma blocks), AC codes with their sign bits and an escape.
TEST_F(MdecTest, Version3StreamFromItsBitStrings)
{
    const std::vector<u8> frame = FrameFromBits(8, 1, 3,
                                                "01 1   110 10"        // Cr: +1 -> 4; run 0 level 1
                                                "10 00  10"            // Cb: -3 -> -12
                                                "101 010  0111 10"     // Y1: -5 -> -20; run 1 level -1
                                                "100  000001 0000110000000101 10" // Y2: -20; escape 0x0C05
                                                "00 1  10"             // Y3: +1 -> -16
                                                "01 11 10");           // Y4: +3 -> -4
    const std::vector<u16> expected = {0x0404, 0x0001, kEob, 0x07F4, kEob, 0x07EC, 0x07FF, kEob,
                                       0x07EC, 0x0C05, kEob, 0x07F0, kEob, 0x07FC, kEob,   kEob};
    EXPECT_EQ(Vlc(frame), expected);
}

// Version 2: ten bits of DC. A DC of 0 followed by a code with leading zeros is data, not the end;
// the zeros after the last block end the stream without leaving a DC word of their own.
TEST_F(MdecTest, Version2StreamAndItsEnd)
{
    const std::vector<u8> frame = FrameFromBits(4, 1, 2,
                                                "0000000000 00101 0 10" // DC 0; run 0 level 3
                                                "1000000000 10");       // DC -512
    EXPECT_EQ(Vlc(frame), (std::vector<u16>{0x0400, 0x0003, kEob, 0x0600, kEob, kEob, kEob, kEob}));
}

TEST_F(MdecTest, FixtureFramesDecodeToTheirCodeWords)
{
    for (u16 version : {2, 3})
    {
        const Fixtures::MdecFrame frame = Fixtures::MdecPatternFrame(48, 32, version, 7);
        const std::vector<u8> bytes = Fixtures::MdecFrameBytes(frame);
        const std::vector<u16> expected = Fixtures::MdecCodeWords(frame);
        const std::size_t total = 2 * (bytes[0] | (bytes[1] << 8));
        std::vector<u16> words;
        Mdec_DecodeVlc(bytes, words);
        const std::vector<u16> padded = Padded(expected, total);
        ASSERT_EQ(words.size(), padded.size());
        for (std::size_t i = 0; i < words.size(); ++i)
        {
            ASSERT_EQ(words[i], padded[i]) << "version " << version << " word " << i;
        }
        // The version-3 predictors start again at 0 with every frame.
        std::vector<u16> again;
        Mdec_DecodeVlc(bytes, again);
        EXPECT_EQ(again, words) << "version " << version;
    }
}

TEST_F(MdecTest, CodeWordsStopAtTheHeaderCount)
{
    Fixtures::MdecFrame frame = Fixtures::MdecPatternFrame(16, 16, 2, 3);
    const std::vector<u16> all = Fixtures::MdecCodeWords(frame);
    frame.codeWordPairs = 5;
    const std::vector<u16> words = Vlc(Fixtures::MdecFrameBytes(frame));
    EXPECT_EQ(words, std::vector<u16>(all.begin(), all.begin() + 10));
}

// Bytes past the frame's size are never read: the stream's end there reads as zeros.
TEST_F(MdecTest, StreamIsReadOnlyInsideTheFrame)
{
    Fixtures::MdecFrame frame = Fixtures::MdecPatternFrame(16, 16, 3, 5);
    frame.trailingZeroWords = 0;
    frame.codeWordPairs = 200;
    std::vector<u8> bytes = Fixtures::MdecFrameBytes(frame);
    const std::size_t size = bytes.size();
    const std::vector<u16> clean = Vlc(bytes);
    EXPECT_EQ(clean, Padded(Fixtures::MdecCodeWords(frame), 400));

    bytes.resize(size + 64, 0xB5);
    std::vector<u16> words;
    Mdec_DecodeVlc(std::span<const u8>(bytes.data(), size), words);
    EXPECT_EQ(words, clean);
    EXPECT_NE(Vlc(bytes), clean); // the same bytes read on would have given more words
}

TEST_F(MdecTest, FrameShorterThanItsHeaderIsAllPadding)
{
    const std::vector<u8> bytes = {0x03, 0x00, 0x00};
    EXPECT_EQ(Vlc(bytes), std::vector<u16>(6, kEob));
    EXPECT_TRUE(Vlc({}).empty());
}

// Reference: the 8 x 8 inverse DCT in double precision of the coefficients with the prescale and
// the scaling of the integer transform taken out.
std::array<double, 64> ReferenceIdct(const MdecBlock& coefficients)
{
    const std::array<s32, 64>& prescale = Mdec_PrescaleTable();
    const double pi = std::acos(-1.0);
    std::array<double, 64> out{};
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            double sum = 0;
            for (int v = 0; v < 8; ++v)
            {
                for (int u = 0; u < 8; ++u)
                {
                    const double f = coefficients[8 * v + u] * 16384.0 / (4.0 * prescale[8 * v + u]);
                    const double cu = u ? 1.0 : std::sqrt(0.5);
                    const double cv = v ? 1.0 : std::sqrt(0.5);
                    sum += cu * cv / 4.0 * f * std::cos((2 * x + 1) * u * pi / 16) * std::cos((2 * y + 1) * v * pi / 16);
                }
            }
            out[8 * y + x] = sum;
        }
    }
    return out;
}

TEST_F(MdecTest, IdctAgreesWithTheTransformItApproximates)
{
    std::mt19937 random(11);
    for (int trial = 0; trial < 40; ++trial)
    {
        MdecBlock block{};
        const int terms = 1 + trial % 8;
        for (int t = 0; t < terms; ++t)
        {
            block[random() % 64] = static_cast<s16>(static_cast<int>(random() % 4001) - 2000);
        }
        const std::array<double, 64> reference = ReferenceIdct(block);
        Mdec_Idct(block);
        for (std::size_t i = 0; i < 64; ++i)
        {
            ASSERT_NEAR(block[i], reference[i], 2.0) << "trial " << trial << " sample " << i;
        }
    }
}

// The vector form against the line form with its shortcuts, bit for bit, including sums that
// leave 16 bits between the passes.
TEST_F(MdecTest, IdctAgreesWithTheLineForm)
{
    std::mt19937 random(3);
    for (int trial = 0; trial < 300; ++trial)
    {
        MdecBlock block{};
        const int terms = trial < 100 ? 1 + trial % 6 : 64;
        for (int t = 0; t < terms; ++t)
        {
            const u32 pick = random() % 10;
            block[random() % 64] = static_cast<s16>(pick == 0 ? 32767 : pick == 1 ? -32768 : static_cast<int>(random() % 8001) - 4000);
        }
        MdecBlock lines = block;
        Mdec_Idct(block);
        MdecDetail::IdctByLines(lines);
        ASSERT_EQ(block, lines) << "trial " << trial;
    }
}

// A lone DC takes the shortcuts: every sample is the DC shifted right by 5 (rounding down).
TEST_F(MdecTest, IdctOfALoneDc)
{
    struct Case
    {
        s16 dc;
        s16 sample;
    };
    for (const Case& c : {Case{-4096, -128}, Case{-1, -1}, Case{31, 0}, Case{800, 25}})
    {
        MdecBlock block{};
        block[0] = c.dc;
        Mdec_Idct(block);
        for (s16 sample : block)
        {
            ASSERT_EQ(sample, c.sample) << "DC " << c.dc;
        }
    }
}

MdecBlock Flat(s16 value)
{
    MdecBlock block;
    block.fill(value);
    return block;
}

// DC level 0, -512 and 100 (scale 1) as the only word of a block; the last four blocks run past
// the code words and read end-of-block words, whose DC is -512 too.
TEST_F(MdecTest, DcOnlyBlocks)
{
    const std::vector<u16> words = {0x0400, kEob, 0x0600, kEob, 0x0464, kEob};
    MdecCodeWordCursor cursor(words);
    MdecMacroblock blocks;
    Mdec_DecodeMacroblock(mState, cursor, blocks);
    EXPECT_EQ(blocks[0], Flat(0));
    EXPECT_EQ(blocks[1], Flat(-128));
    EXPECT_EQ(blocks[2], Flat(25));
    for (std::size_t b = 3; b < 6; ++b)
    {
        EXPECT_EQ(blocks[b], Flat(-128)) << b;
    }
}

// AC words: k advances by run + 1 along the zigzag, s x IQ x level / 8 truncates toward zero,
// and a word that would pass position 63 ends the block (the next word is the next block's DC).
TEST_F(MdecTest, AcWordsDequantiseAlongTheZigzag)
{
    const std::vector<u16> words = {
        0x0C00,                 // scale 3, DC 0
        (2 << 10) | 0x3FF,      // k = 3 -> 16: 3 x 99 x -1 / 8 = -37.1
        (0 << 10) | 5,          // k = 4 -> 9: 3 x 123 x 5 / 8 = 230.6
        (63 << 10) | 1,         // k = 68: ends the block
        0x0440, kEob,           // DC 64
    };
    MdecCodeWordCursor cursor(words);
    MdecMacroblock blocks;
    Mdec_DecodeMacroblock(mState, cursor, blocks);

    MdecBlock expected{};
    expected[16] = -37;
    expected[9] = 230;
    Mdec_Idct(expected);
    EXPECT_EQ(blocks[0], expected);
    EXPECT_EQ(blocks[1], Flat(16)); // 8 x 64 >> 5
}

MdecMacroblock FlatMacroblock(s16 cr, s16 cb, s16 y)
{
    return {Flat(cr), Flat(cb), Flat(y), Flat(y), Flat(y), Flat(y)};
}

struct Pixel
{
    u8 r, g, b, a;
    bool operator==(const Pixel&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

Pixel At(const std::vector<u8>& rgba, std::size_t stride, std::size_t x, std::size_t y)
{
    const u8* p = rgba.data() + y * stride + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(MdecTest, ColourOfFlatMacroblocks)
{
    struct Case
    {
        s16 cr, cb, y;
        Pixel pixel;
    };
    for (const Case& c : {
             Case{0, 0, 0, {128, 128, 128, 255}},
             Case{100, 0, 0, {255, 57, 128, 255}},  // r 140.2 -> 140, g -71.43 -> -71
             Case{0, 100, 0, {128, 94, 255, 255}},  // g -34.37 -> -34, b 177.2 -> 177
             Case{-50, 0, 0, {58, 163, 128, 255}},  // r -70.1 -> -70, g 35.7 -> 35
             Case{0, 0, -128, {0, 0, 0, 255}},
             Case{-128, -128, -128, {0, 135, 0, 255}}, // what missing data shows
             Case{32767, -32768, 32767, {255, 255, 0, 255}}, // sums far outside the clamp table
         })
    {
        std::vector<u8> rgba(16 * 16 * 4);
        Mdec_ColourMacroblock(mState, FlatMacroblock(c.cr, c.cb, c.y), rgba.data(), 64);
        EXPECT_EQ(At(rgba, 64, 0, 0), c.pixel) << c.cr << " " << c.cb << " " << c.y;
        EXPECT_EQ(At(rgba, 64, 15, 15), c.pixel) << c.cr << " " << c.cb << " " << c.y;
    }
}

// The vector form against the clamp-table form, over random and extreme samples.
TEST_F(MdecTest, ColourAgreesWithTheClampTableForm)
{
    std::mt19937 random(5);
    for (int trial = 0; trial < 50; ++trial)
    {
        MdecMacroblock blocks;
        for (MdecBlock& block : blocks)
        {
            for (s16& sample : block)
            {
                const u32 pick = random() % 8;
                sample = static_cast<s16>(pick == 0 ? 32767 : pick == 1 ? -32768 : static_cast<int>(random() % 700) - 350);
            }
        }
        std::vector<u8> vector(16 * 16 * 4);
        std::vector<u8> table(16 * 16 * 4);
        Mdec_ColourMacroblock(mState, blocks, vector.data(), 64);
        MdecDetail::ColourMacroblockThroughTable(mState, blocks, table.data(), 64);
        ASSERT_EQ(vector, table) << "trial " << trial;
    }
}

// Each luma block fills its quarter; a chroma sample covers 2 x 2 pixels.
TEST_F(MdecTest, ColourLayoutOfLumaQuartersAndChromaSamples)
{
    MdecMacroblock blocks = {Flat(0), Flat(0), Flat(-100), Flat(-50), Flat(0), Flat(50)};
    blocks[0][8 * 2 + 3] = 100; // chroma sample (3, 2): pixels 6..7 of rows 4..5
    std::vector<u8> rgba(16 * 16 * 4 + 64, 0xEE);
    Mdec_ColourMacroblock(mState, blocks, rgba.data(), 68); // a stride wider than the macroblock
    EXPECT_EQ(At(rgba, 68, 0, 0).g, 28);
    EXPECT_EQ(At(rgba, 68, 8, 7).g, 78);
    EXPECT_EQ(At(rgba, 68, 7, 8).g, 128);
    EXPECT_EQ(At(rgba, 68, 15, 15).g, 178);
    for (std::size_t y = 3; y <= 6; ++y)
    {
        for (std::size_t x = 5; x <= 7; ++x)
        {
            const bool inside = y >= 4 && y <= 5 && x >= 6 && x <= 7;
            EXPECT_EQ(At(rgba, 68, x, y).r, inside ? 168 : 28) << x << "," << y; // 140 + 28
        }
    }
    EXPECT_EQ(rgba[64], 0xEE); // the gap after a row stays untouched
}

// Luma DC per macroblock: column by column, top to bottom.
Fixtures::MdecFrame FlatFrame(const std::vector<s16>& lumaLevels, u16 version)
{
    Fixtures::MdecFrame frame;
    frame.version = version;
    for (s16 level : lumaLevels)
    {
        for (int b = 0; b < 6; ++b)
        {
            frame.blocks.push_back({static_cast<s16>(b < 2 ? 0 : level), {}});
        }
    }
    return frame;
}

// Level L gives luma L x 8 >> 5 = L / 4, grey L / 4 + 128.
TEST_F(MdecTest, FrameArrangesMacroblocksInColumnsAndCutsToItsSize)
{
    for (u16 version : {2, 3})
    {
        const std::vector<u8> frame = Fixtures::MdecFrameBytes(FlatFrame({-400, -200, 200, 400}, version));
        std::vector<u8> rgba(20 * 20 * 4 + 16, 0xEE);
        ASSERT_TRUE(Mdec_DecodeFrame(mState, std::span<u8>(rgba.data(), 20 * 20 * 4), frame, 20, 20));
        const std::size_t stride = 20 * 4;
        EXPECT_EQ(At(rgba, stride, 0, 0), (Pixel{28, 28, 28, 255})) << version;
        EXPECT_EQ(At(rgba, stride, 15, 19), (Pixel{78, 78, 78, 255})) << version;
        EXPECT_EQ(At(rgba, stride, 16, 0), (Pixel{178, 178, 178, 255})) << version;
        EXPECT_EQ(At(rgba, stride, 19, 19), (Pixel{228, 228, 228, 255})) << version;
        EXPECT_EQ(rgba[20 * 20 * 4], 0xEE) << version;
    }
}

// Macroblocks the stream does not reach decode from end-of-block words (DC -512 everywhere):
// green, whether the header's count covers them or not.
TEST_F(MdecTest, MacroblocksPastTheStreamShowThePadding)
{
    for (u16 pairs : {3, 20})
    {
        Fixtures::MdecFrame coded = FlatFrame({0}, 2);
        coded.codeWordPairs = pairs;
        const std::vector<u8> frame = Fixtures::MdecFrameBytes(coded);
        std::vector<u8> rgba(16 * 32 * 4);
        ASSERT_TRUE(Mdec_DecodeFrame(mState, rgba, frame, 16, 32));
        EXPECT_EQ(At(rgba, 64, 0, 0), (Pixel{128, 128, 128, 255})) << pairs;
        EXPECT_EQ(At(rgba, 64, 0, 16), (Pixel{0, 135, 0, 255})) << pairs;
    }
}

TEST_F(MdecTest, FrameSizeGuards)
{
    const std::vector<u8> frame = Fixtures::MdecFrameBytes(FlatFrame({0}, 2));
    struct Case
    {
        s32 width, height;
        std::size_t bytes;
        bool accepted;
    };
    for (const Case& c : {Case{1025, 16, 1025 * 16 * 4, false}, Case{16, 1025, 16 * 1025 * 4, false},
                          Case{16, 16, 16 * 16 * 4 - 1, false}, Case{1024, 16, 1024 * 16 * 4, true},
                          Case{0, 0, 0, true}})
    {
        std::vector<u8> rgba(c.bytes, 0xEE);
        EXPECT_EQ(Mdec_DecodeFrame(mState, rgba, frame, c.width, c.height), c.accepted) << c.width << "x" << c.height;
        if (!c.accepted)
        {
            EXPECT_EQ(std::count(rgba.begin(), rgba.end(), 0xEE), static_cast<std::ptrdiff_t>(c.bytes));
        }
    }
}

} // namespace

} // namespace MdecDecoderTests
