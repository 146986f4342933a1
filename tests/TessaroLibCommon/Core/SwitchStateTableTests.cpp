#include "Core/SwitchStateTable.hpp"

#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace SwitchStateTableTests {

namespace {

// A table of distinct values, owned by each test, with names of its own for the log lines.
class SwitchStateTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (u32 id = 0; id < kSwitchStatesCount; ++id)
        {
            mStates.mData[id] = static_cast<s8>(id + 1);
        }
        mBefore = mStates;
    }

    bool Unchanged() const { return std::memcmp(mBefore.mData, mStates.mData, sizeof(mStates.mData)) == 0; }

    SwitchStates mStates{};
    SwitchStates mBefore{};
    const SwitchStateTable mTable{mStates, "TestGet", "TestSet", "TestAdd"};
};

TEST_F(SwitchStateTableTest, IdsZeroAndOneReadFixedValuesAndTheRestSignExtended)
{
    SwitchStates_Set(mTable, 0, 7);
    SwitchStates_Set(mTable, 1, 0);
    SwitchStates_Set(mTable, 2, -1);
    SwitchStates_Set(mTable, 255, 127);
    EXPECT_EQ(7, mStates.mData[0]);
    EXPECT_EQ(0, SwitchStates_Get(mTable, 0));
    EXPECT_EQ(1, SwitchStates_Get(mTable, 1));
    EXPECT_EQ(-1, SwitchStates_Get(mTable, 2));
    EXPECT_EQ(127, SwitchStates_Get(mTable, 255));
}

TEST_F(SwitchStateTableTest, AddWrapsWithinEightBits)
{
    SwitchStates_Set(mTable, 40, 100);
    SwitchStates_Add(mTable, 40, 100);
    EXPECT_EQ(-56, SwitchStates_Get(mTable, 40));
    SwitchStates_Add(mTable, 40, -128);
    EXPECT_EQ(72, SwitchStates_Get(mTable, 40));
}

TEST_F(SwitchStateTableTest, OperationsChangeTheSwitch)
{
    struct Case
    {
        s8 before;
        s32 op;
        s32 after;
    };
    const Case cases[] = {
        {7, 0, 1},    {0, 0, 1},   {7, 1, 0},      {5, 2, 0},   {-1, 2, 0}, {0, 2, 1}, {127, 3, -128},
        {-1, 3, 0},   {0, 4, -1},  {-128, 4, 127}, {7, 5, 7},   {7, 9, 7},  {7, -1, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("before " + std::to_string(c.before) + " op " + std::to_string(c.op));
        SwitchStates_Set(mTable, 10, c.before);
        SwitchStates_Do_Operation(mTable, 10, static_cast<SwitchOp>(c.op));
        EXPECT_EQ(c.after, SwitchStates_Get(mTable, 10));
    }
}

TEST_F(SwitchStateTableTest, OperationsLeaveTheFixedAndNegativeIdsAlone)
{
    for (s16 id : {0, 1, -3, -32768})
    {
        for (s32 op = 0; op <= 4; ++op)
        {
            SwitchStates_Do_Operation(mTable, id, static_cast<SwitchOp>(op));
        }
    }
    EXPECT_TRUE(Unchanged());
}

TEST_F(SwitchStateTableTest, IdsAbove255WarnUnderTheGamesNamesAndChangeNothing)
{
    Fixtures::LogCapture log;
    EXPECT_EQ(0, SwitchStates_Get(mTable, 256));
    SwitchStates_Set(mTable, 256, 5);
    SwitchStates_Add(mTable, 300, 1);
    SwitchStates_Do_Operation(mTable, 32767, SwitchOp::eDecrement_4);
    EXPECT_TRUE(Unchanged());
    EXPECT_TRUE(log.Contains("TestGet [W] switch id value is 256 and exceeds 255. if you see this in a custom level "
                             "consider lowering the switch id value."));
    EXPECT_TRUE(log.Contains("TestSet [W] switch id value is 256 and exceeds 255, not set"));
    EXPECT_TRUE(log.Contains("TestAdd [W] switch id value is 300 and exceeds 255, not changed"));
    EXPECT_TRUE(log.Contains("TestAdd [W] switch id value is 32767 and exceeds 255, not changed"));
}

} // namespace

} // namespace SwitchStateTableTests
