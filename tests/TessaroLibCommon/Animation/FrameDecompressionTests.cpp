#include "Animation/FrameDecompression.hpp"
#include "Animation/FrameDecompressionSelfCheck.hpp"
#include "Renderer/PixelGroups.hpp"
#include "fixtures/Common/FrameStream.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace FrameDecompressionTests {

namespace {

using FrameStreamFixture::AppendNibbles;
using FrameStreamFixture::AppendSixBitCodes;
using FrameStreamFixture::AppendU16;
using FrameStreamFixture::AppendU32;
using FrameStreamFixture::GuardedDestination;

constexpr u8 kFill = GuardedDestination::kFill;

std::vector<u8> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

std::vector<u8> Concat(std::vector<u8> a, const std::vector<u8>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Width and height, then the 6-bit codes.
std::vector<u8> Type3Stream(u32 width, u32 height, const std::vector<u8>& codes)
{
    std::vector<u8> stream;
    AppendU16(stream, width);
    AppendU16(stream, height);
    AppendSixBitCodes(stream, codes);
    return stream;
}

// Width and height, then the nibbles.
std::vector<u8> Type6Stream(u32 width, u32 height, const std::vector<u8>& nibbles)
{
    std::vector<u8> stream;
    AppendU16(stream, width);
    AppendU16(stream, height);
    AppendNibbles(stream, nibbles);
    return stream;
}

std::vector<u8> LzStream(u32 length, const std::vector<u8>& body)
{
    std::vector<u8> stream;
    AppendU32(stream, length);
    return Concat(stream, body);
}

// ---- Type 2 ----

TEST(FrameDecompressionType2Test, UnpacksFourSixBitTexelsFromThreeBytesAndCopiesTheRest)
{
    const struct
    {
        std::vector<u8> input;
        u32 size;
        std::vector<u8> expected;
    } cases[] = {
        {{0xFF, 0xFF, 0xFF}, 4, {63, 63, 63, 63}},
        {{0x41, 0x10, 0x04}, 4, {1, 1, 1, 1}},
        // v = 0x8C6A53: the codes 0x13, 0x29, 0x06, 0x23 in order from the low bits.
        {{0x53, 0x6A, 0x8C}, 4, {0x13, 0x29, 0x06, 0x23}},
        {{0x41, 0x10, 0x04, 0xFF, 0xFF, 0xFF, 0xAB, 0xCD}, 10, {1, 1, 1, 1, 63, 63, 63, 63, 0xAB, 0xCD}},
        {{0xAB, 0xCD, 0x12}, 3, {0xAB, 0xCD, 0x12}},
        {{}, 0, {}},
    };
    for (const auto& c : cases)
    {
        GuardedDestination out(c.size);
        ASSERT_EQ(DecompressResult::eOk, CompressionType2_Decompress_40AA50(c.input, out.Span(), c.size)) << c.size;
        EXPECT_EQ(c.expected, out.Contents()) << c.size;
        EXPECT_TRUE(out.GuardIntact());
    }
}

TEST(FrameDecompressionType2Test, RefusesShortSourcesAndSmallDestinationsWithoutWriting)
{
    const std::vector<u8> input{0x41, 0x10, 0x04, 0xFF, 0xFF};
    {
        // The second group needs a third byte.
        GuardedDestination out(8);
        EXPECT_EQ(DecompressResult::eSourceTruncated, CompressionType2_Decompress_40AA50(input, out.Span(), 8));
        EXPECT_EQ(std::vector<u8>(8, kFill), out.Contents());
    }
    {
        // One group and three copied bytes: one byte short.
        GuardedDestination out(7);
        EXPECT_EQ(DecompressResult::eSourceTruncated, CompressionType2_Decompress_40AA50(input, out.Span(), 7));
    }
    {
        GuardedDestination out(3);
        EXPECT_EQ(DecompressResult::eDestinationOverrun, CompressionType2_Decompress_40AA50(input, out.Span(), 4));
        EXPECT_EQ(std::vector<u8>(3, kFill), out.Contents());
        EXPECT_TRUE(out.GuardIntact());
    }
}

// ---- Type 3 ----

TEST(FrameDecompressionType3Test, WritesZeroAndLiteralRunsAndSkipsThePad)
{
    // One zero, two literals 5 and 9; the row of 3 is padded to 4 without writing. The four codes
    // fill the three bytes exactly, although the reader fetches a u32 for them.
    const std::vector<u8> input = Type3Stream(3, 1, {1, 2, 5, 9});
    ASSERT_EQ(7u, input.size());
    GuardedDestination out(4);
    ASSERT_EQ(DecompressResult::eOk, CompressionType_3Mivo_Decompress_40A6A0(input, out.Span()));
    EXPECT_EQ((std::vector<u8>{0, 5, 9, kFill}), out.Contents());
    EXPECT_TRUE(out.GuardIntact());
}

TEST(FrameDecompressionType3Test, CodesRunOnAcrossRowsAndARowMayTakeSeveralRuns)
{
    // Row 0: two literals, then one zero and no literal; row 1: three zeros. Both rows keep their
    // pad byte.
    const std::vector<u8> input = Type3Stream(3, 2, {0, 2, 40, 41, 1, 0, 3, 0});
    GuardedDestination out(8);
    ASSERT_EQ(DecompressResult::eOk, CompressionType_3Mivo_Decompress_40A6A0(input, out.Span()));
    EXPECT_EQ((std::vector<u8>{40, 41, 0, kFill, 0, 0, 0, kFill}), out.Contents());
}

TEST(FrameDecompressionType3Test, HeightZeroDecodesNothing)
{
    const std::vector<u8> input = Type3Stream(16, 0, {});
    GuardedDestination out(4);
    EXPECT_EQ(DecompressResult::eOk, CompressionType_3Mivo_Decompress_40A6A0(input, out.Span()));
    EXPECT_EQ(std::vector<u8>(4, kFill), out.Contents());
}

TEST(FrameDecompressionType3Test, TruncatedStreamsAreErrors)
{
    const std::vector<u8> full = Type3Stream(3, 1, {1, 2, 5, 9});
    const std::vector<std::vector<u8>> truncated = {
        {},
        {3, 0, 1},
        // Header only.
        std::vector<u8>(full.begin(), full.begin() + 4),
        // Two bytes hold two codes: the literals are missing.
        std::vector<u8>(full.begin(), full.begin() + 6),
        // A second row that is not there.
        Type3Stream(3, 2, {1, 2, 5, 9}),
    };
    for (const auto& input : truncated)
    {
        GuardedDestination out(8);
        EXPECT_EQ(DecompressResult::eSourceTruncated, CompressionType_3Mivo_Decompress_40A6A0(input, out.Span()))
            << input.size();
        EXPECT_TRUE(out.GuardIntact());
    }
}

TEST(FrameDecompressionType3Test, StreamsThatOverrunTheDestinationStopInsideIt)
{
    const struct
    {
        std::vector<u8> input;
        std::size_t capacity;
    } cases[] = {
        // The literals do not fit.
        {Type3Stream(3, 1, {1, 2, 5, 9}), 2},
        // The zero run does not fit.
        {Type3Stream(3, 1, {40, 0}), 8},
        // Runs past the width are kept as coded, but not past the buffer.
        {Type3Stream(2, 1, {0, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 8},
        // The second row starts after the first row's pad, which is past the end.
        {Type3Stream(3, 2, {0, 3, 1, 2, 3, 0, 1, 4}), 3},
    };
    for (const auto& c : cases)
    {
        GuardedDestination out(c.capacity);
        EXPECT_EQ(DecompressResult::eDestinationOverrun, CompressionType_3Mivo_Decompress_40A6A0(c.input, out.Span()));
        EXPECT_TRUE(out.GuardIntact());
    }
}

// The grouped decoders are held to the code-by-code one on every stream: the same result, and the
// same bytes in the destination, pads and what an error leaves included.
class Type3GroupedDecoders
{
public:
    void Expect(const std::vector<u8>& input, std::size_t capacity, const char* what)
    {
        GuardedDestination reference(capacity);
        const DecompressResult expected = CompressionType3_Decompress(input, reference.Span(), PixelGroupWidth::ePixelByPixel);
        ++mResults[static_cast<std::size_t>(expected)];
        for (const PixelGroupWidth groups : {PixelGroupWidth::eSse2, PixelGroupWidth::eWidest})
        {
            GuardedDestination out(capacity);
            const DecompressResult result = CompressionType3_Decompress(input, out.Span(), groups);
            ASSERT_EQ(result, expected) << what << ", " << input.size() << " bytes into " << capacity;
            ASSERT_EQ(out.Contents(), reference.Contents()) << what << ", " << input.size() << " bytes into " << capacity;
            ASSERT_TRUE(out.GuardIntact()) << what;
        }
    }

    // Each result met at least once, so the streams reach every path.
    void ExpectEveryResultMet() const
    {
        EXPECT_GT(mResults[static_cast<std::size_t>(DecompressResult::eOk)], 0u);
        EXPECT_GT(mResults[static_cast<std::size_t>(DecompressResult::eSourceTruncated)], 0u);
        EXPECT_GT(mResults[static_cast<std::size_t>(DecompressResult::eDestinationOverrun)], 0u);
    }

private:
    std::size_t mResults[5] = {};
};

// Rows of runs: zero counts and literal counts up to maxCount (runs may reach past the width, as
// the format allows), literal texels random.
std::vector<u8> RandomRunCodes(std::mt19937& random, u32 width, u32 height, u32 maxCount)
{
    std::vector<u8> codes;
    for (u32 row = 0; row < height; ++row)
    {
        u32 x = 0;
        while (x < width)
        {
            const u32 zeros = random() % (maxCount + 1);
            const u32 literals = random() % (maxCount + 1);
            codes.push_back(static_cast<u8>(zeros));
            codes.push_back(static_cast<u8>(literals));
            for (u32 i = 0; i < literals; ++i)
            {
                codes.push_back(static_cast<u8>(random() % 64));
            }
            x += zeros + literals;
        }
    }
    return codes;
}

// Row bytes of a frame decoded in full: the padded width of every row, and at most 126 past it.
std::size_t Type3RoomFor(u32 width, u32 height)
{
    return std::size_t{height} * ((width + 126 + 3) / 4 * 4);
}

TEST(FrameDecompressionType3Test, GroupedDecodersMatchTheCodeByCodeDecoderOnWholeAndCutStreams)
{
    std::mt19937 random(20260315);
    Type3GroupedDecoders decoders;
    // Narrow and wide rows, short runs and the longest, rows past the row buffer's width.
    const struct
    {
        u32 width;
        u32 height;
        u32 maxCount;
    } shapes[] = {{1, 1, 1}, {3, 2, 63}, {16, 8, 7}, {32, 16, 15}, {33, 5, 63}, {64, 12, 63},
                  {255, 4, 63}, {384, 2, 63}, {385, 2, 63}, {500, 1, 40}};
    for (const auto& shape : shapes)
    {
        for (int repeat = 0; repeat < 4; ++repeat)
        {
            const std::vector<u8> whole =
                Type3Stream(shape.width, shape.height, RandomRunCodes(random, shape.width, shape.height, shape.maxCount));
            const std::size_t room = Type3RoomFor(shape.width, shape.height);
            // Whole, with bytes of another frame behind it, cut at every length (at every
            // seventh on long streams), and into destinations too small.
            decoders.Expect(whole, room, "whole");
            std::vector<u8> followed = whole;
            for (int i = 0; i < 64; ++i)
            {
                followed.push_back(static_cast<u8>(random()));
            }
            decoders.Expect(followed, room, "followed");
            const std::size_t step = whole.size() > 600 ? 7 : 1;
            for (std::size_t size = 0; size < whole.size(); size += step)
            {
                decoders.Expect(std::vector<u8>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)), room, "cut");
            }
            for (std::size_t capacity = 0; capacity < room; capacity += 1 + room / 97)
            {
                decoders.Expect(whole, capacity, "small destination");
            }
        }
    }
    decoders.ExpectEveryResultMet();
}

TEST(FrameDecompressionType3Test, GroupedDecodersMatchTheCodeByCodeDecoderOnRandomAndLongStreams)
{
    std::mt19937 random(77);
    Type3GroupedDecoders decoders;
    // Random bytes after a small width and height: most streams end early or overrun.
    for (int i = 0; i < 3000; ++i)
    {
        std::vector<u8> input;
        AppendU16(input, random() % 70);
        AppendU16(input, random() % 9);
        const std::size_t size = random() % 160;
        for (std::size_t k = 0; k < size; ++k)
        {
            input.push_back(static_cast<u8>(random()));
        }
        decoders.Expect(input, random() % 400, "random");
    }
    // Streams of thousands of codes, most of them empty run pairs, which advance nothing: the
    // spread codes move along the source many times over.
    for (int i = 0; i < 20; ++i)
    {
        std::vector<u8> codes;
        const u32 rows = 1 + random() % 6;
        for (u32 row = 0; row < rows; ++row)
        {
            for (u32 pairs = random() % 1500; pairs > 0; --pairs)
            {
                codes.push_back(0);
                codes.push_back(0);
            }
            const std::vector<u8> tail = RandomRunCodes(random, 20, 1, 63);
            codes.insert(codes.end(), tail.begin(), tail.end());
        }
        const std::vector<u8> whole = Type3Stream(20, rows, codes);
        decoders.Expect(whole, Type3RoomFor(20, rows), "long");
        decoders.Expect(std::vector<u8>(whole.begin(), whole.end() - 1 - random() % 40), Type3RoomFor(20, rows), "long cut");
        decoders.Expect(whole, random() % Type3RoomFor(20, rows), "long, small destination");
    }
    decoders.ExpectEveryResultMet();
}

// ---- Type 6 ----

TEST(FrameDecompressionType6Test, WritesTexelsLowNibbleFirstAndPadsRowsToEightTexels)
{
    // Texels 0, 7, 4 and five zero texels of pad.
    const std::vector<u8> input = Type6Stream(3, 1, {1, 2, 7, 4});
    GuardedDestination out(4);
    ASSERT_EQ(DecompressResult::eOk, CompressionType6Mivo_Decompress_40A8A0(input, out.Span()));
    EXPECT_EQ((std::vector<u8>{0x70, 0x04, 0x00, 0x00}), out.Contents());
    EXPECT_TRUE(out.GuardIntact());
}

TEST(FrameDecompressionType6Test, NibbleReaderRunsOnAcrossRows)
{
    // Row 0 takes three nibbles (0, 1, 5), so row 1 starts in the high half of a byte.
    const std::vector<u8> input = Type6Stream(1, 2, {0, 1, 5, 1, 0});
    ASSERT_EQ(7u, input.size());
    GuardedDestination out(8);
    ASSERT_EQ(DecompressResult::eOk, CompressionType6Mivo_Decompress_40A8A0(input, out.Span()));
    EXPECT_EQ((std::vector<u8>{0x05, 0, 0, 0, 0, 0, 0, 0}), out.Contents());
}

TEST(FrameDecompressionType6Test, SelfCheckFrameDecodesToItsPackedRows)
{
    std::vector<u8> input;
    AppendU16(input, 8);
    AppendU16(input, 4);
    const std::vector<u8> rows = {0x00, 0x21, 0x22, 0x31, 0x00, 0x11, 0x12, 0x31,
                                  0x44, 0x15, 0x12, 0x76, 0x44, 0x51, 0x62, 0x71};
    for (std::size_t r = 0; r < 4; ++r)
    {
        input.push_back(0x80);
        input.insert(input.end(), rows.begin() + static_cast<std::ptrdiff_t>(r * 4),
                     rows.begin() + static_cast<std::ptrdiff_t>(r * 4 + 4));
    }
    GuardedDestination out(16);
    ASSERT_EQ(DecompressResult::eOk, CompressionType6Mivo_Decompress_40A8A0(input, out.Span()));
    EXPECT_EQ(rows, out.Contents());
    EXPECT_TRUE(out.GuardIntact());
}

TEST(FrameDecompressionType6Test, TruncatedStreamsAreErrors)
{
    const std::vector<std::vector<u8>> truncated = {
        {8, 0},
        // The literal nibbles 7 and 4 are missing.
        Type6Stream(3, 1, {1, 2}),
        // Runs of nothing never finish the row; the source ends first.
        Type6Stream(1, 1, {0, 0, 0, 0, 0, 0}),
    };
    for (const auto& input : truncated)
    {
        GuardedDestination out(16);
        EXPECT_EQ(DecompressResult::eSourceTruncated, CompressionType6Mivo_Decompress_40A8A0(input, out.Span()))
            << input.size();
        EXPECT_TRUE(out.GuardIntact());
    }
}

TEST(FrameDecompressionType6Test, StreamsThatOverrunTheDestinationStopInsideIt)
{
    const struct
    {
        std::vector<u8> input;
        std::size_t capacity;
    } cases[] = {
        // The row pad needs the fourth byte.
        {Type6Stream(3, 1, {1, 2, 7, 4}), 3},
        // A zero run of 15 texels.
        {Type6Stream(16, 1, {15, 0}), 4},
        // A literal run.
        {Type6Stream(8, 1, {0, 8, 1, 2, 3, 4, 5, 6, 7, 8}), 2},
    };
    for (const auto& c : cases)
    {
        GuardedDestination out(c.capacity);
        EXPECT_EQ(DecompressResult::eDestinationOverrun, CompressionType6Mivo_Decompress_40A8A0(c.input, out.Span()));
        EXPECT_TRUE(out.GuardIntact());
    }
}

TEST(FrameDecompressionSelfCheckTest, PassesWithThrowOnFailure)
{
    const bool saved = GTEST_FLAG_GET(throw_on_failure);
    GTEST_FLAG_SET(throw_on_failure, true);
    bool threw = false;
    try
    {
        MivoTest::FrameDecompressionSelfCheck();
    }
    catch (...)
    {
        threw = true;
    }
    GTEST_FLAG_SET(throw_on_failure, saved);
    EXPECT_FALSE(threw);
}

// ---- LZ ----

TEST(FrameDecompressionLzTest, DecodesLiteralsAndOverlappingMatches)
{
    std::string ab;
    for (int i = 0; i < 18; ++i)
    {
        ab += "ab";
    }
    const struct
    {
        std::vector<u8> input;
        std::string expected;
    } cases[] = {
        // Three literals, then 3 from distance 3.
        {LzStream(6, {0x02, 'a', 'b', 'c', 0x80, 0x02}), "abcabc"},
        // One literal, then 4 from distance 1, repeating it as it copies.
        {LzStream(5, {0x00, 'x', 0x84, 0x00}), "xxxxx"},
        // The longest match, 34, from distance 2.
        {LzStream(36, {0x01, 'a', 'b', 0xFC, 0x01}), ab},
        {LzStream(0, {}), ""},
    };
    for (const auto& c : cases)
    {
        GuardedDestination out(c.expected.size());
        ASSERT_EQ(DecompressResult::eOk, Lz_Decompress(c.input, out.Span())) << c.expected;
        EXPECT_EQ(Bytes(c.expected), out.Contents());
        EXPECT_TRUE(out.GuardIntact());
    }
}

TEST(FrameDecompressionLzTest, LongestLiteralRunsAndTheFarthestDistance)
{
    // Eight runs of 128 literals, then 3 bytes from distance 1024 (both distance bits of the
    // control byte set and 0xFF): the first three bytes again.
    std::vector<u8> body;
    std::string expected;
    for (int run = 0; run < 8; ++run)
    {
        body.push_back(0x7F);
        for (int i = 0; i < 128; ++i)
        {
            const char c = static_cast<char>('A' + (run * 128 + i) % 23);
            body.push_back(static_cast<u8>(c));
            expected += c;
        }
    }
    body.insert(body.end(), {0x83, 0xFF});
    expected += expected.substr(0, 3);

    GuardedDestination out(expected.size());
    ASSERT_EQ(DecompressResult::eOk,
              CompressionType_4Or5_Decompress_4ABAB0(LzStream(static_cast<u32>(expected.size()), body), out.Span()));
    EXPECT_EQ(Bytes(expected), out.Contents());
}

TEST(FrameDecompressionLzTest, FinalMatchPastTheLengthIsKeptOnlyInsideTheDestination)
{
    // Length 4, but the match writes 4 after the one literal.
    const std::vector<u8> input = LzStream(4, {0x00, 'x', 0x84, 0x00});
    {
        GuardedDestination out(8);
        ASSERT_EQ(DecompressResult::eOk, Lz_Decompress(input, out.Span()));
        EXPECT_EQ(Concat(Bytes("xxxxx"), std::vector<u8>(3, kFill)), out.Contents());
    }
    {
        GuardedDestination out(4);
        ASSERT_EQ(DecompressResult::eOk, Lz_Decompress(input, out.Span()));
        EXPECT_EQ(Bytes("xxxx"), out.Contents());
        EXPECT_TRUE(out.GuardIntact());
    }
}

TEST(FrameDecompressionLzTest, MalformedStreamsAreErrors)
{
    const struct
    {
        std::vector<u8> input;
        std::size_t capacity;
        DecompressResult expected;
    } cases[] = {
        {{6, 0, 0}, 8, DecompressResult::eSourceTruncated},
        // No control byte for the rest of the length.
        {LzStream(6, {0x02, 'a', 'b', 'c'}), 8, DecompressResult::eSourceTruncated},
        // Literals cut short.
        {LzStream(6, {0x05, 'a', 'b'}), 8, DecompressResult::eSourceTruncated},
        // A match without its distance byte.
        {LzStream(6, {0x02, 'a', 'b', 'c', 0x80}), 8, DecompressResult::eSourceTruncated},
        {LzStream(9, {0x08, 'a'}), 8, DecompressResult::eDestinationOverrun},
        // A match at the start has nothing to copy from.
        {LzStream(3, {0x80, 0x00}), 8, DecompressResult::eBadMatchDistance},
        // Distance 4 after three bytes.
        {LzStream(6, {0x02, 'a', 'b', 'c', 0x80, 0x03}), 8, DecompressResult::eBadMatchDistance},
    };
    for (const auto& c : cases)
    {
        GuardedDestination out(c.capacity);
        EXPECT_EQ(c.expected, Lz_Decompress(c.input, out.Span())) << c.input.size();
        EXPECT_TRUE(out.GuardIntact());
    }
}

} // namespace

} // namespace FrameDecompressionTests
