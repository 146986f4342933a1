/*
 * Checks the frame decompressors on small hand-made streams, by result code and by the bytes
 * written. Type 1 has to end the process, types 2 and 4/5 get a short check each, and type 3 gets
 * the most cases: clearing, runs and malformed input. Its non-empty streams come from Type3Stream,
 * and the outputs go to guarded buffers that show a write out of bounds.
 */
#include "Animation/HeskFrameDecompression.hpp"
#include "fixtures/Common/FrameStream.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace HeskFrameDecompressionTests {

namespace {

using FrameStreamFixture::AppendSixBitCodes;
using FrameStreamFixture::GuardedDestination;

constexpr u8 kFill = GuardedDestination::kFill;

// The packed codes, then the codes stored one to a byte.
std::vector<u8> Type3Stream(const std::vector<u8>& packedCodes, const std::vector<u8>& byteCodes)
{
    // With bit 0x20 clear, code n skips n + 1 bytes; with it set, the low five bits plus one give
    // the number of literals that follow. In these tests the largest multiple of four in the code
    // count is packed and the rest are bytes: 37 codes are 36 packed and 1 byte.
    std::vector<u8> stream;
    AppendSixBitCodes(stream, packedCodes);
    stream.insert(stream.end(), byteCodes.begin(), byteCodes.end());
    return stream;
}

TEST(HeskFrameDecompressionTest, TypeOneIsFatal)
{
    Fixtures::TempDir dir;
    // The call aborts, so it runs in a child process; here it would end the whole test run.
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        std::vector<u8> input(4);
        std::vector<u8> output(4);
        Hesk::Decompress_Type_1_403150(input, output, 4, 4);
    });
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    EXPECT_NE(child.output.find("Message box \"TESSARO Hook fatal error.\": "
                                "Decompress_Type_1_403150 never expected be called"),
              std::string::npos)
        << child.output;
}

TEST(HeskFrameDecompressionTest, TypesTwoAndFourFiveAreTheSharedDecoders)
{
    GuardedDestination type2(4);
    // Read as a little-endian number the three bytes are 0x041041, four six-bit ones from the
    // lowest bits up.
    ASSERT_EQ(DecompressResult::eOk, Hesk::Decompress_Type_2_403390(std::vector<u8>{0x41, 0x10, 0x04}, type2.Span(), 4));
    EXPECT_EQ((std::vector<u8>{1, 1, 1, 1}), type2.Contents());
    EXPECT_EQ(DecompressResult::eBadSize, Hesk::Decompress_Type_2_403390(std::vector<u8>{}, type2.Span(), -4));
    // Six source bytes hold eight codes, so it is the four-byte destination that falls short.
    EXPECT_EQ(DecompressResult::eDestinationOverrun,
              Hesk::Decompress_Type_2_403390(std::vector<u8>{0x41, 0x10, 0x04, 0, 0, 0}, type2.Span(), 8));

    // Output length 6 (little-endian u32), then the stream.
    std::vector<u8> lz = {6, 0, 0, 0, 0x02, 'a', 'b', 'c', 0x80, 0x02};
    // 0x02 starts a run of three literals, and the pair 0x80 0x02 copies those three bytes again,
    // giving the six announced.
    GuardedDestination type45(6);
    ASSERT_EQ(DecompressResult::eOk, Hesk::Decompress_Type_4_5_461770(lz, type45.Span()));
    EXPECT_EQ((std::vector<u8>{'a', 'b', 'c', 'a', 'b', 'c'}), type45.Contents());
    // Cuts the copy pair in half.
    lz.pop_back();
    EXPECT_EQ(DecompressResult::eSourceTruncated, Hesk::Decompress_Type_4_5_461770(lz, type45.Span()));
}

TEST(HeskFrameDecompressionType3Test, ClearsTheOutputRoundedUpToFourBytes)
{
    GuardedDestination out(10);
    // Size 5 rounds up to 8, so the last two bytes keep the buffer's fill. With no codes, the
    // zeros can come only from the clearing.
    ASSERT_EQ(DecompressResult::eOk, Hesk::Decompress_Type_3_4031E0(std::vector<u8>{}, out.Span(), 0, 5));
    EXPECT_EQ((std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, kFill, kFill}), out.Contents());
}

