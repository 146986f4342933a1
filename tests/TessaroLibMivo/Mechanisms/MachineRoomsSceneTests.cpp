// The sample's machine rooms as the game loop builds them: the track room's car parked on its
// floor track in reach of the wall track, the pads with the lever beside the first one, the drill
// over the partner pad's passage, the bar over its closed door and the tortured worker beside its
// lever; and the portal camera's well, which now blows leaves.
#include "Game/GameLoop.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Math/FixedPoint.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/DoorBlocker.hpp"
#include "Mechanisms/Drill.hpp"
#include "Mechanisms/Lever.hpp"
#include "Mechanisms/MineCar.hpp"
#include "Mechanisms/Teleporter.hpp"
#include "Mechanisms/TorturedTallek.hpp"
#include "Mechanisms/Well.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace MachineRoomsSceneTests {

namespace {

using MachineRoomTest = RoomSceneTesting::CameraTableTest;

TEST_P(MachineRoomTest, EachRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    // Each row lists its counts in the order of the columns above, so {3, 1, 0, 0, 0, 0, 0} for
    // the track camera means three doors, one car and none of the rest. Adding or moving a column
    // means changing every row to match.
    ExpectWhatTheTableSaysItHolds({{"doors", CountOfType<Door, MivoTypes::eDoor_33>},
                                   {"cars", CountOfType<MineCar, MivoTypes::eMineCar_89>},
                                   {"pads", CountOfClass<Teleporter>},
                                   {"levers", CountOfType<Lever, MivoTypes::eLever_139>},
                                   {"drills", CountOfType<Drill, MivoTypes::eDrill_30>},
                                   {"bars", CountOfType<DoorBlocker, MivoTypes::eDoorBlocker_34>},
                                   {"workers", CountOfType<TorturedTallek, MivoTypes::eTorturedTallek_141>}},
                                  {
                                      {Fixtures::kSampleTrackCamera, {3, 1, 0, 0, 0, 0, 0}},
                                      {Fixtures::kSamplePadCamera, {1, 0, 1, 1, 0, 0, 0}},
                                      {Fixtures::kSamplePartnerPadCamera, {0, 0, 1, 0, 1, 0, 0}},
                                      {Fixtures::kSampleBarCamera, {2, 0, 0, 0, 0, 1, 0}},
                                      {Fixtures::kSampleWorkerCamera, {1, 0, 0, 1, 0, 0, 1}},
                                  });
}

// These are the same five cameras that have rows in the table above, and each runs as its own test
// case. A new room has to be added in both places.
INSTANTIATE_TEST_SUITE_P(SampleMachineRooms, MachineRoomTest,
                         ::testing::Values(Fixtures::kSampleTrackCamera, Fixtures::kSamplePadCamera,
                                           Fixtures::kSamplePartnerPadCamera, Fixtures::kSampleBarCamera,
                                           Fixtures::kSampleWorkerCamera));

using TrackRoomTest = RoomSceneTesting::RoomTest<Fixtures::kSampleTrackCamera>;

TEST_F(TrackRoomTest, TheCarStandsParkedOnTheFloorRightOfTheDoorsAndLeftOfTheWall)
{
    // One frame has to run before the objects are looked up; a true return ends the test here.
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<MineCar*> cars = Fixtures::ObjectsOfType<MineCar>(MivoTypes::eMineCar_89);
    // This is fatal because front() on an empty vector is undefined.
    ASSERT_EQ(cars.size(), 1u);
    const MineCar* car = cars.front();
    EXPECT_EQ(car->mState, MineCarStates::eParkedWithoutJex_0);
    // Only the whole part of X is compared, while Y below is compared as a double with a tolerance
    // of 0.1.
    EXPECT_EQ(FP_GetExponent(car->mPosX), Fixtures::SampleMineCarX());
    EXPECT_NEAR(FP_GetDouble(car->mPosY), Fixtures::SampleRoomFloorY(Fixtures::kSampleTrackCamera), 0.1);
    // Matching the floor's height is not enough: the car must also hold a collision line.
    EXPECT_NE(car->mCollisionLine, nullptr);
    // These four checks compare the fixture positions with one another, running left to right:
    // door edge, car, car at the wall, wall track, wall. They speak for the live car because its X
    // was matched to SampleMineCarX() above.
    EXPECT_LT(Fixtures::SampleToBarDoorX() + Fixtures::kSampleDoorHalfWidth, Fixtures::SampleMineCarX() - 12);
    EXPECT_LT(Fixtures::SampleMineCarX(), Fixtures::SampleCarAtWallX());
    EXPECT_LT(Fixtures::SampleCarAtWallX(), Fixtures::SampleWallTrackX());
    EXPECT_LT(Fixtures::SampleWallTrackX(), Fixtures::SampleTrackWallX());
    // The doors stand open and are not drawn.
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        // Door count is left to the table test, which expects three in this room.
        EXPECT_EQ(door->mState, Door::eOpen_0);
    }
}

using BarRoomTest = RoomSceneTesting::RoomTest<Fixtures::kSampleBarCamera>;

TEST_F(BarRoomTest, TheBarStandsOverTheClosedDoorAndItsSwitchIsThePlates)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<DoorBlocker*> bars = Fixtures::ObjectsOfType<DoorBlocker>(MivoTypes::eDoorBlocker_34);
    ASSERT_EQ(bars.size(), 1u);
    // The bar and the door below are checked against the same switch id, which ties the two
    // together.
    EXPECT_EQ(bars.front()->mSwitchId, Fixtures::kSampleBarSwitch);
    EXPECT_EQ(FP_GetExponent(bars.front()->mPosX), Fixtures::SampleBarredDoorX());
    // Starting from false makes the test fail when no door stands at the barred X.
    bool closedDoor = false;
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        // The table gives this room two doors, so the barred one is picked out by the whole part
        // of its X and the other is ignored.
        if (FP_GetExponent(door->mPosX) == Fixtures::SampleBarredDoorX())
        {
            // State and switch must both match on the same door.
            closedDoor = door->mState == Door::eClosed_1 && door->mSwitchId == Fixtures::kSampleBarSwitch;
        }
    }
    EXPECT_TRUE(closedDoor);
}

using PortalCameraWellTest = RoomSceneTesting::RoomTest<Fixtures::kSamplePortalCamera>;

TEST_F(PortalCameraWellTest, TheWellBlowsLeaves)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    // The lookup is by C++ class, with no type number as for the doors and bars.
    const std::vector<Well*> wells = Fixtures::ObjectsOfClass<Well>();
    ASSERT_EQ(wells.size(), 1u);
    // Any nonzero value counts as emitting leaves.
    EXPECT_NE(wells.front()->mEmitLeaves, 0);
}

} // namespace

} // namespace MachineRoomsSceneTests
