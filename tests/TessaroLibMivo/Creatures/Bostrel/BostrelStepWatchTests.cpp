/*
 * Sets motion, frame, line and global frame number on one standing boss, calls
 * Update_Quibb_WatchPoints_440600 directly and checks whether a single step point landed in the
 * first of the two lists.
 */
#include "TessaroLibMivo/Creatures/Bostrel/BostrelWorld.hpp"
#include "TessaroLibMivo/Creatures/StepWatchTable.hpp"

#include "Game/GameLoop.hpp"

#include <gtest/gtest.h>

namespace BostrelStepWatchTests {

using namespace BostrelTesting;

TEST_F(BostrelTest, OnlyAWalkingOrJumpingBossPastFrame8LeavesAPointOnOddFramesAboveItsLine)
{
    StepWatchTable table;
    Bostrel* boss = Standing();
    ASSERT_NE(boss->mCollisionLine, nullptr);
    const struct
    {
        const char* what;
        s16 motion;
        s16 frame;
        u32 gameFrame;
        bool onLine;
        bool leaves;
    } cases[] = {
        {"walking, frame 9, odd frame", 1, 9, 7, true, true},
        {"jumping, frame 12, odd frame", 4, 12, 3, true, true},
        {"walking, frame 8", 1, 8, 7, true, false},
        {"walking on an even frame", 1, 9, 8, true, false},
        {"standing", 0, 9, 7, true, false},
        {"speaking", 5, 9, 7, true, false},
        {"walking in the air", 1, 9, 7, false, false},
    };
    PathLine* line = boss->mCollisionLine;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The checks below expect a total of 1 or 0, so points left by the case before must be
        // gone first.
        StepWatchTable::Empty();
        boss->mCurrentMotion = c.motion;
        boss->mAnimation.mCurrentFrame = c.frame;
        boss->mCollisionLine = c.onLine ? line : nullptr;
        // Off the place where the boss was built, so the x read back must come from its position
        // at the time of the call.
        boss->mPosX = FP(kX + 3);
        sGnFrame_5C1B84 = c.gameFrame;
        boss->Update_Quibb_WatchPoints_440600();
        ASSERT_EQ(sQuibb_Step_Watch_Points_Count_5BD4DC[0], c.leaves ? 1 : 0);
        EXPECT_EQ(sQuibb_Step_Watch_Points_Count_5BD4DC[1], 0);
        if (c.leaves)
        {
            EXPECT_EQ(sQuibb_Step_Watch_Points_5C1B28[0][0].x, kX + 3);
            EXPECT_EQ(sQuibb_Step_Watch_Points_5C1B28[0][0].y, kY - 5);
        }
    }
    // The last case takes the line away, so the boss gets it back before the fixture cleans up.
    boss->mCollisionLine = line;
}

} // namespace BostrelStepWatchTests
