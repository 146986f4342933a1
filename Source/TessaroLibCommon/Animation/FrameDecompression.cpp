#include "Animation/FrameDecompression.hpp"

#include "Animation/SixBitReader.hpp"
#include "Renderer/PixelGroups.hpp"

#include <immintrin.h>

#include <algorithm>
#include <type_traits>
#include <cstddef>
#include <cstring>

namespace {

u32 ReadU16(const u8* data)
{
    return static_cast<u32>(data[0]) | static_cast<u32>(data[1]) << 8;
}

u32 ReadU32(const u8* data)
{
    return ReadU16(data) | ReadU16(data + 2) << 16;
}

// Whether count bytes can be written from pos on. After a row pad pos may stand past the end;
// that is fine as long as nothing more is written.
bool Fits(std::size_t pos, std::size_t count, std::size_t capacity)
{
    return count == 0 || (pos < capacity && count <= capacity - pos);
}

// The 4-bit reader: low nibble first.
class NibbleReader final
{
public:
    explicit NibbleReader(std::span<const u8> source) : mData(source.data()), mSize(source.size()) {}

    bool Take(u32& nibble)
    {
        if (mHaveHigh)
        {
            mHaveHigh = false;
            nibble = mHeld >> 4;
            return true;
        }
        if (mPos >= mSize)
        {
            return false;
        }
        mHeld = mData[mPos++];
        mHaveHigh = true;
        nibble = mHeld & 0xF;
        return true;
    }

private:
    const u8* mData;
    std::size_t mSize;
    std::size_t mPos = 0;
    u8 mHeld = 0;
    bool mHaveHigh = false;
};

// Writes 8-bit texels one to a byte; rows are padded to 4 bytes, the pad keeping what the
// buffer held.
class ByteRowWriter final
{
public:
    explicit ByteRowWriter(std::span<u8> destination) : mData(destination.data()), mCapacity(destination.size()) {}

    bool Zeros(u32 count)
    {
        if (!Fits(mPos, count, mCapacity))
        {
            return false;
        }
        if (count > 0)
        {
            std::memset(mData + mPos, 0, count);
            mPos += count;
        }
        return true;
    }

    // The whole run of literals is checked before any of them is read.
    bool ReserveLiterals(u32 count) const { return Fits(mPos, count, mCapacity); }

    bool Literal(u32 texel)
    {
        mData[mPos++] = static_cast<u8>(texel);
        return true;
    }

    bool EndRow(u32 x)
    {
        mPos += (4 - x % 4) % 4;
        return true;
    }

private:
    u8* mData;
    std::size_t mCapacity;
    std::size_t mPos = 0;
};

// Writes 4-bit texels two to a byte, low nibble first; rows end on 8 texels, which is also a
// byte boundary.
class NibbleRowWriter final
{
public:
    explicit NibbleRowWriter(std::span<u8> destination) : mData(destination.data()), mCapacity(destination.size())
    {
    }

    bool Zeros(u32 count)
    {
        for (u32 i = 0; i < count; ++i)
        {
            if (!Emit(0))
            {
                return false;
            }
        }
        return true;
    }

    // Each literal is checked as it is written.
    bool ReserveLiterals(u32 /*count*/) const { return true; }

    bool Literal(u32 texel) { return Emit(texel); }

    bool EndRow(u32 x) { return Zeros((8 - x % 8) % 8); }

private:
    bool Emit(u32 texel)
    {
        if (!mHighHalf)
        {
            if (mPos >= mCapacity)
            {
                return false;
            }
            // Clears the high half too.
            mData[mPos] = static_cast<u8>(texel);
            mHighHalf = true;
        }
        else
        {
            // The low half was written at this position, so it is inside the destination.
            mData[mPos] |= static_cast<u8>(texel << 4);
            ++mPos;
            mHighHalf = false;
        }
        return true;
    }

