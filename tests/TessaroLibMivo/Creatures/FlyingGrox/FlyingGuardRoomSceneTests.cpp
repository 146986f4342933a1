// The sample's flying guard room: what it holds, and the flying guard hanging from its chain of
// flight lines high over the floor, where the hero walks under it. The scene has no hero to see.
#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Mechanisms/Door.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace FlyingGuardRoomSceneTests {

namespace {

using FlyingGuardRoomTableTest = RoomSceneTesting::CameraTableTest;

TEST_P(FlyingGuardRoomTableTest, TheRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    ExpectWhatTheTableSaysItHolds({{"doors", CountOfType<Door, MivoTypes::eDoor_33>},
                                   {"flying guards", CountOfType<FlyingGrox, MivoTypes::eFlyingGrox_54>}},
                                  // The doors: the door back, the crawling guard room's, the dove room's, the
                                  // bombing room's and the launch room's.
                                  {{Fixtures::kSampleFlyingGuardCamera, {5, 1}}});
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        EXPECT_EQ(door->mState, Door::eOpen_0) << "open, and not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleFlyingGuardRoom, FlyingGuardRoomTableTest,
                         ::testing::Values(Fixtures::kSampleFlyingGuardCamera));

class FlyingGuardRoomTest : public RoomSceneTesting::RoomTest<Fixtures::kSampleFlyingGuardCamera>
{
};

TEST_F(FlyingGuardRoomTest, TheGuardHangsFromItsChainHighOverTheFloor)
{
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::array<s16, 2>> chain = Fixtures::SampleFlightChainPoints();
    ASSERT_EQ(chain.size(), 4u);
    const s16 floorY = Fixtures::SampleFlyingGuardFloorY();
    for (s32 frame = 0; frame < 60; ++frame)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleFlyingGuardCamera);
        const std::vector<FlyingGrox*> guards = Fixtures::ObjectsOfType<FlyingGrox>(MivoTypes::eFlyingGrox_54);
        ASSERT_EQ(guards.size(), 1u) << frame;
        const FlyingGrox& guard = *guards[0];
        if (frame == 0)
        {
            // Built at the start of the middle line, which its record spans, facing right.
            EXPECT_EQ(guard.mPathX, FP_FromInteger(chain[1][0]));
            EXPECT_EQ(guard.mPathY, FP_FromInteger(chain[1][1]));
            EXPECT_FALSE(guard.FacesLeft());
        }
        ASSERT_NE(guard.mCollisionLine, nullptr) << frame;
        EXPECT_EQ(guard.mCollisionLine->mLineType, 8) << frame;
        EXPECT_GE(guard.mPathX, FP_FromInteger(chain.back()[0])) << frame;
        EXPECT_LE(guard.mPathX, FP_FromInteger(chain.front()[0])) << frame;
        EXPECT_GE(guard.mPathY, FP_FromInteger(std::min(chain[0][1], chain[1][1]))) << frame;
        EXPECT_LE(guard.mPathY, FP_FromInteger(std::max(chain[0][1], chain[1][1]))) << frame;
        // Drawn hanging under the chain once it has moved (it is made at the line), its feet more
        // than a hero's height over the floor.
        if (frame > 0)
        {
            EXPECT_EQ(guard.mPosY.fpValue, guard.mPathY.fpValue + (20 << 16) + guard.mBobOffset.fpValue) << frame;
        }
        EXPECT_LT(guard.mPosY, FP_FromInteger(floorY - 80)) << frame;
        EXPECT_TRUE(guard.mAnimation.mAnimFlags & AnimationBase::eBit3_Render) << frame;
    }
}

} // namespace

} // namespace FlyingGuardRoomSceneTests
