/*
 * Exercises AudioRingBuffer through its counts and indices: filling it, wrapping around the end,
 * refusing requests and resizing. Writes and reads are all or nothing: a request larger than the
 * free or stored count returns false and moves no frame. The consecutive values from Frames make a
 * lost or reordered frame visible.
 */
#include "Sound/AudioRingBuffer.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace AudioRingBufferTests {

namespace {

std::vector<u32> Frames(u64 count, u32 first)
{
    std::vector<u32> frames(count);
    std::iota(frames.begin(), frames.end(), first);
    return frames;
}

TEST(AudioRingBufferTest, HoldsExactlyTheSizeItWasGiven)
{
    AudioRingBuffer ring;
    ring.Resize(4096);
    // One slot more than the usable size exists, so a full ring of 4096 frames still has different
    // read and write indices; equal indices mean empty.
    EXPECT_EQ(ring.Capacity(), 4097u);
    EXPECT_EQ(ring.AvailableToWrite(), 4096u);
    EXPECT_EQ(ring.AvailableToRead(), 0u);

    const std::vector<u32> in = Frames(4096, 1);
    ASSERT_TRUE(ring.Write(in.data(), in.size()));
    EXPECT_EQ(ring.AvailableToWrite(), 0u);
    EXPECT_EQ(ring.AvailableToRead(), 4096u);
    const u32 one = 0xFFFF;
    EXPECT_FALSE(ring.Write(&one, 1));
    EXPECT_EQ(ring.AvailableToRead(), 4096u) << "a refused write stores nothing";

    std::vector<u32> out(4096);
    ASSERT_TRUE(ring.Read(out.data(), out.size()));
    EXPECT_EQ(out, in);
    EXPECT_EQ(ring.AvailableToRead(), 0u);
    EXPECT_EQ(ring.AvailableToWrite(), 4096u);
    EXPECT_EQ(ring.ReadIndex(), ring.WriteIndex());
}

TEST(AudioRingBufferTest, AWriteAcrossTheEndWrapsAndAReadFollowsIt)
{
    AudioRingBuffer ring;
    ring.Resize(4096);
    // Move both indices to 30 frames before the end of storage.
    const std::vector<u32> filler = Frames(4097 - 30, 0);
    std::vector<u32> sink(filler.size());
    ASSERT_TRUE(ring.Write(filler.data(), filler.size()));
    ASSERT_TRUE(ring.Read(sink.data(), sink.size()));
    ASSERT_EQ(ring.WriteIndex(), 4067u);

    const std::vector<u32> in = Frames(100, 1000);
    // The write starts at 4067 with 30 slots left before the end, so 30 frames go there and 70 to
    // the front: 4067 + 100 - 4097 = 70.
    ASSERT_TRUE(ring.Write(in.data(), in.size()));
    EXPECT_EQ(ring.WriteIndex(), 70u);
    EXPECT_EQ(ring.AvailableToRead(), 100u) << "read side behind the write side across the end";
    EXPECT_EQ(ring.AvailableToWrite(), 4096u - 100u);

    std::vector<u32> out(100);
    ASSERT_TRUE(ring.Read(out.data(), out.size()));
    EXPECT_EQ(out, in);
    EXPECT_EQ(ring.ReadIndex(), 70u);
}

TEST(AudioRingBufferTest, AReadOfMoreThanIsReadyTakesNothing)
{
    AudioRingBuffer ring;
    ring.Resize(4096);
    const std::vector<u32> in = Frames(600, 7);
    ASSERT_TRUE(ring.Write(in.data(), in.size()));

    // The output is prefilled with a marker, so a partial copy of the 600 stored frames would
    // show.
    std::vector<u32> out(1000, 0xABCDABCD);
    EXPECT_FALSE(ring.Read(out.data(), out.size()));
    EXPECT_EQ(out, std::vector<u32>(1000, 0xABCDABCD)) << "nothing copied";
    EXPECT_EQ(ring.AvailableToRead(), 600u);

    std::vector<u32> rest(600);
    ASSERT_TRUE(ring.Read(rest.data(), rest.size()));
    EXPECT_EQ(rest, in);
}

TEST(AudioRingBufferTest, ResizeStartsEmptyAgain)
{
    AudioRingBuffer ring;
    std::vector<u32> out(1);
    EXPECT_FALSE(ring.Read(out.data(), 1)) << "no storage yet";
    EXPECT_EQ(ring.AvailableToWrite(), 0u);

    ring.Resize(8);
    const std::vector<u32> in = Frames(5, 1);
    ASSERT_TRUE(ring.Write(in.data(), in.size()));
    // Five unread frames are still stored here; the resize drops them and puts both indices back
    // to 0.
    ring.Resize(16);
    EXPECT_EQ(ring.AvailableToRead(), 0u);
    EXPECT_EQ(ring.AvailableToWrite(), 16u);
    EXPECT_EQ(ring.WriteIndex(), 0u);
    EXPECT_EQ(ring.ReadIndex(), 0u);
}

} // namespace

} // namespace AudioRingBufferTests
