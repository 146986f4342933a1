/*
 * Checks the video path stage by stage: bit stream to 16-bit code words, words to dequantized
 * coefficients, coefficients to samples, and samples to RGB565 pixels. Each stage is called
 * directly with prepared input, so a failure points at one stage. A block's words are a DC word,
 * then AC words that pack a run and a level, then 0xFE00 as the end of block. The coefficient
 * store outlives a block, because a later update block adds to the levels it holds.
 */
#include "Movie/QuernelVideo.hpp"

#include "Movie/Mpeg1AcCodes.hpp"

#include "fixtures/Mivo/QwvFile.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace QuernelVideoTests {

namespace {

using Fixtures::QwvDcWord;
using Fixtures::QwvVideoWriter;

QuernelBitstreamResult Decode(const std::vector<u8>& part, std::vector<u16>& words, u32 capacity = 4096)
{
    // The buffer is cut to the reported word count, so the tests compare both the words and how
    // many there are.
    words.assign(capacity, 0xAAAA);
    const QuernelBitstreamResult result = decode_bitstream(part.data(), static_cast<u32>(part.size()), words.data(),
                                                           capacity);
    words.resize(result.mWordCount);
    return result;
}

u16 AcWord(int run, int level)
{
    // The run takes the top 6 bits and the level the low 10 in two's complement: run 3, level 5 is
    // 0x0C05, and run 1, level -1 is 0x07FF.
    return static_cast<u16>((run << 10) | (level & 0x3FF));
}

TEST(QuernelBitstreamTest, SmallStreams)
{
    struct Case
    {
        const char* name;
        std::vector<u8> part;
        std::vector<u16> words;
        QuernelStreamEnd end;
    };
    // Finish ends the stream with the end-of-frame value; Unfinished leaves it out for the cases
    // where the data must break off or be invalid.
    auto stream = [](auto write, bool finish = true) {
        QwvVideoWriter w(7);
        write(w);
        return finish ? w.Finish() : w.Unfinished();
    };
    // Words decoded before an error stay in the output. In the cut cases the bit counts leave no
    // padding: 11 + 5 = 16, and 11 + 6 + 15 = 32, one bit short of the escape's 16-bit word. The
    // ones after the seventeen zeros keep that case from ending as a plain end of data.
    const Case cases[] = {
        {"end of block right after the DC", stream([](QwvVideoWriter& w) { w.Block(5, false, {}); }),
         {static_cast<u16>(QwvDcWord(5, false)), 0xFE00}, QuernelStreamEnd::EndOfFrame},
        {"escape 0x0C05", stream([](QwvVideoWriter& w) {
             w.Dc(0);
             w.Escape(0x0C05);
             w.EndOfBlock();
         }),
         {0, 0x0C05, 0xFE00}, QuernelStreamEnd::EndOfFrame},
        {"short and long codes, both signs, two blocks", stream([](QwvVideoWriter& w) {
             w.Block(-3, true, {{0, 1}, {1, -1}, {0, -2}, {31, 1}, {0, 40}, {1, -18}, {16, 1}});
             w.Block(0x1FF, false, {{6, 3}});
         }),
         {static_cast<u16>(QwvDcWord(-3, true)), AcWord(0, 1), AcWord(1, -1), AcWord(0, -2), AcWord(31, 1),
          AcWord(0, 40), AcWord(1, -18), AcWord(16, 1), 0xFE00, static_cast<u16>(QwvDcWord(0x1FF, false)),
          AcWord(6, 3), 0xFE00},
         QuernelStreamEnd::EndOfFrame},
        // The end value is 11 bits 0x3FF after an end of block; as a first DC it is an ordinary DC.
        {"0x3FF as the first DC", stream([](QwvVideoWriter& w) {
             w.Bits(0x3FF, 11);
             w.EndOfBlock();
         }),
         {0x3FF, 0xFE00}, QuernelStreamEnd::EndOfFrame},
        {"seventeen zero bits", stream([](QwvVideoWriter& w) {
             w.Dc(1);
             w.Ac(0, 1);
             w.Bits(0, 17);
             w.Bits(0xFFFF, 16);
         }, false),
         {static_cast<u16>(QwvDcWord(1, false)), AcWord(0, 1)}, QuernelStreamEnd::InvalidCode},
        {"a code cut by the end of the data", stream([](QwvVideoWriter& w) {
             w.Dc(1);
             w.Bits(0x7FF, 16 - 11); // "11111": a code then the start of another, then the data ends
         }, false),
         {static_cast<u16>(QwvDcWord(1, false)), AcWord(0, -1)}, QuernelStreamEnd::DataEnd},
        {"an escape cut by the end of the data", stream([](QwvVideoWriter& w) {
             w.Dc(1);
             w.Bits(0x1, 6);
             w.Bits(0x3FF, 15);
         }, false),
         {static_cast<u16>(QwvDcWord(1, false))}, QuernelStreamEnd::DataEnd},
        {"no bit stream at all", {7, 0}, {}, QuernelStreamEnd::DataEnd},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<u16> words;
        const QuernelBitstreamResult result = Decode(c.part, words);
        // The quantizer comes before the bit stream, so it is valid even when no bits follow.
        EXPECT_EQ(result.mQuant, 7);
        EXPECT_EQ(words, c.words);
        EXPECT_EQ(result.mEnd, c.end);
    }
}

TEST(QuernelBitstreamTest, StopsAtTheWordCapacity)
{
    QwvVideoWriter w(1);
    w.Block(1, false, {{0, 1}, {0, 1}, {0, 1}, {0, 1}});
    const std::vector<u8> part = w.Finish();
    std::vector<u16> words(8, 0xAAAA);
    // The stream holds six words and the limit is 3, less than the buffer's real size, so a write
    // past the limit would land on a fill word and show.
    const QuernelBitstreamResult result = decode_bitstream(part.data(), static_cast<u32>(part.size()), words.data(), 3);
    EXPECT_EQ(result.mEnd, QuernelStreamEnd::WordsFull);
    EXPECT_EQ(result.mWordCount, 3u);
    EXPECT_EQ(words[3], 0xAAAA);
}

// Random blocks over every code of the set and escapes: the several-codes-per-lookup path must give
// the same words as coding them one by one.
TEST(QuernelBitstreamTest, RandomBlocksRoundTrip)
{
    std::mt19937 random(12345);
    QwvVideoWriter w(3);
    std::vector<u16> expected;
    for (int block = 0; block < 400; ++block)
    {
        const s32 dc = static_cast<s32>(random() % 1024) - 512;
        // A DC of -1 without the update flag has the same 11 bits as the end-of-frame value once a
        // block has ended. Only the first block may carry it.
        if (block > 0 && (dc & 0x3FF) == 0x3FF)
        {
            continue;
        }
        const bool update = random() & 1;
        w.Dc(dc, update);
        expected.push_back(static_cast<u16>(QwvDcWord(dc, update)));
        const int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i)
        {
            int run = 0;
            int level = 0;
            if (random() % 4 == 0)
            {
                run = static_cast<int>(random() % 64);
                level = static_cast<int>(random() % 1024) - 512;
                const u16 word = AcWord(run, level);
                // Run 63 with level -512 packs to the end-of-block word and would end the block
                // early.
                if (word == 0xFE00)
                {
                    continue;
                }
                w.Escape(word);
                expected.push_back(word);
                continue;
            }
            const auto& code = Mpeg1AcCodes::Codes()[random() % Mpeg1AcCodes::kCodeCount];
            run = code.mRun;
            level = (random() & 1) ? -code.mLevel : code.mLevel;
            w.Ac(run, level);
            expected.push_back(AcWord(run, level));
        }
        w.EndOfBlock();
        expected.push_back(0xFE00);
    }
    std::vector<u16> words;
    // A block can take 13 words, a DC, 11 codes and an end of block. 400 blocks can therefore need
    // 5200, more than the default capacity of 4096.
    const QuernelBitstreamResult result = Decode(w.Finish(), words, 1u << 16);
    EXPECT_EQ(result.mEnd, QuernelStreamEnd::EndOfFrame);
    EXPECT_EQ(words, expected);
}

