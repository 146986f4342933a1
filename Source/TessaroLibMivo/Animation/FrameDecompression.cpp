#include "Animation/FrameDecompression.hpp"

#include "Animation/SixBitReader.hpp"

#include <algorithm>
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

DecompressResult CompressionType_3Mivo_Decompress_40A6A0(std::span<const u8> input, std::span<u8> output)
{
    return DecodeZeroRuns<SixBitReader, ByteRowWriter>(input, output);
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
