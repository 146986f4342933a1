/*
 * Checks the camera strip decoder stage by stage: bit codes to tokens, tokens to values, values to
 * pixels, then whole strips in one call. A token holds a count of zeros from bit 7 up and a signed
 * 7-bit level below it; 768 expanded values make a 16 by 16 block, and a strip has sixteen blocks.
 * Hand-made bit strings pin down single codes and faults, while a slow reference decoder gives the
 * expected results for generated whole, cut, damaged and random strips. Decoders are mostly
 * static, so no result may depend on an earlier strip.
 */
#include "Screen/CameraStrip.hpp"

#include "fixtures/Mivo/CameraFile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace CameraStripTests {

namespace {

// The escape code 0111 followed by the 13-bit value 1. Only the escaped form ends a stream: the
// short code 110 also gives token 1, but decoding carries on after it.
constexpr const char* kEndBits = "0111" "0000000000001";

// A bit string ("0" and "1", blanks ignored) as the strip's u16 words: most significant bit first,
// little-endian words, the last one padded with zeros.
std::vector<u8> BitsToStrip(const std::string& bits)
{
    std::vector<u8> out;
    u32 word = 0;
    u32 count = 0;
    const auto flush = [&]
    {
        // The low byte goes out first: "110" becomes the word 0xC000 and so the bytes 00 C0.
        out.push_back(static_cast<u8>(word));
        out.push_back(static_cast<u8>(word >> 8));
        word = 0;
        count = 0;
    };
    for (const char c : bits)
    {
        if (c != '0' && c != '1')
        {
            continue;
        }
        word = (word << 1) | (c == '1' ? 1u : 0u);
        if (++count == 16)
        {
            flush();
        }
    }
    // A last group of fewer than 16 bits moves up to the top of its word. Bits that end on a word
    // boundary get no extra word, and an empty string gives an empty strip.
    if (count > 0)
    {
        word <<= 16 - count;
        flush();
    }
    return out;
}

struct VlcRun
{
    CameraStripResult result;
    std::vector<u16> tokens;
};

// Runs the code pass into a buffer of `capacity` tokens and cuts it to the reported count, so
// tokens written before a failure can be checked as well.
VlcRun DecodeVlc(const std::vector<u8>& strip, std::size_t capacity = kCameraStripMaxTokens)
{
    static CameraStripDecoder decoder;
    std::vector<u16> buffer(capacity);
    u32 count = 0;
    const CameraStripResult result = CameraStrip_DecodeVlc(decoder, strip, buffer, count);
    buffer.resize(count);
    return {result, buffer};
}

// Code bits without the end mark, which the test appends, and the tokens they should give ahead of
// the end token.
struct VlcCase
{
    const char* bits;
    std::vector<u16> tokens;
};

class CameraStripVlcTest : public ::testing::TestWithParam<VlcCase>
{
};

TEST_P(CameraStripVlcTest, CodewordsDecodeToTheirTokensUpToTheEscapedEndToken)
{
    const VlcCase& c = GetParam();
    const VlcRun run = DecodeVlc(BitsToStrip(std::string(c.bits) + kEndBits));
    ASSERT_EQ(run.result, CameraStripResult::eOk);
    std::vector<u16> expected = c.tokens;
    expected.push_back(kCameraStripEndToken);
    EXPECT_EQ(run.tokens, expected);
}

// Read as run and level, 127 is no zeros then -1, 129 is 1 << 7 | 1, so one zero then 1, and 8064
// is 63 << 7, so 63 zeros then a level of 0. The empty case leaves just the end token.
INSTANTIATE_TEST_SUITE_P(
    Codes, CameraStripVlcTest,
    ::testing::Values(VlcCase{"110 111", {1, 127}}, VlcCase{"1010", {129}}, VlcCase{"011001", {8064}},
                      VlcCase{"", {}},
                      // An escaped token other than 1 is taken as it is, and decoding goes on.
                      VlcCase{"0111 1111111111111  110", {8191, 1}}, VlcCase{"0111 0000000000000", {0}},
                      // The longest codewords, and three codewords in one 11-bit window.
                      VlcCase{"1000001001 1  0000000000 0", {static_cast<u16>(13 << 7 | 0x7F), 14}},
                      VlcCase{"110 110 110 110", {1, 1, 1, 1}}));

TEST(CameraStripLookupTest, EntriesHoldTheCodewordsThatFitInTheirElevenBits)
{
    // 111 111 is two whole codes, and the five zeros after them do not complete another. Six bits
    // are used up and the third slot stays 0.
    const CameraStripLookupEntry& twoCodes = kCameraStripLookup[0b11111100000];
    EXPECT_EQ(twoCodes.mBitCount, 6);
    EXPECT_EQ(twoCodes.mTokens[0], 127);
    EXPECT_EQ(twoCodes.mTokens[1], 127);
    EXPECT_EQ(twoCodes.mTokens[2], 0);

    // 00000010 gives 7 and 110 gives 1, which uses all 8 + 3 bits of the window.
    const CameraStripLookupEntry& fullWindow = kCameraStripLookup[0b00000010110];
    EXPECT_EQ(fullWindow.mBitCount, 11);
    EXPECT_EQ(fullWindow.mTokens[0], 7);
    EXPECT_EQ(fullWindow.mTokens[1], 1);
    EXPECT_EQ(fullWindow.mTokens[2], 0);

    // 111 111 0111 comes to 3 + 3 + 4 = 10 bits. The mark in the last slot says that a raw 13-bit
    // token follows, which the bit count leaves out.
    const CameraStripLookupEntry& escape = kCameraStripLookup[0b11111101110];
    EXPECT_EQ(escape.mBitCount, 10);
    EXPECT_EQ(escape.mTokens[0], 127);
    EXPECT_EQ(escape.mTokens[1], 127);
    EXPECT_EQ(escape.mTokens[2], kCameraStripEscapeMark);
}

TEST(CameraStripVlcRoundTripTest, RandomTokenListsComeBackFromTheEncoder)
{
    std::mt19937 random(7);
    for (s32 round = 0; round < 50; ++round)
    {
        std::vector<u16> tokens(1 + random() % 3000);
        // The common branch gives runs of 0 to 3 and levels of -4 to 4; the mask 0x7F keeps the
        // sign in seven bits, so -4 is stored as 124. A token of 1 may turn up anywhere in the
        // list and must not end it.
        for (u16& token : tokens)
        {
            // Mostly short runs and small levels, as pictures give; now and then anything 13 bits hold.
            token = random() % 4 == 0 ? static_cast<u16>(random() % 8192)
                                      : static_cast<u16>(((random() % 4) << 7) | (((random() % 9) - 4) & 0x7F));
        }
        const VlcRun run = DecodeVlc(Fixtures::EncodeStripTokens(tokens));
        ASSERT_EQ(run.result, CameraStripResult::eOk) << "round " << round;
        // The encoder adds the end token itself, so the expected list gets it only after encoding.
        tokens.push_back(kCameraStripEndToken);
        ASSERT_EQ(run.tokens, tokens) << "round " << round;
    }
}

// A plain decoder to hold the fast one to: codes matched a bit at a time, values read one by one
// and the pyramid walked square by square.
namespace reference {

// Reads a strip bit by bit, the most significant bit of each little-endian word first. `total`
// counts the bits of whole words only, so an odd last byte is not touched.
struct Bits
{
    const std::vector<u8>& data;
    u64 total;