TEST(QuernelQuantTest, Tables)
{
    QuernelQuantTables t{};
    // A quantizer of 0 or below gives a flat table of 16 instead of scaling the base entries.
    Quernel_SetQuantTables(t, 0);
    for (int s = 0; s < 64; ++s)
    {
        EXPECT_EQ(t.mLuma[s], 16);
        EXPECT_EQ(t.mChroma[s], 16);
    }
    Quernel_SetQuantTables(t, -4);
    EXPECT_EQ(t.mLuma[20], 16);
    Quernel_SetQuantTables(t, 2);
    // Entry 0 stays 16 whatever the quantizer, while the others scale with it: luma entry 1 is 12
    // at quantizer 1 and 24 at 2.
    EXPECT_EQ(t.mLuma[0], 16);
    EXPECT_EQ(t.mChroma[0], 16);
    EXPECT_EQ(t.mLuma[1], 24);
    EXPECT_EQ(t.mLuma[45], 162);
    EXPECT_EQ(t.mLuma[46], 218);
    EXPECT_EQ(t.mLuma[63], 198);
    EXPECT_EQ(t.mChroma[1], 36);
    EXPECT_EQ(t.mChroma[6], 94);
    EXPECT_EQ(t.mChroma[14], 198);
    EXPECT_EQ(t.mChroma[15], 198);
    EXPECT_EQ(t.mChroma[63], 198);
}