    u8* mData;
    std::size_t mCapacity;
    std::size_t mPos = 0;
    bool mHighHalf = false;
};

// The run-length frames of types 3 and 6: a u16 width and height, then per row pairs of runs,
// a count of zero texels and a count of literal texels followed by those texels, until the row
// reaches its width. Reader gives the codes, Writer places the texels and pads the rows.
template <class Reader, class Writer>
DecompressResult DecodeZeroRuns(std::span<const u8> input, std::span<u8> output)
{
    if (input.size() < 4)
    {
        return DecompressResult::eSourceTruncated;
    }
    const u32 width = ReadU16(input.data());
    const u32 height = ReadU16(input.data() + 2);
    Reader codes(input.subspan(4));
    Writer texels(output);

    for (u32 row = 0; row < height; ++row)
    {
        u32 x = 0;
        while (x < width)
        {
            u32 zeros = 0;
            u32 literals = 0;
            if (!codes.Take(zeros))
            {
                return DecompressResult::eSourceTruncated;
            }
            if (!texels.Zeros(zeros))
            {
                return DecompressResult::eDestinationOverrun;
            }

            if (!codes.Take(literals))
            {
                return DecompressResult::eSourceTruncated;
            }
            x += zeros + literals;
            if (!texels.ReserveLiterals(literals))
            {
                return DecompressResult::eDestinationOverrun;
            }
            for (u32 i = 0; i < literals; ++i)
            {
                u32 texel = 0;
                if (!codes.Take(texel))
                {
                    return DecompressResult::eSourceTruncated;
                }
                if (!texels.Literal(texel))
                {
                    return DecompressResult::eDestinationOverrun;
                }
            }
        }
        if (!texels.EndRow(x))
        {
            return DecompressResult::eDestinationOverrun;
        }
    }
    return DecompressResult::eOk;
}

} // namespace

const char* DecompressResultText(DecompressResult result)
{
    switch (result)
    {
        case DecompressResult::eOk:
            return "ok";
        case DecompressResult::eSourceTruncated:
            return "compressed data ends too early";
        case DecompressResult::eDestinationOverrun:
            return "decompressed data does not fit its buffer";
        case DecompressResult::eBadMatchDistance:
            return "back reference before the start of the data";
        case DecompressResult::eBadSize:
            return "negative size";
    }
    return "unknown result";
}

DecompressResult CompressionType2_Decompress_40AA50(std::span<const u8> input, std::span<u8> output, u32 outputSize)
{
    if (outputSize > output.size())
    {
        return DecompressResult::eDestinationOverrun;
    }
    const std::size_t groups = outputSize / 4;
    const std::size_t rest = outputSize % 4;
    if (input.size() < groups * 3 + rest)
    {
        return DecompressResult::eSourceTruncated;
    }

    const u8* in = input.data();
    u8* out = output.data();
    for (std::size_t g = 0; g < groups; ++g)
    {
        const u32 v = static_cast<u32>(in[0]) | ReadU16(in + 1) << 8;
        out[0] = static_cast<u8>(v & 63);
        out[1] = static_cast<u8>((v >> 6) & 63);
        out[2] = static_cast<u8>((v >> 12) & 63);
        out[3] = static_cast<u8>((v >> 18) & 63);
        in += 3;
        out += 4;
    }
    if (rest > 0)
    {
        std::memcpy(out, in, rest);
    }
    return DecompressResult::eOk;
}

namespace {

// Sixteen six-bit codes, least significant bit first, one to a byte: those of the twelve bytes
// from on (fourteen are read). Two groups of eight codes, six bytes each, go into the two halves;
// their halves, quarters and eighths then move apart into lanes of 32, 16 and 8 bits.
inline __m128i SpreadSixteenCodesSse2(const u8* from)
{
    __m128i v = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from)),
                                   _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + 6)));
    v = _mm_or_si128(_mm_and_si128(v, _mm_set1_epi64x(0xFFFFFF)),
                     _mm_slli_epi64(_mm_and_si128(v, _mm_set1_epi64x(0xFFFFFF000000)), 8));
    v = _mm_or_si128(_mm_and_si128(v, _mm_set1_epi32(0xFFF)), _mm_slli_epi32(_mm_and_si128(v, _mm_set1_epi32(0xFFF000)), 4));
    return _mm_or_si128(_mm_and_si128(v, _mm_set1_epi16(0x3F)), _mm_slli_epi16(_mm_and_si128(v, _mm_set1_epi16(0xFC0)), 2));
}