TEST(HeskFrameDecompressionType3Test, DecodesSkipAndLiteralRuns)
{
    const struct
    {
        const char* name;
        std::vector<u8> input;
        s32 codeCount;
        s32 outputSize;
        std::vector<u8> expected;
    } cases[] = {
        {"packed skip 2, literals 10 and 20", Type3Stream({0x01, 0x21, 10, 20}, {}), 4, 4, {0, 0, 10, 20}},
        // The run of three takes its last literal from the byte part, masked to 6 bits.
        {"literal run into the byte part", Type3Stream({0x01, 0x22, 10, 20}, {0xC7}), 5, 5, {0, 0, 10, 20, 7, 0, 0, 0}},
        {"byte part alone", Type3Stream({}, {0x01, 0x20, 0xFF}), 3, 4, {0, 0, 63, 0}},
        // The longest runs: skip 32, then 31 literals (1 to 31), three packed skips of 1 and a
        // byte-part skip of 1.
        {"long runs",
         [] {
             // 0x3E is 0x20 + 30, which announces 31 literals.
             std::vector<u8> codes{0x1F, 0x3E};
             for (u8 i = 1; i <= 31; ++i)
             {
                 codes.push_back(i);
             }
             // Three codes bring the packed part from 33 to 36, a multiple of four. With the
             // byte-part skip they move the position from 63 to 67, beyond the 64 bytes, and the
             // result is still eOk because a skip writes nothing.
             codes.push_back(0x00);
             codes.push_back(0x00);
             codes.push_back(0x00);
             return Type3Stream(codes, {0x00});
         }(),
         37,
         64,
         [] {
             std::vector<u8> bytes(64, 0);
             for (u8 i = 1; i <= 31; ++i)
             {
                 // The literals land at offsets 32 to 62, right after the first skip.
                 bytes[31 + i] = i;
             }
             return bytes;
         }()},
    };
    for (const auto& c : cases)
    {
        // The expected size is the output size rounded up to four, so the buffer has no spare
        // room.
        GuardedDestination out(c.expected.size());
        ASSERT_EQ(DecompressResult::eOk, Hesk::Decompress_Type_3_4031E0(c.input, out.Span(), c.codeCount, c.outputSize))
            << c.name;
        EXPECT_EQ(c.expected, out.Contents()) << c.name;
        EXPECT_TRUE(out.GuardIntact()) << c.name;
    }
}

TEST(HeskFrameDecompressionType3Test, MalformedStreamsAreErrors)
{
    // Each case breaks one limit. In the second, 0x23 asks for four literals but only 10, 20 and
    // 0x01 are left; in the fourth, size 5 needs 8 cleared bytes and the capacity is 7.
    const struct
    {
        const char* name;
        std::vector<u8> input;
        s32 codeCount;
        s32 outputSize;
        std::size_t capacity;
        DecompressResult expected;
    } cases[] = {
        {"code count beyond the source", Type3Stream({0x01, 0x21, 10, 20}, {}), 5, 4, 8,
         DecompressResult::eSourceTruncated},
        {"packed literal run beyond every code", Type3Stream({0x01, 0x23, 10, 20}, {0x01}), 5, 4, 8,
         DecompressResult::eSourceTruncated},
        {"byte-part literal run beyond the codes", Type3Stream({}, {0x21, 0x05}), 2, 4, 8,
         DecompressResult::eSourceTruncated},
        {"cleared size beyond the destination", Type3Stream({}, {}), 0, 5, 7, DecompressResult::eDestinationOverrun},
        {"packed literal past the destination", Type3Stream({0x03, 0x21, 10, 20}, {}), 4, 4, 4,
         DecompressResult::eDestinationOverrun},
        {"byte-part literal past the destination", Type3Stream({}, {0x1F, 0x20, 1}), 3, 4, 8,
         DecompressResult::eDestinationOverrun},
        {"negative code count", Type3Stream({}, {}), -1, 4, 8, DecompressResult::eBadSize},
        {"negative output size", Type3Stream({}, {}), 0, -5, 8, DecompressResult::eBadSize},
    };
    for (const auto& c : cases)
    {
        GuardedDestination out(c.capacity);
        EXPECT_EQ(c.expected, Hesk::Decompress_Type_3_4031E0(c.input, out.Span(), c.codeCount, c.outputSize)) << c.name;
        // After an error the output itself is not compared; only the guard has to hold.
        EXPECT_TRUE(out.GuardIntact()) << c.name;
    }
}

} // namespace

} // namespace HeskFrameDecompressionTests
