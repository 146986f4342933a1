/*
 * Pins down how a pointer array grows, refuses items and removes them, and how a walk survives
 * removals. Removal does not keep order: the last item fills the gap, and RemoveAt returns the
 * index before it so that a counting loop visits the moved item next. A null slot counts towards
 * the size, yet it ends an iterator's walk and a search by item. Storage is made and released by
 * explicit calls, so a test that fills the same array twice must release it in between. The last
 * test compares the search with a simple model on random arrays.
 */
#include "Core/DynamicArray.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <random>
#include <vector>

namespace DynamicArrayTests {

namespace {

struct Item
{
    int mValue;
};

// Owns the storage of one typed array and exposes its contents for comparison.
class DynamicArrayTest : public ::testing::Test
{
protected:
    void TearDown() override { mArray.dtor_40CAD0(); }

    // Constructs the array afresh and does not free what it held, so a second Fill in one test
    // needs dtor_40CAD0 first. A failed ASSERT here leaves this helper but not the test that
    // called it.
    void Fill(std::initializer_list<Item*> items)
    {
        mArray.ctor_40CA60(0);
        for (Item* pItem : items)
        {
            ASSERT_EQ(1, mArray.Push_Back(pItem));
        }
    }

    // Walks by index up to the size instead of using the iterator, which would stop at the first
    // null and hide what lies behind it.
    std::vector<Item*> Contents() const
    {
        std::vector<Item*> items;
        for (s32 i = 0; i < mArray.Size(); ++i)
        {
            items.push_back(mArray.ItemAt(i));
        }
        return items;
    }

