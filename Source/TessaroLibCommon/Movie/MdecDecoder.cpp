/*
 * Turns one compressed movie frame into RGBA pixels. The bit stream is first unpacked whole into
 * 16-bit code words; a single cursor then feeds these to the macroblock stage, which dequantises
 * and transforms six blocks, and to colour conversion, which fills a strip 16 pixels wide that is
 * copied into the picture. Mdec_Init has to run once before the first frame, since dequantisation
 * reads the table it builds. The transform and the colour conversion each have an SSE2 form and a
 * plain form that must agree bit for bit, so a change to one needs the same change in the other.
 */
#include "Movie/MdecDecoder.hpp"

#include "Movie/Mpeg1AcCodes.hpp"
#include "Movie/Mpeg1DcSizes.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The MPEG-1 default intra matrix with 2 in place of its first entry 8.
constexpr std::array<s32, 64> kQuantiserMatrix = {
    2,  16, 19, 22, 26, 27, 29, 34, 16, 16, 22, 24, 27, 29, 34, 37, 19, 22, 26, 27, 29, 34,
    34, 38, 22, 22, 26, 27, 29, 34, 37, 40, 22, 26, 27, 29, 32, 35, 40, 48, 26, 27, 29, 32,
    35, 40, 48, 58, 26, 27, 29, 34, 38, 46, 56, 69, 27, 29, 35, 38, 46, 56, 69, 83,
};

constexpr std::array<u8, 64> kZigzag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

// The fast transform leaves out a scale factor per row and column, which is folded into the
// dequantiser instead. The factor is 1 for index 0 and sqrt(2) * cos(k * pi / 16) otherwise, so
// entry 0 is 16384 and entry 1 is 16384 * 1.38704 = 22725.
std::array<s32, 64> BuildPrescale()
{
    const double pi = std::acos(-1.0);
    std::array<double, 8> c{};
    c[0] = 1.0;
    for (int k = 1; k < 8; ++k)
    {
        c[k] = std::sqrt(2.0) * std::cos(k * pi / 16.0);
    }
    std::array<s32, 64> table{};
    for (int u = 0; u < 8; ++u)
    {
        for (int v = 0; v < 8; ++v)
        {
            table[8 * u + v] = static_cast<s32>(std::lround(16384.0 * c[u] * c[v]));
        }
    }
    return table;
}

// Sign-extends the low ten bits and ignores the six above, which hold a run or the quantiser
// scale. 0x1FF gives 511, 0x200 gives -512 and 0x3FF gives -1.
s32 SignedLevel(u16 word)
{
    return static_cast<s32>((word & 0x3FF) ^ 0x200) - 0x200;
}

// Reads 16-bit little-endian words from their top bit down; bytes past the span read as zero.
class BitReader
{
public:
    explicit BitReader(std::span<const u8> bytes, std::size_t start)
        : mBytes(bytes)
        , mNext(start)
    {
        Refill();
    }

    // At least 48 bits are buffered after this.
    void Refill()
    {
        // The loop runs only while 16 bits are free, so the shift below stays between 0 and 48 and
        // each word lands directly under the bits already held.
        while (mCount <= 48)
        {
            u32 word = 0;
            if (mNext < mBytes.size())
            {
                word = mBytes[mNext];
            }
            if (mNext + 1 < mBytes.size())
            {
                word |= static_cast<u32>(mBytes[mNext + 1]) << 8;
            }
            // Advances past the span's end too, so a truncated stream goes on as zero bits, which
            // the decoder then takes for the end of the stream.
            mNext += 2;
            mBits |= static_cast<u64>(word) << (48 - mCount);
            mCount += 16;
        }
    }

    u32 Peek32() const { return static_cast<u32>(mBits >> 32); }

    void Skip(u32 bits)
    {
        // Does not refill: the caller must have enough bits buffered. One refill covers a whole DC
        // or AC code with its extra bits.
        mBits <<= bits;
        mCount -= static_cast<s32>(bits);
    }

