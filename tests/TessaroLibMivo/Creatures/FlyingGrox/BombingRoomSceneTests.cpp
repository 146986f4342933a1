// The sample's bombing room: what it holds, and its guard made on its chain facing the way in,
// with the always-on switch for its launch switch.
#include "Core/SwitchStates.hpp"
#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Creatures/FlyingGroxSpawner.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/Lever.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace BombingRoomSceneTests {

namespace {

using BombingRoomTableTest = RoomSceneTesting::CameraTableTest;

// The room is built by the fixture for the camera given as the parameter, and a mismatch is
// reported against the label of the counter that disagrees with the table.
TEST_P(BombingRoomTableTest, TheRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    // The four numbers in the camera's row stand in the order of the labelled counters above them:
    // doors, flying guards, levers, spawners. A counter added or moved needs its number added or
    // moved at the same place in the row.
    ExpectWhatTheTableSaysItHolds({{"doors", CountOfType<Door, MivoTypes::eDoor_33>},
                                   {"flying guards", CountOfType<FlyingGrox, MivoTypes::eFlyingGrox_54>},
                                   {"levers", CountOfType<Lever, MivoTypes::eLever_139>},
                                   {"spawners", CountOfType<FlyingGroxSpawner, MivoTypes::eFlyingGroxSpawner_55>}},
                                  {{Fixtures::kSampleBombingCamera, {1, 1, 1, 1}}});
}

INSTANTIATE_TEST_SUITE_P(SampleBombingRoom, BombingRoomTableTest, ::testing::Values(Fixtures::kSampleBombingCamera));

class BombingRoomTest : public RoomSceneTesting::RoomTest<Fixtures::kSampleBombingCamera>
{
};

TEST_F(BombingRoomTest, TheGuardIsMadeOnItsChainFacingTheWayInAndMayThrow)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<FlyingGrox*> guards = Fixtures::ObjectsOfType<FlyingGrox>(MivoTypes::eFlyingGrox_54);
    // This has to be a fatal check, since the next lines index the first guard; with an empty list
    // they would read past the end.
    ASSERT_EQ(guards.size(), 1u);
    const FlyingGrox& guard = *guards[0];
    const std::vector<std::array<s16, 2>> chain = Fixtures::SampleBombingChainPoints();
    // The resident guard is expected at the chain's second point, index 1, not at its start. The
    // next test uses points 0 and 1 as the two ends of the start line.
    EXPECT_EQ(guard.mPathX, FP_FromInteger(chain[1][0]));
    EXPECT_EQ(guard.mPathY, FP_FromInteger(chain[1][1]));
    EXPECT_TRUE(guard.FacesLeft()) << "toward the door back";
    EXPECT_EQ(guard.mLaunchSwitchId, Fixtures::kSampleBombingLaunchSwitch);
    // Nothing in this test turns the switch on, so the 1 must come from the switch itself.
    EXPECT_EQ(SwitchStates_Get_466020(guard.mLaunchSwitchId), 1) << "its grenades need no switch turned on";
    const std::vector<Lever*> levers = Fixtures::ObjectsOfType<Lever>(MivoTypes::eLever_139);
    ASSERT_EQ(levers.size(), 1u);
    EXPECT_EQ(levers[0]->mSwitchId, Fixtures::kSampleBombingSpawnSwitch);
}

TEST_F(BombingRoomTest, TheLeversSwitchHasTheSpawnerSendInOneGuardOnTheChainsStartLine)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    ASSERT_EQ(Fixtures::ObjectsOfType<FlyingGrox>(MivoTypes::eFlyingGrox_54).size(), 1u) << "none before the switch";
    // The switch is set directly instead of by working the lever. That the lever drives this same
    // switch is what the previous test checks, so the two together cover the way from lever to
    // spawner.
    SwitchStates_Set_465FF0(Fixtures::kSampleBombingSpawnSwitch, 1);
    const std::vector<std::array<s16, 2>> chain = Fixtures::SampleBombingChainPoints();
    for (s32 frame = 0; frame < 30; ++frame)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        const std::vector<FlyingGrox*> guards = Fixtures::ObjectsOfType<FlyingGrox>(MivoTypes::eFlyingGrox_54);
        // Exactly two in each of the 30 frames: the resident guard and one sent in. A spawner that
        // made another while the first lives would push the count to three.
        ASSERT_EQ(guards.size(), 2u) << frame;
        const std::vector<FlyingGroxSpawner*> spawners =
            Fixtures::ObjectsOfType<FlyingGroxSpawner>(MivoTypes::eFlyingGroxSpawner_55);
        ASSERT_EQ(spawners.size(), 1u);
        // The spawned guard is told from the resident one by its key, so the order of the object
        // list does not matter.
        const auto carrying = std::find_if(guards.begin(), guards.end(), [&spawners](const FlyingGrox* g) {
            return g->mTlvInfo == spawners[0]->mSpawnerTlvInfo;
        });
        ASSERT_NE(carrying, guards.end()) << "one carries the spawner's key";
        // The search above stops at its first match, so this count is what rules out that both
        // guards carry the key.
        ASSERT_EQ(std::count_if(guards.begin(), guards.end(),
                                [&spawners](const FlyingGrox* g) { return g->mTlvInfo == spawners[0]->mSpawnerTlvInfo; }),
                  1);
        const FlyingGrox& spawned = **carrying;
        EXPECT_EQ(spawners[0]->mSpawnedId, spawned.mObjectId);
        EXPECT_EQ(SwitchStates_Get_466020(Fixtures::kSampleBombingSpawnSwitch), 1) << "on while it lives";
        ASSERT_NE(spawned.mCollisionLine, nullptr);
        if (frame == 0)
        {
            // Point 1 lies to the left of point 0, so the start line gives the range from chain[1]
            // up to chain[0]. It is checked on frame 0 only, because the guard may fly on
            // afterwards.
            EXPECT_LE(spawned.mPathX, FP_FromInteger(chain[0][0]));
            EXPECT_GE(spawned.mPathX, FP_FromInteger(chain[1][0]));
            EXPECT_EQ(SwitchStates_Get_466020(spawned.mLaunchSwitchId), 0) << "it does not bomb";
        }
    }
}

} // namespace

} // namespace BombingRoomSceneTests
