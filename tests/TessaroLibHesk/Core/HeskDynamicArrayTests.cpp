#include "Core/HeskDynamicArray.hpp"

#include "Core/HeskBaseGameObject.hpp"

#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace HeskDynamicArrayTests {

namespace {

using Hesk::BaseGameObject;
using Hesk::DynamicArrayT;

// Distinct addresses to store; the array never looks through them.
std::array<int, 128> sItems = {};

int* Item(int i)
{
    return &sItems[static_cast<std::size_t>(i)];
}

std::vector<int*> Contents(const DynamicArrayT<int>& list)
{
    std::vector<int*> out;
    for (s32 i = 0; i < list.Size(); ++i)
    {
        out.push_back(list.ItemAt(i));
    }
    return out;
}

struct HeskArrayTest : ::testing::Test
{
    ~HeskArrayTest() override { list.dtor_404440(); }
    DynamicArrayT<int> list;
};

TEST_F(HeskArrayTest, GrowsByTenWhenFullKeepingTheOrder)
{
    list.ctor_4043E0(90);
    for (int i = 0; i < 90; ++i)
    {
        ASSERT_TRUE(list.Push_Back(Item(i)));
    }
    EXPECT_EQ(list.mCapacity, 90);
    ASSERT_TRUE(list.Push_Back(Item(90)));
    EXPECT_EQ(list.mCapacity, 100);
    EXPECT_EQ(list.Size(), 91);
    for (int i = 0; i <= 90; ++i)
    {
        EXPECT_EQ(list.ItemAt(i), Item(i)) << i;
    }
}

TEST_F(HeskArrayTest, RefusesNullAndGrowthPastItsCapacityType)
{
    list.ctor_4043E0(2);
    EXPECT_FALSE(list.Push_Back(nullptr));
    EXPECT_EQ(list.Size(), 0);

    // One step short of the largest i16 capacity: the next growth would pass it.
    list.dtor_404440();
    list.ctor_4043E0(32765);
    list.mCount = list.mCapacity;
    EXPECT_FALSE(list.Push_Back(Item(0)));
    EXPECT_EQ(list.mCapacity, 32765);
    list.mCount = 0;
}

TEST_F(HeskArrayTest, ANegativeCapacityGetsNoStorageAndTakesNothing)
{
    list.ctor_4043E0(-5);
    EXPECT_EQ(list.mItems, nullptr);
    EXPECT_EQ(list.mCapacity, 0);
    EXPECT_FALSE(list.Push_Back(Item(0)));
}

TEST_F(HeskArrayTest, RemovalMovesTheLastEntryIntoTheGap)
{
    const struct
    {
        int count;
        int removed; // index into sItems; -1 removes an absent item
        bool result;
        std::vector<int> after;
    } cases[] = {
        {1, 0, true, {}},
        {5, 2, true, {0, 1, 4, 3}},
        {5, 4, true, {0, 1, 2, 3}},
        {3, 100, false, {0, 1, 2}},
    };
    for (const auto& c : cases)
    {
        list.dtor_404440();
        list.ctor_4043E0(8);
        for (int i = 0; i < c.count; ++i)
        {
            list.Push_Back(Item(i));
        }
        EXPECT_EQ(static_cast<bool>(list.Remove_Item(Item(c.removed))), c.result) << c.count << "/" << c.removed;
        std::vector<int*> expected;
        for (int i : c.after)
        {
            expected.push_back(Item(i));
        }
        EXPECT_EQ(Contents(list), expected) << c.count << "/" << c.removed;
    }
}

TEST_F(HeskArrayTest, ANullEntryHidesWhatFollowsFromRemoval)
{
    list.ctor_4043E0(4);
    list.Push_Back(Item(0));
    list.Push_Back(Item(1));
    list.mItems[0] = nullptr;
    EXPECT_FALSE(list.Remove_Item(Item(1)));
    EXPECT_EQ(list.Size(), 2);
}

TEST_F(HeskArrayTest, RemoveAtSwapLastLetsALoopVisitTheMovedEntry)
{
    list.ctor_4043E0(4);
    for (int i = 0; i < 3; ++i)
    {
        list.Push_Back(Item(i));
    }
    EXPECT_EQ(list.RemoveAt_SwapLast(0), -1);
    EXPECT_EQ(Contents(list), (std::vector<int*>{Item(2), Item(1)}));
}

TEST(HeskTypedListTest, ItemAtOutsideTheCountLogsItsViewAndGivesNull)
{
    DynamicArrayT<BaseGameObject> objects;
    objects.ctor_4043E0(2);
    Fixtures::LogCapture log;
    for (const s32 index : {-1, 0, 2})
    {
        EXPECT_EQ(objects.ItemAt(index), nullptr) << index;
    }
    EXPECT_TRUE(log.Contains(
        "Hesk::DynamicArrayT<class Hesk::BaseGameObject>::ItemAt [E] -1 is out of bounds max= 0"));
    EXPECT_TRUE(log.Contains("Hesk::DynamicArrayT<class Hesk::BaseGameObject>::ItemAt [E] 2 is out of bounds max= 0"));
    objects.dtor_404440();
}

} // namespace

} // namespace HeskDynamicArrayTests
