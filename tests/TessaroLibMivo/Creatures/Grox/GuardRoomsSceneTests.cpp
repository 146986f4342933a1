// The sample's guard rooms: what they hold, and each guard standing on its floor in its start
// brain, facing its way, drawn through its tinted palette with its shadow; the patrol guard with
// its bounds.
#include "Creatures/Grox/Grox.hpp"
#include "Effects/Shadow.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Mechanisms/Door.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace GuardRoomsSceneTests {

namespace {

using GuardRoomsTableTest = RoomSceneTesting::CameraTableTest;

TEST_P(GuardRoomsTableTest, TheRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    ExpectWhatTheTableSaysItHolds(
        {{"doors", CountOfType<Door, MivoTypes::eDoor_33>}, {"guards", CountOfType<Grox, MivoTypes::eGrox_125>}},
        {{Fixtures::kSamplePatrolCamera, {2, 1}},
         {Fixtures::kSamplePossessCamera, {1, 1}}});
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        EXPECT_EQ(door->mState, Door::eOpen_0) << "open, and not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleGuardRooms, GuardRoomsTableTest,
                         ::testing::Values(Fixtures::kSamplePatrolCamera, Fixtures::kSamplePossessCamera));

// What a standing guard shows after a few frames: where it stands, its start brain and facing, its
// first brain's time, and that it was drawn with its palette tinted and its shadow.
struct Standing
{
    s16 x;
    s16 floorY;
    bool facesLeft;
    s16 pause;
};

void ExpectStanding(const Standing& want, u32 enteredAt)
{
    const std::vector<Grox*> guards = Fixtures::ObjectsOfType<Grox>(MivoTypes::eGrox_125);
    ASSERT_EQ(guards.size(), 1u);
    const Grox* guard = guards.front();
    EXPECT_FALSE(guard->mFlags.Get(BaseGameObject::kDead));
    // On the floor line, as the floor probe's hit finds it (within a unit).
    EXPECT_NEAR(guard->mPosY.fpValue, FP_FromInteger(want.floorY).fpValue, 0x10000);
    EXPECT_NEAR(FP_GetExponent(guard->mPosX), want.x, 13) << "on the grid place nearest its record";
    EXPECT_NE(guard->mCollisionLine, nullptr);
    EXPECT_EQ(guard->mCurrentMotion, 0);
    EXPECT_TRUE(guard->BrainIs(&Grox::Brain_Inactive_32_4B9430));
    // Built as the camera was entered.
    EXPECT_GE(guard->mBrainTimer - want.pause, static_cast<s32>(enteredAt) - 1);
    EXPECT_LE(guard->mBrainTimer - want.pause, static_cast<s32>(enteredAt) + 1);
    EXPECT_EQ((guard->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0, want.facesLeft);
    // Drawn: the shadow-zone colour it was tinted by (the guard's own 102, 127, 118 outside any
    // zone), and a shadow under it.
    EXPECT_EQ(guard->mLastTintR, 102);
    EXPECT_EQ(guard->mLastTintG, 127);
    EXPECT_EQ(guard->mLastTintB, 118);
    EXPECT_EQ(guard->mAnimation.mRed, 127);
    ASSERT_NE(guard->mShadow, nullptr);
}

class PatrolRoomTest : public RoomSceneTesting::RoomTest<Fixtures::kSamplePatrolCamera>
{
};

TEST_F(PatrolRoomTest, ThePatrolGuardStandsBetweenItsBoundsFacingLeft)
{
    ASSERT_FALSE(HasFatalFailure());
    const u32 builtAt = sGnFrame_5C1B84;
    for (s32 frame = 0; frame < 10; ++frame)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
    }
    ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSamplePatrolCamera);
    ASSERT_NO_FATAL_FAILURE(ExpectStanding(
        {Fixtures::SamplePatrolGuardX(), Fixtures::SamplePatrolFloorY(), true, Fixtures::kSamplePatrolPause}, builtAt));
    const Grox* guard = Fixtures::ObjectsOfType<Grox>(MivoTypes::eGrox_125).front();
    EXPECT_EQ(guard->mLeftBoundX, Fixtures::SamplePatrolLeftBoundX());
    EXPECT_EQ(guard->mRightBoundX, Fixtures::SamplePatrolRightBoundX());
    ASSERT_EQ(guard->mKeepZaduzPointCount, 3);
    EXPECT_EQ(guard->mKeepZaduzPoints[1].x, Fixtures::SamplePatrolLeftBoundX());
    EXPECT_EQ(guard->mKeepZaduzPoints[2].x, Fixtures::SamplePatrolRightBoundX());
    // The spot kept for hiding lies between the way in and the guard's walk.
    EXPECT_GT(Fixtures::SampleGuardHideX(), Fixtures::SampleToPossessDoorX());
    EXPECT_LT(Fixtures::SampleGuardHideX(), Fixtures::SamplePatrolLeftBoundX());
}

class PossessRoomTest : public RoomSceneTesting::RoomTest<Fixtures::kSamplePossessCamera>
{
};

TEST_F(PossessRoomTest, TheGuardToPossessStandsFacingAwayFromTheWayInAndWaits)
{
    ASSERT_FALSE(HasFatalFailure());
    const u32 builtAt = sGnFrame_5C1B84;
    for (s32 frame = 0; frame < 10; ++frame)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
    }
    ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSamplePossessCamera);
    ASSERT_NO_FATAL_FAILURE(ExpectStanding({Fixtures::SamplePossessGuardX(), Fixtures::SamplePossessFloorY(), false,
                                            Fixtures::kSamplePossessPause},
                                           builtAt));
    EXPECT_GT(Fixtures::SamplePossessGuardX(), Fixtures::SamplePossessDoorX()) << "the way in lies behind it";
}

} // namespace

} // namespace GuardRoomsSceneTests
