#pragma once

#include "Core/Types.hpp"

#include <cstddef>
#include <span>

// A least-significant-bit-first stream of 6-bit codes, fetched as a u32 and then a u16 for every
// eight codes. The fetches run ahead of the codes taken, so the reader may ask for bytes past the
// end of its source; those read as 0, and a code whose own bits are not all inside the source is
// never handed out.
class SixBitReader final
{
public:
    explicit SixBitReader(std::span<const u8> source)
        : mData(source.data()), mSize(source.size()), mCodesLeft(static_cast<u64>(source.size()) * 8 / 6)
    {
    }

    bool HasCode() const { return mCodesLeft != 0; }

    // False when the source holds no further code.
    bool Take(u32& code)
    {
        if (mCodesLeft == 0)
        {
            return false;
        }
        --mCodesLeft;
        if (mBitsLeft == 0)
        {
            mAccumulator = Load(4);
            mBitsLeft = 32;
        }
        else if (mBitsLeft == 14)
        {
            mAccumulator |= Load(2) << 14;
            mBitsLeft = 30;
        }
        mBitsLeft -= 6;
        code = mAccumulator & 63;
        mAccumulator >>= 6;
        return true;
    }

private:
    u32 Load(std::size_t count)
    {
        u32 value = 0;
        for (std::size_t i = 0; i < count; ++i)
        {
            if (mPos + i < mSize)
            {
                value |= static_cast<u32>(mData[mPos + i]) << (8 * i);
            }
        }
        mPos += count;
        return value;
    }

    const u8* mData;
    std::size_t mSize;
    std::size_t mPos = 0;
    u64 mCodesLeft;
    u32 mAccumulator = 0;
    u32 mBitsLeft = 0;
};