    u32 Bit(u64 at) const
    {
        // Positions past the end read as 0, which lets a match run over the end. The decoder
        // compares its position with `total` afterwards to notice that.
        if (at >= total)
        {
            return 0;
        }
        const u32 word = data[2 * (at / 16)] | (data[2 * (at / 16) + 1] << 8);
        return (word >> (15 - at % 16)) & 1;
    }

    u32 Read(u64 at, u32 count) const
    {
        u32 value = 0;
        for (u32 i = 0; i < count; ++i)
        {
            value = (value << 1) | Bit(at + i);
        }
        return value;
    }
};

// The codeword at `at` if one of at most `limit` bits is there.
const CameraStripCodeword* Match(const Bits& bits, u64 at, u32 limit)
{
    // The value grows by one bit per step and is compared with codewords of exactly that length;
    // without the length test, codes that differ only in leading zeros would be mixed up. A limit
    // of 0, as when a group has used all its bits, gives null at once.
    u32 value = 0;
    for (u32 length = 1; length <= limit; ++length)
    {
        value = (value << 1) | bits.Bit(at + length - 1);
        for (const CameraStripCodeword& codeword : kCameraStripCodewords)
        {
            if (codeword.mLength == length && codeword.mBits == value)
            {
                return &codeword;
            }
        }
    }
    return nullptr;
}

// Codes are taken in groups, as one look-up gives them: up to three that fit in 11 bits, the
// escape ending a group; a group that reaches past the stream's end is not taken.
VlcRun DecodeVlc(const std::vector<u8>& strip, std::size_t capacity)
{
    // Half the byte count, rounded down, times 16: a strip of 0 or 1 bytes has no bits and is
    // truncated from the start.
    const Bits bits{strip, static_cast<u64>(strip.size() / 2) * 16};
    VlcRun run{CameraStripResult::eSourceTruncated, {}};
    u64 at = 0;
    for (;;)
    {
        std::vector<const CameraStripCodeword*> group;
        u32 used = 0;
        while (group.size() < 3)
        {
            // A further code must fit in what the group has left of its 11 bits. In 110 110 110
            // the other limit, three codes, ends the group at 9 bits.
            const CameraStripCodeword* codeword = Match(bits, at + used, kCameraStripLookupBits - used);
            if (!codeword)
            {
                break;
            }
            group.push_back(codeword);
            used += codeword->mLength;
            if (codeword->mToken == kCameraStripEscapeMark)
            {
                break;
            }
        }
        // The whole group is dropped, even codes that lie inside the stream. With "110 111 1010"
        // padded to 16 bits, the first group uses 10 bits; the next sees only zeros, matches the
        // 11-bit code and reaches 21, so the result is truncated with three tokens kept.
        if (at + used > bits.total)
        {
            return run;
        }
        at += used;
        for (const CameraStripCodeword* codeword : group)
        {
            if (codeword->mToken == kCameraStripEscapeMark)
            {
                break;
            }
            // Checked per token and not per group, so a group can be stored in part: three tokens
            // with room for one keep the first.
            if (run.tokens.size() == capacity)
            {
                run.result = CameraStripResult::eTokenOverrun;
                return run;
            }
            run.tokens.push_back(codeword->mToken);
        }
        // The last code can only be asked for if the group has one: the loop counts on some
        // codeword matching at the start of whatever 11 bits it meets.
        if (group.back()->mToken != kCameraStripEscapeMark)
        {
            continue;
        }
        // Missing bits are reported ahead of a full buffer, so an escape with both faults counts
        // as truncated. The fast decoder must settle it in the same order for the results to
        // agree.
        if (at + kCameraStripEscapeBits > bits.total)
        {
            return run;
        }
        if (run.tokens.size() == capacity)
        {
            run.result = CameraStripResult::eTokenOverrun;
            return run;
        }
        const u16 token = static_cast<u16>(bits.Read(at, kCameraStripEscapeBits));
        // The end token is stored before decoding stops, so it needs a slot in the buffer and
        // later supplies one value to the block pass.
        run.tokens.push_back(token);
        if (token == kCameraStripEndToken)
        {
            run.result = CameraStripResult::eOk;
            return run;
        }
        at += kCameraStripEscapeBits;
    }
}

// Turns tokens into values with one token of look-ahead: `held` is the level still to be given and
// `pendingZeros` the zeros that go before it. The first Value() gives the initial 0 and loads the
// first token, so callers throw that value away. `tokens` is a reference, so the list must outlive
// the reader.
struct Reader
{
    const std::vector<u16>& tokens;
    std::size_t next = 0;
    s32 pendingZeros = 0;
    s32 held = 0;
    bool heldValid = true;
    bool readPast = false;

