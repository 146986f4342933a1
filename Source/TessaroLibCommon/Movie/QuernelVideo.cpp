#include "Movie/QuernelVideo.hpp"

#include "Movie/Mpeg1AcCodes.hpp"

#include <algorithm>
#include <cstring>

const std::array<u8, 64> kQuernelZigzag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

namespace {

// Markers inside the lookup tables only: no run/level code of the set has run 63.
constexpr u16 kEscapeMarker = 0xFFFF;
constexpr u32 kDcBits = 11;
constexpr u32 kEscapeWordBits = 16;

// Up to three codes that together fit in the next 13 bits; the last may be an end of block or an
// escape, whose payload follows outside the entry. Eight bytes, so the table stays small in cache.
struct ShortEntry
{
    u8 mTotalLength = 0;
    u8 mCount = 0;
    std::array<u16, 3> mWords{};

    u32 Count() const { return mCount; }
};
static_assert(sizeof(ShortEntry) == 8);

// A code of 14 to 17 bits: its length after the eight leading zeros; 0 when no code starts here.
struct LongEntry
{
    u8 mLength = 0;
    u16 mWord = 0;
};

u16 CoefficientWord(const Mpeg1AcCodes::Decoded& d)
{
    return static_cast<u16>((d.mRun << 10) | (static_cast<u16>(d.mLevel) & 0x3FF));
}

struct BitstreamTables
{
    std::array<ShortEntry, 1u << 13> mShort;
    std::array<LongEntry, 1u << 9> mLong;

    BitstreamTables()
    {
        using Mpeg1AcCodes::Kind;
        for (u32 index = 0; index < mShort.size(); ++index)
        {
            ShortEntry& entry = mShort[index];
            u32 used = 0;
            u32 count = 0;
            while (count < 3)
            {
                // The bits after the index are zero here, so a code counts only when it ends
                // inside the 13 bits.
                const Mpeg1AcCodes::Decoded d = Mpeg1AcCodes::DecodeBitByBit((index << 19) << used);
                if (d.mKind == Kind::Invalid || d.mLength > 13 - used)
                {
                    break;
                }
                u16 word = 0;
                switch (d.mKind)
                {
                case Kind::Coefficient: word = CoefficientWord(d); break;
                case Kind::EndOfBlock: word = kQuernelEndOfBlockWord; break;
                default: word = kEscapeMarker; break;
                }
                entry.mWords[count++] = word;
                used += d.mLength;
                if (d.mKind != Kind::Coefficient)
                {
                    break;
                }
            }
            entry.mTotalLength = static_cast<u8>(used);
            entry.mCount = static_cast<u8>(count);
        }
        for (u32 index = 0; index < mLong.size(); ++index)
        {
            const Mpeg1AcCodes::Decoded d = Mpeg1AcCodes::DecodeBitByBit(index << (32 - 8 - 9));
            if (d.mKind == Kind::Coefficient)
            {
                mLong[index] = {static_cast<u8>(d.mLength - 8), CoefficientWord(d)};
            }
        }
    }
};

const BitstreamTables& GetBitstreamTables()
{
    static const BitstreamTables tables;
    return tables;
}

// Most significant bit first over 16-bit little-endian words. Past the data it reads zeros and
// counts them, so a caller can tell that a code ran past the end.
class WordBitReader
{
public:
    WordBitReader(const u8* data, u32 words)
        : mData(data)
        , mWords(words)
        , mTotalBits(static_cast<u64>(words) * 16)
    {
        Refill();
    }

    u32 Peek32() const { return static_cast<u32>(mBuffer >> 32); }

    void Consume(u32 bits)
    {
        mBuffer <<= bits;
        mAvailable -= bits;
        mConsumed += bits;
        Refill();
    }

    u32 Take(u32 bits)
    {
        const u32 value = Peek32() >> (32 - bits);
        Consume(bits);
        return value;
    }