    u32 Read(u32 bits)
    {
        // A DC size of 0 asks for no bits, and shifting a 64-bit value by 64 would be undefined.
        if (bits == 0)
        {
            return 0;
        }
        const u32 value = static_cast<u32>(mBits >> (64 - bits));
        Skip(bits);
        return value;
    }

private:
    std::span<const u8> mBytes;
    std::size_t mNext;
    u64 mBits = 0;
    s32 mCount = 0;
};

// Little-endian load in which a byte past the span counts as zero, so an empty frame has a word
// count of 0 and decodes to no code words.
u16 LoadU16(std::span<const u8> bytes, std::size_t at)
{
    u16 value = 0;
    if (at < bytes.size())
    {
        value = bytes[at];
    }
    if (at + 1 < bytes.size())
    {
        value = static_cast<u16>(value | (bytes[at + 1] << 8));
    }
    return value;
}

// Twelve zero bits: no AC code starts so, and the frame's bit stream has ended.
bool AtEndOfStream(u32 window)
{
    return (window >> 20) == 0;
}

// One column (stride 8) or row (stride 1) of the fast inverse DCT; outputs >> shift.
template <std::size_t Stride, int Shift>
void IdctLine(s16* x)
{
    const s32 x0 = x[0 * Stride];
    const s32 x1 = x[1 * Stride];
    const s32 x2 = x[2 * Stride];
    const s32 x3 = x[3 * Stride];
    const s32 x4 = x[4 * Stride];
    const s32 x5 = x[5 * Stride];
    const s32 x6 = x[6 * Stride];
    const s32 x7 = x[7 * Stride];
    // With entries 1 to 7 zero, every odd term vanishes and all four even terms equal x0, so this
    // gives exactly what the full path would.
    if ((x1 | x2 | x3 | x4 | x5 | x6 | x7) == 0)
    {
        const s16 dc = static_cast<s16>(x0 >> Shift);
        for (std::size_t i = 0; i < 8; ++i)
        {
            x[i * Stride] = dc;
        }
        return;
    }

    // Even half. The constants are fractions of 256: 362 / 256 is about sqrt(2). The shift rounds
    // negative products down, so regrouping these terms would change the low bits.
    const s32 t10 = x0 + x4;
    const s32 t11 = x0 - x4;
    const s32 t13 = x2 + x6;
    const s32 t12 = (((x2 - x6) * 362) >> 8) - t13;
    const s32 e0 = t10 + t13;
    const s32 e3 = t10 - t13;
    const s32 e1 = t11 + t12;
    const s32 e2 = t11 - t12;

    // Odd half. 473, 277 and 669 over 256 are about 1.848, 1.082 and 2.613, the rotation constants
    // of this factorisation. o6, o5 and o4 each build on the one before, so their order is fixed.
    const s32 z13 = x5 + x3;
    const s32 z10 = x5 - x3;
    const s32 z11 = x1 + x7;
    const s32 z12 = x1 - x7;
    const s32 o7 = z11 + z13;
    const s32 o11 = ((z11 - z13) * 362) >> 8;
    const s32 z5 = ((z10 + z12) * 473) >> 8;
    const s32 o10 = ((z12 * 277) >> 8) - z5;
    const s32 o12 = ((-z10 * 669) >> 8) + z5;
    const s32 o6 = o12 - o7;
    const s32 o5 = o11 - o6;
    const s32 o4 = o10 + o5;

    // Outputs i and 7 - i are the sum and difference of the same two terms; for 3 and 4 the sign
    // of o4 is the other way round. The inputs were all copied to locals first, so overwriting the
    // line is harmless.
    x[0 * Stride] = static_cast<s16>((e0 + o7) >> Shift);
    x[1 * Stride] = static_cast<s16>((e1 + o6) >> Shift);
    x[2 * Stride] = static_cast<s16>((e2 + o5) >> Shift);
    x[3 * Stride] = static_cast<s16>((e3 - o4) >> Shift);
    x[4 * Stride] = static_cast<s16>((e3 + o4) >> Shift);
    x[5 * Stride] = static_cast<s16>((e2 - o5) >> Shift);
    x[6 * Stride] = static_cast<s16>((e1 - o6) >> Shift);
    x[7 * Stride] = static_cast<s16>((e0 - o7) >> Shift);
}

} // namespace

