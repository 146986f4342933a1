#include "Screen/CameraStrip.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// One row of the code: the pattern's bits, and a trailing 's' for a sign bit that makes two
// codewords of it (0 for the positive level, 1 for the negative one). A run of -1 is the escape.
struct CodeRow
{
    const char* mPattern;
    s8 mRun;
    s8 mLevel;
};

constexpr CodeRow kCodeRows[] = {
    {"11s", 0, 1},           {"001s", 0, 2},          {"0111", -1, 0},         {"101s", 1, 1},
    {"0101s", 0, 3},         {"1001s", 2, 1},         {"00001s", 0, 4},        {"01001s", 1, 2},
    {"011001", 63, 0},       {"000101s", 4, 1},       {"010001s", 0, 6},       {"011010s", 1, 3},
    {"011011s", 5, 1},       {"100001s", 2, 2},       {"100010s", 3, 1},       {"100011s", 0, 5},
    {"0000001s", 0, 7},      {"0000010s", 6, 1},      {"0000011s", 2, 3},      {"0001101s", 2, 4},
    {"0001110s", 8, 1},      {"0001111s", 7, 1},      {"0100001s", 0, 8},      {"00010001s", 2, 7},
    {"00010011s", 2, 5},     {"00011000s", 2, 8},     {"00011001s", 0, 9},     {"01100000s", 0, 10},
    {"01100001s", 1, 5},     {"01100010s", 10, 1},    {"01100011s", 3, 2},     {"10000001s", 9, 1},
    {"10000011s", 1, 4},     {"000000001s", 0, 11},   {"000000010s", 2, 9},    {"000000011s", 11, 1},
    {"000100000s", 1, 6},    {"000100001s", 4, 2},    {"000100100s", 12, 1},   {"000100101s", 15, 1},
    {"010000000s", 2, 13},   {"010000001s", 2, 12},   {"010000010s", 0, 12},   {"010000011s", 5, 2},
    {"100000101s", 2, 6},    {"0000000000s", 0, 14},  {"0000000001s", 3, 3},   {"1000000000s", 14, 1},
    {"1000000001s", 6, 2},   {"1000000010s", 1, 7},   {"1000000011s", 2, 14},  {"1000001000s", 0, 13},
    {"1000001001s", 13, 1},
};
static_assert(std::size(kCodeRows) == kCameraStripCodeRowCount);

constexpr u16 MakeToken(s32 run, s32 level)
{
    return static_cast<u16>((run << 7) | (level & 0x7F));
}

constexpr std::array<CameraStripCodeword, kCameraStripCodewordCount> BuildCodewords()
{
    std::array<CameraStripCodeword, kCameraStripCodewordCount> codewords = {};
    std::size_t count = 0;
    for (const CodeRow& row : kCodeRows)
    {
        u16 bits = 0;
        u8 length = 0;
        bool signBit = false;
        for (const char* c = row.mPattern; *c; ++c)
        {
            if (*c == 's')
            {
                signBit = true;
                break;
            }
            bits = static_cast<u16>((bits << 1) | (*c == '1' ? 1 : 0));
            ++length;
        }
        if (row.mRun < 0)
        {
            codewords[count++] = {bits, length, kCameraStripEscapeMark};
        }
        else if (signBit)
        {
            codewords[count++] = {static_cast<u16>(bits << 1), static_cast<u8>(length + 1),
                                  MakeToken(row.mRun, row.mLevel)};
            codewords[count++] = {static_cast<u16>((bits << 1) | 1), static_cast<u8>(length + 1),
                                  MakeToken(row.mRun, -row.mLevel)};
        }
        else
        {
            codewords[count++] = {bits, length, MakeToken(row.mRun, row.mLevel)};
        }
    }
    return codewords;
}

constexpr std::array<CameraStripCodeword, kCameraStripCodewordCount> kCodewords = BuildCodewords();

// The codeword at the top of `length` bits of window, or null when none fits completely.
constexpr const CameraStripCodeword* MatchCodeword(u32 window, u32 length)
{
    for (const CameraStripCodeword& codeword : kCodewords)
    {
        if (codeword.mLength <= length && (window >> (length - codeword.mLength)) == codeword.mBits)
        {
            return &codeword;
        }
    }
    return nullptr;
}

// The code is prefix-free and complete, so every 11-bit window opens with exactly one codeword.
constexpr bool CodeIsCompletePrefixCode()
{
    u32 kraft = 0; // in units of 2^-11
    for (const CameraStripCodeword& codeword : kCodewords)
    {
        if (codeword.mLength == 0 || codeword.mLength > kCameraStripLookupBits)
        {
            return false;
        }
        kraft += 1u << (kCameraStripLookupBits - codeword.mLength);
        for (const CameraStripCodeword& other : kCodewords)
        {
            if (&other != &codeword && other.mLength >= codeword.mLength &&
                (other.mBits >> (other.mLength - codeword.mLength)) == codeword.mBits)
            {
                return false;
            }
        }
    }
    return kraft == (1u << kCameraStripLookupBits);
}
static_assert(CodeIsCompletePrefixCode());

constexpr std::array<CameraStripLookupEntry, 1 << kCameraStripLookupBits> BuildLookup()
{
    std::array<CameraStripLookupEntry, 1 << kCameraStripLookupBits> lookup = {};
    for (u32 index = 0; index < lookup.size(); ++index)
    {
        CameraStripLookupEntry& entry = lookup[index];
        u32 used = 0;
        for (s32 taken = 0; taken < 3; ++taken)
        {
            const u32 remaining = kCameraStripLookupBits - used;
            const u32 window = index & ((1u << remaining) - 1);
            const CameraStripCodeword* codeword = MatchCodeword(window, remaining);
            if (!codeword)
            {
                break;
            }
            used += codeword->mLength;
            entry.mTokens[taken] = codeword->mToken;
            if (codeword->mToken == kCameraStripEscapeMark)
            {
                break;
            }
        }
        entry.mBitCount = static_cast<u16>(used);
    }
    return lookup;
}

// Per look-up entry: how many plain tokens it holds, and whether the escape ends it.
constexpr u8 kShapePlainMask = 3;
constexpr u8 kShapeEscape = 4;

constexpr std::array<CameraStripLookupEntry, 1 << kCameraStripLookupBits> kLookupTable = BuildLookup();

constexpr std::array<u8, 1 << kCameraStripLookupBits> BuildShapes()
{
    const std::array<CameraStripLookupEntry, 1 << kCameraStripLookupBits>& lookup = kLookupTable;
    std::array<u8, 1 << kCameraStripLookupBits> shapes = {};
    for (std::size_t index = 0; index < lookup.size(); ++index)
    {
        u8 shape = 0;
        for (const u16 token : lookup[index].mTokens)
        {
            if (token == kCameraStripEscapeMark)
            {
                shape |= kShapeEscape;
                break;
            }
            if (token == 0)
            {
                break;
            }
            ++shape;
        }
        shapes[index] = shape;
    }
    return shapes;
}

constexpr std::array<u8, 1 << kCameraStripLookupBits> kLookupShapes = BuildShapes();

// Components of the video-memory colour.
constexpr s32 Clamp5(s32 value)
{
    return std::clamp(value, 0, 31);
}

} // namespace

constinit const std::array<CameraStripCodeword, kCameraStripCodewordCount> kCameraStripCodewords = kCodewords;
constinit const std::array<CameraStripLookupEntry, 1 << kCameraStripLookupBits> kCameraStripLookup = kLookupTable;

const char* CameraStripResultText(CameraStripResult result)
{
    switch (result)
    {
        case CameraStripResult::eOk:
            return "ok";
        case CameraStripResult::eSourceTruncated:
            return "bit stream ends before its end token";
        case CameraStripResult::eTokenOverrun:
            return "tokens overrun the token buffer";
        case CameraStripResult::eTokensExhausted:
            return "tokens end before the last block";
    }
    return "unknown fault";
}