// The same with byte shuffles (sixteen bytes are read): each code's two bytes go into a 16-bit
// lane, a multiply moves the code's bits to the top of its lane and a shift brings them down.
// Code i starts at bit 6i: in byte 6i / 8, at bit 0, 6, 4 or 2 of it as i % 4 goes.
__attribute__((target("avx2"))) inline __m128i SpreadSixteenCodesShuffled(const u8* from)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i first = _mm_setr_epi8(0, 1, 0, 1, 1, 2, 2, 3, 3, 4, 3, 4, 4, 5, 5, 6);
    const __m128i second = _mm_setr_epi8(6, 7, 6, 7, 7, 8, 8, 9, 9, 10, 9, 10, 10, 11, 11, 12);
    const __m128i toTop = _mm_setr_epi16(1 << 10, 1 << 4, 1 << 6, 1 << 8, 1 << 10, 1 << 4, 1 << 6, 1 << 8);
    const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_shuffle_epi8(bytes, first), toTop), 10);
    const __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_shuffle_epi8(bytes, second), toTop), 10);
    return _mm_packus_epi16(low, high);
}

// Groups of sixteen codes from byte on, count of them, to to; each group's sixteen bytes are
// readable.
u32 SpreadGroupsSse2(const u8* from, u32 count, u8* to)
{
    for (u32 n = 0; n < count; ++n)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n * 16), SpreadSixteenCodesSse2(from + n * 12));
    }
    return count;
}

__attribute__((target("avx2"))) u32 SpreadGroupsShuffled(const u8* from, u32 count, u8* to)
{
    for (u32 n = 0; n < count; ++n)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n * 16), SpreadSixteenCodesShuffled(from + n * 12));
    }
    return count;
}

// The six-bit codes of a source, least significant bit first. Sixteen codes take twelve bytes,
// so every sixteenth code starts a byte, and the codes are spread out from there a group of
// sixteen at a time. The last groups are read from a zero-padded copy of the last bytes, so no
// read leaves the source.
class SixBitCodeSource final
{
public:
    explicit SixBitCodeSource(std::span<const u8> source)
        : mData(source.data()), mSize(source.size()), mCodeCount(u64{source.size()} * 8 / 6),
          mTailStart(source.size() > kTail ? source.size() - kTail : 0)
    {
        if (mSize >= kTail)
        {
            std::memcpy(mTail, mData + mTailStart, kTail);
        }
        else
        {
            std::memcpy(mTail, mData, mSize);
        }
    }

    // The codes whose six bits are all inside the source.
    u64 CodeCount() const { return mCodeCount; }

    // Spreads the groups of sixteen codes from group first on to to, one code to a byte, while
    // they start inside the source and fewer than count have been spread; gives how many were.
    // The codes of the last group past CodeCount() are the bits beyond the last code, or zeros.
    u32 SpreadGroups(u64 first, u32 count, u8* to, bool shuffled) const
    {
        const u64 byte = first * 12;
        // Groups whose sixteen bytes are in the source are read there, the rest from the tail.
        const u64 direct = byte + kTail <= mSize ? std::min<u64>(count, (mSize - kTail - byte) / 12 + 1) : 0;
        const u64 inside = byte < mSize ? std::min<u64>(count, (mSize - byte + 11) / 12) : 0;
        const auto spread = [shuffled](const u8* from, u32 groups, u8* into) {
            return shuffled ? SpreadGroupsShuffled(from, groups, into) : SpreadGroupsSse2(from, groups, into);
        };
        u32 n = spread(mData + byte, static_cast<u32>(direct), to);
        for (; n < inside; ++n)
        {
            spread(mTail + (byte + n * 12 - mTailStart), 1, to + n * 16);
        }
        return n;
    }

    // Code index, below CodeCount(). A code lies in at most two bytes.
    u32 At(u64 index) const
    {
        const u64 bit = index * 6;
        const std::size_t byte = static_cast<std::size_t>(bit >> 3);
        u32 v = mData[byte];
        if (byte + 1 < mSize)
        {
            v |= static_cast<u32>(mData[byte + 1]) << 8;
        }
        return (v >> (bit & 7)) & 63;
    }

private:
    static constexpr std::size_t kTail = 16;