    Item a{1};
    Item b{2};
    Item c{3};
    Item d{4};
    DynamicArrayT<Item> mArray;
};

TEST_F(DynamicArrayTest, EmptySizeGetsOneSlotAndGrowsByEight)
{
    mArray.ctor_40CA60(0);
    EXPECT_EQ(1, mArray.mCapacity);
    EXPECT_EQ(8, mArray.mGrowBy);
    EXPECT_TRUE(mArray.IsEmpty());

    ASSERT_EQ(1, mArray.Push_Back(&a));
    EXPECT_EQ(1, mArray.mCapacity);
    // The single slot is taken, so this push grows the array by 8, from 1 to 9.
    ASSERT_EQ(1, mArray.Push_Back(&b));
    EXPECT_EQ(9, mArray.mCapacity);
    EXPECT_EQ((std::vector<Item*>{&a, &b}), Contents());
}

TEST_F(DynamicArrayTest, GrowingKeepsEveryItemInOrder)
{
    mArray.ctor_40CA60(2);
    // Sized up front, so the items never move and the stored pointers stay valid.
    std::vector<Item> items(40);
    for (Item& item : items)
    {
        ASSERT_EQ(1, mArray.Push_Back(&item));
    }
    // The steps are 2, 10, 18, 26, 34 and 42, the first capacity that holds 40 items.
    EXPECT_EQ(42, mArray.mCapacity); // 2, then 8 at a time
    ASSERT_EQ(40, mArray.Size());
    for (s32 i = 0; i < 40; ++i)
    {
        EXPECT_EQ(&items[i], mArray.ItemAt(i));
    }
}

TEST_F(DynamicArrayTest, NullFilledConstructionEndsEveryWalkAtOnce)
{
    mArray.ctor_40C9E0(3);
    EXPECT_EQ(3, mArray.Size());
    EXPECT_EQ((std::vector<Item*>{nullptr, nullptr, nullptr}), Contents());

    DynamicArrayIterT<Item> it(&mArray);
    // Next returns null both at the end and for an empty slot, so a walk over this array stops
    // before its first step even though its size is 3.
    EXPECT_EQ(nullptr, it.Next());
}

TEST_F(DynamicArrayTest, ArrayWithoutStorageRefusesItems)
{
    DynamicArrayT<Item> zeroFilled{};
    EXPECT_EQ(0, zeroFilled.Push_Back(&a));
    EXPECT_EQ(0, zeroFilled.Size());

    // A negative size must not turn into a huge allocation.
    mArray.ctor_40C9E0(-4);
    EXPECT_EQ(nullptr, mArray.mItems);
    EXPECT_EQ(0, mArray.mCapacity);
    EXPECT_EQ(0, mArray.Size());
    EXPECT_EQ(0, mArray.Push_Back(&a));
}

TEST_F(DynamicArrayTest, CapacityNeverWrapsPastSixteenBits)
{
    constexpr s16 kMax = std::numeric_limits<s16>::max();
    mArray.ctor_40CA60(kMax);
    for (s32 i = 0; i < kMax; ++i)
    {
        ASSERT_EQ(1, mArray.Push_Back(&a));
    }
    // The array is full at 32767 and growing by 8 would need 32775, more than an s16 can hold. The
    // push must fail and leave the size, capacity and items alone.
    EXPECT_EQ(0, mArray.Push_Back(&b));
    EXPECT_EQ(kMax, mArray.Size());
    EXPECT_EQ(kMax, mArray.mCapacity);
    EXPECT_EQ(&a, mArray.ItemAt(kMax - 1));
}

TEST_F(DynamicArrayTest, RemoveAtMovesTheLastItemIntoTheGap)
{
    Fill({&a, &b, &c});
    // The return value is the index less one. After removing slot 0 a loop's own increment
    // therefore lands on slot 0 again, where C now is.
    EXPECT_EQ(-1, mArray.RemoveAt(0));
    EXPECT_EQ((std::vector<Item*>{&c, &b}), Contents());

    mArray.dtor_40CAD0();
    Fill({&a});
    // The item removed is also the last one, so there is nothing to move and the array just
    // becomes empty.
    mArray.RemoveAt(0);
    EXPECT_TRUE(mArray.IsEmpty());
}

TEST_F(DynamicArrayTest, RemovalDuringAWalkVisitsEveryItemOnce)
{
    // Removing B and then the moved-in D must still visit C.
    Fill({&a, &b, &c, &d});

    std::vector<Item*> visited;
    // The size is read again on every pass because removals shrink it. B goes at index 1 and D
    // takes its place; i drops to 0 and steps back to 1, where D is visited and removed in turn,
    // which brings C into the same slot.
    for (s32 i = 0; i < mArray.Size(); ++i)
    {
        Item* pItem = mArray.ItemAt(i);
        visited.push_back(pItem);
        if (pItem == &b || pItem == &d)
        {
            i = mArray.RemoveAt(i);
        }
    }
    EXPECT_EQ((std::vector<Item*>{&a, &b, &d, &c}), visited);
    EXPECT_EQ((std::vector<Item*>{&a, &c}), Contents());

    mArray.dtor_40CAD0();
    Fill({&a, &b, &c, &d});
    visited.clear();
    DynamicArrayIterT<Item> it(&mArray);
    while (Item* pItem = it.Next())
    {
        visited.push_back(pItem);
        if (pItem == &b || pItem == &d)
        {
            // The iterator steps back by itself, so unlike the index loop this one has nothing to
            // assign.
            it.Remove_At_Iter_40CCA0();
        }
    }
    EXPECT_EQ((std::vector<Item*>{&a, &b, &d, &c}), visited);
    EXPECT_EQ((std::vector<Item*>{&a, &c}), Contents());
}

TEST_F(DynamicArrayTest, IteratorRemovalBeforeAnyVisitChangesNothing)
{
    Fill({&a, &b});
    DynamicArrayIterT<Item> it(&mArray);
    // No item has been visited yet, so there is no current one to remove, and the walk must still
    // begin with A afterwards.
    it.Remove_At_Iter_40CCA0();
    EXPECT_EQ((std::vector<Item*>{&a, &b}), Contents());
    EXPECT_EQ(&a, it.Next());
}

TEST_F(DynamicArrayTest, RemoveItemStopsAtTheFirstNull)
{
    Fill({&a, nullptr, &b});

    // B is in the array but behind an empty slot, where the search does not reach, so nothing is
    // removed.
    EXPECT_EQ(0, mArray.Remove_Item_40CB60(&b));
    EXPECT_EQ((std::vector<Item*>{&a, nullptr, &b}), Contents());
    EXPECT_EQ(0, mArray.Remove_Item_40CB60(&c));
    // Asking for null finds nothing even though a slot is null, since that slot ends the search
    // and is not a match.
    EXPECT_EQ(0, mArray.Remove_Item_40CB60(nullptr));
    EXPECT_EQ(3, mArray.Size());

    // B, the last item, moves into slot 0 and so comes out from behind the null.
    EXPECT_EQ(1, mArray.Remove_Item_40CB60(&a));
    EXPECT_EQ((std::vector<Item*>{&b, nullptr}), Contents());
}

TEST_F(DynamicArrayTest, RemoveItemTakesOnlyTheFirstMatch)
{
    Fill({&a, &b, &a, &c});
    // C takes the first slot and the second A stays, so an item listed twice needs two removals.
    EXPECT_EQ(1, mArray.Remove_Item_40CB60(&a));
    EXPECT_EQ((std::vector<Item*>{&c, &b, &a}), Contents());
}

TEST_F(DynamicArrayTest, RemoveItemMatchesAPlainWalkOnRandomArraysAtEitherSearchWidth)
{
    // Arrays of every length up to 80 with repeats and empty slots anywhere, the item wanted
    // present, repeated, behind an empty slot or absent; the plain walk removes the first match
    // before the first empty slot. Half the rounds draw from many items with few empty slots, so
    // that the first match or empty slot also lies deep in the array, past the wide search's
    // groups of sixteen.
    Item pool[64] = {};
    std::mt19937 random(0xD1A7);
    const auto pick = [&](s32 high) { return std::uniform_int_distribution<s32>(0, high)(random); };
    for (const bool plain : {false, true})
    {
        SCOPED_TRACE(plain ? "slot by slot" : "sixteen, then four at a time where the processor allows");
        // A static switch shared by all arrays, which is why it is put back to false after the
        // loops.
        DynamicArray::sPlainSearchOnly = plain;
        for (s32 round = 0; round < 8000; round++)
        {
            const bool sparse = round % 2 == 1;
            // The highest index drawn, not a count: 6 different items in even rounds, where
            // repeats are common, and 64 in odd ones. The odds below work the same way, giving an
            // empty slot once in 13 draws or once in 151.
            const s32 kinds = sparse ? 63 : 5;
            const s32 emptyOdds = sparse ? 150 : 12;
            std::vector<Item*> items(static_cast<std::size_t>(pick(80)));
            for (Item*& item : items)
            {
                item = pick(emptyOdds) == 0 ? nullptr : &pool[pick(kinds)];
            }
            Item* const wanted = pick(7) == 0 ? nullptr : &pool[pick(kinds)];

            std::vector<Item*> expected = items;
            s16 removed = 0;
            // The model stops at the first empty slot, so a wanted null never matches and leaves
            // the array whole.
            for (std::size_t i = 0; i < expected.size() && expected[i]; i++)
            {
                if (expected[i] == wanted)
                {
                    // If the match is the last item this copies it onto itself, and the pop below
                    // then drops it.
                    expected[i] = expected.back();
                    expected.back() = nullptr;
                    expected.pop_back();
                    removed = 1;
                    break;
                }
            }

            // Releases the previous round's storage before the array is constructed again.
            mArray.dtor_40CAD0();
            mArray.ctor_40CA60(0);
            for (Item* item : items)
            {
                ASSERT_EQ(1, mArray.Push_Back(item));
            }
            ASSERT_EQ(removed, mArray.Remove_Item_40CB60(wanted)) << "round " << round;
            // Comparing the whole contents, not just the return value, also catches a removal that
            // took the wrong one of several equal items.
            ASSERT_EQ(expected, Contents()) << "round " << round;
        }
    }
    DynamicArray::sPlainSearchOnly = false;
}

} // namespace

} // namespace DynamicArrayTests
