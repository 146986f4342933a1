/*
 * Moves frames in and out of a circular array in at most two copies, one up to the array's end and
 * one from its start. Both transfers take the same path: load the two indices, work out from them
 * what is stored or free, copy, then move their own index on. Until Resize has run, the capacity
 * is 0 and both transfers refuse.
 */
#include "Sound/AudioRingBuffer.hpp"

#include <cstring>

void AudioRingBuffer::Resize(u64 n)
{
    mCapacity = n + 1;
    mData = std::make_unique<u32[]>(mCapacity); // value-initialised: zero frames
    mWriteIndex.store(0, std::memory_order_relaxed);
    mReadIndex.store(0, std::memory_order_relaxed);
}

u64 AudioRingBuffer::ReadableFrom(u64 write, u64 read, u64 capacity)
{
    // Capacity 5, write 1, read 3: 1 + 5 - 3 = 3 frames, in slots 3, 4 and 0.
    return write >= read ? write - read : write + capacity - read;
}

u64 AudioRingBuffer::WritableFrom(u64 write, u64 read, u64 capacity)
{
    // The 1 is the slot that stays free: at capacity 5, equal indices leave room for 4.
    return write < read ? read - write - 1 : read + capacity - write - 1;
}

u64 AudioRingBuffer::AvailableToRead() const
{
    if (mCapacity == 0)
    {
        return 0;
    }
    const u64 write = mWriteIndex.load(std::memory_order_acquire);
    const u64 read = mReadIndex.load(std::memory_order_acquire);
    return ReadableFrom(write, read, mCapacity);
}

u64 AudioRingBuffer::AvailableToWrite() const
{
    if (mCapacity == 0)
    {
        return 0;
    }
    const u64 write = mWriteIndex.load(std::memory_order_acquire);
    const u64 read = mReadIndex.load(std::memory_order_acquire);
    return WritableFrom(write, read, mCapacity);
}

bool AudioRingBuffer::Read(u32* pDst, u64 n)
{
    const u64 write = mWriteIndex.load(std::memory_order_acquire);
    const u64 read = mReadIndex.load(std::memory_order_relaxed);
    if (mCapacity == 0 || ReadableFrom(write, read, mCapacity) < n)
    {
        return false;
    }
    // Capacity 5, read 3, n 4: two frames come from slots 3 and 4, two from slot 0 on, and the
    // next index is 7 - 5 = 2.
    const u64 first = n < mCapacity - read ? n : mCapacity - read;
    std::memcpy(pDst, mData.get() + read, first * sizeof(u32));
    if (n > first)
    {
        std::memcpy(pDst + first, mData.get(), (n - first) * sizeof(u32));
    }
    u64 next = read + n;
    if (next >= mCapacity)
    {
        next -= mCapacity;
    }
    // Stored after the copies, because from here on the producer may overwrite these slots.
    mReadIndex.store(next, std::memory_order_release);
    return true;
}

bool AudioRingBuffer::Write(const u32* pSrc, u64 n)
{
    const u64 write = mWriteIndex.load(std::memory_order_relaxed);
    const u64 read = mReadIndex.load(std::memory_order_acquire);
    if (mCapacity == 0 || WritableFrom(write, read, mCapacity) < n)
    {
        return false;
    }
    const u64 first = n < mCapacity - write ? n : mCapacity - write;
    std::memcpy(mData.get() + write, pSrc, first * sizeof(u32));
    if (n > first)
    {
        std::memcpy(mData.get(), pSrc + first, (n - first) * sizeof(u32));
    }
    // One subtraction is enough: write is below the capacity and n is at most capacity - 1.
    u64 next = write + n;
    if (next >= mCapacity)
    {
        next -= mCapacity;
    }
    mWriteIndex.store(next, std::memory_order_release);
    return true;
}
