#include "Core/EventHalves.hpp"

#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

namespace EventHalvesTests {

namespace {

struct Thing
{
    int mId = 0;
};

// Ten kinds: twenty slots, five wide compares.
using TestEvents = EventHalves<Thing, 10>;

class EventHalvesTest : public ::testing::Test
{
protected:
    TestEvents::Table mTable{};
    s16 mReadHalf = 0;
    Thing mA{1};
    Thing mB{2};
};

TEST_F(EventHalvesTest, ABroadcastIsReadOnlyDuringTheNextFrameAndTheLastRaiserWins)
{
    EXPECT_TRUE(TestEvents::Broadcast(mTable, mReadHalf, 3, &mA, "TestBroadcast"));
    EXPECT_TRUE(TestEvents::Broadcast(mTable, mReadHalf, 3, &mB, "TestBroadcast"));
    EXPECT_EQ(nullptr, TestEvents::Get(mTable, mReadHalf, 3, "TestGet"));

    TestEvents::ResetActive(mTable, mReadHalf);
    EXPECT_EQ(1, mReadHalf);
    EXPECT_EQ(&mB, TestEvents::Get(mTable, mReadHalf, 3, "TestGet"));
    // Raised during the frame it is read in: for the frame after.
    TestEvents::Broadcast(mTable, mReadHalf, 9, &mA, "TestBroadcast");
    EXPECT_EQ(nullptr, TestEvents::Get(mTable, mReadHalf, 9, "TestGet"));

    TestEvents::ResetActive(mTable, mReadHalf);
    EXPECT_EQ(0, mReadHalf);
    EXPECT_EQ(nullptr, TestEvents::Get(mTable, mReadHalf, 3, "TestGet"));
    EXPECT_EQ(&mA, TestEvents::Get(mTable, mReadHalf, 9, "TestGet"));
}

TEST_F(EventHalvesTest, KindsOutsideTheTableAreLoggedAndIgnored)
{
    Fixtures::LogCapture log;
    for (s32 kind : {-1, 10, 32767})
    {
        EXPECT_FALSE(TestEvents::Broadcast(mTable, mReadHalf, kind, &mA, "TestBroadcast")) << kind;
        EXPECT_EQ(nullptr, TestEvents::Get(mTable, mReadHalf, kind, "TestGet")) << kind;
    }
    for (const auto& half : mTable.field_0_events)
    {
        for (const Thing* slot : half.field_0_event_ptrs)
        {
            EXPECT_EQ(nullptr, slot);
        }
    }
    EXPECT_TRUE(log.Contains("TestBroadcast [E] event kind 10 is outside 0..9, ignored"));
    EXPECT_TRUE(log.Contains("TestGet [E] event kind -1 is outside 0..9"));
}

TEST_F(EventHalvesTest, CancelEmptiesEverySlotOfBothHalvesThatNamesTheObject)
{
    // Every slot in turn, so that each lane of the wide compare is seen.
    for (s32 half = 0; half < 2; ++half)
    {
        for (s32 kind = 0; kind < 10; ++kind)
        {
            mTable = {};
            mTable.field_0_events[half].field_0_event_ptrs[kind] = &mA;
            mTable.field_0_events[1 - half].field_0_event_ptrs[kind] = &mA;
            mTable.field_0_events[half].field_0_event_ptrs[(kind + 1) % 10] = &mB;
            TestEvents::Cancel(mTable, &mA);
            EXPECT_EQ(nullptr, mTable.field_0_events[0].field_0_event_ptrs[kind]) << half << " " << kind;
            EXPECT_EQ(nullptr, mTable.field_0_events[1].field_0_event_ptrs[kind]) << half << " " << kind;
            EXPECT_EQ(&mB, mTable.field_0_events[half].field_0_event_ptrs[(kind + 1) % 10]) << half << " " << kind;
        }
    }
}

TEST_F(EventHalvesTest, ResetAllEmptiesBothHalvesAndReadsHalfZero)
{
    TestEvents::Broadcast(mTable, mReadHalf, 0, &mA, "TestBroadcast");
    TestEvents::ResetActive(mTable, mReadHalf);
    TestEvents::Broadcast(mTable, mReadHalf, 1, &mB, "TestBroadcast");
    TestEvents::ResetAll(mTable, mReadHalf);
    EXPECT_EQ(0, mReadHalf);
    for (const auto& half : mTable.field_0_events)
    {
        for (const Thing* slot : half.field_0_event_ptrs)
        {
            EXPECT_EQ(nullptr, slot);
        }
    }
}

} // namespace

} // namespace EventHalvesTests