namespace {

// The look-up entry as the fast loop wants it: every field it needs is a load of its own (loads
// are cheaper than the shifts and masks that unpacking a packed word costs), and all of them lie
// in one 16-byte entry.
struct FastLookupEntry
{
    // The three token slots, stored as one word whatever their count.
    u64 mTokens;
    // The bits to drop from the window: the codes', and the escaped token's 13 when it ends in the
    // escape. The window shift is then the only step between one look-up and the next.
    u8 mShift;
    // The codes' bits alone: where the escaped token starts.
    u8 mCodeBits;
    u8 mPlainCount;
    u8 mEscape;
    // Added to the escaped token before it is compared with the end token: 0 when the entry ends
    // in the escape, past any 13-bit token otherwise, so one compare finds the end.
    u16 mEndBias;
    u16 mUnused;
};
static_assert(sizeof(FastLookupEntry) == 16);

constexpr std::array<FastLookupEntry, 1 << kCameraStripLookupBits> BuildFastLookup()
{
    const std::array<CameraStripLookupEntry, 1 << kCameraStripLookupBits>& lookup = kLookupTable;
    const std::array<u8, 1 << kCameraStripLookupBits>& shapes = kLookupShapes;
    std::array<FastLookupEntry, 1 << kCameraStripLookupBits> fast = {};
    for (std::size_t index = 0; index < lookup.size(); ++index)
    {
        const CameraStripLookupEntry& entry = lookup[index];
        const bool escape = (shapes[index] & kShapeEscape) != 0;
        FastLookupEntry& out = fast[index];
        out.mTokens = u64{entry.mTokens[0]} | (u64{entry.mTokens[1]} << 16) | (u64{entry.mTokens[2]} << 32);
        out.mShift = static_cast<u8>(entry.mBitCount + (escape ? kCameraStripEscapeBits : 0));
        out.mCodeBits = static_cast<u8>(entry.mBitCount);
        out.mPlainCount = static_cast<u8>(shapes[index] & kShapePlainMask);
        out.mEscape = escape ? 1 : 0;
        out.mEndBias = static_cast<u16>(escape ? 0 : 1u << kCameraStripEscapeBits);
    }
    return fast;
}

alignas(64) constexpr std::array<FastLookupEntry, 1 << kCameraStripLookupBits> kFastLookup = BuildFastLookup();

// The window shift of each entry once more, in a table of its own: from one look-up to the next
// the chain is then a shift, a byte load indexed without scaling and a shift, the shortest it
// can be.
constexpr std::array<u8, 1 << kCameraStripLookupBits> BuildFastShifts()
{
    std::array<u8, 1 << kCameraStripLookupBits> shifts = {};
    for (std::size_t index = 0; index < shifts.size(); ++index)
    {
        shifts[index] = kFastLookup[index].mShift;
    }
    return shifts;
}

alignas(64) constexpr std::array<u8, 1 << kCameraStripLookupBits> kFastShifts = BuildFastShifts();

// Four stream words from p as one 64-bit window, the first word on top.
inline u64 LoadFourWords(const u8* p)
{
#if defined(__SSE2__) && defined(__x86_64__)
    // One word shuffle in place of the shifts and masks of the portable form.
    const __m128i words = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    return static_cast<u64>(_mm_cvtsi128_si64(_mm_shufflelo_epi16(words, _MM_SHUFFLE(0, 1, 2, 3))));
#else
    u64 le = 0;
    std::memcpy(&le, p, sizeof(le));
    if constexpr (std::endian::native == std::endian::big)
    {
        le = __builtin_bswap64(le);
    }
    // Little-endian words w0 | w1 << 16 | w2 << 32 | w3 << 48 become w0 << 48 | w1 << 32 | w2 << 16 | w3.
    le = (le << 32) | (le >> 32);
    le = ((le & 0x0000FFFF0000FFFFull) << 16) | ((le >> 16) & 0x0000FFFF0000FFFFull);
    return le;
#endif
}

// The fast loops' refill of a 64-bit window from whole stream words: three of them, less those whose
// bits are still held. The bits of a word that does not fit are or-ed in again, unchanged, next
// time; held bits are then 48 and the part of a word left over, which is what or-ing in 48 gives.
// The words of the next refill are loaded now, a round ahead, so that the load does not stand
// between the look-ups of this round and those of the next.
template <typename WordIndex>
[[gnu::always_inline]] inline void RefillWindow(u64& window, u64& nextWords, u32& held, WordIndex& nextWord,
                                                const u8* data)
{
    window |= nextWords >> held;
    nextWord += static_cast<WordIndex>((63 - held) >> 4);
    held |= 48;
    nextWords = LoadFourWords(data + 2 * nextWord);
}

// The careful loop: every consumption is tested against the stream's length and every store against
// the buffer's capacity. It takes over from the fast loop at `bitPos`, for the last few words of a
// stream and the last few slots of a buffer.
CameraStripResult DecodeVlcTail(std::span<const u8> stripData, std::span<u16> tokens, std::size_t& count,
                                u64 bitPos)
{
    const std::size_t wordCount = stripData.size() / 2;
    const u64 totalBits = static_cast<u64>(wordCount) * 16;
    const auto word = [&](u64 i) -> u64
    {
        return i < wordCount ? static_cast<u64>(stripData[2 * i] | (stripData[2 * i + 1] << 8)) : 0;
    };
    // The 32 bits from bit `at` on; bits past the last whole word read as 0.
    const auto peek = [&](u64 at) -> u32
    {
        const u64 first = at >> 4;
        const u64 bits = (word(first) << 32) | (word(first + 1) << 16) | word(first + 2);
        return static_cast<u32>((bits << (16 + (at & 15))) >> 32);
    };

    const std::size_t capacity = tokens.size();
    for (;;)
    {
        const u32 index = peek(bitPos) >> (32 - kCameraStripLookupBits);
        const CameraStripLookupEntry& entry = kCameraStripLookup[index];
        if (bitPos + entry.mBitCount > totalBits)
        {
            return CameraStripResult::eSourceTruncated;
        }
        bitPos += entry.mBitCount;

        const u8 shape = kLookupShapes[index];
        const u32 plain = shape & kShapePlainMask;
        for (u32 k = 0; k < plain; ++k)
        {
            if (count == capacity)
            {
                return CameraStripResult::eTokenOverrun;
            }
            tokens[count++] = entry.mTokens[k];
        }
        if ((shape & kShapeEscape) == 0)
        {
            continue;
        }
        if (bitPos + kCameraStripEscapeBits > totalBits)
        {
            return CameraStripResult::eSourceTruncated;
        }
        if (count == capacity)
        {
            return CameraStripResult::eTokenOverrun;
        }
        const u16 escaped = static_cast<u16>(peek(bitPos) >> (32 - kCameraStripEscapeBits));
        tokens[count++] = escaped;
        if (escaped == kCameraStripEndToken)
        {
            return CameraStripResult::eOk;
        }
        bitPos += kCameraStripEscapeBits;
    }
}

// One strip's code pass in the fast loop. The loop keeps at least 48 bits of whole stream words in
// a 64-bit window and decodes two look-up entries (at most 2 x 24 bits, 2 x 4 tokens) per refill,
// so inside it no consumption can pass the stream's end and no store the buffer's; near either end
// the careful loop goes on.
class FastVlcStream
{
public:
    FastVlcStream(std::span<const u8> stripData, std::span<u16> tokens)
        : mData(stripData.data()), mBegin(tokens.data()), mOut(tokens.data()), mRefillEnd(tokens.data())
    {
        // A buffer too small for one refill, or a stream too short for one, goes to the careful
        // loop at once.
        if (tokens.size() >= kSlotsPerRefill && stripData.size() / 2 >= 7)
        {
            mWordCount = stripData.size() / 2;
            mRefillEnd = tokens.data() + (tokens.size() - kSlotsPerRefill);
            mNextWords = LoadFourWords(mData);
        }
    }

