// The sample's pack room as the game loop builds it: the door back, a web line, four web spinners
// (two on patrol, one on a web, one hidden), the ring that lets the one on the web drop and a meat
// sack.
#include "Creatures/Spindrel/Spindrel.hpp"
#include "Creatures/SpindrelWebLine.hpp"
#include "Hazards/MeatSack.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/PullRingRope.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

namespace SpindrelPackRoomSceneTests {

namespace {

using SpindrelPackRoomTableTest = RoomSceneTesting::CameraTableTest;

TEST_P(SpindrelPackRoomTableTest, TheRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    ASSERT_NO_FATAL_FAILURE(ExpectWhatTheTableSaysItHolds(
        {{"doors", CountOfType<Door, MivoTypes::eDoor_33>},
         {"web lines", CountOfType<SpindrelWebLine, MivoTypes::eSpindrelWebLine_146>},
         {"web spinners", CountOfType<Spindrel, MivoTypes::eSpindrel_96>},
         {"rings", CountOfType<PullRingRope, MivoTypes::ePullRingRope_103>},
         {"meat sacks", CountOfType<MeatSack, MivoTypes::eMeatSack_85>}},
        {{Fixtures::kSamplePackCamera, {1, 1, 4, 1, 1}}}));
    // Two on patrol, one on its web, one hidden until a greeting.
    int patrolling = 0;
    int onTheWeb = 0;
    int hidden = 0;
    for (const Spindrel* spindrel : Fixtures::ObjectsOfType<Spindrel>(MivoTypes::eSpindrel_96))
    {
        patrolling += spindrel->BrainIs(&Spindrel::Brain_0_Patrol_4835B0) ? 1 : 0;
        onTheWeb += spindrel->BrainIs(&Spindrel::Brain_3_SurpriseWeb_4851B0) ? 1 : 0;
        hidden += spindrel->BrainIs(&Spindrel::Brain_9_SpindrelSpawn_48ED80) &&
                          !(spindrel->mAnimation.mAnimFlags & AnimationBase::eBit3_Render)
                      ? 1
                      : 0;
    }
    EXPECT_EQ(patrolling, 2);
    EXPECT_EQ(onTheWeb, 1);
    EXPECT_EQ(hidden, 1);
}

INSTANTIATE_TEST_SUITE_P(SamplePackRoom, SpindrelPackRoomTableTest, ::testing::Values(Fixtures::kSamplePackCamera));

} // namespace

} // namespace SpindrelPackRoomSceneTests
