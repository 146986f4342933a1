// The sample's pacing room: what it holds, and the boss standing on its floor where its record says.
#include "Creatures/Bostrel/Bostrel.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Mechanisms/Door.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/ObjectList.hpp"
#include "fixtures/SampleGame.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace BostrelRoomSceneTests {

namespace {

using BostrelRoomTableTest = RoomSceneTesting::CameraTableTest;

TEST_P(BostrelRoomTableTest, TheRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    ASSERT_NO_FATAL_FAILURE(ExpectWhatTheTableSaysItHolds(
        {{"doors", CountOfType<Door, MivoTypes::eDoor_33>}, {"bosses", CountOfType<Bostrel, MivoTypes::eBostrel_67>}},
        {{Fixtures::kSampleBostrelCamera, {1, 1}}}));
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        EXPECT_EQ(door->mState, Door::eOpen_0) << "open, and not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleBostrelRoom, BostrelRoomTableTest, ::testing::Values(Fixtures::kSampleBostrelCamera));

class BostrelRoomTest : public RoomSceneTesting::RoomTest<Fixtures::kSampleBostrelCamera>
{
};

TEST_F(BostrelRoomTest, TheBossStandsOnTheFloorFacingLeftAndCanBePossessed)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<Bostrel*> bosses = Fixtures::ObjectsOfType<Bostrel>(MivoTypes::eBostrel_67);
    ASSERT_EQ(bosses.size(), 1u);
    const Bostrel* boss = bosses.front();
    EXPECT_EQ(FP_GetExponent(boss->mPosX), Fixtures::SampleBostrelX());
    EXPECT_EQ(FP_GetExponent(boss->mPosY), Fixtures::SampleBostrelFloorY());
    EXPECT_NE(boss->mCollisionLine, nullptr);
    EXPECT_NE(boss->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX, 0u);
    EXPECT_NE(boss->mLivingFlags & BaseZaduzGameObject::kCanBePossessed, 0);
    EXPECT_TRUE(boss->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_EQ(boss->mPathRecordCopy.mBehaviour, 1);
    EXPECT_EQ(boss->mPathRecordCopy.mHelpSwitchId, static_cast<s16>(Fixtures::kSampleBostrelHelpSwitch));
}

} // namespace

} // namespace BostrelRoomSceneTests