// Built on the first call and shared from then on; the language makes that initialisation happen
// once even with several threads.
const std::array<s32, 64>& Mdec_PrescaleTable()
{
    static const std::array<s32, 64> table = BuildPrescale();
    return table;
}

const std::array<u8, 64>& Mdec_ZigzagTable()
{
    return kZigzag;
}

// Without this call mIq is all zero, every coefficient becomes 0 and the picture comes out a flat
// grey of 128.
void Mdec_Init(MdecState& state)
{
    for (std::size_t i = 0; i < kMdecClampTableSize; ++i)
    {
        state.mClamp[i] = static_cast<u8>(i < 256 ? 0 : (i < 512 ? i - 256 : 255));
    }
    const std::array<s32, 64>& prescale = Mdec_PrescaleTable();
    for (std::size_t i = 0; i < 64; ++i)
    {
        // The prescale carries 14 fraction bits and the shift drops 12, so entries keep two: entry
        // 0 is 2 * 16384 >> 12 = 8, and entry 1 is 16 * 22725 >> 12 = 88. The row pass of the
        // transform later removes these two bits.
        state.mIq[i] = (kQuantiserMatrix[i] * prescale[i]) >> 12;
    }
}

void Mdec_DecodeVlc(std::span<const u8> frame, std::vector<u16>& words)
{
    // The header counts 32-bit words, so a 16-bit count limits the output to 131070 code words
    // however damaged the frame is.
    const std::size_t total = 2u * LoadU16(frame, 0);
    // Moves the scale to the top six bits, where the DC word carries it; the cast drops anything
    // above 63. A scale of 5 becomes 0x1400.
    const u16 scale = static_cast<u16>(LoadU16(frame, 4) << 10);
    const bool version3 = LoadU16(frame, 6) >= 3;
    // Filling with end-of-block words up front lets each early exit below simply stop, with the
    // padding already in place.
    words.assign(total, kMdecEndOfBlock);

    BitReader bits(frame, kMdecHeaderBytes);
    // Reset per frame and carried from block to block, so with version-3 coding one wrong DC
    // shifts all later blocks of that component.
    s16 predictors[3] = {0, 0, 0}; // Cr, Cb, Y
    u32 block = 0;
    std::size_t out = 0;
    while (out < total)
    {
        const std::size_t blockStart = out;
        bits.Refill();
        u32 dc;
        if (version3)
        {
            // The four luma blocks share one predictor, while Cr and Cb have their own.
            const u32 component = block < 2 ? block : 2;
            const u32 window = bits.Peek32();
            const Mpeg1DcSizes::Decoded size =
                component == 2 ? Mpeg1DcSizes::DecodeLuma(window) : Mpeg1DcSizes::DecodeChroma(window);
            if (size.mLength == 0)
            {
                break; // no size code: the stream is broken here, the rest is padding
            }
            bits.Skip(size.mLength);
            const s32 differential = Mpeg1DcSizes::Differential(bits.Read(size.mSize), size.mSize);
            // Differences are sent in steps of 4. From a predictor of 0, a differential of -3
            // gives -12, stored in ten bits as 0x3F4, which SignedLevel turns back into -12.
            predictors[component] = static_cast<s16>(predictors[component] + 4 * differential);
            dc = static_cast<u16>(predictors[component]);
        }
        else
        {
            dc = bits.Read(10);
        }
        words[out++] = static_cast<u16>(scale | (dc & 0x3FF));

        bool endOfStream = false;
        for (;;)
        {
            bits.Refill();
            const u32 window = bits.Peek32();
            // The end is tested where an AC code is due, not before the DC: a version-2 DC of 0
            // followed by a code with leading zeros is ordinary data. Ending on a block's first
            // code takes back that block's DC, which was read from the padding.
            if (AtEndOfStream(window))
            {
                // Nothing but the DC has been written for this block. Coefficients from earlier
                // codes would be kept, and the padding would close the block.
                if (out == blockStart + 1)
                {
                    words[blockStart] = kMdecEndOfBlock;
                }
                endOfStream = true;
                break;
            }
            // Tested after the end of the stream, so that a DC read from padding is still taken
            // back when it filled the last slot. Each pass writes at most one word, so this one
            // test protects all the writes below.
            if (out == total)
            {
                break;
            }
            const Mpeg1AcCodes::Decoded code = Mpeg1AcCodes::Decode(window);
            if (code.mKind == Mpeg1AcCodes::Kind::EndOfBlock)
            {
                bits.Skip(code.mLength);
                words[out++] = kMdecEndOfBlock;
                break;
            }
            if (code.mKind == Mpeg1AcCodes::Kind::Escape)
            {
                bits.Skip(code.mLength);
                // The 16 bits after an escape already have the code word layout, run in the top
                // six bits and level in the low ten, and are stored unchanged.
                words[out++] = static_cast<u16>(bits.Read(16));
                continue;
            }
            // An unknown code has no usable length, so there is no way to find the next one. The
            // words decoded so far stay and the rest of the frame is padding.
            if (code.mKind != Mpeg1AcCodes::Kind::Coefficient)
            {
                endOfStream = true;
                break;
            }
            bits.Skip(code.mLength);
            // Run 3 with level -2 packs as 0xC00 | 0x3FE = 0xFFE.
            words[out++] = static_cast<u16>((code.mRun << 10) | (static_cast<u16>(code.mLevel) & 0x3FF));
        }
        if (endOfStream)
        {
            break;
        }
        // Follows the block order Cr, Cb, then four luma blocks, which decides the DC code table
        // and the predictor of the next block.
        block = block == 5 ? 0 : block + 1;
    }
}

