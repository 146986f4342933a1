// The sample's laughing room: what it holds, and the laughing worker standing on its floor, facing
// away from the way in, listening from the start. The scene has no hero, so the worker counts as far from him
// and neither thinks nor moves here; the recorded run shows it following him.
#include "Creatures/Tallek/Tallek.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Mechanisms/Door.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace LaughRoomSceneTests {

namespace {

using LaughRoomTableTest = RoomSceneTesting::CameraTableTest;

TEST_P(LaughRoomTableTest, TheRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    ExpectWhatTheTableSaysItHolds({{"doors", CountOfType<Door, MivoTypes::eDoor_33>},
                                   {"workers", CountOfType<Tallek, MivoTypes::eTallek_110>}},
                                  {{Fixtures::kSampleLaughCamera, {2, 1}}});
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        EXPECT_EQ(door->mState, Door::eOpen_0) << "open, and not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleLaughRoom, LaughRoomTableTest, ::testing::Values(Fixtures::kSampleLaughCamera));

class LaughRoomTest : public RoomSceneTesting::RoomTest<Fixtures::kSampleLaughCamera>
{
};

TEST_F(LaughRoomTest, TheLaughingWorkerStandsOnTheFloorListening)
{
    ASSERT_FALSE(HasFatalFailure());
    for (s32 frame = 0; frame < 30; ++frame)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleLaughCamera);
        const std::vector<Tallek*> workers = Fixtures::ObjectsOfType<Tallek>(MivoTypes::eTallek_110);
        ASSERT_EQ(workers.size(), 1u) << frame;
        const Tallek& worker = *workers[0];
        EXPECT_EQ(worker.mPosX, FP_FromInteger(Fixtures::SampleLaughWorkerX())) << frame;
        EXPECT_NEAR(worker.mPosY.fpValue, FP_FromInteger(Fixtures::SampleLaughFloorY()).fpValue, 0x10000) << frame;
        EXPECT_NE(worker.mCollisionLine, nullptr);
        EXPECT_EQ(worker.mBrainIndex, 4u) << "a laughing worker listens from the start";
        EXPECT_EQ(worker.mBrainSubState, 0u);
        EXPECT_EQ(worker.mEmotion, eLaughing_6);
        EXPECT_EQ(worker.mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX, 0u) << "faces away from the door";
    }
}

} // namespace

} // namespace LaughRoomSceneTests
