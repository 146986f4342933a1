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
#include "fixtures/ObjectList.hpp"
#include "fixtures/SampleGame.hpp"
#include "fixtures/SampleSceneTest.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace MachineRoomsSceneTests {

namespace {

class MachineRoomTest : public Fixtures::SampleSceneTest, public ::testing::WithParamInterface<int>
{
protected:
    MachineRoomTest()
        : SampleSceneTest(static_cast<s16>(GetParam()))
    {
    }
};

struct Holdings
{
    std::size_t doors = 0;
    std::size_t cars = 0;
    std::size_t pads = 0;
    std::size_t levers = 0;
    std::size_t drills = 0;
    std::size_t bars = 0;
    std::size_t workers = 0;
};

Holdings Count()
{
    Holdings found;
    found.doors = Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33).size();
    found.cars = Fixtures::ObjectsOfType<MineCar>(MivoTypes::eMineCar_89).size();
    found.pads = Fixtures::ObjectsOfClass<Teleporter>().size();
    found.levers = Fixtures::ObjectsOfType<Lever>(MivoTypes::eLever_139).size();
    found.drills = Fixtures::ObjectsOfType<Drill>(MivoTypes::eDrill_30).size();
    found.bars = Fixtures::ObjectsOfType<DoorBlocker>(MivoTypes::eDoorBlocker_34).size();
    found.workers = Fixtures::ObjectsOfType<TorturedTallek>(MivoTypes::eTorturedTallek_141).size();
    return found;
}

TEST_P(MachineRoomTest, EachRoomBuildsWhatTheCameraTableSaysItHolds)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    ASSERT_EQ(gMap_5C3030.currentCamera, GetParam());
    struct Expected
    {
        int camera;
        Holdings holds;
    };
    const Expected table[] = {
        {Fixtures::kSampleTrackCamera, {3, 1, 0, 0, 0, 0, 0}},
        {Fixtures::kSamplePadCamera, {1, 0, 1, 1, 0, 0, 0}},
        {Fixtures::kSamplePartnerPadCamera, {0, 0, 1, 0, 1, 0, 0}},
        {Fixtures::kSampleBarCamera, {2, 0, 0, 0, 0, 1, 0}},
        {Fixtures::kSampleWorkerCamera, {1, 0, 0, 1, 0, 0, 1}},
    };
    for (const Expected& row : table)
    {
        if (row.camera != GetParam())
        {
            continue;
        }
        const Holdings found = Count();
        EXPECT_EQ(found.doors, row.holds.doors);
        EXPECT_EQ(found.cars, row.holds.cars);
        EXPECT_EQ(found.pads, row.holds.pads);
        EXPECT_EQ(found.levers, row.holds.levers);
        EXPECT_EQ(found.drills, row.holds.drills);
        EXPECT_EQ(found.bars, row.holds.bars);
        EXPECT_EQ(found.workers, row.holds.workers);
    }
}

INSTANTIATE_TEST_SUITE_P(SampleMachineRooms, MachineRoomTest,
                         ::testing::Values(Fixtures::kSampleTrackCamera, Fixtures::kSamplePadCamera,
                                           Fixtures::kSamplePartnerPadCamera, Fixtures::kSampleBarCamera,
                                           Fixtures::kSampleWorkerCamera));

class TrackRoomTest : public Fixtures::SampleSceneTest
{
protected:
    TrackRoomTest()
        : SampleSceneTest(static_cast<s16>(Fixtures::kSampleTrackCamera))
    {
    }
};

TEST_F(TrackRoomTest, TheCarStandsParkedOnTheFloorRightOfTheDoorsAndLeftOfTheWall)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<MineCar*> cars = Fixtures::ObjectsOfType<MineCar>(MivoTypes::eMineCar_89);
    ASSERT_EQ(cars.size(), 1u);
    const MineCar* car = cars.front();
    EXPECT_EQ(car->mState, MineCarStates::eParkedWithoutJex_0);
    EXPECT_EQ(FP_GetExponent(car->mPosX), Fixtures::SampleMineCarX());
    EXPECT_NEAR(FP_GetDouble(car->mPosY), Fixtures::SampleRoomFloorY(Fixtures::kSampleTrackCamera), 0.1);
    EXPECT_NE(car->mCollisionLine, nullptr);
    EXPECT_LT(Fixtures::SampleToBarDoorX() + Fixtures::kSampleDoorHalfWidth, Fixtures::SampleMineCarX() - 12);
    EXPECT_LT(Fixtures::SampleMineCarX(), Fixtures::SampleCarAtWallX());
    EXPECT_LT(Fixtures::SampleCarAtWallX(), Fixtures::SampleWallTrackX());
    EXPECT_LT(Fixtures::SampleWallTrackX(), Fixtures::SampleTrackWallX());
    // The doors stand open and are not drawn.
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        EXPECT_EQ(door->mState, Door::eOpen_0);
    }
}

class BarRoomTest : public Fixtures::SampleSceneTest
{
protected:
    BarRoomTest()
        : SampleSceneTest(static_cast<s16>(Fixtures::kSampleBarCamera))
    {
    }
};

TEST_F(BarRoomTest, TheBarStandsOverTheClosedDoorAndItsSwitchIsThePlates)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<DoorBlocker*> bars = Fixtures::ObjectsOfType<DoorBlocker>(MivoTypes::eDoorBlocker_34);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars.front()->mSwitchId, Fixtures::kSampleBarSwitch);
    EXPECT_EQ(FP_GetExponent(bars.front()->mPosX), Fixtures::SampleBarredDoorX());
    bool closedDoor = false;
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        if (FP_GetExponent(door->mPosX) == Fixtures::SampleBarredDoorX())
        {
            closedDoor = door->mState == Door::eClosed_1 && door->mSwitchId == Fixtures::kSampleBarSwitch;
        }
    }
    EXPECT_TRUE(closedDoor);
}

class PortalCameraWellTest : public Fixtures::SampleSceneTest
{
protected:
    PortalCameraWellTest()
        : SampleSceneTest(static_cast<s16>(Fixtures::kSamplePortalCamera))
    {
    }
};

TEST_F(PortalCameraWellTest, TheWellBlowsLeaves)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<Well*> wells = Fixtures::ObjectsOfClass<Well>();
    ASSERT_EQ(wells.size(), 1u);
    EXPECT_NE(wells.front()->mEmitLeaves, 0);
}

} // namespace

} // namespace MachineRoomsSceneTests