void Mdec_DecodeMacroblock(const MdecState& state, MdecCodeWordCursor& words, MdecMacroblock& blocks)
{
    for (MdecBlock& block : blocks)
    {
        // Only coded coefficients are written below, and the same buffer serves macroblock after
        // macroblock.
        block.fill(0);
        const u16 dc = words.Next();
        const s32 scale = dc >> 10;
        // The DC is not multiplied by the scale. A padding word met here reads as level -512, a DC
        // of -4096 and samples of -128, so macroblocks the stream never reached come out as a
        // solid green of 0, 135, 0.
        block[0] = static_cast<s16>(state.mIq[0] * SignedLevel(dc));
        s32 k = 0;
        bool onlyDc = true;
        for (;;)
        {
            const u16 word = words.Next();
            if (word == kMdecEndOfBlock)
            {
                break;
            }
            // The run counts the zeros skipped before this coefficient: from k = 0 a run of 2
            // leads to k = 3, natural index 16.
            k += (word >> 10) + 1;
            // Keeps the zigzag lookup in range. The block ends here and the next one starts at the
            // following word.
            if (k > 63)
            {
                break;
            }
            const u8 z = kZigzag[static_cast<std::size_t>(k)];
            // The division rounds toward zero, where a shift would round down: scale 1, table
            // entry 99 and level -1 give -99 / 8 = -12, not -13.
            block[z] = static_cast<s16>(scale * state.mIq[z] * SignedLevel(word) / 8);
            onlyDc = false;
        }
        // A DC level of 100 is stored as 800 and fills the block with 800 >> 5 = 25.
        if (onlyDc)
        {
            // What the transform's zero shortcuts make of a lone DC.
            block.fill(static_cast<s16>(block[0] >> 5));
            continue;
        }
        Mdec_Idct(block);
    }
}

