#pragma once

#include "Core/Types.hpp"

#include <atomic>
#include <memory>

// Stereo frames handed from one producer thread to one consumer thread without a lock. One slot
// always stays free, so that equal indices can only mean "empty"; Resize (n) makes room for
// exactly n frames. Each side owns one index: it loads the other side's index with acquire order
// (so the frames behind it are visible) and publishes its own with release order.
class AudioRingBuffer
{
public:
    AudioRingBuffer() = default;
    AudioRingBuffer(const AudioRingBuffer&) = delete;
    AudioRingBuffer& operator=(const AudioRingBuffer&) = delete;

    // Not thread-safe: only while neither side runs. Storage becomes n + 1 zero frames, both
    // indices 0.
    void Resize(u64 n);

    u64 AvailableToRead() const;
    u64 AvailableToWrite() const;

    // Consumer: copies n frames out, or nothing and false when fewer than n are stored.
    bool Read(u32* pDst, u64 n);
    // Producer: copies n frames in, or nothing and false when fewer than n fit.
    bool Write(const u32* pSrc, u64 n);

    u64 Capacity() const { return mCapacity; }
    u64 WriteIndex() const { return mWriteIndex.load(std::memory_order_relaxed); }
    u64 ReadIndex() const { return mReadIndex.load(std::memory_order_relaxed); }

private:
    static u64 ReadableFrom(u64 write, u64 read, u64 capacity);
    static u64 WritableFrom(u64 write, u64 read, u64 capacity);

    std::unique_ptr<u32[]> mData;
    u64 mCapacity = 0;
    // Apart, so that the two threads do not keep stealing one cache line from each other.
    alignas(64) std::atomic<u64> mWriteIndex{0};
    alignas(64) std::atomic<u64> mReadIndex{0};
};