    // A round may move the next word on by three and load four from there.
    [[gnu::always_inline]] bool CanRefill() const
    {
        return !mDone && mNextWord + 7 <= mWordCount && mOut <= mRefillEnd;
    }

    // One refill and its two look-ups; only the end token leaves the loop.
    [[gnu::always_inline]] void Round()
    {
        RefillWindow(mWindow, mNextWords, mHeld, mNextWord, mData);
        if (Step() || Step())
        {
            mDone = true;
        }
    }

    // The rest of the stream: the fast loop while it can, then the careful one.
    [[gnu::always_inline]] CameraStripResult Finish(std::span<const u8> stripData, std::span<u16> tokens,
                                                    u32& tokenCount)
    {
        while (CanRefill())
        {
            Round();
        }
        // The tail gets copies: a stream whose address escaped could not keep its fields in registers.
        std::size_t count = static_cast<std::size_t>(mOut - mBegin);
        CameraStripResult result = CameraStripResult::eOk;
        if (!mDone)
        {
            result = DecodeVlcTail(stripData, tokens, count, static_cast<u64>(mNextWord) * 16 - mHeld);
        }
        tokenCount = static_cast<u32>(count);
        return result;
    }

private:
    static constexpr std::size_t kSlotsPerRefill = 8;

    // All of an entry's slots are stored and the escaped token is read and stored whether or not
    // the entry ends in the escape; the count moves past those that hold, so that the only branch
    // left is the one taken at the end token.
    [[gnu::always_inline]] bool Step()
    {
        const std::size_t index = mWindow >> (64 - kCameraStripLookupBits);
        const FastLookupEntry& entry = kFastLookup[index];
        std::memcpy(mOut, &entry.mTokens, sizeof(entry.mTokens));
        mOut += entry.mPlainCount;
        const u32 escaped = static_cast<u32>((mWindow << entry.mCodeBits) >> (64 - kCameraStripEscapeBits));
        *mOut = static_cast<u16>(escaped);
        mOut += entry.mEscape;
        if (escaped + entry.mEndBias == kCameraStripEndToken)
        {
            return true;
        }
        const u32 shift = kFastShifts[index];
        mWindow <<= shift;
        mHeld -= shift;
        return false;
    }

    const u8* mData;
    std::size_t mWordCount = 0;
    u16* mBegin;
    u16* mOut;
    // The last place a refill may start from.
    const u16* mRefillEnd;
    u64 mWindow = 0;
    // The four words from mNextWord on, as LoadFourWords gives them.
    u64 mNextWords = 0;
    u32 mHeld = 0; // whole stream bits at the top of the window
    std::size_t mNextWord = 0;
    bool mDone = false;
};

} // namespace

CameraStripResult CameraStrip_DecodeVlc(CameraStripDecoder& /*decoder*/, std::span<const u8> stripData,
                                        std::span<u16> tokens, u32& tokenCount)
{
    FastVlcStream stream(stripData, tokens);
    return stream.Finish(stripData, tokens, tokenCount);
}

void CameraStrip_SetTokens(CameraStripDecoder& decoder, std::span<const u16> tokens)
{
    decoder.mTokenCursor = tokens.data();
    decoder.mTokenEnd = tokens.data() + tokens.size();
    decoder.mHeldValue = 0;
    decoder.mPendingZeros = 0;
    decoder.mHeldValueValid = true;
    decoder.mReadPastTokens = false;
    CameraStrip_NextValue(decoder);
}