struct BlockRun
{
    // The 77s are neither zero nor a value the tests expect, so a coefficient the decoder fails to
    // write stands out.
    std::vector<QuernelCoefficient> store = std::vector<QuernelCoefficient>(64, QuernelCoefficient{77, 77});
    QuernelQuantTables quant{};
    bool ok = false;
    std::size_t consumed = 0;

    BlockRun(const std::vector<u16>& words, s32 q, bool luma)
    {
        Run(words, q, luma);
    }
    // May be called again on the same store, which is how an update block gets to see the levels
    // of the block before it.
    void Run(const std::vector<u16>& words, s32 q, bool luma)
    {
        Quernel_SetQuantTables(quant, q);
        const u16* cursor = words.data();
        // The call moves the cursor past the words it used, which is what consumed measures.
        ok = Quernel_DecodeBlock(cursor, words.data() + words.size(), store.data(), quant, luma);
        consumed = static_cast<std::size_t>(cursor - words.data());
    }
    // The store is in natural order, row by row, while words count along the zigzag; this takes a
    // scan position and looks up its place.
    s16 Value(int scan) const { return store[kQuernelZigzag[scan]].mValue; }
    s16 Level(int scan) const { return store[kQuernelZigzag[scan]].mLevel; }
};

TEST(QuernelBlockTest, FreshBlocks)
{
    {
        SCOPED_TRACE("no AC: every AC coefficient becomes 0; luma DC 0 is 1024, chroma DC 0 is 0");
        // The two leading end-of-block words are skipped before the DC is read, and they count as
        // consumed.
        const BlockRun luma({0xFE00, 0xFE00, static_cast<u16>(QwvDcWord(0, false)), 0xFE00}, 1, true);
        ASSERT_TRUE(luma.ok);
        EXPECT_EQ(luma.consumed, 4u);
        EXPECT_EQ(luma.store[0].mValue, 1024);
        for (int i = 1; i < 64; ++i)
        {
            EXPECT_EQ(luma.store[i].mValue, 0) << i;
            EXPECT_EQ(luma.store[i].mLevel, 0) << i;
        }
        const BlockRun chroma({static_cast<u16>(QwvDcWord(-7, false)), 0xFE00}, 1, false);
        // Chroma has no 1024 offset, only the doubling: 2 * -7 = -14.
        EXPECT_EQ(chroma.store[0].mValue, -14);
    }
    {
        SCOPED_TRACE("escape word 0x0C05: run 3, level 5, at scan position 4 (natural index 9)");
        const BlockRun run({0, 0x0C05, 0xFE00}, 1, true);
        EXPECT_EQ(run.store[9].mLevel, 5);
        EXPECT_EQ(run.store[9].mValue, (12 * 5 + 4) >> 3);
        for (int s = 1; s < 64; ++s)
        {
            if (s != 4)
            {
                EXPECT_EQ(run.Value(s), 0) << s;
            }
        }
    }
    {
        SCOPED_TRACE("q = 0: level 1 gives 2 and level -1 gives -2 at any scan position");
        // The scan steps by run + 1: from 1 over 28 to 30, then over 32 to 63. With scale 16, (16
        // + 4) >> 3 = 2 and (-16 + 4) >> 3 = -2, the latter because the shift rounds down.
        const BlockRun run({0, AcWord(0, 1), AcWord(28, -1), AcWord(32, 1), 0xFE00}, 0, false);
        EXPECT_EQ(run.Value(1), 2);
        EXPECT_EQ(run.Value(30), -2);
        EXPECT_EQ(run.Value(63), 2);
    }
    {
        SCOPED_TRACE("a large scale keeps the low 16 bits");
        const BlockRun run({0, AcWord(62, 511), 0xFE00}, 1000, true);
        // 6323625 - 96 * 65536 = 32169.
        EXPECT_EQ(run.Value(63), static_cast<s16>(32169)); // (99000 * 511 + 4) >> 3 = 6323625
    }
}