// The order of the passes matters: columns are cut to 16 bits before the rows use them, so rows
// first could give other low bits. The final shift by 5 takes out the two fraction bits of the
// dequantiser and the transform's gain of 8.
void MdecDetail::IdctByLines(MdecBlock& block)
{
    for (std::size_t column = 0; column < 8; ++column)
    {
        IdctLine<8, 0>(block.data() + column);
    }
    for (std::size_t row = 0; row < 8; ++row)
    {
        IdctLine<1, 5>(block.data() + 8 * row);
    }
}

#if defined(__SSE2__)
namespace {

// Four 32-bit lanes times a small constant, then >> 8 (the low 32 bits of each product, as in the
// line form).
inline __m128i MulShift8(__m128i a, int c)
{
    // SSE2 has no 32-bit multiply that keeps four low halves. _mm_mul_epu32 takes lanes 0 and 2
    // only, so lanes 1 and 3 are shifted down for a second multiply and the results interleaved
    // again. The low 32 bits are the same for signed and unsigned factors.
    const __m128i k = _mm_set1_epi32(c);
    const __m128i even = _mm_mul_epu32(a, k);
    const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), k);
    const __m128i product = _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                                               _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
    return _mm_srai_epi32(product, 8);
}

// The line transform on four lines at once: x[i] holds entry i of each line. No zero shortcuts:
// a line whose entries 1..7 are zero comes out as its entry 0 all the same.
template <int Shift>
inline void IdctLanes(__m128i* x)
{
    // Same terms, names and order as IdctLine, so the two can be compared line by line.
    const __m128i t10 = _mm_add_epi32(x[0], x[4]);
    const __m128i t11 = _mm_sub_epi32(x[0], x[4]);
    const __m128i t13 = _mm_add_epi32(x[2], x[6]);
    const __m128i t12 = _mm_sub_epi32(MulShift8(_mm_sub_epi32(x[2], x[6]), 362), t13);
    const __m128i e0 = _mm_add_epi32(t10, t13);
    const __m128i e3 = _mm_sub_epi32(t10, t13);
    const __m128i e1 = _mm_add_epi32(t11, t12);
    const __m128i e2 = _mm_sub_epi32(t11, t12);

    const __m128i z13 = _mm_add_epi32(x[5], x[3]);
    const __m128i z10 = _mm_sub_epi32(x[5], x[3]);
    const __m128i z11 = _mm_add_epi32(x[1], x[7]);
    const __m128i z12 = _mm_sub_epi32(x[1], x[7]);
    const __m128i o7 = _mm_add_epi32(z11, z13);
    const __m128i o11 = MulShift8(_mm_sub_epi32(z11, z13), 362);
    const __m128i z5 = MulShift8(_mm_add_epi32(z10, z12), 473);
    const __m128i o10 = _mm_sub_epi32(MulShift8(z12, 277), z5);
    const __m128i o12 = _mm_add_epi32(MulShift8(_mm_sub_epi32(_mm_setzero_si128(), z10), 669), z5);
    const __m128i o6 = _mm_sub_epi32(o12, o7);
    const __m128i o5 = _mm_sub_epi32(o11, o6);
    const __m128i o4 = _mm_add_epi32(o10, o5);

    x[0] = _mm_srai_epi32(_mm_add_epi32(e0, o7), Shift);
    x[1] = _mm_srai_epi32(_mm_add_epi32(e1, o6), Shift);
    x[2] = _mm_srai_epi32(_mm_add_epi32(e2, o5), Shift);
    x[3] = _mm_srai_epi32(_mm_sub_epi32(e3, o4), Shift);
    x[4] = _mm_srai_epi32(_mm_add_epi32(e3, o4), Shift);
    x[5] = _mm_srai_epi32(_mm_sub_epi32(e2, o5), Shift);
    x[6] = _mm_srai_epi32(_mm_sub_epi32(e1, o6), Shift);
    x[7] = _mm_srai_epi32(_mm_sub_epi32(e0, o7), Shift);
}