namespace {

// The value reader, the 2 x 2 step and the pixel store run half a million times a camera: they are
// kept inline here, and the named functions below are their outside entries.
[[gnu::always_inline]] inline s32 ReadValue(CameraStripDecoder& decoder)
{
    if (decoder.mPendingZeros > 0)
    {
        --decoder.mPendingZeros;
        return 0;
    }
    if (!decoder.mHeldValueValid)
    {
        decoder.mReadPastTokens = true;
        return 0;
    }
    const s32 result = decoder.mHeldValue;
    if (decoder.mTokenCursor < decoder.mTokenEnd)
    {
        const u16 token = *decoder.mTokenCursor++;
        decoder.mPendingZeros = token >> 7;
        decoder.mHeldValue = ((token & 0x7F) ^ 0x40) - 0x40;
    }
    else
    {
        decoder.mHeldValueValid = false;
    }
    return result;
}

[[gnu::always_inline]] inline void Haar(s32 out[4], s32& predictor, CameraStripDecoder& decoder)
{
    const s32 c0 = ReadValue(decoder);
    const s32 c1 = ReadValue(decoder);
    const s32 c2 = ReadValue(decoder);

    const s32 t = c2 - (c0 >> 1);
    const s32 u = t + c0;
    const s32 v = predictor - (c1 >> 1);
    out[0] = v - (t >> 1);
    out[1] = out[0] + t;
    out[2] = v - (u >> 1) + c1;
    out[3] = out[2] + u;
    predictor = out[3];
}

[[gnu::always_inline]] inline void StorePixel(u16* pixels, s32 x, s32 y, u16 colour)
{
    if (x < 0 || x >= kCameraStripWidth || y < 0 || y >= kCameraStripHeight)
    {
        return;
    }
    pixels[y * kCameraStripWidth + x] = colour;
}

[[gnu::always_inline]] inline void StoreQuad(u16* pixels, const s32 red[4], const s32 green[4], const s32 blue[4],
                                             s32 x, s32 y)
{
    const auto colour = [&](s32 i)
    { return static_cast<u16>((Clamp5(red[i]) << 11) | (Clamp5(green[i]) << 6) | Clamp5(blue[i])); };
    StorePixel(pixels, x, y, colour(0));
    StorePixel(pixels, x + 1, y, colour(1));
    StorePixel(pixels, x, y + 1, colour(2));
    StorePixel(pixels, x + 1, y + 1, colour(3));
}

void Quad(CameraStripDecoder& decoder, s32 red, s32 green, s32 blue, s32 size, s32 x, s32 y)
{
    s32 r[4];
    s32 g[4];
    s32 b[4];
    while (size > 2)
    {
        Haar(r, red, decoder);
        Haar(g, green, decoder);
        Haar(b, blue, decoder);
        size /= 2;
        Quad(decoder, r[0], g[0], b[0], size, x, y);
        Quad(decoder, r[1], g[1], b[1], size, x + size, y);
        Quad(decoder, r[2], g[2], b[2], size, x, y + size);
        // The bottom-right square goes on with the bottom-right values, already the predictors.
        x += size;
        y += size;
    }
    Haar(r, red, decoder);
    Haar(g, green, decoder);
    Haar(b, blue, decoder);
    StoreQuad(decoder.mPixels, r, g, b, x, y);
}

// The block pass for strips at column 0, a level of the pyramid at a time. A block's 768 values go
// to three colour planes of 256; a plane holds the predictor, then for the levels of 1, 4, 16 and 64
// squares (each level's squares row-major) all first, all second and all third values. The four
// values a level rebuilds from one square interleave into the next level's predictors row by row,
// and those of the last level are the block's pixels, so no level needs a gather. Values stay
// within +-1500 through the four levels, so 16 bits hold them exactly.
//
// A plane holds each level as its token's low 16 bits, which is one scalar operation less per
// token than the level itself; the rebuild's loads take the level from the 7 low bits, eight
// slots at a time.
constexpr s32 kBlockValues = 768;
constexpr s32 kLevelBits = 7;
constexpr s32 kAboveLevelBits = 16 - kLevelBits;
constexpr s32 kPlaneValues = 256;
// A strip's blocks; the last covers rows 240 to 255, its lower half data only, and is not stored.
constexpr s32 kStripBlocks = 16;
constexpr s32 kStoredBlocks = kCameraStripHeight / 16;
constexpr s32 kStripValues = kStripBlocks * kBlockValues;
constexpr s32 kLevelBase[4] = {1, 4, 16, 64};

constexpr void SlotSquare(std::array<u16, kBlockValues>& slots, s32& next, s32 level, s32 x, s32 y)
{
    const s32 side = 1 << level;
    for (s32 colour = 0; colour < 3; ++colour)
    {
        for (s32 k = 0; k < 3; ++k)
        {
            slots[next++] = static_cast<u16>(colour * kPlaneValues + kLevelBase[level] + k * side * side + y * side + x);
        }
    }
    if (level < 3)
    {
        SlotSquare(slots, next, level + 1, 2 * x, 2 * y);
        SlotSquare(slots, next, level + 1, 2 * x + 1, 2 * y);
        SlotSquare(slots, next, level + 1, 2 * x, 2 * y + 1);
        SlotSquare(slots, next, level + 1, 2 * x + 1, 2 * y + 1);
    }
}

// The plane slot of each value of a block, in the order the value sequence gives them.
constexpr std::array<u16, kBlockValues> BuildValueSlots()
{
    std::array<u16, kBlockValues> slots = {};
    s32 next = 0;
    for (s32 colour = 0; colour < 3; ++colour)
    {
        slots[next++] = static_cast<u16>(colour * kPlaneValues);
    }
    SlotSquare(slots, next, 0, 0, 0);
    return slots;
}

constinit const std::array<u16, kBlockValues> kValueSlots = BuildValueSlots();

#if defined(__SSE2__)
using Lanes = __m128i;
inline Lanes LoadLanes(const s16* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }
inline void StoreLanes(s16* p, Lanes v) { _mm_store_si128(reinterpret_cast<__m128i*>(p), v); }
inline void StorePixelLanes(u16* p, Lanes v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline Lanes Add(Lanes a, Lanes b) { return _mm_add_epi16(a, b); }
inline Lanes Sub(Lanes a, Lanes b) { return _mm_sub_epi16(a, b); }
inline Lanes Half(Lanes a) { return _mm_srai_epi16(a, 1); }
inline Lanes InterleaveLow(Lanes a, Lanes b) { return _mm_unpacklo_epi16(a, b); }
inline Lanes InterleaveHigh(Lanes a, Lanes b) { return _mm_unpackhi_epi16(a, b); }
inline Lanes InterleavePairs(Lanes a, Lanes b) { return _mm_unpacklo_epi32(a, b); }
inline Lanes LowHalves(Lanes a, Lanes b) { return _mm_unpacklo_epi64(a, b); }
inline Lanes HighHalves(Lanes a, Lanes b) { return _mm_unpackhi_epi64(a, b); }
inline Lanes LoadOne(const s16* p) { return _mm_cvtsi32_si128(*p); }
inline Lanes LoadFour(const s16* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
// The levels held in slots: their 7 low bits, sign-extended.
inline Lanes Levels(Lanes a) { return _mm_srai_epi16(_mm_slli_epi16(a, kAboveLevelBits), kAboveLevelBits); }
inline Lanes PackColour(Lanes r, Lanes g, Lanes b)
{
    const Lanes zero = _mm_setzero_si128();
    const Lanes top = _mm_set1_epi16(31);
    r = _mm_max_epi16(_mm_min_epi16(r, top), zero);
    g = _mm_max_epi16(_mm_min_epi16(g, top), zero);
    b = _mm_max_epi16(_mm_min_epi16(b, top), zero);
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 6)), b);
}
#else
struct Lanes
{
    s16 v[8];
};
inline Lanes LoadLanes(const s16* p)
{
    Lanes out;
    std::memcpy(out.v, p, sizeof(out.v));
    return out;
}
inline void StoreLanes(s16* p, Lanes v) { std::memcpy(p, v.v, sizeof(v.v)); }
inline void StorePixelLanes(u16* p, Lanes v) { std::memcpy(p, v.v, sizeof(v.v)); }
template <typename Op>
inline Lanes Each(Lanes a, Lanes b, Op op)
{
    Lanes out;
    for (s32 i = 0; i < 8; ++i)
    {
        out.v[i] = static_cast<s16>(op(a.v[i], b.v[i]));
    }
    return out;
}
inline Lanes Add(Lanes a, Lanes b) { return Each(a, b, [](s32 x, s32 y) { return x + y; }); }
inline Lanes Sub(Lanes a, Lanes b) { return Each(a, b, [](s32 x, s32 y) { return x - y; }); }
inline Lanes Half(Lanes a) { return Each(a, a, [](s32 x, s32) { return x >> 1; }); }
inline Lanes InterleaveLow(Lanes a, Lanes b)
{
    Lanes out;
    for (s32 i = 0; i < 4; ++i)
    {
        out.v[2 * i] = a.v[i];
        out.v[2 * i + 1] = b.v[i];
    }
    return out;
}
inline Lanes InterleaveHigh(Lanes a, Lanes b)
{
    Lanes out;
    for (s32 i = 0; i < 4; ++i)
    {
        out.v[2 * i] = a.v[4 + i];
        out.v[2 * i + 1] = b.v[4 + i];
    }
    return out;
}
inline Lanes InterleavePairs(Lanes a, Lanes b)
{
    Lanes out;
    for (s32 i = 0; i < 2; ++i)
    {
        out.v[4 * i] = a.v[2 * i];
        out.v[4 * i + 1] = a.v[2 * i + 1];
        out.v[4 * i + 2] = b.v[2 * i];
        out.v[4 * i + 3] = b.v[2 * i + 1];
    }
    return out;
}
inline Lanes LowHalves(Lanes a, Lanes b)
{
    Lanes out;
    std::memcpy(out.v, a.v, 4 * sizeof(s16));
    std::memcpy(out.v + 4, b.v, 4 * sizeof(s16));
    return out;
}
inline Lanes HighHalves(Lanes a, Lanes b)
{
    Lanes out;
    std::memcpy(out.v, a.v + 4, 4 * sizeof(s16));
    std::memcpy(out.v + 4, b.v + 4, 4 * sizeof(s16));
    return out;
}
inline Lanes LoadOne(const s16* p)
{
    Lanes out = {};
    out.v[0] = *p;
    return out;
}
inline Lanes LoadFour(const s16* p)
{
    Lanes out = {};
    std::memcpy(out.v, p, 4 * sizeof(s16));
    return out;
}
inline Lanes Levels(Lanes a)
{
    return Each(a, a, [](s32 x, s32) { return static_cast<s32>(static_cast<u32>(x) << (32 - kLevelBits)) >> (32 - kLevelBits); });
}
inline Lanes PackColour(Lanes r, Lanes g, Lanes b)
{
    Lanes out;
    for (s32 i = 0; i < 8; ++i)
    {
        out.v[i] = static_cast<s16>((Clamp5(r.v[i]) << 11) | (Clamp5(g.v[i]) << 6) | Clamp5(b.v[i]));
    }
    return out;
}
#endif

// The 2 x 2 step on eight squares at once.
struct LaneQuads
{
    Lanes topLeft;
    Lanes topRight;
    Lanes bottomLeft;
    Lanes bottomRight;
};