TEST(QuernelBlockTest, UpdateBlocksRefineTheStore)
{
    // Fills scan positions 1, 3, 4 and 7 with levels 2, 7, 511 and 9; the positions between them
    // become 0.
    BlockRun run({static_cast<u16>(QwvDcWord(4, false)), AcWord(0, 2), AcWord(1, 7), AcWord(0, 511), AcWord(2, 9),
                  0xFE00},
                 1, true);
    // Update: scan 1 gains 3 (2 + 3 = 5), scan 2 is skipped and kept, scan 3 gains -24, scan 4
    // wraps in 10 bits (511 + 1 = -512), and scan 5 and later keep what they held.
    run.Run({static_cast<u16>(QwvDcWord(-2, true)), AcWord(0, 3), AcWord(1, -24), AcWord(0, 1), 0xFE00}, 1, true);
    ASSERT_TRUE(run.ok);
    // The DC word replaces the earlier DC of 4 instead of adding to it: 1024 + 2 * -2 = 1020.
    EXPECT_EQ(run.store[0].mValue, 1024 - 4);
    EXPECT_EQ(run.Level(1), 5);
    EXPECT_EQ(run.Value(1), (12 * 5 + 4) >> 3);
    EXPECT_EQ(run.Level(2), 0);
    EXPECT_EQ(run.Level(3), -17);
    EXPECT_EQ(run.Value(3), -21); // (10 * -17 + 4) >> 3, arithmetic
    EXPECT_EQ(run.Level(4), -512);
    // The wrapped level is used for the value: (12 * -512 + 4) >> 3 = -768.
    EXPECT_EQ(run.Value(4), -768);
    EXPECT_EQ(run.Level(5), 0);
    EXPECT_EQ(run.Level(7), 9);
    EXPECT_EQ(run.Value(7), (13 * 9 + 4) >> 3);
}

TEST(QuernelBlockTest, BrokenAndShortBlocks)
{
    {
        SCOPED_TRACE("a run past scan position 63 ends the block; the next block starts on its DC");
        std::vector<u16> words = {0, AcWord(60, 1), AcWord(5, 1), AcWord(0, 1), 0xFE00,
                                  static_cast<u16>(QwvDcWord(3, false)), 0xFE00};
        BlockRun run(words, 0, true);
        EXPECT_TRUE(run.ok);
        // The second run would reach position 61 + 6 = 67, so nothing more is stored. The words up
        // to and including the end of block are still consumed, or the next block would take an AC
        // word for its DC.
        EXPECT_EQ(run.consumed, 5u);
        EXPECT_EQ(run.Value(61), 2);
        EXPECT_EQ(run.Value(63), 0);
        words.erase(words.begin(), words.begin() + 5);
        run.Run(words, 0, true);
        EXPECT_EQ(run.store[0].mValue, 1030);
    }
    {
        SCOPED_TRACE("the scan ends at 63 without an end of block");
        const BlockRun run({0, AcWord(62, 1), static_cast<u16>(QwvDcWord(1, false))}, 0, true);
        // Position 63 completes the block, so the word after it is left for the next block as its
        // DC.
        EXPECT_EQ(run.consumed, 2u);
        EXPECT_EQ(run.Value(63), 2);
    }
    {
        SCOPED_TRACE("no DC word left");
        const BlockRun run({0xFE00, 0xFE00}, 0, true);
        EXPECT_FALSE(run.ok);
        // End-of-block words are skipped in search of a DC, so both are used up before the decode
        // fails.
        EXPECT_EQ(run.consumed, 2u);
    }
}