    bool Overrun() const { return mConsumed > mTotalBits; }
    bool Has(u32 bits) const { return mConsumed + bits <= mTotalBits; }

private:
    void Refill()
    {
        while (mAvailable <= 48)
        {
            u64 word = 0;
            if (mNext < mWords)
            {
                word = static_cast<u64>(mData[2 * mNext]) | (static_cast<u64>(mData[2 * mNext + 1]) << 8);
            }
            ++mNext;
            mBuffer |= word << (48 - mAvailable);
            mAvailable += 16;
        }
    }

    const u8* mData;
    u32 mWords;
    u32 mNext = 0;
    u64 mBuffer = 0;
    u32 mAvailable = 0;
    u64 mConsumed = 0;
    u64 mTotalBits;
};

s32 SignedTenBits(u32 value)
{
    value &= 0x3FF;
    return (value & 0x200) ? static_cast<s32>(value) - 0x400 : static_cast<s32>(value);
}

constexpr std::array<u8, 63> kLumaQuant = {
    12, 11, 10, 12, 14, 14, 13, 14, 16,  24, 19, 16,  17, 18,  24,  22,  22,  24,  26,  40, 51,
    58, 40, 29, 37, 35, 49, 72, 64, 55,  56, 51, 57,  60, 61,  55,  69,  87,  68,  64,  78, 92,
    95, 87, 81, 109, 80, 56, 62, 103, 104, 103, 98, 112, 121, 113, 77, 92, 120, 100, 103, 101, 99,
};
constexpr std::array<u8, 14> kChromaQuantHead = {18, 18, 24, 21, 24, 47, 26, 26, 47, 99, 66, 56, 66, 99};
constexpr u8 kChromaQuantTail = 99;

} // namespace

QuernelBitstreamResult decode_bitstream(const u8* videoPart, u32 size, u16* words, u32 capacity)
{
    QuernelBitstreamResult result{0, 0, QuernelStreamEnd::DataEnd};
    if (size < 2)
    {
        return result;
    }
    result.mQuant = static_cast<s16>(videoPart[0] | (videoPart[1] << 8));
    const BitstreamTables& tables = GetBitstreamTables();
    WordBitReader reader(videoPart + 2, (size - 2) / 2);
    u32 count = 0;

    auto finish = [&](QuernelStreamEnd end) {
        result.mWordCount = count;
        result.mEnd = end;
        return result;
    };
    // An 11-bit DC word (the first, or after an end of block); false when the stream ends here.
    auto dcWord = [&](bool afterEndOfBlock, QuernelStreamEnd& end) {
        const u16 dc = static_cast<u16>(reader.Take(kDcBits));
        if (reader.Overrun())
        {
            end = QuernelStreamEnd::DataEnd;
            return false;
        }
        if (afterEndOfBlock && dc == kQuernelEndOfFrameDc)
        {
            end = QuernelStreamEnd::EndOfFrame;
            return false;
        }
        if (count == capacity)
        {
            end = QuernelStreamEnd::WordsFull;
            return false;
        }
        words[count++] = dc;
        return true;
    };

    QuernelStreamEnd end = QuernelStreamEnd::DataEnd;
    if (!dcWord(false, end))
    {
        return finish(end);
    }
    for (;;)
    {
        const u32 window = reader.Peek32();
        const ShortEntry& entry = tables.mShort[window >> 19];
        const u32 codes = entry.Count();
        u16 closing = 0;
        if (codes != 0 && reader.Has(entry.mTotalLength) && count + codes <= capacity)
        {
            // Common case: every code of the entry lies inside the data and fits the buffer.
            const u16 last = entry.mWords[codes - 1];
            const bool closes = last == kEscapeMarker || last == kQuernelEndOfBlockWord;
            const u32 plain = closes ? codes - 1 : codes;
            for (u32 i = 0; i < plain; ++i)
            {
                words[count++] = entry.mWords[i];
            }
            reader.Consume(entry.mTotalLength);
            if (!closes)
            {
                continue;
            }
            closing = last;
        }
        else if (codes == 0 && (window >> 24) == 0)
        {
            const LongEntry& code = tables.mLong[(window >> 15) & 0x1FF];
            if (code.mLength == 0)
            {
                return finish(QuernelStreamEnd::InvalidCode);
            }
            reader.Consume(8 + code.mLength);
            if (reader.Overrun())
            {
                return finish(QuernelStreamEnd::DataEnd);
            }
            if (count == capacity)
            {
                return finish(QuernelStreamEnd::WordsFull);
            }
            words[count++] = code.mWord;
            continue;
        }
        else
        {
            // Near the end of the data or of the buffer: one code at a time.
            const Mpeg1AcCodes::Decoded d = Mpeg1AcCodes::Decode(window);
            if (d.mKind == Mpeg1AcCodes::Kind::Invalid)
            {
                return finish(QuernelStreamEnd::InvalidCode);
            }
            reader.Consume(d.mLength);
            if (reader.Overrun())
            {
                return finish(QuernelStreamEnd::DataEnd);
            }
            if (d.mKind == Mpeg1AcCodes::Kind::Coefficient)
            {
                if (count == capacity)
                {
                    return finish(QuernelStreamEnd::WordsFull);
                }
                words[count++] = CoefficientWord(d);
                continue;
            }
            closing = d.mKind == Mpeg1AcCodes::Kind::Escape ? kEscapeMarker : kQuernelEndOfBlockWord;
        }

        if (closing == kEscapeMarker)
        {
            const u16 escaped = static_cast<u16>(reader.Take(kEscapeWordBits));
            if (reader.Overrun())
            {
                return finish(QuernelStreamEnd::DataEnd);
            }
            if (count == capacity)
            {
                return finish(QuernelStreamEnd::WordsFull);
            }
            words[count++] = escaped;
            continue;
        }
        if (count == capacity)
        {
            return finish(QuernelStreamEnd::WordsFull);
        }
        words[count++] = kQuernelEndOfBlockWord;
        if (!dcWord(true, end))
        {
            return finish(end);
        }
    }
}

