// The sample's launch room, behind an open door of the flying guard room: its door back and a lever
// on the switch that lets the flying guard room's guard bomb. The scene has no hero to see.
#include "Core/SwitchStates.hpp"
#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/Lever.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace LaunchRoomSceneTests {

namespace {

using LaunchRoomTableTest = RoomSceneTesting::CameraTableTest;

TEST_P(LaunchRoomTableTest, TheRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    ExpectWhatTheTableSaysItHolds(
        {{"doors", CountOfType<Door, MivoTypes::eDoor_33>}, {"levers", CountOfType<Lever, MivoTypes::eLever_139>}},
        {{Fixtures::kSampleLaunchCamera, {1, 1}}});
}

INSTANTIATE_TEST_SUITE_P(SampleLaunchRoom, LaunchRoomTableTest, ::testing::Values(Fixtures::kSampleLaunchCamera));

class LaunchRoomTest : public RoomSceneTesting::RoomTest<Fixtures::kSampleLaunchCamera>
{
};

TEST_F(LaunchRoomTest, ItsLeverTogglesTheFlyingGuardsLaunchSwitch)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<Lever*> levers = Fixtures::ObjectsOfType<Lever>(MivoTypes::eLever_139);
    ASSERT_EQ(levers.size(), 1u);
    constexpr u16 kToggles = 2;
    EXPECT_EQ(levers[0]->mSwitchId, Fixtures::kSampleFlyingGuardLaunchSwitch);
    EXPECT_EQ(levers[0]->mAction, kToggles);
}

class LaunchRoomsGuardTest : public RoomSceneTesting::RoomTest<Fixtures::kSampleFlyingGuardCamera>
{
};

TEST_F(LaunchRoomsGuardTest, TheFlyingGuardRoomsGuardBombsOnTheLaunchRoomsSwitchWhichIsOffAtFirst)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<FlyingGrox*> guards = Fixtures::ObjectsOfType<FlyingGrox>(MivoTypes::eFlyingGrox_54);
    ASSERT_EQ(guards.size(), 1u);
    EXPECT_EQ(guards[0]->mLaunchSwitchId, Fixtures::kSampleFlyingGuardLaunchSwitch);
    EXPECT_EQ(SwitchStates_Get_466020(Fixtures::kSampleFlyingGuardLaunchSwitch), 0);
}

} // namespace

} // namespace LaunchRoomSceneTests