// Low 16 bits of each 32-bit lane, as a store into s16 keeps them.
inline __m128i PackWrapped(__m128i lo, __m128i hi)
{
    // Shifting up and back sign-extends the low half, so the saturating pack never has anything to
    // limit. 40000 becomes -25536, as the plain form's cast makes it, and not 32767.
    return _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(lo, 16), 16), _mm_srai_epi32(_mm_slli_epi32(hi, 16), 16));
}

// Three rounds of interleaving, by 16, 32 and 64 bits, gather entry i of every row into r[i].
// Applying it twice restores the original order.
inline void Transpose8x16(__m128i* r)
{
    const __m128i a0 = _mm_unpacklo_epi16(r[0], r[1]);
    const __m128i a1 = _mm_unpackhi_epi16(r[0], r[1]);
    const __m128i a2 = _mm_unpacklo_epi16(r[2], r[3]);
    const __m128i a3 = _mm_unpackhi_epi16(r[2], r[3]);
    const __m128i a4 = _mm_unpacklo_epi16(r[4], r[5]);
    const __m128i a5 = _mm_unpackhi_epi16(r[4], r[5]);
    const __m128i a6 = _mm_unpacklo_epi16(r[6], r[7]);
    const __m128i a7 = _mm_unpackhi_epi16(r[6], r[7]);
    const __m128i b0 = _mm_unpacklo_epi32(a0, a2);
    const __m128i b1 = _mm_unpackhi_epi32(a0, a2);
    const __m128i b2 = _mm_unpacklo_epi32(a1, a3);
    const __m128i b3 = _mm_unpackhi_epi32(a1, a3);
    const __m128i b4 = _mm_unpacklo_epi32(a4, a6);
    const __m128i b5 = _mm_unpackhi_epi32(a4, a6);
    const __m128i b6 = _mm_unpacklo_epi32(a5, a7);
    const __m128i b7 = _mm_unpackhi_epi32(a5, a7);
    r[0] = _mm_unpacklo_epi64(b0, b4);
    r[1] = _mm_unpackhi_epi64(b0, b4);
    r[2] = _mm_unpacklo_epi64(b1, b5);
    r[3] = _mm_unpackhi_epi64(b1, b5);
    r[4] = _mm_unpacklo_epi64(b2, b6);
    r[5] = _mm_unpackhi_epi64(b2, b6);
    r[6] = _mm_unpacklo_epi64(b3, b7);
    r[7] = _mm_unpackhi_epi64(b3, b7);
}

// One pass down the columns of eight rows of 8 s16 values, results kept in 16 bits.
template <int Shift>
inline void IdctColumns(__m128i* rows)
{
    __m128i lo[8];
    __m128i hi[8];
    for (int i = 0; i < 8; ++i)
    {
        // Pairing a value with itself puts it in the upper half of a 32-bit lane, and the
        // arithmetic shift brings it down with its sign. lo takes columns 0 to 3 and hi columns 4
        // to 7.
        lo[i] = _mm_srai_epi32(_mm_unpacklo_epi16(rows[i], rows[i]), 16);
        hi[i] = _mm_srai_epi32(_mm_unpackhi_epi16(rows[i], rows[i]), 16);
    }
    IdctLanes<Shift>(lo);
    IdctLanes<Shift>(hi);
    for (int i = 0; i < 8; ++i)
    {
        rows[i] = PackWrapped(lo[i], hi[i]);
    }
}

} // namespace
#endif

void Mdec_Idct(MdecBlock& block)
{
#if defined(__SSE2__)
    __m128i rows[8];
    for (int i = 0; i < 8; ++i)
    {
        // Unaligned loads, because a block is an array of s16 and promises no 16-byte alignment.
        rows[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block.data() + 8 * i));
    }
    IdctColumns<0>(rows);
    Transpose8x16(rows);
    IdctColumns<5>(rows); // the rows, as columns of the transposed block
    // Back to natural order, which the colour conversion indexes by row.
    Transpose8x16(rows);
    for (int i = 0; i < 8; ++i)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(block.data() + 8 * i), rows[i]);
    }