void Quernel_SetQuantTables(QuernelQuantTables& tables, s32 q)
{
    if (q <= 0)
    {
        tables.mLuma.fill(16);
        tables.mChroma.fill(16);
        return;
    }
    tables.mLuma[0] = 16;
    tables.mChroma[0] = 16;
    for (u32 s = 1; s < 64; ++s)
    {
        tables.mLuma[s] = q * kLumaQuant[s - 1];
        tables.mChroma[s] = q * (s - 1 < kChromaQuantHead.size() ? kChromaQuantHead[s - 1] : kChromaQuantTail);
    }
}

bool Quernel_DecodeBlock(const u16*& cursor, const u16* end, QuernelCoefficient* store,
                         const QuernelQuantTables& tables, bool luma)
{
    while (cursor < end && *cursor == kQuernelEndOfBlockWord)
    {
        ++cursor;
    }
    if (cursor == end)
    {
        return false;
    }
    const u16 dcWord = *cursor++;
    const s32 dc = SignedTenBits(dcWord >> 1);
    store[0].mLevel = static_cast<s16>(dc);
    store[0].mValue = static_cast<s16>((luma ? 1024 : 0) + 2 * dc);
    const bool update = dcWord & 1;
    const s32* quant = luma ? tables.mLuma.data() : tables.mChroma.data();
    if (!update)
    {
        // Fresh: every coefficient the words do not write is 0, skipped or after the last.
        std::fill(store + 1, store + kQuernelBlockSize, QuernelCoefficient{0, 0});
    }

    u32 s = 0;
    while (s < 63 && cursor < end)
    {
        const u16 word = *cursor++;
        if (word == kQuernelEndOfBlockWord)
        {
            break;
        }
        const u32 run = word >> 10;
        if (s + run + 1 > 63)
        {
            // Broken block: drop the rest of it so the next block starts on its own DC word.
            while (cursor < end && *cursor++ != kQuernelEndOfBlockWord)
            {
            }
            break;
        }
        s += run + 1;
        QuernelCoefficient& c = store[kQuernelZigzag[s]];
        s32 level = SignedTenBits(word);
        if (update)
        {
            level = SignedTenBits(static_cast<u32>(c.mLevel + level));
        }
        // 64-bit product: a large scale times a large level passes 32 bits; only the low 16 bits
        // of the result are kept anyway.
        const s64 value = (static_cast<s64>(quant[s]) * level + 4) >> 3;
        c.mLevel = static_cast<s16>(level);
        c.mValue = static_cast<s16>(static_cast<u16>(value & 0xFFFF));
    }
    return true;
}