inline LaneQuads HaarLanes(Lanes c0, Lanes c1, Lanes c2, Lanes predictor)
{
    const Lanes t = Sub(c2, Half(c0));
    const Lanes u = Add(t, c0);
    const Lanes v = Sub(predictor, Half(c1));
    LaneQuads out;
    out.topLeft = Sub(v, Half(t));
    out.topRight = Add(out.topLeft, t);
    out.bottomLeft = Add(Sub(v, Half(u)), c1);
    out.bottomRight = Add(out.bottomLeft, u);
    return out;
}

// The first three levels of one colour plane: the predictors of its 64 squares of 2 x 2, row-major.
// The top square and the level of four run in the low lanes; the rest are spare.
inline void PlanePredictors(const s16* plane, s16* predictors)
{
    const auto one = [&](s32 i) { return Levels(LoadOne(plane + i)); };
    const auto four = [&](s32 i) { return Levels(LoadFour(plane + i)); };
    const auto eight = [&](s32 i) { return Levels(LoadLanes(plane + i)); };
    const LaneQuads first = HaarLanes(one(1), one(2), one(3), one(0));
    const Lanes level2 = InterleavePairs(InterleaveLow(first.topLeft, first.topRight),
                                         InterleaveLow(first.bottomLeft, first.bottomRight));
    const LaneQuads second = HaarLanes(four(kLevelBase[1]), four(kLevelBase[1] + 4), four(kLevelBase[1] + 8), level2);
    const Lanes upper = InterleaveLow(second.topLeft, second.topRight);
    const Lanes lower = InterleaveLow(second.bottomLeft, second.bottomRight);
    const Lanes level4[2] = {LowHalves(upper, lower), HighHalves(upper, lower)};

    for (s32 half = 0; half < 2; ++half)
    {
        const LaneQuads third =
            HaarLanes(eight(kLevelBase[2] + 8 * half), eight(kLevelBase[2] + 16 + 8 * half),
                      eight(kLevelBase[2] + 32 + 8 * half), level4[half]);
        StoreLanes(predictors + 8 * (4 * half + 0), InterleaveLow(third.topLeft, third.topRight));
        StoreLanes(predictors + 8 * (4 * half + 1), InterleaveLow(third.bottomLeft, third.bottomRight));
        StoreLanes(predictors + 8 * (4 * half + 2), InterleaveHigh(third.topLeft, third.topRight));
        StoreLanes(predictors + 8 * (4 * half + 3), InterleaveHigh(third.bottomLeft, third.bottomRight));
    }
}

// One block's pixels from its three planes, two rows of 16 at a time.
[[gnu::always_inline]] inline void RebuildBlockBody(const s16* planes, u16* pixels)
{
    alignas(16) s16 predictors[3][64];
    for (s32 colour = 0; colour < 3; ++colour)
    {
        PlanePredictors(planes + colour * kPlaneValues, predictors[colour]);
    }
    for (s32 row = 0; row < 8; ++row)
    {
        LaneQuads quads[3];
        for (s32 colour = 0; colour < 3; ++colour)
        {
            const s16* plane = planes + colour * kPlaneValues + kLevelBase[3] + 8 * row;
            quads[colour] = HaarLanes(Levels(LoadLanes(plane)), Levels(LoadLanes(plane + 64)),
                                      Levels(LoadLanes(plane + 128)), LoadLanes(predictors[colour] + 8 * row));
        }
        u16* top = pixels + 2 * row * kCameraStripWidth;
        u16* bottom = top + kCameraStripWidth;
        StorePixelLanes(top, PackColour(InterleaveLow(quads[0].topLeft, quads[0].topRight),
                                        InterleaveLow(quads[1].topLeft, quads[1].topRight),
                                        InterleaveLow(quads[2].topLeft, quads[2].topRight)));
        StorePixelLanes(top + 8, PackColour(InterleaveHigh(quads[0].topLeft, quads[0].topRight),
                                            InterleaveHigh(quads[1].topLeft, quads[1].topRight),
                                            InterleaveHigh(quads[2].topLeft, quads[2].topRight)));
        StorePixelLanes(bottom, PackColour(InterleaveLow(quads[0].bottomLeft, quads[0].bottomRight),
                                           InterleaveLow(quads[1].bottomLeft, quads[1].bottomRight),
                                           InterleaveLow(quads[2].bottomLeft, quads[2].bottomRight)));
        StorePixelLanes(bottom + 8, PackColour(InterleaveHigh(quads[0].bottomLeft, quads[0].bottomRight),
                                               InterleaveHigh(quads[1].bottomLeft, quads[1].bottomRight),
                                               InterleaveHigh(quads[2].bottomLeft, quads[2].bottomRight)));
    }
}

#if defined(__SSE2__) && defined(__x86_64__)
// With 256-bit lanes the last level goes two rows of squares at a time: the two rows' values lie
// side by side in the planes, so one load takes both, and as every step but the last works inside
// each 128-bit half, each half does what the 8-lane code does for its row.
#define CAMERA_WIDE [[gnu::always_inline, gnu::target("avx2")]] inline

using WideLanes = __m256i;

struct WideQuads
{
    WideLanes topLeft;
    WideLanes topRight;
    WideLanes bottomLeft;
    WideLanes bottomRight;
};

CAMERA_WIDE WideLanes WideLoad(const s16* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
CAMERA_WIDE WideLanes WideHalf(WideLanes a) { return _mm256_srai_epi16(a, 1); }
CAMERA_WIDE WideLanes WideLevels(WideLanes a)
{
    return _mm256_srai_epi16(_mm256_slli_epi16(a, kAboveLevelBits), kAboveLevelBits);
}

CAMERA_WIDE WideQuads WideHaar(WideLanes c0, WideLanes c1, WideLanes c2, WideLanes predictor)
{
    const WideLanes t = _mm256_sub_epi16(c2, WideHalf(c0));
    const WideLanes u = _mm256_add_epi16(t, c0);
    const WideLanes v = _mm256_sub_epi16(predictor, WideHalf(c1));
    WideQuads out;
    out.topLeft = _mm256_sub_epi16(v, WideHalf(t));
    out.topRight = _mm256_add_epi16(out.topLeft, t);
    out.bottomLeft = _mm256_add_epi16(_mm256_sub_epi16(v, WideHalf(u)), c1);
    out.bottomRight = _mm256_add_epi16(out.bottomLeft, u);
    return out;
}

CAMERA_WIDE WideLanes WidePack(WideLanes r, WideLanes g, WideLanes b)
{
    const WideLanes zero = _mm256_setzero_si256();
    const WideLanes top = _mm256_set1_epi16(31);
    r = _mm256_max_epi16(_mm256_min_epi16(r, top), zero);
    g = _mm256_max_epi16(_mm256_min_epi16(g, top), zero);
    b = _mm256_max_epi16(_mm256_min_epi16(b, top), zero);
    return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(r, 11), _mm256_slli_epi16(g, 6)), b);
}

// One line of pixels from each row of squares: the left and right halves of the first row's line
// in the low halves of `left` and `right`, the second row's in the high halves.
CAMERA_WIDE void WideStoreLines(u16* first, u16* second, WideLanes left, WideLanes right)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(first), _mm256_permute2x128_si256(left, right, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(second), _mm256_permute2x128_si256(left, right, 0x31));
}

// The pixels of the top or bottom line of every square, their left or right halves.
template <bool Bottom, bool Right>
CAMERA_WIDE WideLanes WideLine(const WideQuads (&quads)[3])
{
    WideLanes colours[3];
    for (s32 colour = 0; colour < 3; ++colour)
    {
        const WideLanes left = Bottom ? quads[colour].bottomLeft : quads[colour].topLeft;
        const WideLanes right = Bottom ? quads[colour].bottomRight : quads[colour].topRight;
        colours[colour] = Right ? _mm256_unpackhi_epi16(left, right) : _mm256_unpacklo_epi16(left, right);
    }
    return WidePack(colours[0], colours[1], colours[2]);
}

