// The sample's crawler room as the game loop builds it: the door back, a crawler asleep on the floor
// facing the way in, a ledge with its hoist record, and over the ledge a crawler hanging asleep by
// its tongue from the ceiling, at the point its record's top names.
#include "Core/SwitchStates.hpp"
#include "Creatures/Wurmel/Wurmel.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Mechanisms/Door.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/SampleSceneTest.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace WurmelRoomSceneTests {

namespace {

using WurmelRoomTableTest = RoomSceneTesting::CameraTableTest;

// Runs once for each camera given to the instantiation below, here just the crawler room. It
// checks the number of objects built before any other test of the room leans on their positions or
// states.
TEST_P(WurmelRoomTableTest, TheRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    // The helper's fatal failures would end only the helper, so the macro is needed to stop this
    // test as well. The numbers for a camera stand in the order of the named counters: {1, 2} is
    // one door and two crawlers.
    ASSERT_NO_FATAL_FAILURE(ExpectWhatTheTableSaysItHolds(
        {{"doors", CountOfType<Door, MivoTypes::eDoor_33>}, {"crawlers", CountOfType<Wurmel, MivoTypes::eWurmel_50>}},
        {{Fixtures::kSampleWurmelCamera, {1, 2}}}));
    // The count above has already fixed the number of doors at one, so the loop cannot pass by
    // finding nothing to check.
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        EXPECT_EQ(door->mState, Door::eOpen_0) << "open, and not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleWurmelRoom, WurmelRoomTableTest, ::testing::Values(Fixtures::kSampleWurmelCamera));

using WurmelRoomTest = RoomSceneTesting::RoomTest<Fixtures::kSampleWurmelCamera>;

// The room's two crawlers: the one on the floor first, then the hanging one.
std::vector<Wurmel*> Crawlers()
{
    std::vector<Wurmel*> crawlers = Fixtures::ObjectsOfType<Wurmel>(MivoTypes::eWurmel_50);
    // Y grows downwards, so the greater Y comes first and the floor's crawler takes index 0
    // whichever of the two was built first. The raw values are compared, which keeps fractions of
    // a unit in the ordering.
    std::sort(crawlers.begin(), crawlers.end(),
              [](const Wurmel* a, const Wurmel* b) { return a->mPosY.fpValue > b->mPosY.fpValue; });
    return crawlers;
}

TEST_F(WurmelRoomTest, OneCrawlerSleepsOnTheFloorFacingTheWayInAndTheOtherHangsByItsTongueOverTheLedge)
{
    // Built in the first frame, their brains first run in the next.
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<Wurmel*> crawlers = Crawlers();
    // Fatal on purpose, since indexes 0 and 1 are read below.
    ASSERT_EQ(crawlers.size(), 2u);

    const Wurmel* sleeper = crawlers[0];
    EXPECT_EQ(sleeper->mCurrentMotion, Wurmel::eSleeping_0);
    EXPECT_EQ(sleeper->mBrainIndex, Wurmel::eBrainPatrol_0);
    EXPECT_EQ(sleeper->mBrainSubState, Wurmel::ePatrolAsleep_1);
    EXPECT_NE(sleeper->mCollisionLine, nullptr);
    EXPECT_NEAR(FP_GetDouble(sleeper->mPosY), Fixtures::SampleWurmelFloorY(), 0.5) << "on the floor";
    EXPECT_NEAR(FP_GetExponent(sleeper->mPosX), Fixtures::SampleWurmelSleeperX(), 13) << "on its record's column";
    EXPECT_TRUE(sleeper->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) << "facing the way in";
    EXPECT_EQ(sleeper->mWakeUpEnableSwitchId, Fixtures::kSampleWurmelEnableSwitch);
    EXPECT_EQ(SwitchStates_Get_466020(Fixtures::kSampleWurmelEnableSwitch), 1) << "it may wake";
    EXPECT_EQ(sleeper->mAnger, 0);
    EXPECT_EQ(sleeper->mTongueState, Wurmel::eTongueIdle_1);
    // Three blocks of 25 make 75 units, counted from the place the hero speaks from.
    EXPECT_GT(FP_GetExponent(sleeper->mPosX), Fixtures::SampleWurmelSpeakX() + 3 * 25) << "out of its tongue's reach";
    EXPECT_LT(FP_GetExponent(sleeper->mPosX), Fixtures::SampleWurmelLedgeLeftX() - 25) << "short of the ledge";

    const Wurmel* hanger = crawlers[1];
    // The record's top is counted from a level 200 above the floor, so it becomes a world height
    // only after the floor's Y is added and 200 taken off. The same height must then come out of
    // the hanger's position, its tongue tip and the ray further down.
    const s16 ceilingY = static_cast<s16>(Fixtures::SampleWurmelFloorY() - 200 + Fixtures::kSampleWurmelHangerTop);
    EXPECT_EQ(hanger->mCurrentMotion, Wurmel::eSleepingWithTongue_17);
    EXPECT_EQ(hanger->mBrainSubState, Wurmel::ePatrolAsleep_1);
    EXPECT_EQ(hanger->mCollisionLine, nullptr) << "in the air";
    EXPECT_EQ(FP_GetExponent(hanger->mPosY), ceilingY + Fixtures::kSampleWurmelHangerHeight)
        << "at its record's bottom";
    EXPECT_LT(FP_GetExponent(hanger->mPosY), Fixtures::SampleWurmelLedgeY()) << "over the ledge";
    EXPECT_GT(FP_GetExponent(hanger->mPosX), Fixtures::SampleWurmelLedgeLeftX());
    EXPECT_EQ(hanger->mTongueState, Wurmel::eTongueHanging_2);
    EXPECT_EQ(hanger->mTongueTipX, Fixtures::SampleWurmelHangerX()) << "its tongue holds its record's top centre";
    EXPECT_EQ(hanger->mTongueTipY, ceilingY);
    EXPECT_EQ(SwitchStates_Get_466020(Fixtures::kSampleWurmelHangerEnableSwitch), 0) << "it never wakes";
    // Straight up from it the ceiling over the ledge, where its tongue holds.
    PathLine* ceiling = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    // A single bit, value 8, so the ray answers to that one kind of line and no other line on its
    // way can stand in for the ceiling.
    constexpr u32 kCeilingMask = 1u << 3;
    // The ray starts at the hanger and ends 10 units beyond the expected height, so it crosses the
    // ceiling line and does not just end on it.
    ASSERT_TRUE(sCollisions_DArray_5C1128->Raycast_417A60(FP(hanger->mTongueTipX), hanger->mPosY,
                                                          FP(hanger->mTongueTipX), FP(ceilingY - 10), &ceiling,
                                                          &hitX, &hitY, kCeilingMask));
    EXPECT_EQ(FP_GetExponent(hitY), ceilingY);

    // The ledge the floor's crawlers climb: its hoist record under its left end, 70 up.
    const Path_TLV* hoist = sPath_dword_BB47C0->TLV_Get_At_4DB4B0(
        static_cast<s16>(Fixtures::SampleWurmelLedgeLeftX() - 12), static_cast<s16>(Fixtures::SampleWurmelFloorY() - 30),
        static_cast<s16>(Fixtures::SampleWurmelLedgeLeftX() - 12), static_cast<s16>(Fixtures::SampleWurmelFloorY() - 30),
        TlvTypes::Hoist_2);
    // The lookup got one point as both of its corners, 12 left of the ledge's left end and 30
    // above the floor, so the record found must cover that point. The check is fatal because the
    // next line reads through the pointer.
    ASSERT_NE(hoist, nullptr);
    EXPECT_EQ(hoist->mTopLeft.y, Fixtures::SampleWurmelLedgeY());
}

TEST_F(WurmelRoomTest, LeftAloneBothSleepOnAndNeitherMoves)
{
    // One frame is enough to build the two, and their places are taken before the brains have run.
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    std::vector<Wurmel*> crawlers = Crawlers();
    ASSERT_EQ(crawlers.size(), 2u);
    // Kept as values, because the pointers are fetched anew after the long run.
    const FixedPoint x[2] = {crawlers[0]->mPosX, crawlers[1]->mPosX};
    const FixedPoint y[2] = {crawlers[0]->mPosY, crawlers[1]->mPosY};
    // The condition never holds, so the run goes to its limit of 120, and the false it returns is
    // the expected result.
    ASSERT_FALSE(RunUntil([] { return false; }, 120));
    crawlers = Crawlers();
    ASSERT_EQ(crawlers.size(), 2u);
    for (int i = 0; i < 2; ++i)
    {
        // Raw values are compared, so a drift of even a fraction of a unit fails.
        EXPECT_EQ(crawlers[i]->mPosY.fpValue, y[i].fpValue) << i;
        EXPECT_EQ(crawlers[i]->mBrainSubState, Wurmel::ePatrolAsleep_1) << i;
    }
    EXPECT_EQ(crawlers[0]->mPosX.fpValue, x[0].fpValue) << "the sleeper lies still";
    // The hanging one only sways under its ceiling point.
    EXPECT_NEAR(FP_GetExponent(crawlers[1]->mPosX), Fixtures::SampleWurmelHangerX(), 12);
    // The starting place is held to the same 12 units as the final one, so a crawler built off its
    // point is caught as well.
    EXPECT_NEAR(FP_GetExponent(x[1]), Fixtures::SampleWurmelHangerX(), 12);
    EXPECT_EQ(crawlers[0]->mCurrentMotion, Wurmel::eSleeping_0);
    EXPECT_EQ(crawlers[1]->mCurrentMotion, Wurmel::eSleepingWithTongue_17);
}

} // namespace

} // namespace WurmelRoomSceneTests