std::vector<QuernelCoefficient> Values(const std::vector<s16>& values)
{
    std::vector<QuernelCoefficient> store(64, QuernelCoefficient{0, 0});
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        store[i].mValue = values[i];
    }
    return store;
}

TEST(QuernelIdctTest, FlatBlocks)
{
    for (const int d : {0, 5, -5, 100, -511})
    {
        SCOPED_TRACE(d);
        s32 samples[64];
        // A lone DC gives every sample the value / 8, rounded down: for d = -5, 1014 / 8 = 126.75
        // gives 126. The temporary store lives until the call returns.
        Quernel_Idct(Values({static_cast<s16>(1024 + 2 * d)}).data(), samples);
        for (const s32 s : samples)
        {
            EXPECT_EQ(s, 128 + static_cast<s32>(std::floor(d / 4.0)));
        }
    }
}

// Against the exact inverse DCT: the integer transform may differ by its constants' rounding and
// the truncating shifts only. An exchanged pass or a wrong sign is far off.
TEST(QuernelIdctTest, MatchesTheExactTransform)
{
    std::mt19937 random(7);
    for (int trial = 0; trial < 200; ++trial)
    {
        // Dense blocks, and sparse ones that take the transform's shortcuts: values only in the
        // first four columns, the first four rows, the top-left corner or the first row.
        const int columns = trial % 4 == 1 || trial % 4 == 3 ? 4 : 8;
        // Trials cycle through the shapes: 0 is dense, 1 has four columns, 2 has four rows, 3 has
        // the 4 by 4 corner, and 7 has four values in the first row.
        const int rows = trial % 4 >= 2 ? (trial % 8 == 7 ? 1 : 4) : 8;
        std::vector<s16> values(64, 0);
        for (int i = 0; i < 64; ++i)
        {
            if (i % 8 < columns && i / 8 < rows)
            {
                values[i] = static_cast<s16>(static_cast<int>(random() % 401) - 200);
            }
        }
        s32 samples[64];
        Quernel_Idct(Values(values).data(), samples);
        for (int y = 0; y < 8; ++y)
        {
            for (int x = 0; x < 8; ++x)
            {
                double sum = 0;
                for (int v = 0; v < 8; ++v)
                {
                    for (int u = 0; u < 8; ++u)
                    {
                        const double cu = u == 0 ? std::sqrt(0.5) : 1.0;
                        const double cv = v == 0 ? std::sqrt(0.5) : 1.0;
                        sum += cu * cv * values[u + 8 * v] * std::cos((2 * x + 1) * u * std::numbers::pi / 16) *
                               std::cos((2 * y + 1) * v * std::numbers::pi / 16);
                    }
                }
                // The division by 4 is the 8 by 8 transform's scale. With both factors of
                // sqrt(0.5) a lone DC comes to value / 8, as in the flat test.
                EXPECT_NEAR(samples[x + 8 * y], sum / 4, 2.5) << x << "," << y;
            }
        }
    }
}

struct Macroblock
{
    // Block order is Cb, Cr, then the four Y blocks: top left, top right, bottom left, bottom
    // right. Chroma is signed around 0, with no 128 offset.
    s32 blocks[6][64];
    explicit Macroblock(s32 y, s32 cb = 0, s32 cr = 0)
    {
        for (int i = 0; i < 64; ++i)
        {
            blocks[0][i] = cb;
            blocks[1][i] = cr;
            for (int b = 2; b < 6; ++b)
            {
                blocks[b][i] = y;
            }
        }
    }
};