    s32 Value()
    {
        if (pendingZeros > 0)
        {
            --pendingZeros;
            return 0;
        }
        // Reading past the end gives 0 and sets a flag instead of stopping, so a block can be
        // finished and the shortage checked once after it.
        if (!heldValid)
        {
            readPast = true;
            return 0;
        }
        const s32 value = held;
        if (next < tokens.size())
        {
            const u16 token = tokens[next++];
            pendingZeros = token >> 7;
            // Sign extension from seven bits: 0x7F gives 63 - 64 = -1, 0x40 gives 0 - 64 = -64 and
            // 5 stays 5.
            held = (token & 0x3F) - (token & 0x40);
        }
        else
        {
            // The last token's level is still returned by this call; the next call finds nothing
            // held.
            heldValid = false;
        }
        return value;
    }
};

// Rebuilds a quad, in the order top left, top right, bottom left, bottom right, from a predictor
// and three coefficients. Predictor 10 with 4, 2, 6 gives t = 4, u = 8, v = 9 and so 7, 11, 7, 15.
// The shifts round down (-3 >> 1 is -2), where a division would round towards zero and change
// pixels. With three zero coefficients all four values equal the predictor.
void Haar(Reader& reader, s32& predictor, s32 out[4])
{
    const s32 c0 = reader.Value();
    const s32 c1 = reader.Value();
    const s32 c2 = reader.Value();
    const s32 t = c2 - (c0 >> 1);
    const s32 u = t + c0;
    const s32 v = predictor - (c1 >> 1);
    out[0] = v - (t >> 1);
    out[1] = out[0] + t;
    out[2] = v - (u >> 1) + c1;
    out[3] = out[2] + u;
    predictor = out[3];
}

// Takes nine values, three each for red, green and blue, then goes down into its quarters,
// finishing the top-left one to its pixels before the top-right one begins. From size 16 that
// makes 1 + 4 + 16 + 64 = 85 squares and 765 values. Colours come by value, so the predictors that
// Haar changes here do not reach the caller; each quarter starts from its own quad value.
void Square(Reader& reader, std::vector<u16>& pixels, s32 red, s32 green, s32 blue, s32 size, s32 x, s32 y)
{
    s32 r[4];
    s32 g[4];
    s32 b[4];
    Haar(reader, red, r);
    Haar(reader, green, g);
    Haar(reader, blue, b);
    if (size == 2)
    {
        for (s32 i = 0; i < 4; ++i)
        {
            const s32 px = x + (i & 1);
            const s32 py = y + (i >> 1);
            // Only the store depends on the position. The values have been read by now, so a
            // square outside the strip still moves the reader on.
            if (px >= 0 && px < kCameraStripWidth && py >= 0 && py < kCameraStripHeight)
            {
                // Red takes bits 11 to 15, green 6 to 10 and blue 0 to 4, and bit 5 stays clear.
                // Clamping comes before the shifts, since 40 << 6 would spill into red.
                pixels[py * kCameraStripWidth + px] = static_cast<u16>(
                    (std::clamp(r[i], 0, 31) << 11) | (std::clamp(g[i], 0, 31) << 6) | std::clamp(b[i], 0, 31));
            }
        }
        return;
    }
    const s32 half = size / 2;
    for (s32 i = 0; i < 4; ++i)
    {
        Square(reader, pixels, r[i], g[i], b[i], half, x + (i & 1) * half, y + (i >> 1) * half);
    }
}

struct BlocksRun
{
    CameraStripResult result;
    std::vector<u16> pixels;
    Reader reader;
};

// Starts from the pixels given, as those outside the stored area must come through unchanged, and
// returns the reader so that its final state can be compared. That reader refers to `tokens`, so
// the list has to outlive the result.
BlocksRun DecodeBlocks(const std::vector<u16>& tokens, const std::vector<u16>& pixelsBefore, s32 x)
{
    BlocksRun run{CameraStripResult::eOk, pixelsBefore, Reader{tokens}};
    run.reader.Value();
    for (s32 block = 0; block < 16 && run.result == CameraStripResult::eOk; ++block)
    {
        // Colours start afresh in each block: three predictors and the square's 765 values make
        // 768.
        const s32 red = run.reader.Value();
        const s32 green = run.reader.Value();
        const s32 blue = run.reader.Value();
        Square(run.reader, run.pixels, red, green, blue, 16, x, 16 * block);
        // Checked after the block is stored, so a block that runs short still has its pixels
        // written, with zeros for the missing values. Later blocks are left alone.
        if (run.reader.readPast)
        {
            run.result = CameraStripResult::eTokensExhausted;
        }
    }
    return run;
}

} // namespace reference

// Strips with pictures' statistics: predictors, then a share of non-zero values, mostly small.
std::vector<u16> RandomStripTokens(std::mt19937& random, u32 nonZeroPercent, s32 largest)
{
    std::vector<s32> values;
    for (std::size_t i = 0; i < Fixtures::kStripValues; ++i)
    {
        // The first three of each 768 values are a block's predictors, drawn from -64 to 63, the
        // full range of a 7-bit level.
        if (i % 768 < 3)
        {
            values.push_back(static_cast<s32>(random() % 128) - 64);
            continue;
        }
        s32 level = 0;
        if (random() % 100 < nonZeroPercent)
        {
            // About a quarter of the levels go up to `largest` and the others stay at 1 to 3. The
            // limit of 63 keeps both signs within seven bits.
            level = random() % 4 == 0 ? 1 + static_cast<s32>(random() % static_cast<u32>(largest))
                                      : 1 + static_cast<s32>(random() % 3);
            level = std::min(level, 63);
        }
        values.push_back(random() % 2 ? level : -level);
    }
    return Fixtures::ValuesToStripTokens(values);
}

struct StripInput
{
    std::string name;
    std::vector<u8> bytes;
    std::size_t capacity = kCameraStripMaxTokens;
};

std::vector<StripInput> ComparisonInputs()
{
    // The seed is fixed, so each call builds the same list. One generator serves all draws, so an
    // input added in the middle changes the random ones after it.
    std::mt19937 random(1234);
    std::vector<StripInput> inputs;
    std::vector<std::vector<u8>> whole;
    for (s32 i = 0; i < 12; ++i)
    {
        // 4 and 3 have no common factor, so the twelve rounds meet each pairing of density and
        // largest level once.
        const u32 density = std::array<u32, 4>{5, 35, 70, 100}[i % 4];
        const s32 largest = std::array<s32, 3>{4, 20, 63}[i % 3];
        whole.push_back(Fixtures::EncodeStripTokens(RandomStripTokens(random, density, largest)));
    }
    whole.push_back(Fixtures::EncodeStripTokens(Fixtures::SolidStripTokens({31, 0, 17})));
    std::array<Fixtures::StripColour, Fixtures::kStripBlocks> bands;
    for (std::size_t i = 0; i < bands.size(); ++i)
    {
        bands[i] = Fixtures::BandColour(i);
    }
    whole.push_back(Fixtures::EncodeStripTokens(Fixtures::SolidBlockStripTokens(bands)));
    // Token lists that are no picture: long runs, escaped tokens of every kind, too few values.
    for (s32 i = 0; i < 6; ++i)
    {
        std::vector<u16> tokens(1 + random() % 6000);
        for (u16& token : tokens)
        {
            token = random() % 3 == 0 ? static_cast<u16>(random() % 8192) : static_cast<u16>(random() % 512);
        }
        whole.push_back(Fixtures::EncodeStripTokens(tokens));
    }

    // Sequences one value short of a block's end, just reaching it and one past it (the end token
    // adds a value of its own).
    for (const std::size_t values : {std::size_t{766}, std::size_t{767}, std::size_t{768}, 4 * std::size_t{768} - 1,
                                     16 * std::size_t{768} - 2, 16 * std::size_t{768} - 1, 16 * std::size_t{768}})
    {
        // 767 values and the one from the end token fill a block of 768 exactly. In the same way
        // 16 * 768 - 1 fills the whole strip, while 16 * 768 - 2 leaves it one short.
        std::vector<s32> sequence(values, 0);
        for (std::size_t i = 0; i < values; i += 1 + random() % 40)
        {
            sequence[i] = static_cast<s32>(random() % 40) - 20;
        }
        whole.push_back(Fixtures::EncodeStripTokens(Fixtures::ValuesToStripTokens(sequence)));
    }
    // A whole strip with more bytes after its end token than a camera file's strip length can
    // give: callers other than the screen manager may pass one.
    std::vector<u8> padded = Fixtures::EncodeStripTokens(RandomStripTokens(random, 35, 20));
    padded.resize(0x10006, 0x5A);
    whole.push_back(padded);

    for (std::size_t i = 0; i < whole.size(); ++i)
    {
        const std::vector<u8>& bytes = whole[i];
        const std::string name = "strip " + std::to_string(i);
        inputs.push_back({name, bytes});
        // Cut short anywhere, odd lengths included.
        for (const std::size_t keep : {std::size_t{0}, std::size_t{1}, std::size_t{7}, bytes.size() / 3,
                                       bytes.size() - 9, bytes.size() - 2, bytes.size() - 1})
        {
            // For a strip under 9 bytes, bytes.size() - 9 wraps round to a huge number. This check
            // drops it, along with any cut that would not shorten the strip.
            if (keep < bytes.size())
            {
                inputs.push_back({name + " cut to " + std::to_string(keep),
                                  std::vector<u8>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep))});
            }
        }
        // Flipped bits: other codes from there on, an early or a missing end token.
        for (s32 flip = 0; flip < 3; ++flip)
        {
            std::vector<u8> damaged = bytes;
            damaged[random() % damaged.size()] ^= static_cast<u8>(1u << (random() % 8));
            inputs.push_back({name + " flipped " + std::to_string(flip), damaged});
        }
        // Token buffers of every size up to the whole.
        for (const std::size_t capacity : {std::size_t{0}, std::size_t{3}, std::size_t{9}, std::size_t{1000}})
        {
            inputs.push_back({name + " into " + std::to_string(capacity), bytes, capacity});
        }
    }
    for (s32 i = 0; i < 8; ++i)
    {
        // Lengths run from 0 to 8999 bytes, so empty and odd-length strips are possible here.
        std::vector<u8> noise(random() % 9000);
        for (u8& byte : noise)
        {
            byte = static_cast<u8>(random());
        }
        inputs.push_back({"noise " + std::to_string(i), noise});
    }
    return inputs;
}