namespace {

// One 8-point pass. Products and sums wrap in 32 bits (unsigned arithmetic, same bits as the
// signed wrap) and are shifted arithmetically. With HighZero the inputs 4..7 are known to be 0,
// which drops their products and changes no bit of the result.
template <u32 Shift, bool HighZero>
inline void IdctPass(const s32* in, s32 stride, s32* out)
{
    const u32 x0 = static_cast<u32>(in[0]), x1 = static_cast<u32>(in[stride]);
    const u32 x2 = static_cast<u32>(in[2 * stride]), x3 = static_cast<u32>(in[3 * stride]);
    const u32 x4 = HighZero ? 0u : static_cast<u32>(in[4 * stride]);
    const u32 x5 = HighZero ? 0u : static_cast<u32>(in[5 * stride]);
    const u32 x6 = HighZero ? 0u : static_cast<u32>(in[6 * stride]);
    const u32 x7 = HighZero ? 0u : static_cast<u32>(in[7 * stride]);
    const u32 e0 = 8192u * x0 + 10703u * x2 + 8192u * x4 + 4433u * x6;
    const u32 e1 = 8192u * x0 + 4433u * x2 - 8192u * x4 - 10704u * x6;
    const u32 e2 = 8192u * x0 - 4433u * x2 - 8192u * x4 + 10704u * x6;
    const u32 e3 = 8192u * x0 - 10703u * x2 + 8192u * x4 - 4433u * x6;
    const u32 o0 = 11363u * x1 + 9633u * x3 + 6437u * x5 + 2260u * x7;
    const u32 o1 = 9633u * x1 - 2259u * x3 - 11362u * x5 - 6436u * x7;
    const u32 o2 = 6437u * x1 - 11362u * x3 + 2261u * x5 + 9633u * x7;
    const u32 o3 = 2260u * x1 - 6436u * x3 + 9633u * x5 - 11363u * x7;
    out[0] = static_cast<s32>(e0 + o0) >> Shift;
    out[stride] = static_cast<s32>(e1 + o1) >> Shift;
    out[2 * stride] = static_cast<s32>(e2 + o2) >> Shift;
    out[3 * stride] = static_cast<s32>(e3 + o3) >> Shift;
    out[4 * stride] = static_cast<s32>(e3 - o3) >> Shift;
    out[5 * stride] = static_cast<s32>(e2 - o2) >> Shift;
    out[6 * stride] = static_cast<s32>(e1 - o1) >> Shift;
    out[7 * stride] = static_cast<s32>(e0 - o0) >> Shift;
}

} // namespace

