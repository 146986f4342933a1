/*
 * Checks the two sets of step points that take turns from frame to frame. Adding appends to the
 * set named by the index; the clear call turns the index into 1 minus its old value and empties
 * the set it now names, so the set filled before stays readable for one more frame. Both tests
 * work on globals and count on starting at index 0 with empty sets.
 */
#include "TessaroLibMivo/Creatures/StepWatchTable.hpp"

#include "Creatures/Quibb.hpp"

#include <gtest/gtest.h>

namespace StepWatchTests {

TEST(StepWatchTest, EachFrameSwitchesSetsAndEmptiesOnlyTheOneToBeFilled)
{
    StepWatchTable table;
    Quibb_Step_Watch_Point_Add(40000, 65000);
    Quibb_Step_Watch_Point_Add(2, 3);

    Quibb::Clear_Quibb_Step_Watch_Points_449A90();
    EXPECT_EQ(sQuibb_Step_Watch_Points_Idx_5C1C08, 1);
    // Last frame's set is kept whole, unsigned.
    ASSERT_EQ(sQuibb_Step_Watch_Points_Count_5BD4DC[0], 2);
    EXPECT_EQ(sQuibb_Step_Watch_Points_5C1B28[0][0].x, 40000);
    EXPECT_EQ(sQuibb_Step_Watch_Points_5C1B28[0][0].y, 65000);
    Quibb_Step_Watch_Point_Add(7, 8);
    EXPECT_EQ(sQuibb_Step_Watch_Points_Count_5BD4DC[1], 1);

    Quibb::Clear_Quibb_Step_Watch_Points_449A90();
    EXPECT_EQ(sQuibb_Step_Watch_Points_Idx_5C1C08, 0);
    EXPECT_EQ(sQuibb_Step_Watch_Points_Count_5BD4DC[0], 0);
    // The clear zeroes the coordinates as well as the count: 40000 and 3 stood in these two cells.
    EXPECT_EQ(sQuibb_Step_Watch_Points_5C1B28[0][0].x, 0);
    EXPECT_EQ(sQuibb_Step_Watch_Points_5C1B28[0][1].y, 0);
    EXPECT_EQ(sQuibb_Step_Watch_Points_Count_5BD4DC[1], 1);
    EXPECT_EQ(sQuibb_Step_Watch_Points_5C1B28[1][0].x, 7);
}

TEST(StepWatchTest, ASixthPointInAFrameIsDroppedAndAnIndexOutsideTheSetsTouchesNothing)
{
    StepWatchTable table;
    for (u16 i = 0; i < 6; ++i)
    {
        Quibb_Step_Watch_Point_Add(static_cast<u16>(100 + i), 50);
    }
    EXPECT_EQ(sQuibb_Step_Watch_Points_Count_5BD4DC[0], 5);
    // The x values run from 100 to 105; 104 in the last slot shows that the dropped sixth point
    // did not overwrite the fifth.
    EXPECT_EQ(sQuibb_Step_Watch_Points_5C1B28[0][4].x, 104);

    // 1 - 2 = -1: neither set is cleared or written.
    sQuibb_Step_Watch_Points_Idx_5C1C08 = 2;
    Quibb::Clear_Quibb_Step_Watch_Points_449A90();
    EXPECT_EQ(sQuibb_Step_Watch_Points_Idx_5C1C08, -1);
    Quibb_Step_Watch_Point_Add(9, 9);
    EXPECT_EQ(sQuibb_Step_Watch_Points_Count_5BD4DC[0], 5);
    EXPECT_EQ(sQuibb_Step_Watch_Points_Count_5BD4DC[1], 0);
}

} // namespace StepWatchTests