[[gnu::target("avx2")]] void RebuildBlockAvx2(const s16* planes, u16* pixels)
{
    alignas(32) s16 predictors[3][64];
    for (s32 colour = 0; colour < 3; ++colour)
    {
        PlanePredictors(planes + colour * kPlaneValues, predictors[colour]);
    }
    for (s32 row = 0; row < 8; row += 2)
    {
        WideQuads quads[3];
        for (s32 colour = 0; colour < 3; ++colour)
        {
            const s16* plane = planes + colour * kPlaneValues + kLevelBase[3] + 8 * row;
            quads[colour] = WideHaar(WideLevels(WideLoad(plane)), WideLevels(WideLoad(plane + 64)),
                                     WideLevels(WideLoad(plane + 128)), WideLoad(predictors[colour] + 8 * row));
        }
        u16* lines = pixels + 2 * row * kCameraStripWidth;
        WideStoreLines(lines, lines + 2 * kCameraStripWidth, WideLine<false, false>(quads), WideLine<false, true>(quads));
        WideStoreLines(lines + kCameraStripWidth, lines + 3 * kCameraStripWidth, WideLine<true, false>(quads),
                       WideLine<true, true>(quads));
    }
}
#undef CAMERA_WIDE
#endif

#if defined(__SSE2__) && defined(__x86_64__) && !defined(__AVX2__)
void RebuildBlockSse2(const s16* planes, u16* pixels)
{
    RebuildBlockBody(planes, pixels);
}

[[gnu::noinline]] void RebuildBlock(const s16* planes, u16* pixels)
{
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    if (hasAvx2)
    {
        RebuildBlockAvx2(planes, pixels);
    }
    else
    {
        RebuildBlockSse2(planes, pixels);
    }
}
#elif defined(__SSE2__) && defined(__x86_64__)
[[gnu::noinline]] void RebuildBlock(const s16* planes, u16* pixels)
{
    RebuildBlockAvx2(planes, pixels);
}
#else
[[gnu::noinline]] void RebuildBlock(const s16* planes, u16* pixels)
{
    RebuildBlockBody(planes, pixels);
}
#endif

// The block pass with the strip at column 0. The tokens are read once: each level goes straight to
// its slot, the zeros of its run are the planes' cleared values. The reader is left as the value
// reader would leave it after the same reads.
// A token's level, from its 7 low bits.
constexpr s32 LevelOf(u16 token)
{
    return static_cast<s32>(static_cast<u32>(token) << 25) >> 25;
}

CameraStripResult DecodeBlocksAtColumnZero(CameraStripDecoder& decoder, std::span<const u16> tokens)
{
    const u16* cursor = tokens.data();
    const u16* const end = cursor + tokens.size();
    decoder.mTokenEnd = end;

    // `produced` is the length of the sequence up to the last level placed; a token whose level
    // falls past the block is read again for the next one.
    std::size_t produced = 0;
    s32 level = 0;

    alignas(16) s16 planes[3][kPlaneValues];
    s16* const flat = &planes[0][0];
    for (s32 block = 0; block < kStripBlocks; ++block)
    {
        const std::size_t blockStart = static_cast<std::size_t>(block) * kBlockValues;
        const std::size_t blockEnd = blockStart + kBlockValues;
        std::memset(planes, 0, sizeof(planes));
        // A level placed makes the sequence `after` long: it is value after - 1 of the strip.
        const std::size_t slotBase = blockStart + 1;
        for (; cursor < end; ++cursor)
        {
            const u32 token = *cursor;
            const std::size_t after = produced + (token >> 7) + 1;
            if (after > blockEnd)
            {
                break;
            }
            produced = after;
            flat[kValueSlots[after - slotBase]] = static_cast<s16>(token);
        }
        const bool haveToken = cursor < end;
        const bool exhausted = !haveToken && produced < blockEnd;
        if (block < kStoredBlocks)
        {
            RebuildBlock(flat, decoder.mPixels + block * 16 * kCameraStripWidth);
        }
        if (exhausted)
        {
            // Every token was placed; the reader holds the last one's level.
            if (cursor != tokens.data())
            {
                level = LevelOf(cursor[-1]);
            }
            decoder.mTokenCursor = end;
            decoder.mHeldValue = level;
            decoder.mPendingZeros = 0;
            decoder.mHeldValueValid = false;
            decoder.mReadPastTokens = true;
            return CameraStripResult::eTokensExhausted;
        }
    }
    // The reader has taken the token whose level lies past the last block, and stands in its run.
    const std::size_t read = 16 * static_cast<std::size_t>(kBlockValues);
    const bool haveToken = cursor < end;
    if (haveToken)
    {
        const u32 token = *cursor++;
        level = LevelOf(static_cast<u16>(token));
        decoder.mPendingZeros = static_cast<s32>(produced + (token >> 7) - read);
    }
    else
    {
        decoder.mPendingZeros = 0;
        if (cursor != tokens.data())
        {
            level = LevelOf(cursor[-1]);
        }
    }
    decoder.mTokenCursor = cursor;
    decoder.mHeldValue = level;
    decoder.mHeldValueValid = haveToken;
    decoder.mReadPastTokens = false;
    return CameraStripResult::eOk;
}

// Whole strips in one pass: the code pass and the block pass at column 0 fused, each codeword's
// level going straight to its plane slot with no token list between. A look-up takes one codeword;
// the escape's 13 bits are taken by a mask rather than a branch (escapes are common enough that a
// branch on them would be mispredicted often). Only strips that decode cleanly finish this way:
// one that would fail either pass, or that the fast loop cannot prove sound, is decoded again by
// the two passes, which give its result.

// A fused look-up: the first codeword of an 11-bit window. Its token is the share of the window's
// top 17 bits that the mask leaves, plus the advanced token.
struct FusedCode
{
    // All 13 bits for the escape (its token follows the 4-bit escape code), none otherwise.
    u32 mMask;
    // The codeword's token plus one step of the run, so that the sum's run field is the number of
    // values the codeword advances; for the escape the step alone. The step falls in bit 7 and up,
    // which the rebuild leaves out with the run.
    u32 mAdvancedToken;
};
static_assert(sizeof(FusedCode) == 8);

// Once a round starts the block's sequence is under 768 long, and a round places three levels of
// at most 64 values each.
constexpr std::size_t kFusedSlotCount = 1024;
constexpr u32 kEscapeCodeBits = 4;
constexpr u32 kWindowTopBits = kEscapeCodeBits + kCameraStripEscapeBits;
constexpr u32 kRunStep = 1u << 7;
// The planes a lane cycles through: blocks go to the first four in turn, and the levels of a round
// that crosses into the next block go past the current one's. From the fifth they are moved back
// to the first, so that a lane's planes stay small enough to be cached with the tables.
constexpr s32 kFusedRingBlocks = 4;
constexpr s32 kFusedPlaneBlocks = kFusedRingBlocks + 1;

struct FusedTables
{
    FusedCode mCodes[1 << kCameraStripLookupBits];
    // By the length of the block's value sequence once a level is placed (1 on): that level's plane
    // slot, counted on past the block's 768 into the next block's planes.
    u16 mSlots[kFusedSlotCount];
};

