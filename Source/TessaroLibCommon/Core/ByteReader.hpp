#pragma once

#include "Core/Types.hpp"

#include <cstddef>
#include <cstring>

// Little-endian reads from a buffer through a cursor that cannot leave it. A read that would run
// past the end returns zero, leaves the cursor where it was and marks the reader failed, so a
// parser can read a whole structure and test Ok() once.
class ByteReader
{
public:
    ByteReader(const void* data, std::size_t size)
        : mData(static_cast<const u8*>(data))
        , mSize(data ? size : 0)
    {
    }

    bool Ok() const { return !mFailed; }
    std::size_t Size() const { return mSize; }
    std::size_t Position() const { return mPos; }
    std::size_t Remaining() const { return mSize - mPos; }
    bool Has(std::size_t bytes) const { return bytes <= Remaining(); }

    // Moves the cursor to an absolute position; a position past the end fails and keeps the cursor.
    bool Seek(std::size_t position)
    {
        if (position > mSize)
        {
            mFailed = true;
            return false;
        }
        mPos = position;
        return true;
    }

    bool Skip(std::size_t bytes)
    {
        if (!Has(bytes))
        {
            mFailed = true;
            return false;
        }
        mPos += bytes;
        return true;
    }

    u8 U8() { return static_cast<u8>(Load(1)); }
    u16 U16() { return static_cast<u16>(Load(2)); }
    u32 U32() { return static_cast<u32>(Load(4)); }
    u64 U64() { return Load(8); }
    s16 S16() { return static_cast<s16>(U16()); }
    s32 S32() { return static_cast<s32>(U32()); }

    // Copies bytes out; a short buffer copies nothing and fails.
    bool Bytes(void* out, std::size_t bytes)
    {
        if (!Has(bytes))
        {
            mFailed = true;
            return false;
        }
        if (bytes)
        {
            std::memcpy(out, mData + mPos, bytes);
        }
        mPos += bytes;
        return true;
    }

private:
    u64 Load(std::size_t bytes)
    {
        if (!Has(bytes))
        {
            mFailed = true;
            return 0;
        }
        u64 value = 0;
        for (std::size_t i = 0; i < bytes; ++i)
        {
            value |= static_cast<u64>(mData[mPos + i]) << (8 * i);
        }
        mPos += bytes;
        return value;
    }

    const u8* mData = nullptr;
    std::size_t mSize = 0;
    std::size_t mPos = 0;
    bool mFailed = false;
};
