/*
 * Pins how the switch table answers reads and changes: ids 0 and 1 read as constants, the other
 * ids tried behave as signed bytes, and ids above 255 are refused with a warning. The table is one
 * global that the tests share, so each test clears or fills it before relying on its contents.
 */
#include "Core/HeskSwitchStates.hpp"

#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace HeskSwitchStatesTests {

namespace {

using Hesk::SwitchOp;

// The operations themselves are the shared ones; these pin the first game's table and names.
TEST(HeskSwitchStatesTest, OperationsStepAndWrapWhileTheFixedIdsKeepTheirValues)
{
    Hesk::SwitchStates_ClearAll();
    // The last column is what the getter returns, not the stored byte. Incrementing 127 gives -128
    // because an entry is a signed byte.
    struct Case
    {
        s16 id;
        s8 before;
        SwitchOp op;
        s16 after;
    } const cases[] = {
        {10, 0, SwitchOp::eDecrement_4, -1},
        {10, 127, SwitchOp::eIncrement_3, -128},
        {10, 0, SwitchOp::eToggle_2, 1},
        {10, 5, SwitchOp::eToggle_2, 0},
        {1, 1, SwitchOp::eToggle_2, 1},
        {1, 1, SwitchOp::eSetFalse_1, 1},
        {0, 0, SwitchOp::eSetTrue_0, 0},
        {0, 0, SwitchOp::eIncrement_3, 0},
    };
    for (const Case& c : cases)
    {
        // Stored directly rather than through the setter, so a row tests only the operation and
        // the getter.
        Hesk::sSwitchStates_505568.mData[c.id] = c.before;
        Hesk::SwitchStates_Do_Operation_436A10(c.id, c.op);
        EXPECT_EQ(Hesk::SwitchStates_Get(static_cast<u16>(c.id)), c.after) << c.id << " op " << static_cast<s32>(c.op);
    }
    // The table's own bytes for 0 and 1 stay as they were.
    EXPECT_EQ(Hesk::sSwitchStates_505568.mData[0], 0);
    EXPECT_EQ(Hesk::sSwitchStates_505568.mData[1], 1);

    // Setting id 0 stores the byte, yet it reads 0.
    Hesk::SwitchStates_Set(0, 9);
    EXPECT_EQ(Hesk::SwitchStates_Get(0), 0);
    // From the cleared 0, adding -2 reads back as -2 and not 254, so the sign survives the read.
    // Id 255 is the last one accepted.
    Hesk::SwitchStates_Add(200, -2);
    EXPECT_EQ(Hesk::SwitchStates_Get(200), -2);
    EXPECT_EQ(Hesk::SwitchStates_Get(255), 0);
}

TEST(HeskSwitchStatesTest, AnIdAbove255WarnsAndChangesNothing)
{
    Hesk::SwitchStates_ClearAll();
    Fixtures::LogCapture log;
    EXPECT_EQ(Hesk::SwitchStates_Get(300), 0);
    Hesk::SwitchStates_Set(300, 5);
    Hesk::SwitchStates_Add(256, 1);
    Hesk::SwitchStates_Do_Operation_436A10(300, SwitchOp::eSetTrue_0);
    const SwitchStates cleared{};
    // The whole table is compared because an id cut to eight bits would land elsewhere in it: 300
    // would change entry 44.
    EXPECT_EQ(std::memcmp(cleared.mData, Hesk::sSwitchStates_505568.mData, sizeof(cleared.mData)), 0);
    EXPECT_TRUE(log.Contains("Hesk::SwitchStates_Get [W] switch id value is 300 and exceeds 255. if you see this in "
                             "a custom level consider lowering the switch id value."))
        << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains("Hesk::SwitchStates_Set [W] switch id value is 300 and exceeds 255, not set"));
    EXPECT_TRUE(log.Contains("Hesk::SwitchStates_Add [W] switch id value is 256 and exceeds 255, not changed"));
}

TEST(HeskSwitchStatesTest, ClearAllEmptiesEveryByteTheFixedOnesIncluded)
{
    // A non-zero fill everywhere, so a clear that skipped ids 0 and 1 would leave 0x5A behind.
    std::memset(Hesk::sSwitchStates_505568.mData, 0x5A, sizeof(Hesk::sSwitchStates_505568.mData));
    Hesk::SwitchStates_ClearAll();
    for (u32 id = 0; id < kSwitchStatesCount; ++id)
    {
        ASSERT_EQ(Hesk::sSwitchStates_505568.mData[id], 0) << id;
    }
}

} // namespace

} // namespace HeskSwitchStatesTests