constexpr FusedTables BuildFusedTables()
{
    FusedTables tables = {};
    for (u32 index = 0; index < (1u << kCameraStripLookupBits); ++index)
    {
        const CameraStripCodeword* codeword = MatchCodeword(index, kCameraStripLookupBits);
        tables.mCodes[index] = codeword->mToken == kCameraStripEscapeMark
                                   ? FusedCode{(1u << kCameraStripEscapeBits) - 1, kRunStep}
                                   : FusedCode{0, static_cast<u32>(codeword->mToken) + kRunStep};
    }
    const std::array<u16, kBlockValues> blockSlots = BuildValueSlots();
    for (std::size_t after = 1; after < kFusedSlotCount; ++after)
    {
        const std::size_t value = after - 1;
        tables.mSlots[after] =
            static_cast<u16>(value / kBlockValues * kBlockValues + blockSlots[value % kBlockValues]);
    }
    return tables;
}

alignas(64) constexpr FusedTables kFused = BuildFusedTables();

// The bits each window's first codeword takes, the escaped token's included, in a table of their
// own: the chain from one look-up to the next is then a shift, a byte load indexed from the table's
// own start and a shift, the shortest it can be.
constexpr std::array<u8, 1 << kCameraStripLookupBits> BuildFusedShifts()
{
    std::array<u8, 1 << kCameraStripLookupBits> shifts = {};
    for (u32 index = 0; index < shifts.size(); ++index)
    {
        const CameraStripCodeword* codeword = MatchCodeword(index, kCameraStripLookupBits);
        shifts[index] = static_cast<u8>(codeword->mLength +
                                        (codeword->mToken == kCameraStripEscapeMark ? kCameraStripEscapeBits : 0));
    }
    return shifts;
}

alignas(64) constexpr std::array<u8, 1 << kCameraStripLookupBits> kFusedShifts = BuildFusedShifts();
static_assert(kFusedShifts[0b01110000000] == kWindowTopBits);

// A strip's stream is read from a copy of its whole words with each word's two bytes swapped, so
// that its bits run in byte order and any 8 bytes load as one big-endian 64-bit window. Past the
// words the copy holds zeros, which is how the careful loop reads past the last whole word; a
// window loaded while the bits read are still inside the stream stays inside the copy.
constexpr std::size_t kStreamCopyBytes = 0x10000;
constexpr std::size_t kStreamCopyPadding = 32;

// Copies the whole words of data, bytes swapped, and the zeros after them.
void CopyStreamInBitOrder(std::span<const u8> data, u8* copy)
{
    const std::size_t bytes = data.size() & ~std::size_t{1};
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= bytes; i += 16)
    {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data.data() + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(copy + i),
                         _mm_or_si128(_mm_slli_epi16(words, 8), _mm_srli_epi16(words, 8)));
    }
#endif
    for (; i < bytes; i += 2)
    {
        copy[i] = data[i + 1];
        copy[i + 1] = data[i];
    }
    std::memset(copy + bytes, 0, kStreamCopyPadding);
}

inline u64 LoadBitOrder(const u8* p)
{
    u64 bits = 0;
    std::memcpy(&bits, p, sizeof(bits));
    if constexpr (std::endian::native == std::endian::little)
    {
        bits = __builtin_bswap64(bits);
    }
    return bits;
}

// One strip on its way through the fused pass. It is copied into locals around the hot loops and
// every member used there is inline, so that its fields can live in registers.
class FusedStripStream
{
public:
    // False when the strip is too long for the copy; it is then left to the two passes.
    bool Start(std::span<const u8> data, s16* planes, u16* pixels, u8* copy)
    {
        *this = FusedStripStream{};
        if (data.size() > kStreamCopyBytes)
        {
            return false;
        }
        CopyStreamInBitOrder(data, copy);
        mStart = copy;
        mNext = copy;
        mTotalBits = static_cast<u64>(data.size() / 2) * 16;
        mRoundLimit = copy + data.size() / 2 * 2;
        mBase = planes;
        mPlanes = planes;
        mPixels = pixels;
        return true;
    }

    // In lockstep a round starts only while the next byte to load is inside the stream's words: the
    // round then reads inside the copy, and a stream running on into the zeros stops there. Only a
    // stream placing levels rounds here; the rest is left to Finish.
    [[gnu::always_inline]] bool CanRound() const { return mNext <= mRoundLimit; }

    [[gnu::always_inline]] void Round()
    {
        Refill();
        // No count of tokens here: each places a value, so while values are placed there are no more
        // of them than values, and a strip holds fewer values than the buffer tokens.
        if (Step() || Step() || Step())
        {
            End();
            return;
        }
        if (mRel >= static_cast<u32>(kBlockValues)) [[unlikely]]
        {
            NextBlock();
        }
    }

    // Runs the stream to its end; true when the strip decoded, with the very pixels the two
    // passes give. The planes are left cleared either way.
    bool Finish(std::size_t capacity)
    {
        FusedStripStream s = *this;
        const bool decoded = s.RunToEnd(capacity);
        s.ClearPlanes();
        *this = s;
        return decoded;
    }

private:
    // Whole bytes into the window until it holds 56 bits or more, which three codewords never use
    // up. Bits of a byte that does not fit whole are or-ed in again, unchanged, next time.
    [[gnu::always_inline]] void Refill()
    {
        mWindow |= LoadBitOrder(mNext) >> mHeld;
        mNext += (63 - mHeld) >> 3;
        mHeld |= 56;
    }

    // One codeword: its level placed, its bits dropped. True at the escaped end token, whose level
    // is placed too (the block pass reads it as a value).
    [[gnu::always_inline]] bool Step()
    {
        const u32 top = static_cast<u32>(mWindow >> (64 - kWindowTopBits));
        const std::size_t index = top >> (kWindowTopBits - kCameraStripLookupBits);
        const FusedCode& code = kFused.mCodes[index];
        const u32 escaped = top & code.mMask;
        const u32 token = escaped + code.mAdvancedToken;
        mRel += token >> 7;
        mBase[kFused.mSlots[mRel]] = static_cast<s16>(token);
        DropCode(index);
        return escaped == kCameraStripEndToken;
    }

    // Past the last block nothing is placed: the rest of the stream is only read to its end token.
    [[gnu::always_inline]] bool SkipStep()
    {
        const u32 top = static_cast<u32>(mWindow >> (64 - kWindowTopBits));
        const std::size_t index = top >> (kWindowTopBits - kCameraStripLookupBits);
        const u32 escaped = top & kFused.mCodes[index].mMask;
        DropCode(index);
        return escaped == kCameraStripEndToken;
    }

    [[gnu::always_inline]] void DropCode(std::size_t index)
    {
        const u32 shift = kFusedShifts[index];
        mWindow <<= shift;
        mHeld -= shift;
    }

    [[gnu::always_inline]] void SkipRound()
    {
        Refill();
        for (s32 step = 0; step < 3; ++step)
        {
            ++mSkipped;
            if (SkipStep())
            {
                End();
                return;
            }
        }
    }

    // At most the tokens read: one per value placed, one per codeword skipped.
    [[gnu::always_inline]] u64 TokenBound() const
    {
        return static_cast<u64>(mBlock) * kBlockValues + mRel + mSkipped;
    }

    [[gnu::always_inline]] u64 BitPos() const { return static_cast<u64>(mNext - mStart) * 8 - mHeld; }

    [[gnu::always_inline]] void End()
    {
        mEndBit = BitPos();
        mDone = true;
        mRoundLimit = nullptr;
    }

    // The block is whole: its pixels are rebuilt and its planes cleared for the next strip.
    [[gnu::always_inline]] void NextBlock()
    {
        if (mBlock < static_cast<u32>(kStoredBlocks))
        {
            RebuildBlock(mBase, mPixels + mBlock * 16 * kCameraStripWidth);
        }
        std::memset(mBase, 0, kBlockValues * sizeof(s16));
        mBase += kBlockValues;
        if (mBase == mPlanes + kFusedRingBlocks * kBlockValues)
        {
            std::memcpy(mPlanes, mBase, kBlockValues * sizeof(s16));
            std::memset(mBase, 0, kBlockValues * sizeof(s16));
            mBase = mPlanes;
        }
        mRel -= kBlockValues;
        ++mBlock;
        if (mBlock == static_cast<u32>(kStripBlocks))
        {
            mSkipping = true;
            mRoundLimit = nullptr;
        }
    }

