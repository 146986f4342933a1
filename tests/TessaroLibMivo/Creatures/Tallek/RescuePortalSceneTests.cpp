// The sample's rescue portal in the chisel room: a bird portal for one worker, entered moving
// right, standing on the floor three steps right of the chiselling worker and waiting for a chant
// frame after frame; the worker carries the rescue switch it turns on.
#include "Core/SwitchStates.hpp"
#include "Creatures/Tallek/Tallek.hpp"
#include "Hero/BirdPortal.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace RescuePortalSceneTests {

namespace {

class RescuePortalTest : public RoomSceneTesting::RoomTest<Fixtures::kSampleChiselCamera>
{
};

TEST_F(RescuePortalTest, APortalForOneWorkerSitsOnTheFloorRightOfTheChiselWorker)
{
    ASSERT_FALSE(HasFatalFailure());
    for (s32 frame = 0; frame < 60; ++frame)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        const std::vector<BirdPortal*> portals = Fixtures::ObjectsOfType<BirdPortal>(MivoTypes::eBirdPortal_99);
        ASSERT_EQ(portals.size(), 1u) << frame;
        const BirdPortal& portal = *portals[0];
        EXPECT_EQ(portal.mPortalType, PortalType::Qel_1);
        EXPECT_EQ(portal.mWorkersNeeded, 1);
        EXPECT_EQ(portal.mEnterSide, 1) << "entered moving right";
        EXPECT_EQ(portal.mXPos, FP_FromInteger(Fixtures::SampleRescuePortalX()));
        EXPECT_NEAR(portal.mHitY.fpValue, FP_FromInteger(Fixtures::SampleChiselFloorY()).fpValue, 0x10000);
        EXPECT_EQ(portal.mState, frame == 0 ? BirdPortal::CreateDoves_0 : BirdPortal::IdleDoves_1) << frame;

        const std::vector<Tallek*> workers = Fixtures::ObjectsOfType<Tallek>(MivoTypes::eTallek_110);
        ASSERT_EQ(workers.size(), 1u);
        EXPECT_EQ(workers[0]->mRescueSwitchId, static_cast<s16>(Fixtures::kSampleRescueSwitch));
        // A worker escaping to it must be able to reach it: level with its floor, in reach.
        EXPECT_LT(std::abs(FP_GetExponent(portal.mXPos - workers[0]->mPosX)), 368);
    }
    EXPECT_EQ(SwitchStates_Get_466020(Fixtures::kSampleRescueSwitch), 0) << "off until a worker is rescued";
}

} // namespace

} // namespace RescuePortalSceneTests