#else
    MdecDetail::IdctByLines(block);
#endif
}

namespace {

// The chroma terms once per chroma sample, widened to the 16 pixels of its row.
struct ChromaTerms
{
    // The 16-byte alignment is required by the aligned loads in ColourEight, which start at
    // entries 0, 4, 8 and 12 of a row.
    alignas(16) s32 mRed[8][16];
    alignas(16) s32 mGreen[8][16];
    alignas(16) s32 mBlue[8][16];

    explicit ChromaTerms(const MdecMacroblock& blocks)
    {
        for (std::size_t cy = 0; cy < 8; ++cy)
        {
            for (std::size_t cx = 0; cx < 8; ++cx)
            {
                const double cr = blocks[0][8 * cy + cx];
                const double cb = blocks[1][8 * cy + cx];
                mRed[cy][2 * cx] = mRed[cy][2 * cx + 1] = static_cast<s32>(cr * 1.402);
                // Both products are summed before truncation: Cb = Cr = 1 gives -1.058 and so -1,
                // while truncating each alone would give 0. The vector and table paths share these
                // terms, so their rounding cannot differ.
                mGreen[cy][2 * cx] = mGreen[cy][2 * cx + 1] = static_cast<s32>(cb * -0.3437 + cr * -0.7143);
                mBlue[cy][2 * cx] = mBlue[cy][2 * cx + 1] = static_cast<s32>(cb * 1.772);
            }
        }
    }
};

// Luma row py of the macroblock: pixels 0..7 from the left block, 8..15 from the right one.
const s16* LumaRow(const MdecMacroblock& blocks, std::size_t py, std::size_t half)
{
    // Row 9 of the right half is block 2 + 2 + 1 = 5, starting at its entry 8.
    return blocks[2 + (py >> 3) * 2 + half].data() + (py & 7) * 8;
}

#if defined(__SSE2__)
// Eight pixels: the sums saturate to 16 bits and then to 0..255, which is the clamp for every
// 32-bit sum.
inline void ColourEight(const s16* luma, const s32* r, const s32* g, const s32* b, u8* out)
{
    const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(luma));
    const __m128i bias = _mm_set1_epi32(128);
    // Samples are signed around zero; adding 128 moves them to the 0 to 255 range before the
    // chroma terms are added.
    const __m128i y0 = _mm_add_epi32(_mm_srai_epi32(_mm_unpacklo_epi16(raw, raw), 16), bias);
    const __m128i y1 = _mm_add_epi32(_mm_srai_epi32(_mm_unpackhi_epi16(raw, raw), 16), bias);
    auto channel = [&](const s32* c) {
        const __m128i lo = _mm_add_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(c)), y0);
        const __m128i hi = _mm_add_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(c + 4)), y1);
        const __m128i words = _mm_packs_epi32(lo, hi);
        return _mm_packus_epi16(words, words);
    };
    // Interleaving bytes gives R G and B A pairs, and interleaving those pairs gives R G B A per
    // pixel, 32 bytes in all. Alpha is the constant 255.
    const __m128i rg = _mm_unpacklo_epi8(channel(r), channel(g));
    const __m128i ba = _mm_unpacklo_epi8(channel(b), _mm_set1_epi8(static_cast<char>(0xFF)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(rg, ba));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi16(rg, ba));
}
#endif

} // namespace