TEST(CameraStripReferenceTest, TheCodePassMatchesThePlainDecoderOnWholeCutAndDamagedStrips)
{
    static CameraStripDecoder decoder;
    constexpr u16 kCanary = 0xA5C3;
    for (const StripInput& input : ComparisonInputs())
    {
        const VlcRun expected = reference::DecodeVlc(input.bytes, input.capacity);
        // The buffer lies inside a larger one whose ends must stay as they were.
        std::vector<u16> backing(input.capacity + 16, kCanary);
        // Eight words on each side are guards, checked after failed decodes too. A capacity of 0
        // leaves an empty span between them.
        const std::span<u16> tokens = std::span<u16>(backing).subspan(8, input.capacity);
        u32 count = 0;
        const CameraStripResult result = CameraStrip_DecodeVlc(decoder, input.bytes, tokens, count);
        ASSERT_EQ(result, expected.result) << input.name;
        // The tokens stored before a failure must agree as well, so the fast decoder has to stop
        // at the same token and not just with the same result.
        ASSERT_EQ(std::vector<u16>(tokens.begin(), tokens.begin() + count), expected.tokens) << input.name;
        for (std::size_t i = 0; i < 8; ++i)
        {
            ASSERT_EQ(backing[i], kCanary) << input.name;
            ASSERT_EQ(backing[backing.size() - 1 - i], kCanary) << input.name;
        }
    }
}