    [[gnu::always_inline]] bool RunToEnd(std::size_t capacity)
    {
        while (!mDone)
        {
            // Past the stream's bits with no end token read, the end token lies outside the stream,
            // which the careful loop calls truncated. Before that a round reads inside the copy.
            if (BitPos() > mTotalBits || TokenBound() > capacity)
            {
                return false;
            }
            if (mSkipping)
            {
                SkipRound();
            }
            else
            {
                Round();
            }
        }
        // The end token's bits lie in the stream, the tokens fit the buffer, and the values fill
        // every block: then both passes succeed and read exactly what was read here.
        return mEndBit <= mTotalBits && TokenBound() <= capacity &&
               static_cast<s32>(mBlock) * kBlockValues + static_cast<s32>(mRel) >= kStripValues;
    }

    // Blocks before the current one were cleared when they were rebuilt, and levels reach no
    // further than the next one.
    void ClearPlanes() { std::memset(mBase, 0, 2 * kBlockValues * sizeof(s16)); }

    // The copy of the stream, the next byte of it to load into the window, and the last one a
    // round in lockstep may start from (null when none may).
    const u8* mStart = nullptr;
    const u8* mNext = nullptr;
    const u8* mRoundLimit = nullptr;
    u64 mTotalBits = 0;
    // The bits not yet read, from the top, and how many of them are whole.
    u64 mWindow = 0;
    u32 mHeld = 0;
    // The length of the current block's value sequence, and the block's planes.
    u32 mRel = 0;
    s16* mBase = nullptr;
    u32 mBlock = 0;
    // Codewords read past the last block.
    u32 mSkipped = 0;
    u64 mEndBit = 0;
    s16* mPlanes = nullptr;
    u16* mPixels = nullptr;
    bool mDone = false;
    bool mSkipping = false;
};

// The two lanes' rounds while both can go on. The streams are copied in and out so that their
// fields can live in registers. (A third lane gains nothing: the loop is bound by the number of
// operations, not by the look-up chains, and three lanes' state no longer fits the registers.)
[[gnu::always_inline]] inline void LockstepLoop(FusedStripStream& first, FusedStripStream& second)
{
    FusedStripStream a = first;
    FusedStripStream b = second;
    while (a.CanRound() && b.CanRound())
    {
        a.Round();
        b.Round();
    }
    first = a;
    second = b;
}

#if defined(__x86_64__) && !defined(__BMI2__)
// With shifts that take their count from any register and leave their source alone, a step needs
// fewer moves.
__attribute__((target("bmi2"))) void LockstepLoopBmi2(FusedStripStream& first, FusedStripStream& second)
{
    LockstepLoop(first, second);
}

void LockstepLoopPlain(FusedStripStream& first, FusedStripStream& second)
{
    LockstepLoop(first, second);
}

void RoundsInLockstep(FusedStripStream& first, FusedStripStream& second)
{
    static const bool hasBmi2 = __builtin_cpu_supports("bmi2");
    if (hasBmi2)
    {
        LockstepLoopBmi2(first, second);
    }
    else
    {
        LockstepLoopPlain(first, second);
    }
}
#else
void RoundsInLockstep(FusedStripStream& first, FusedStripStream& second)
{
    LockstepLoop(first, second);
}
#endif

CameraStripResult DecodeStripInTwoPasses(const CameraStripJob& job, std::span<u16> tokens,
                                         CameraStripDecoder& decoder)
{
    u32 count = 0;
    CameraStripResult result = CameraStrip_DecodeVlc(decoder, job.mData, tokens, count);
    if (result == CameraStripResult::eOk)
    {
        result = CameraStrip_DecodeBlocks(decoder, tokens.first(count), 0);
    }
    std::memcpy(job.mPixels, decoder.mPixels, sizeof(decoder.mPixels));
    return result;
}

} // namespace

void CameraStrip_DecodeStrips(std::span<CameraStripJob> jobs, std::span<u16> tokens, CameraStripDecoder& decoder)
{
    // Kept for the program's life and cleared between strips, so that a camera allocates nothing.
    alignas(64) static s16 sPlanes[2][kFusedPlaneBlocks * kBlockValues];
    alignas(64) static u8 sCopies[2][kStreamCopyBytes + kStreamCopyPadding];

    // Two lanes, each taking the next strip when its own is done, so that two look-up chains run
    // side by side for nearly the whole camera.
    FusedStripStream lanes[2];
    std::size_t laneJob[2] = {};
    bool busy[2] = {};
    std::size_t next = 0;
    const auto startLane = [&](s32 lane)
    {
        while (next < jobs.size())
        {
            CameraStripJob& job = jobs[next++];
            if (lanes[lane].Start(job.mData, sPlanes[lane], job.mPixels, sCopies[lane]))
            {
                laneJob[lane] = static_cast<std::size_t>(&job - jobs.data());
                busy[lane] = true;
                return;
            }
            job.mResult = DecodeStripInTwoPasses(job, tokens, decoder);
        }
        busy[lane] = false;
    };
    startLane(0);
    startLane(1);
    while (busy[0] || busy[1])
    {
        if (busy[0] && busy[1])
        {
            RoundsInLockstep(lanes[0], lanes[1]);
        }
        for (s32 lane = 0; lane < 2; ++lane)
        {
            // A lane alone is run to its end; of two, the one that cannot go on in lockstep.
            if (!busy[lane] || (busy[0] && busy[1] && lanes[lane].CanRound()))
            {
                continue;
            }
            CameraStripJob& job = jobs[laneJob[lane]];
            job.mResult = lanes[lane].Finish(tokens.size()) ? CameraStripResult::eOk
                                                           : DecodeStripInTwoPasses(job, tokens, decoder);
            startLane(lane);
        }
    }
}

s32 CameraStrip_NextValue(CameraStripDecoder& decoder)
{
    return ReadValue(decoder);
}

void CameraStrip_Haar2x2(s32 out[4], s32& predictor, CameraStripDecoder& decoder)
{
    Haar(out, predictor, decoder);
}

void CameraStrip_DecodeQuad(CameraStripDecoder& decoder, s32 red, s32 green, s32 blue, s32 size, s32 x, s32 y)
{
    Quad(decoder, red, green, blue, size, x, y);
}

CameraStripResult CameraStrip_DecodeBlocks(CameraStripDecoder& decoder, std::span<const u16> tokens, s32 x)
{
    if (x == 0)
    {
        return DecodeBlocksAtColumnZero(decoder, tokens);
    }
    CameraStrip_SetTokens(decoder, tokens);
    // The last block covers rows 240 to 255; its lower half is data only.
    for (s32 block = 0; block < 16; ++block)
    {
        const s32 red = ReadValue(decoder);
        const s32 green = ReadValue(decoder);
        const s32 blue = ReadValue(decoder);
        Quad(decoder, red, green, blue, 16, x, 16 * block);
        if (decoder.mReadPastTokens)
        {
            return CameraStripResult::eTokensExhausted;
        }
    }
    return CameraStripResult::eOk;
}

void CameraStrip_WritePixels(u16* pixels, const s32 red[4], const s32 green[4], const s32 blue[4], s32 x, s32 y)
{
    StoreQuad(pixels, red, green, blue, x, y);
}

void CameraStrip_SetPixel(u16* pixels, s32 x, s32 y, u16 colour)
{
    StorePixel(pixels, x, y, colour);
}
