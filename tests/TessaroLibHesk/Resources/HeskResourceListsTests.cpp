/*
 * Checks that a resource list built in place by its ctor holds the count and the pairs in order,
 * and that another list type laid over the same memory reads them back.
 */
#include "Resources/HeskResourceLists.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace HeskResourceListsTests {

namespace {

constexpr u32 kAnim = 0x6D696E41;
constexpr u32 kPalt = 0x746C6150;

// The variable-length list a resource manager reads.
struct ListView
{
    s32 mCount;
    ResourcePair mItems[1];
};

TEST(HeskResourceListsTest, CtorWritesTheCountThenThePairsInOrderOverWhateverWasThere)
{
    Hesk::ResourcesToLoadListN<3> list;
    // Filling with 0xA5 first means a field the ctor skipped would read as garbage instead of
    // passing as a lucky zero.
    std::memset(&list, 0xA5, sizeof(list));

    EXPECT_EQ(list.ctor({{kAnim, 12}, {kPalt, 1006}, {kAnim, 350}}), &list);

    EXPECT_EQ(list.mCount, 3);
    const ResourcePair want[3] = {{kAnim, 12}, {kPalt, 1006}, {kAnim, 350}};
    for (s32 i = 0; i < 3; ++i)
    {
        EXPECT_EQ(list.mItems[i].mResourceType, want[i].mResourceType) << i;
        EXPECT_EQ(list.mItems[i].mResourceId, want[i].mResourceId) << i;
    }
    // 4 bytes of count and 3 pairs of 8 make 28, so padding would break the build.
    static_assert(sizeof(Hesk::ResourcesToLoadListN<3>) == 4 + 3 * 8);
}

TEST(HeskResourceListsTest, AManagersListTypeSeesTheSameAddressAndCount)
{
    Hesk::ResourcesToLoadListN<2> list;
    list.ctor({{kAnim, 1005}, {kAnim, 1011}});

    ListView* view = list.As<ListView>();
    EXPECT_EQ(static_cast<void*>(view), static_cast<void*>(&list));
    EXPECT_EQ(view->mCount, 2);
    EXPECT_EQ(view->mItems[0].mResourceId, 1005u);
}

} // namespace

} // namespace HeskResourceListsTests