TEST(CameraStripReferenceTest, TheBlockPassMatchesThePlainDecoderInPixelsResultAndReaderState)
{
    static CameraStripDecoder decoder;
    std::mt19937 random(99);
    for (const StripInput& input : ComparisonInputs())
    {
        const VlcRun vlc = reference::DecodeVlc(input.bytes, input.capacity);
        // What the tokens give whether or not the code pass ended well: too few values too.
        for (const s32 x : {0, 0, 8, -3, 15})
        {
            // Random pixels underneath show up a write where none belongs. At column 8 only a
            // block's left half is stored, at -3 its columns 3 to 15 land in 0 to 12, and at 15 a
            // single column is left.
            std::vector<u16> before(kCameraStripPixelCount);
            for (u16& pixel : before)
            {
                pixel = static_cast<u16>(random());
            }
            std::copy(before.begin(), before.end(), decoder.mPixels);
            const reference::BlocksRun expected = reference::DecodeBlocks(vlc.tokens, before, x);
            const CameraStripResult result = CameraStrip_DecodeBlocks(decoder, vlc.tokens, x);
            const std::string where = input.name + " at column " + std::to_string(x);
            ASSERT_EQ(result, expected.result) << where;
            ASSERT_TRUE(std::equal(expected.pixels.begin(), expected.pixels.end(), decoder.mPixels)) << where;
            // Equal pixels could hide a token loaded too early or a shortage not noted, so the
            // reader's end state is compared too. The cursor stands past the held token, whose
            // level may not have been given yet.
            EXPECT_EQ(decoder.mTokenCursor - vlc.tokens.data(), static_cast<std::ptrdiff_t>(expected.reader.next))
                << where;
            EXPECT_EQ(decoder.mPendingZeros, expected.reader.pendingZeros) << where;
            EXPECT_EQ(decoder.mHeldValue, expected.reader.held) << where;
            EXPECT_EQ(decoder.mHeldValueValid, expected.reader.heldValid) << where;
            EXPECT_EQ(decoder.mReadPastTokens, expected.reader.readPast) << where;
        }
    }
}

// Whole strips at once, many in one call so that the two lanes meet every kind of neighbour: each
// gets the code pass's result, or the block pass's after a clean code pass, and then its pixels.
TEST(CameraStripReferenceTest, WholeStripsDecodeAsTheTwoPassesDoOneAfterTheOther)
{
    static CameraStripDecoder decoder;
    // Jobs in one call share one token buffer, and its size is the capacity, so strips with
    // different capacities need separate calls.
    std::map<std::size_t, std::vector<StripInput>> byCapacity;
    for (StripInput& input : ComparisonInputs())
    {
        byCapacity[input.capacity].push_back(std::move(input));
    }
    std::size_t decodedWhole = 0;
    for (auto& [capacity, inputs] : byCapacity)
    {
        for (const bool reversed : {false, true})
        {
            // Turning the order round gives the strips other neighbours. It happens before the
            // jobs are built, so job i and inputs[i] stay the same strip.
            if (reversed)
            {
                std::reverse(inputs.begin(), inputs.end());
            }
            std::vector<u16> tokens(capacity);
            std::vector<u16> pixels(inputs.size() * kCameraStripPixelCount, 0x7777);
            std::vector<CameraStripJob> jobs;
            for (std::size_t i = 0; i < inputs.size(); ++i)
            {
                jobs.push_back(CameraStripJob{inputs[i].bytes, &pixels[i * kCameraStripPixelCount]});
            }
            CameraStrip_DecodeStrips(jobs, tokens, decoder);
            for (std::size_t i = 0; i < inputs.size(); ++i)
            {
                const VlcRun vlc = reference::DecodeVlc(inputs[i].bytes, capacity);
                const std::string where = inputs[i].name + (reversed ? " (reversed)" : "");
                if (vlc.result != CameraStripResult::eOk)
                {
                    ASSERT_EQ(jobs[i].mResult, vlc.result) << where;
                    continue;
                }
                // The reference starts from zeros and the tested pixels from 0x7777. At column 0 a
                // full decode writes each pixel, so neither background is left when the result is
                // eOk.
                const reference::BlocksRun blocks =
                    reference::DecodeBlocks(vlc.tokens, std::vector<u16>(kCameraStripPixelCount), 0);
                ASSERT_EQ(jobs[i].mResult, blocks.result) << where;
                if (blocks.result == CameraStripResult::eOk)
                {
                    // A strip counts once in each order, so getting past 20 takes at least 11
                    // different inputs.
                    ++decodedWhole;
                    ASSERT_TRUE(std::equal(blocks.pixels.begin(), blocks.pixels.end(), jobs[i].mPixels)) << where;
                }
            }
        }
    }
    // Most of the inputs are damaged; the whole ones must be among them.
    EXPECT_GT(decodedWhole, 20u);
}

