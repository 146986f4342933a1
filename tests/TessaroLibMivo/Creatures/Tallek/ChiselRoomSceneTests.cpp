// The sample's chisel room: what it holds, and the calm chiselling worker standing on its floor,
// facing the way in, with the workers' tint, frame after frame. The scene has no hero, so the
// worker counts as far from him and is not drawn here; the recorded run shows it drawn.
#include "Creatures/Tallek/Tallek.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Mechanisms/Door.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace ChiselRoomSceneTests {

namespace {

using ChiselRoomTableTest = RoomSceneTesting::CameraTableTest;

TEST_P(ChiselRoomTableTest, TheRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    ExpectWhatTheTableSaysItHolds({{"doors", CountOfType<Door, MivoTypes::eDoor_33>},
                                   {"workers", CountOfType<Tallek, MivoTypes::eTallek_110>}},
                                  {{Fixtures::kSampleChiselCamera, {2, 1}}});
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        EXPECT_EQ(door->mState, Door::eOpen_0) << "open, and not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleChiselRoom, ChiselRoomTableTest, ::testing::Values(Fixtures::kSampleChiselCamera));

class ChiselRoomTest : public RoomSceneTesting::RoomTest<Fixtures::kSampleChiselCamera>
{
};

TEST_F(ChiselRoomTest, TheWorkerStandsOnTheFloorFacingTheWayIn)
{
    ASSERT_FALSE(HasFatalFailure());
    for (s32 frame = 0; frame < 60; ++frame)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleChiselCamera);
        const std::vector<Tallek*> workers = Fixtures::ObjectsOfType<Tallek>(MivoTypes::eTallek_110);
        ASSERT_EQ(workers.size(), 1u) << frame;
        const Tallek& worker = *workers[0];
        EXPECT_EQ(worker.mPosX, FP_FromInteger(Fixtures::SampleChiselWorkerX())) << frame;
        // Where its record's ray met the floor: within a unit of it.
        EXPECT_NEAR(worker.mPosY.fpValue, FP_FromInteger(Fixtures::SampleChiselFloorY()).fpValue, 0x10000) << frame;
        EXPECT_NE(worker.mCollisionLine, nullptr);
        EXPECT_EQ(worker.mCurrentMotion, 0);
        EXPECT_EQ(worker.mBrainIndex, 1u);
        EXPECT_EQ(worker.mEmotion, eCalm_0);
        EXPECT_NE(worker.mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX, 0u) << "faces the door on its left";
        EXPECT_EQ(worker.mRed, 87);
        EXPECT_EQ(worker.mGreen, 103);
        EXPECT_EQ(worker.mBlue, 67);
        EXPECT_NE(worker.mResources.ItemAt(2), nullptr) << "the chisel file";
    }
}

} // namespace

} // namespace ChiselRoomSceneTests