    const u8* mData;
    std::size_t mSize;
    u64 mCodeCount;
    std::size_t mTailStart;
    // The last kTail bytes (or all of a shorter source), then zeros as far as a group read from
    // a byte of them reaches.
    u8 mTail[2 * kTail] = {};
};

// The codes spread out to bytes, a chunk at a time, in a window that moves along the source as
// they are taken. A run pair reads its two counts, then 64 bytes of literals from the third code
// on: 66 bytes from its first code.
class SpreadCodeWindow final
{
public:
    static constexpr u32 kPairReach = 80;

    SpreadCodeWindow(const SixBitCodeSource& codes, bool shuffled) : mCodes(codes), mShuffled(shuffled) { Refill(0); }

    const u8* Bytes() const { return mBytes; }
    // The code index of Bytes()[0].
    u64 Base() const { return mBase; }
    // A pair can be read from offsets up to this one.
    u32 ReadLimit() const { return mReadLimit; }
    // The offset where the source's codes end (or a bound past every pair's end in the window).
    u32 CodeLimit() const { return mCodeLimit; }

    // Makes a pair readable at offset next, which is past ReadLimit(), and gives its new offset.
    u32 Refill(u32 next)
    {
        if (mSpread + kChunkCodes + kPairReach > kBytes)
        {
            // Groups stay where a multiple of 16 codes starts them.
            const u32 keep = next & ~15u;
            std::memmove(mBytes, mBytes + keep, mSpread - keep);
            mBase += keep;
            mSpread -= keep;
            next -= keep;
        }
        const u64 group = (mBase + mSpread) / 16;
        const u32 added = mCodes.SpreadGroups(group, kChunkCodes / 16, mBytes + mSpread, mShuffled);
        mSpread += added * 16;
        if (added < kChunkCodes / 16)
        {
            // Every code of the source is in. Each pair that is decoded ends within them, so
            // none starts past mSpread, and what one reads past the source's codes is defined.
            std::memset(mBytes + mSpread, 0, kPairReach);
            mReadLimit = kBytes;
        }
        else
        {
            // A pair was readable up to the old mSpread, which is now at least kPairReach back.
            mReadLimit = mSpread - kPairReach;
        }
        mCodeLimit = static_cast<u32>(std::min<u64>(mCodes.CodeCount() - mBase, kBytes));
        return next;
    }

private:
    static constexpr u32 kBytes = 1024;
    static constexpr u32 kChunkCodes = 128;

    const SixBitCodeSource& mCodes;
    const bool mShuffled;
    // mBytes holds codes mBase to mBase + mSpread; mBase is a multiple of 16.
    u64 mBase = 0;
    u32 mSpread = 0;
    u32 mReadLimit = 0;
    u32 mCodeLimit = 0;
    alignas(16) u8 mBytes[kBytes];
};

// Exactly count bytes are copied: the last copy of each size ends where the bytes end, over bytes
// already copied. Rows of up to 64 texels, the usual ones, take two or four moves.
inline void CopyExact(u8* to, const u8* from, std::size_t count)
{
    const auto move = [&](std::size_t at) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at)));
    };
    if (count >= 16 && count <= 64)
    {
        move(0);
        move(count - 16);
        if (count > 32)
        {
            move(16);
            move(count - 32);
        }
        return;
    }
    const auto copy = [&](std::size_t at, auto sizeTag) {
        decltype(sizeTag) v;
        std::memcpy(&v, from + at, sizeof(v));
        std::memcpy(to + at, &v, sizeof(v));
    };
    if (count >= 16)
    {
        std::memcpy(to, from, count);
    }
    else if (count >= 8)
    {
        copy(0, u64{});
        copy(count - 8, u64{});
    }
    else if (count >= 4)
    {
        copy(0, u32{});
        copy(count - 4, u32{});
    }
    else if (count >= 2)
    {
        copy(0, u16{});
        copy(count - 2, u16{});
    }
    else if (count == 1)
    {
        to[0] = from[0];
    }
}

