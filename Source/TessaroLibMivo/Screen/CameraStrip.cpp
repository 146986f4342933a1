#include "Screen/CameraStrip.hpp"

#include <algorithm>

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

constexpr std::array<u8, 1 << kCameraStripLookupBits> BuildShapes()
{
    const std::array<CameraStripLookupEntry, 1 << kCameraStripLookupBits> lookup = BuildLookup();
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

constinit const std::array<u8, 1 << kCameraStripLookupBits> kLookupShapes = BuildShapes();

// Components of the video-memory colour.
constexpr s32 Clamp5(s32 value)
{
    return std::clamp(value, 0, 31);
}

} // namespace

constinit const std::array<CameraStripCodeword, kCameraStripCodewordCount> kCameraStripCodewords = kCodewords;
constinit const std::array<CameraStripLookupEntry, 1 << kCameraStripLookupBits> kCameraStripLookup = BuildLookup();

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

// The window holds the next 32 bits of the stream, most significant first. Bits past the strip's
// last whole word read as 0; the caller tests that what it consumes lies inside the stream.
CameraStripResult CameraStrip_DecodeVlc(CameraStripDecoder& /*decoder*/, std::span<const u8> stripData,
                                        std::span<u16> tokens, u32& tokenCount)
{
    const std::size_t wordCount = stripData.size() / 2;
    const u64 totalBits = static_cast<u64>(wordCount) * 16;
    const auto word = [&](std::size_t i) -> u32
    {
        return i < wordCount ? static_cast<u32>(stripData[2 * i] | (stripData[2 * i + 1] << 8)) : 0;
    };

    u32 window = (word(0) << 16) | word(1);
    std::size_t nextWord = 2;
    u32 sinceRefill = 0;
    u64 consumed = 0;
    const auto consume = [&](u32 bits)
    {
        window <<= bits;
        consumed += bits;
        sinceRefill += bits;
        if (sinceRefill >= 16)
        {
            sinceRefill -= 16;
            window |= word(nextWord++) << sinceRefill;
        }
    };

    const std::size_t capacity = tokens.size();
    std::size_t count = 0;
    CameraStripResult result = CameraStripResult::eSourceTruncated;
    for (;;)
    {
        const u32 index = window >> (32 - kCameraStripLookupBits);
        const CameraStripLookupEntry& entry = kCameraStripLookup[index];
        if (consumed + entry.mBitCount > totalBits)
        {
            break;
        }
        consume(entry.mBitCount);

        const u8 shape = kLookupShapes[index];
        const u32 plain = shape & kShapePlainMask;
        if (capacity - count >= 3)
        {
            // Room for a whole entry: store all three words and keep the plain tokens.
            tokens[count] = entry.mTokens[0];
            tokens[count + 1] = entry.mTokens[1];
            tokens[count + 2] = entry.mTokens[2];
            count += plain;
        }
        else
        {
            // Near the end of the buffer: one token at a time.
            bool full = false;
            for (u32 k = 0; k < plain && !full; ++k)
            {
                full = count == capacity;
                if (!full)
                {
                    tokens[count++] = entry.mTokens[k];
                }
            }
            if (full)
            {
                result = CameraStripResult::eTokenOverrun;
                break;
            }
        }
        if ((shape & kShapeEscape) == 0)
        {
            continue;
        }

        if (consumed + kCameraStripEscapeBits > totalBits)
        {
            break;
        }
        if (count == capacity)
        {
            result = CameraStripResult::eTokenOverrun;
            break;
        }
        const u16 escaped = static_cast<u16>(window >> (32 - kCameraStripEscapeBits));
        tokens[count++] = escaped;
        if (escaped == kCameraStripEndToken)
        {
            result = CameraStripResult::eOk;
            break;
        }
        consume(kCameraStripEscapeBits);
    }
    tokenCount = static_cast<u32>(count);
    return result;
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

} // namespace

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