// Strips that decode cleanly and end with their last block, as pictures do, never go through the
// token buffer when they are no longer than a camera file's strip can be: the fused pass takes
// them whole.
TEST(CameraStripReferenceTest, CleanPictureStripsAreDecodedWithoutTheTokenBuffer)
{
    static CameraStripDecoder decoder;
    // A 13-bit token is at most 8191, well below 0x6D6D, so one written to the buffer cannot pass
    // for the canary.
    constexpr u16 kCanary = 0x6D6D;
    std::vector<std::vector<u8>> clean;
    for (const StripInput& input : ComparisonInputs())
    {
        const VlcRun vlc = reference::DecodeVlc(input.bytes, kCameraStripMaxTokens);
        std::size_t values = 0;
        for (const u16 token : vlc.tokens)
        {
            // A token stands for its zeros and its level, so 129 counts 2 and the end token counts
            // 1.
            values += (token >> 7) + 1u;
        }
        // Picks the strips that the fused pass should manage alone: no longer than 0xFFFF bytes,
        // and at most 64 values beyond the last block, the end token's value included.
        if (input.capacity == kCameraStripMaxTokens && input.bytes.size() <= 0xFFFF &&
            vlc.result == CameraStripResult::eOk &&
            values <= Fixtures::kStripValues + 64 &&
            reference::DecodeBlocks(vlc.tokens, std::vector<u16>(kCameraStripPixelCount), 0).result ==
                CameraStripResult::eOk)
        {
            clean.push_back(input.bytes);
        }
    }
    ASSERT_GT(clean.size(), 20u);
    std::vector<u16> tokens(kCameraStripMaxTokens, kCanary);
    std::vector<u16> pixels(clean.size() * kCameraStripPixelCount);
    std::vector<CameraStripJob> jobs;
    for (std::size_t i = 0; i < clean.size(); ++i)
    {
        jobs.push_back(CameraStripJob{clean[i], &pixels[i * kCameraStripPixelCount]});
    }
    CameraStrip_DecodeStrips(jobs, tokens, decoder);
    for (const CameraStripJob& job : jobs)
    {
        EXPECT_EQ(job.mResult, CameraStripResult::eOk);
    }
    EXPECT_TRUE(std::all_of(tokens.begin(), tokens.end(), [](u16 token) { return token == kCanary; }));
}