// From the start of a run pair on, a code at a time exactly as the code-by-code decoder goes:
// where the codes run out, and for rows too wide for the row buffer.
DecompressResult FinishCodeByCode(const SixBitCodeSource& codes, u64 index, std::span<u8> output, std::size_t pos,
                                  u32 row, u32 x, u32 width, u32 height)
{
    u8* const out = output.data();
    const std::size_t capacity = output.size();
    const auto take = [&](u32& code) {
        if (index >= codes.CodeCount())
        {
            return false;
        }
        code = codes.At(index++);
        return true;
    };
    for (; row < height; ++row, x = 0)
    {
        while (x < width)
        {
            u32 zeros = 0;
            u32 literals = 0;
            if (!take(zeros))
            {
                return DecompressResult::eSourceTruncated;
            }
            if (!Fits(pos, zeros, capacity))
            {
                return DecompressResult::eDestinationOverrun;
            }
            if (zeros > 0)
            {
                std::memset(out + pos, 0, zeros);
                pos += zeros;
            }
            if (!take(literals))
            {
                return DecompressResult::eSourceTruncated;
            }
            x += zeros + literals;
            if (!Fits(pos, literals, capacity))
            {
                return DecompressResult::eDestinationOverrun;
            }
            for (u32 i = 0; i < literals; ++i)
            {
                u32 texel = 0;
                if (!take(texel))
                {
                    return DecompressResult::eSourceTruncated;
                }
                out[pos++] = static_cast<u8>(texel);
            }
        }
        pos += (4 - x % 4) % 4;
    }
    return DecompressResult::eOk;
}

// A row is decoded into a buffer of its own and then copied out exactly: every run is written
// 64 texels at once, past its end, and only the row buffer can take that. Before a pair the row
// holds fewer than width texels; its zero run's stores end 64 on from there, and its literals'
// 64 on from the end of the zero run (at most 63 on).
constexpr u32 kRowBuffer = 512;
constexpr u32 kFastRowWidth = kRowBuffer - 128;

void CopySixteen(u8* to, const u8* from)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
}

} // namespace

DecompressResult CompressionType_3Mivo_Decompress_40A6A0(std::span<const u8> input, std::span<u8> output)
{
    return CompressionType3_Decompress(input, output, PixelGroupWidth::eWidest);
}

// The format, its results and what it leaves in the destination are those of the code-by-code
// decoder: the codes are spread out to bytes ahead of the runs, each run pair whose codes are all
// there and whose texels fit is copied at once, and anything else goes code by code from that
// pair on.
DecompressResult CompressionType3_Decompress(std::span<const u8> input, std::span<u8> output, PixelGroupWidth groups)
{
    if (groups == PixelGroupWidth::ePixelByPixel)
    {
        return DecodeZeroRuns<SixBitReader, ByteRowWriter>(input, output);
    }
    if (input.size() < 4)
    {
        return DecompressResult::eSourceTruncated;
    }
    const u32 width = ReadU16(input.data());
    const u32 height = ReadU16(input.data() + 2);
    const SixBitCodeSource codes(input.subspan(4));
    if (width > kFastRowWidth)
    {
        return FinishCodeByCode(codes, 0, output, 0, 0, 0, width, height);
    }

    u8* const out = output.data();
    const std::size_t capacity = output.size();
    alignas(16) u8 rowTexels[kRowBuffer];
    const __m128i zero = _mm_setzero_si128();
    SpreadCodeWindow window(codes, groups == PixelGroupWidth::eWidest && PixelGroups::ProcessorHasAvx2());
    const u8* const spread = window.Bytes();
    // The window's limits, kept here so that they stay in registers.
    u32 readLimit = window.ReadLimit();
    u32 codeLimit = window.CodeLimit();
    // The next code's offset in the window, and where the row starts in the destination (past
    // its end after a pad, if nothing follows).
    u32 next = 0;
    std::size_t pos = 0;

    // Decodes the pairs of a row into the row buffer until the row is full, or stops at the pair
    // whose codes run out or whose texels do not fit. A row that the destination has room for
    // however its runs go needs no room check.
    enum class Stop
    {
        eRowFull,
        eCodesRunOut,
        eNoRoom,
    };
    const auto decodeRow = [&](u32& x, std::size_t room, auto roomChecked) {
        while (x < width)
        {
            if (next > readLimit)
            {
                next = window.Refill(next);
                readLimit = window.ReadLimit();
                codeLimit = window.CodeLimit();
            }
            const u8* pair = spread + next;
            const u32 zeros = pair[0];
            const u32 literals = pair[1];
            const u32 end = next + 2 + literals;
            if (end > codeLimit)
            {
                return Stop::eCodesRunOut;
            }
            if (decltype(roomChecked)::value && std::size_t{x} + zeros + literals > room)
            {
                return Stop::eNoRoom;
            }
            u8* at = rowTexels + x;
            for (u32 i = 0; i < 64; i += 16)
            {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(at + i), zero);
            }
            at += zeros;
            for (u32 i = 0; i < 64; i += 16)
            {
                CopySixteen(at + i, pair + 2 + i);
            }
            x += zeros + literals;
            next = end;
        }
        return Stop::eRowFull;
    };

    for (u32 row = 0; row < height; ++row)
    {
        // A row start past the end leaves room only for empty runs. A row's runs end fewer than
        // 2 * 63 texels past its width.
        const std::size_t room = pos < capacity ? capacity - pos : 0;
        u32 x = 0;
        const Stop stop = room >= width + 2 * 63 ? decodeRow(x, room, std::false_type{})
                                                 : decodeRow(x, room, std::true_type{});
        if (x > 0)
        {
            CopyExact(out + pos, rowTexels, x);
        }
        if (stop == Stop::eCodesRunOut)
        {
            return FinishCodeByCode(codes, window.Base() + next, output, pos + x, row, x, width, height);
        }
        if (stop == Stop::eNoRoom)
        {
            // The zero run is written when it fits and the literals do not.
            const u32 zeros = spread[next];
            if (zeros > 0 && Fits(pos + x, zeros, capacity))
            {
                std::memset(out + pos + x, 0, zeros);
            }
            return DecompressResult::eDestinationOverrun;
        }
        pos += x + (4 - x % 4) % 4;
    }
    return DecompressResult::eOk;
}