void MdecDetail::ColourMacroblockThroughTable(const MdecState& state, const MdecMacroblock& blocks, u8* rgba,
                                              std::size_t strideBytes)
{
    const ChromaTerms terms(blocks);
    // Sums beyond the table's reach are limited to its ends first, which is the same clamp.
    auto clamp = [&](s32 value) {
        // A sum of 300 becomes index 556 and reads 255; a sum of -300 is limited to index 0 and
        // reads 0.
        return state.mClamp[static_cast<std::size_t>(std::clamp(value + 256, 0, static_cast<s32>(kMdecClampTableSize) - 1))];
    };
    for (std::size_t py = 0; py < 16; ++py)
    {
        u8* pixel = rgba + py * strideBytes;
        for (std::size_t px = 0; px < 16; ++px, pixel += 4)
        {
            const s32 y = LumaRow(blocks, py, px >> 3)[px & 7] + 128;
            pixel[0] = clamp(terms.mRed[py >> 1][px] + y);
            pixel[1] = clamp(terms.mGreen[py >> 1][px] + y);
            pixel[2] = clamp(terms.mBlue[py >> 1][px] + y);
            pixel[3] = 255;
        }
    }
}

void Mdec_ColourMacroblock(const MdecState& state, const MdecMacroblock& blocks, u8* rgba, std::size_t strideBytes)
{
#if defined(__SSE2__)
    (void)state;
    const ChromaTerms terms(blocks);
    for (std::size_t py = 0; py < 16; ++py)
    {
        u8* line = rgba + py * strideBytes;
        for (std::size_t half = 0; half < 2; ++half)
        {
            // Each half is 8 pixels, so 8 entries along in the chroma terms and 32 bytes along in
            // the output. Two luma rows share one chroma row through py >> 1.
            ColourEight(LumaRow(blocks, py, half), &terms.mRed[py >> 1][8 * half], &terms.mGreen[py >> 1][8 * half],
                        &terms.mBlue[py >> 1][8 * half], line + 32 * half);
        }
    }
#else
    MdecDetail::ColourMacroblockThroughTable(state, blocks, rgba, strideBytes);
#endif
}

bool Mdec_DecodeFrame(MdecState& state, std::span<u8> rgba, std::span<const u8> frame, s32 width, s32 height)
{
    // Negative sizes must be refused before the casts below turn them into huge unsigned values.
    // The upper limit also keeps w * h * 4 to 4 MiB, so the size test cannot overflow.
    if (width < 0 || height < 0 || width > kMdecMaxDimension || height > kMdecMaxDimension)
    {
        return false;
    }
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t h = static_cast<std::size_t>(height);
    if (rgba.size() < w * h * 4)
    {
        return false;
    }

    // A broken or short stream is not reported: its missing blocks are decoded from padding words
    // and the function still returns true. A zero width or height also returns true and writes no
    // pixels.
    Mdec_DecodeVlc(frame, state.mCodeWords);
    // Code words carry no position, so one cursor runs through the whole frame and the macroblocks
    // must be taken exactly in stream order: down each column, then on to the next.
    MdecCodeWordCursor words(state.mCodeWords);

    // The stream holds whole macroblocks, so a height of 100 is decoded as 112 rows. All of them
    // must be consumed, or the next column would start at the wrong word.
    const std::size_t rows = (h + 15) & ~static_cast<std::size_t>(15);
    constexpr std::size_t kStripStride = 16 * 4;
    state.mStrip.resize(rows * kStripStride);
    MdecMacroblock blocks;
    for (std::size_t x = 0; x < w; x += 16)
    {
        for (std::size_t y = 0; y < rows; y += 16)
        {
            Mdec_DecodeMacroblock(state, words, blocks);
            // Conversion always writes 16 x 16 pixels, so it goes to the strip and not straight to
            // the picture, whose right and bottom edges may cut a macroblock.
            Mdec_ColourMacroblock(state, blocks, state.mStrip.data() + y * kStripStride, kStripStride);
        }
        // For a width of 40 the last column starts at 32 and copies 8 pixels, 32 bytes per row.
        // Rows past the height stay behind in the strip.
        const std::size_t columnBytes = std::min<std::size_t>(16, w - x) * 4;
        for (std::size_t y = 0; y < h; ++y)
        {
            std::memcpy(rgba.data() + (y * w + x) * 4, state.mStrip.data() + y * kStripStride, columnBytes);
        }
    }
    return true;
}