TEST(CameraStripVlcFaultTest, AStreamWithoutItsEndTokenIsTruncated)
{
    EXPECT_EQ(DecodeVlc(BitsToStrip("110 111 1010")).result, CameraStripResult::eSourceTruncated);
    EXPECT_EQ(DecodeVlc({}).result, CameraStripResult::eSourceTruncated);
    // A lone byte is no whole word.
    EXPECT_EQ(DecodeVlc({0x77}).result, CameraStripResult::eSourceTruncated);

    const std::vector<u8> whole = Fixtures::EncodeStripTokens(Fixtures::SolidStripTokens({3, 4, 5}));
    ASSERT_EQ(DecodeVlc(whole).result, CameraStripResult::eOk);
    for (const std::size_t cut : {std::size_t{2}, std::size_t{1}, whole.size() / 2})
    {
        // Dropping one byte leaves half a word, which is ignored, so it loses as many bits as
        // dropping two.
        const std::vector<u8> shorter(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(DecodeVlc(shorter).result, CameraStripResult::eSourceTruncated) << "cut " << cut;
    }
    // The escape's 13 bits must lie in the stream too: "0111" then only 12 bits.
    EXPECT_EQ(DecodeVlc(BitsToStrip("110 110 110 110 1010 0111 000000000000")).result,
              CameraStripResult::eSourceTruncated);
}

TEST(CameraStripVlcFaultTest, TokensBeyondTheBufferStopTheDecoderWithoutWritingPastIt)
{
    static CameraStripDecoder decoder;
    constexpr u16 kCanary = 0xCAFE;

    // Eight tokens and the end token into a buffer of four, inside a larger array.
    const std::vector<u8> strip = BitsToStrip(std::string("110 110 110 110 110 110 110 110") + kEndBits);
    std::vector<u16> backing(8, kCanary);
    u32 count = 0;
    // The limit falls inside a group: the first look-up gives three tokens, and only one of the
    // next three still fits.
    EXPECT_EQ(CameraStrip_DecodeVlc(decoder, strip, std::span<u16>(backing).subspan(2, 4), count),
              CameraStripResult::eTokenOverrun);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(backing, (std::vector<u16>{kCanary, kCanary, 1, 1, 1, 1, kCanary, kCanary}));

    // The end token itself must fit.
    std::vector<u16> exact(4);
    EXPECT_EQ(CameraStrip_DecodeVlc(decoder, BitsToStrip(std::string("110 110 110 110") + kEndBits), exact, count),
              CameraStripResult::eTokenOverrun);

    // The whole work buffer: 16127 tokens and the end token fit, one more does not.
    EXPECT_EQ(DecodeVlc(Fixtures::EncodeStripTokens(std::vector<u16>(kCameraStripMaxTokens - 1, 129))).result,
              CameraStripResult::eOk);
    EXPECT_EQ(DecodeVlc(Fixtures::EncodeStripTokens(std::vector<u16>(kCameraStripMaxTokens, 129))).result,
              CameraStripResult::eTokenOverrun);
}

TEST(CameraStripValueReaderTest, RunsOfZerosThenLevelsAfterThePrimingRead)
{
    static CameraStripDecoder decoder;
    const std::vector<u16> tokens = {2 << 7 | 5, 0x7F, 1 << 7 | 0x40};
    // Setting the tokens also does the priming read, so the first value asked for below is already
    // one of the first token's two zeros.
    CameraStrip_SetTokens(decoder, tokens);
    std::vector<s32> values;
    for (s32 i = 0; i < 5; ++i)
    {
        values.push_back(CameraStrip_NextValue(decoder));
    }
    // 2 << 7 | 5 gives 0, 0, 5, then 0x7F gives -1, and 1 << 7 | 0x40 gives 0 and, on the sixth
    // read, -64. The seventh read finds nothing left and sets the flag.
    EXPECT_EQ(values, (std::vector<s32>{0, 0, 5, -1, 0}));
    EXPECT_EQ(CameraStrip_NextValue(decoder), -64);
    EXPECT_FALSE(decoder.mReadPastTokens);
    EXPECT_EQ(CameraStrip_NextValue(decoder), 0);
    EXPECT_TRUE(decoder.mReadPastTokens);
}

TEST(CameraStripHaarTest, RebuildsFourValuesAndPassesTheBottomRightOn)
{
    static CameraStripDecoder decoder;
    const std::vector<u16> tokens = Fixtures::ValuesToStripTokens({4, 2, 6});
    CameraStrip_SetTokens(decoder, tokens);
    s32 quad[4] = {};
    s32 predictor = 10;
    CameraStrip_Haar2x2(quad, predictor, decoder);
    EXPECT_EQ(quad[0], 7);
    EXPECT_EQ(quad[1], 11);
    EXPECT_EQ(quad[2], 7);
    EXPECT_EQ(quad[3], 15);
    EXPECT_EQ(predictor, 15);
}

TEST(CameraStripPixelTest, ComponentsAreClampedIntoFiveBits)
{
    struct Case
    {
        s32 value;
        u16 stored;
    };
    for (const Case c : {Case{40, 31}, Case{31, 31}, Case{17, 17}, Case{0, 0}, Case{-3, 0}})
    {
        u16 pixels[kCameraStripPixelCount] = {};
        // The colours have their values in different pixels of the quad, so a component that
        // spills into another's bits shows up.
        const s32 red[4] = {c.value, 0, 0, 0};
        const s32 green[4] = {0, c.value, 0, 0};
        const s32 blue[4] = {0, 0, c.value, 0};
        CameraStrip_WritePixels(pixels, red, green, blue, 4, 6);
        EXPECT_EQ(pixels[6 * 16 + 4], c.stored << 11) << c.value;
        EXPECT_EQ(pixels[6 * 16 + 5], c.stored << 6) << c.value;
        EXPECT_EQ(pixels[7 * 16 + 4], c.stored) << c.value;
        EXPECT_EQ(pixels[7 * 16 + 5], 0) << c.value;
    }
}

// A decoder with guard words behind its pixels.
struct GuardedDecoder
{
    CameraStripDecoder decoder;
    // 256 words are one 16 by 16 block, as much as the last block would write if its rows were
    // stored.
    u16 guard[256];
};

class CameraStripBlocksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset has to come first, as it would wipe the pixel pattern filled in below.
        mStorage.decoder = {};
        std::fill(std::begin(mStorage.guard), std::end(mStorage.guard), kGuard);
        std::fill(std::begin(mStorage.decoder.mPixels), std::end(mStorage.decoder.mPixels), kUntouched);
    }

    // Code pass and block pass, as a camera strip goes through them.
    CameraStripResult Decode(const std::vector<u16>& tokens, s32 x = 0)
    {
        const std::vector<u8> strip = Fixtures::EncodeStripTokens(tokens);
        std::vector<u16> buffer(kCameraStripMaxTokens);
        u32 count = 0;
        const CameraStripResult vlc = CameraStrip_DecodeVlc(mStorage.decoder, strip, buffer, count);
        if (vlc != CameraStripResult::eOk)
        {
            return vlc;
        }
        // Only the first `count` tokens are passed on. The zeros behind them would each read as a
        // token worth one 0 value and hide a strip that ends too early.
        return CameraStrip_DecodeBlocks(mStorage.decoder, std::span<const u16>(buffer).first(count), x);
    }

    u16 Pixel(s32 x, s32 y) const { return mStorage.decoder.mPixels[y * kCameraStripWidth + x]; }

    bool GuardIntact() const
    {
        return std::all_of(std::begin(mStorage.guard), std::end(mStorage.guard), [](u16 v) { return v == kGuard; });
    }

    static constexpr u16 kGuard = 0xBEEF;
    static constexpr u16 kUntouched = 0x5555;
    GuardedDecoder mStorage;
};