DecompressResult CompressionType6Mivo_Decompress_40A8A0(std::span<const u8> input, std::span<u8> output)
{
    return DecodeZeroRuns<NibbleReader, NibbleRowWriter>(input, output);
}

DecompressResult Lz_Decompress(std::span<const u8> input, std::span<u8> output)
{
    const u8* in = input.data();
    const std::size_t inSize = input.size();
    if (inSize < 4)
    {
        return DecompressResult::eSourceTruncated;
    }
    const std::size_t length = ReadU32(in);
    const std::size_t capacity = output.size();
    if (length > capacity)
    {
        return DecompressResult::eDestinationOverrun;
    }

    u8* out = output.data();
    std::size_t inPos = 4;
    std::size_t i = 0;
    while (i < length)
    {
        if (inPos >= inSize)
        {
            return DecompressResult::eSourceTruncated;
        }
        const u32 control = in[inPos++];
        // i < length <= capacity, so at least one byte fits; what the last operation writes past
        // the length is kept only as far as the destination reaches.
        const std::size_t room = capacity - i;
        if (control & 0x80)
        {
            if (inPos >= inSize)
            {
                return DecompressResult::eSourceTruncated;
            }
            const std::size_t count = ((control >> 2) & 0x1F) + 3;
            const std::size_t distance = ((control & 3) << 8 | in[inPos++]) + 1;
            if (distance > i)
            {
                return DecompressResult::eBadMatchDistance;
            }
            const std::size_t n = std::min(count, room);
            u8* to = out + i;
            const u8* from = to - distance;
            if (distance >= n)
            {
                std::memcpy(to, from, n);
            }
            else
            {
                // Overlapping: byte by byte, so the copy repeats the pattern.
                for (std::size_t k = 0; k < n; ++k)
                {
                    to[k] = from[k];
                }
            }
            i += count;
        }
        else
        {
            const std::size_t count = control + 1;
            if (inSize - inPos < count)
            {
                return DecompressResult::eSourceTruncated;
            }
            std::memcpy(out + i, in + inPos, std::min(count, room));
            inPos += count;
            i += count;
        }
    }
    return DecompressResult::eOk;
}

DecompressResult CompressionType_4Or5_Decompress_4ABAB0(std::span<const u8> input, std::span<u8> output)
{
    return Lz_Decompress(input, output);
}