u16 Rgb565(u32 r, u32 g, u32 b)
{
    // Drops the low 3, 2 and 3 bits without rounding: 128, 128, 128 becomes 0x8410.
    return static_cast<u16>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

TEST(QuernelColourTest, Conversion)
{
    struct Case
    {
        s32 y, cb, cr;
        u16 pixel;
    };
    // The rows cover grey, each chroma channel alone, and clamping at both ends. A luma of 1 << 20
    // is far outside the sample range and must still clamp to white.
    const Case cases[] = {
        {128, 0, 0, Rgb565(128, 128, 128)},
        {100, 0, 100, Rgb565(240, 28, 100)},  // 240.2, 28.57, 100: truncated
        {100, 50, 0, Rgb565(100, 82, 188)},    // G 100 - 17.185, B 188.6
        {250, 0, 100, Rgb565(255, 178, 250)},  // R clamped
        {0, -100, 0, Rgb565(0, 34, 0)},        // B clamped below
        {1 << 20, 0, 0, Rgb565(255, 255, 255)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.y << " " << c.cb << " " << c.cr);
        std::vector<u16> picture(640 * 480, 0);
        Quernel_ColourConvert(Macroblock(c.y, c.cb, c.cr).blocks, picture.data(), 0, 0);
        EXPECT_EQ(picture[0], c.pixel);
        // The last pixel of the 32 by 32 square, so the last Y block is checked as well as the
        // first.
        EXPECT_EQ(picture[31 * 640 + 31], c.pixel);
    }
}

TEST(QuernelColourTest, PlacesTheMacroblockAtTwiceItsSize)
{
    Macroblock m(0);
    m.blocks[3][7] = 255;   // Y top-right block, its sample (7, 0): source pixel (15, 0)
    m.blocks[4][8 * 7] = 64; // Y bottom-left block, sample (0, 7): source pixel (0, 15)
    m.blocks[1][1] = 100;   // Cr at (1, 0): source pixels (2..3, 0..1)
    std::vector<u16> picture(640 * 480, 0x1234);
    // The position is in source pixels and doubles with the picture: (16, 8) is drawn at (32, 16).
    Quernel_ColourConvert(m.blocks, picture.data(), 16, 8);
    auto at = [&](int x, int y) { return picture[y * 640 + x]; };
    const int left = 32, top = 16;
    EXPECT_EQ(at(left, top), Rgb565(0, 0, 0));
    EXPECT_EQ(at(left + 31, top + 1), Rgb565(255, 255, 255));
    EXPECT_EQ(at(left + 30, top), Rgb565(255, 255, 255));
    EXPECT_EQ(at(left, top + 31), Rgb565(64, 64, 64));
    // One Cr sample covers 2 by 2 source pixels and so 4 by 4 on screen, x offsets 4 to 7 and y
    // offsets 0 to 3. Red is 1.402 * 100, cut to 140, and the negative green clamps to 0.
    EXPECT_EQ(at(left + 4, top + 3), Rgb565(140, 0, 0));
    EXPECT_EQ(at(left + 7, top + 2), Rgb565(140, 0, 0));
    EXPECT_EQ(at(left + 8, top), Rgb565(0, 0, 0));
    // The pixels just outside the four sides must keep the fill.
    EXPECT_EQ(at(left - 1, top), 0x1234);
    EXPECT_EQ(at(left + 32, top), 0x1234);
    EXPECT_EQ(at(left, top - 1), 0x1234);
    EXPECT_EQ(at(left, top + 32), 0x1234);
}

TEST(QuernelColourTest, SquaresOutsideThePictureAreNotWritten)
{
    // The 64 extra entries catch a row that runs on: in row 479, x 640 to 655 would land in the
    // first 16 of them.
    std::vector<u16> picture(640 * 480 + 64, 0x1234);
    // Drawn at (624, 464), so only the top left 16 by 16 pixels of the square fit the 640 by 480
    // picture.
    Quernel_ColourConvert(Macroblock(255).blocks, picture.data(), 312, 232);
    EXPECT_EQ(picture[478 * 640 + 639], 0xFFFF);
    EXPECT_EQ(picture[479 * 640 + 624], 0xFFFF);
    EXPECT_EQ(picture[465 * 640 + 623], 0x1234);
    EXPECT_EQ(picture[479 * 640 + 623], 0x1234);
    // No wrap into the next row and nothing past the picture.
    EXPECT_EQ(picture[465 * 640 + 0], 0x1234);
    for (int i = 0; i < 64; ++i)
    {
        EXPECT_EQ(picture[640 * 480 + i], 0x1234);
    }
}

} // namespace

} // namespace QuernelVideoTests