TEST_F(CameraStripBlocksTest, SolidBlocksFillTheirSixteenRowsAndTheLastBlockIsNotStored)
{
    std::array<Fixtures::StripColour, Fixtures::kStripBlocks> blocks;
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        blocks[i] = Fixtures::BandColour(i);
    }
    ASSERT_EQ(Decode(Fixtures::SolidBlockStripTokens(blocks)), CameraStripResult::eOk);
    // Over the strip's 240 rows y / 16 stops at 14. Block 15 is decoded but has no rows here, and
    // the guard shows whether it was written anyway.
    for (s32 y = 0; y < kCameraStripHeight; ++y)
    {
        for (s32 x = 0; x < kCameraStripWidth; ++x)
        {
            ASSERT_EQ(Pixel(x, y), Fixtures::PixelOf(blocks[y / 16])) << x << ", " << y;
        }
    }
    EXPECT_TRUE(GuardIntact());
}

// One coefficient c2 = 8 of a red quad splits the square it belongs to into halves 4 below and 4
// above the predictor: left columns lower, right columns higher. Where the coefficient stands in
// the value sequence decides which square it is.
struct CoefficientCase
{
    // The place of c2 in the flat value list, which is 2 past the start of the square's nine
    // values.
    std::size_t valueIndex;
    s32 left;
    s32 top;
    s32 size;
};

class CameraStripCoefficientTest : public CameraStripBlocksTest, public ::testing::WithParamInterface<CoefficientCase>
{
};

TEST_P(CameraStripCoefficientTest, ACoefficientChangesOnlyItsSquare)
{
    const CoefficientCase& c = GetParam();
    constexpr s32 kRed = 16;
    std::vector<s32> values(Fixtures::kStripValues, 0);
    for (std::size_t block = 0; block < Fixtures::kStripBlocks; ++block)
    {
        // Predictors do not carry over from one block to the next, so each block needs its own
        // red.
        values[block * 768] = kRed;
    }
    values[c.valueIndex] = 8;
    ASSERT_EQ(Decode(Fixtures::ValuesToStripTokens(values)), CameraStripResult::eOk);
    // Two blocks are enough: the cases lie in block 0 or 1, and the other one has to stay plain.
    for (s32 y = 0; y < 32; ++y)
    {
        for (s32 x = 0; x < kCameraStripWidth; ++x)
        {
            s32 red = kRed;
            if (x >= c.left && x < c.left + c.size && y >= c.top && y < c.top + c.size)
            {
                // With predictor 16, c2 = 8 gives t = u = 8 and v = 16, so the quad is 12, 20, 12,
                // 20. The coefficients below it are 0 and hand these values down to the pixels
                // unchanged.
                red += x < c.left + c.size / 2 ? -4 : 4;
            }
            ASSERT_EQ(Pixel(x, y), red << 11) << x << ", " << y;
        }
    }
}

// The indexes add up from 3 predictors, 9 values per square, 9 + 4 * 9 = 45 for a square of 4 and
// 9 + 4 * 45 = 189 for one of 8. The top-right square of 8 therefore starts at 12 + 189 = 201 and
// has its red c2 at 203.
INSTANTIATE_TEST_SUITE_P(
    Squares, CameraStripCoefficientTest,
    ::testing::Values(
        // Block 0: its predictors, then the red quad of the whole block.
        CoefficientCase{5, 0, 0, 16},
        // Then green and blue of the block, then the red quad of its top-left square of 8.
        CoefficientCase{14, 0, 0, 8},
        // That square's top-left square of 4, then its top-left 2 x 2.
        CoefficientCase{23, 0, 0, 4}, CoefficientCase{32, 0, 0, 2},
        // The next 2 x 2 is the top-right one of the square of 4.
        CoefficientCase{41, 2, 0, 2},
        // After the four squares of 4 (9 + 4 * 45 values) comes the top-right square of 8.
        CoefficientCase{12 + 9 + 4 * 45 + 2, 8, 0, 8},
        // Block 1 starts after 768 values.
        CoefficientCase{768 + 5, 0, 16, 16}));

TEST_F(CameraStripBlocksTest, TooFewTokensStopTheBlockPass)
{
    std::vector<u16> tokens = Fixtures::SolidStripTokens({1, 2, 3});
    // An empty list still encodes the end token. Its single value 1 becomes the red of block 0,
    // and the read of green is already past the end.
    EXPECT_EQ(Decode({}), CameraStripResult::eTokensExhausted);
    // Encoding puts an end token after the shortened list, so the code pass succeeds and it is the
    // block pass that runs short.
    tokens.resize(tokens.size() / 2);
    EXPECT_EQ(Decode(tokens), CameraStripResult::eTokensExhausted);
    EXPECT_TRUE(GuardIntact());
}

TEST_F(CameraStripBlocksTest, AColumnOffsetStoresOnlyInsideTheStrip)
{
    ASSERT_EQ(Decode(Fixtures::SolidStripTokens({9, 9, 9}), 8), CameraStripResult::eOk);
    // Column 7 lies just left of the shifted blocks and keeps the pattern from SetUp. The right
    // half of each block falls outside the strip and must not wrap into the next row.
    EXPECT_EQ(Pixel(7, 0), kUntouched);
    EXPECT_EQ(Pixel(8, 0), Fixtures::PixelOf({9, 9, 9}));
    EXPECT_EQ(Pixel(15, 239), Fixtures::PixelOf({9, 9, 9}));
    EXPECT_TRUE(GuardIntact());
}

} // namespace

} // namespace CameraStripTests