void Quernel_Idct(const QuernelCoefficient* store, s32* samples)
{
    s32 in[64];
    for (s32 i = 0; i < 64; ++i)
    {
        in[i] = store[i].mValue;
    }
    // Columns of zeros give zeros; a column with only its first value is flat. Blocks are mostly
    // sparse, so these and the zero halves are the common cases.
    s32 columns[64];
    bool highColumnsZero = true;
    for (s32 x = 0; x < 8; ++x)
    {
        const s32* c = in + x;
        const bool highZero = (c[32] | c[40] | c[48] | c[56]) == 0;
        if (highZero && (c[8] | c[16] | c[24]) == 0)
        {
            const s32 flat = static_cast<s32>(8192u * static_cast<u32>(c[0])) >> 11;
            for (s32 y = 0; y < 8; ++y)
            {
                columns[x + 8 * y] = flat;
            }
            highColumnsZero &= x < 4 || c[0] == 0;
            continue;
        }
        highColumnsZero &= x < 4;
        if (highZero)
        {
            IdctPass<11, true>(c, 8, columns + x);
        }
        else
        {
            IdctPass<11, false>(c, 8, columns + x);
        }
    }
    for (s32 y = 0; y < 8; ++y)
    {
        if (highColumnsZero)
        {
            IdctPass<18, true>(columns + 8 * y, 1, samples + 8 * y);
        }
        else
        {
            IdctPass<18, false>(columns + 8 * y, 1, samples + 8 * y);
        }
    }
}

namespace {

// Below 0 gives 0, above 255 gives 255, otherwise truncated.
inline u32 ClampChannel(float value)
{
    // Through s32: the value is in 0..255 and the signed conversion vectorises.
    return static_cast<u32>(static_cast<s32>(std::min(std::max(value, 0.0f), 255.0f)));
}

} // namespace

void Quernel_ColourConvert(const s32 (&blocks)[kQuernelBlocksPerMacroblock][kQuernelBlockSize], u16* picture,
                           s32 x, s32 y)
{
    // Squares outside the picture are not written: at most this many source columns and rows.
    const s32 columns = std::clamp((kQuernelPictureWidth - 2 * x) / 2, 0, 16);
    const s32 rows = std::clamp((kQuernelPictureHeight - 2 * y) / 2, 0, 16);
    for (s32 v = 0; v < rows; ++v)
    {
        float luma[16];
        const s32* lumaLeft = blocks[2 + 2 * (v / 8)] + 8 * (v % 8);
        const s32* lumaRight = blocks[3 + 2 * (v / 8)] + 8 * (v % 8);
        for (s32 u = 0; u < 8; ++u)
        {
            luma[u] = static_cast<float>(lumaLeft[u]);
            luma[u + 8] = static_cast<float>(lumaRight[u]);
        }
        // The chroma products, each shared by two pixels of the row; the sums keep the order
        // Y + r, (Y - g1) - g2, Y + b.
        float red[16], green1[16], green2[16], blue[16];
        const s32* cb = blocks[0] + 8 * (v / 2);
        const s32* cr = blocks[1] + 8 * (v / 2);
        for (s32 u = 0; u < 16; ++u)
        {
            const float cbv = static_cast<float>(cb[u / 2]);
            const float crv = static_cast<float>(cr[u / 2]);
            red[u] = 1.402f * crv;
            green1[u] = 0.3437f * cbv;
            green2[u] = 0.7143f * crv;
            blue[u] = 1.772f * cbv;
        }
        u32 pairs[16];
        for (s32 u = 0; u < 16; ++u)
        {
            const u32 r = ClampChannel(luma[u] + red[u]);
            const u32 g = ClampChannel(luma[u] - green1[u] - green2[u]);
            const u32 b = ClampChannel(luma[u] + blue[u]);
            const u32 pixel = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
            pairs[u] = pixel | (pixel << 16);
        }
        u16* row0 = picture + 2 * (y + v) * kQuernelPictureWidth + 2 * x;
        u16* row1 = row0 + kQuernelPictureWidth;
        if (columns == 16)
        {
            // Constant size: copied inline.
            std::memcpy(row0, pairs, sizeof(pairs));
            std::memcpy(row1, pairs, sizeof(pairs));
        }
        else
        {
            std::memcpy(row0, pairs, 4 * static_cast<std::size_t>(columns));
            std::memcpy(row1, pairs, 4 * static_cast<std::size_t>(columns));
        }
    }
}
