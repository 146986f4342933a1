/*
 * Tests the global switch table through its access functions: the fixed reads of ids 0 and 1, the
 * clearing of inclusive ranges, and the handling of ids above 255. The fixture fills the table
 * before each test and puts the former contents back afterwards, so a test may write to it freely.
 * Stored bytes are mostly read from mData, since the getter does not give what is stored for ids 0
 * and 1.
 */
#include "Core/SwitchStates.hpp"

#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace SwitchStatesTests {

namespace {

// Each test starts from a table of distinct values and leaves the table as it found it.
class SwitchStatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSaved = sSwitchStates_5C1A28;
        for (u32 id = 0; id < kSwitchStatesCount; ++id)
        {
            // The cast wraps: id 126 holds 127, id 127 holds -128 and id 255 holds 0.
            sSwitchStates_5C1A28.mData[id] = static_cast<s8>(id + 1);
        }
        mBefore = sSwitchStates_5C1A28;
    }

    void TearDown() override { sSwitchStates_5C1A28 = mSaved; }

    static bool Unchanged(const SwitchStates& before)
    {
        return std::memcmp(before.mData, sSwitchStates_5C1A28.mData, sizeof(before.mData)) == 0;
    }

    SwitchStates mSaved{};
    SwitchStates mBefore{};
};

// The operations themselves are the shared ones (SwitchStateTableTests); these are the table's own.
TEST_F(SwitchStatesTest, IdsZeroAndOneReadFixedValues)
{
    // Both writes differ from what the getter gives, so the reads below cannot pass by returning
    // the stored bytes.
    SwitchStates_Set_465FF0(0, 7);
    SwitchStates_Set_465FF0(1, 0);
    EXPECT_EQ(7, sSwitchStates_5C1A28.mData[0]);
    EXPECT_EQ(0, SwitchStates_Get_466020(0));
    EXPECT_EQ(1, SwitchStates_Get_466020(1));
}

TEST_F(SwitchStatesTest, SetRangeClearsInclusiveRanges)
{
    // A range whose first id is above its last is empty and must not be taken in reverse.
    SwitchStates_SetRange_465FA0(5, 3);
    EXPECT_TRUE(Unchanged(mBefore)) << "first above last";

    SwitchStates_SetRange_465FA0(4, 6);
    for (u32 id = 0; id < kSwitchStatesCount; ++id)
    {
        const s8 expected = (id >= 4 && id <= 6) ? 0 : mBefore.mData[id];
        EXPECT_EQ(expected, sSwitchStates_5C1A28.mData[id]) << "id " << id;
    }

    // The range stops just short of ids 0 and 1, whose bytes must survive. They are compared in
    // mData because the getter would hide a change.
    SwitchStates_SetRange_465FA0(2, 255);
    EXPECT_EQ(mBefore.mData[0], sSwitchStates_5C1A28.mData[0]);
    EXPECT_EQ(mBefore.mData[1], sSwitchStates_5C1A28.mData[1]);
    for (u32 id = 2; id < kSwitchStatesCount; ++id)
    {
        EXPECT_EQ(0, SwitchStates_Get_466020(static_cast<u16>(id))) << "id " << id;
    }
}

TEST_F(SwitchStatesTest, ReadAbove255WarnsAndGivesZero)
{
    Fixtures::LogCapture log;
    EXPECT_EQ(0, SwitchStates_Get_466020(256));
    EXPECT_EQ(0, SwitchStates_Get_466020(65535));
    const std::vector<std::string> lines = log.Lines();
    // Stops here on a wrong count, before lines[0] is read.
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("SwitchStates_Get_466020 [W] switch id value is 256 and exceeds 255. if you see this in a custom level "
              "consider lowering the switch id value.",
              lines[0]);
}

TEST_F(SwitchStatesTest, WritesAbove255AreIgnoredWithAWarning)
{
    Fixtures::LogCapture log;
    SwitchStates_Set_465FF0(256, 5);
    SwitchStates_Add_466060(300, 1);
    SwitchStates_Do_Operation_465F00(256, SwitchOp::eSetTrue_0);
    SwitchStates_Do_Operation_465F00(32767, SwitchOp::eDecrement_4);
    SwitchStates_SetRange_465FA0(256, 65535);
    EXPECT_TRUE(Unchanged(mBefore));
    EXPECT_TRUE(log.Contains("SwitchStates_Set_465FF0 [W] switch id value is 256 and exceeds 255, not set"));
    EXPECT_TRUE(log.Contains("SwitchStates_Add_466060 [W] switch id value is 300 and exceeds 255, not changed"));

    // The part of a range inside the table is still cleared.
    SwitchStates_SetRange_465FA0(250, 400);
    // Of the range 250 to 400, ids 250 to 255 lie in the table and are cleared, while those below
    // 250 keep their values.
    for (u32 id = 0; id < kSwitchStatesCount; ++id)
    {
        const s8 expected = id >= 250 ? 0 : mBefore.mData[id];
        EXPECT_EQ(expected, sSwitchStates_5C1A28.mData[id]) << "id " << id;
    }
}

} // namespace

} // namespace SwitchStatesTests
