// The sample's throwing room as the game loop builds it: the rock sack hanging from its record out
// of the standing hero's reach, with its art from the room's camera file; the grenade machine lit
// with its nozzle to its right; a press dropping a pick-up grenade that rests where the hero stands
// a step right of the machine, after which the machine is unlit; and a rock out of the sack that
// rolls to a place of the grid and glints there. The start camera's door to the room stands on the
// ledge, where only the hero on the ledge is in its record; the floor's door under it leads to the
// bomb rooms, its record clear of the ledge door's.
#include "Animation/AnimResources.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/BoomMachine.hpp"
#include "Hazards/Grenade.hpp"
#include "Hazards/GrenadeMachineNozzle.hpp"
#include "Hazards/Rock.hpp"
#include "Hazards/RockSack.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/FixedPoint.hpp"
#include "Mechanisms/Door.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace ThrowingRoomSceneTests {

namespace {

using ThrowingRoomTableTest = RoomSceneTesting::CameraTableTest;

TEST_P(ThrowingRoomTableTest, TheRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    ExpectWhatTheTableSaysItHolds({{"doors", CountOfType<Door, MivoTypes::eDoor_33>},
                                   {"machines", CountOfType<BoomMachine, MivoTypes::eBoomMachine_66>},
                                   {"nozzles", CountOfClass<GrenadeMachineNozzle>},
                                   {"sacks", CountOfType<RockSack, MivoTypes::eRockSack_106>}},
                                  {{Fixtures::kSampleThrowCamera, {2, 1, 1, 1}}});
}

INSTANTIATE_TEST_SUITE_P(SampleThrowingRoom, ThrowingRoomTableTest, ::testing::Values(Fixtures::kSampleThrowCamera));

constexpr s32 kUnit = 0x10000;
// A step of the hero's from standing; the pick-ups' rectangles reach half a block of the grid
// either side of them.
constexpr s16 kStep = 50;
constexpr s32 kHalfBlockRaw = 25 * kUnit / 2;

bool InPickUpRectangle(const BaseThrowable& item, s16 x)
{
    return item.mFlags.Get(BaseGameObject::kInteractive) && FP(x) >= item.mInteractionRectX1 &&
           FP(x) <= item.mInteractionRectX2;
}

class ThrowingRoomTest : public RoomSceneTesting::RoomTest<Fixtures::kSampleThrowCamera>
{
protected:
    void TearDown() override
    {
        RoomTest::TearDown();
        gpThrowableArray_5D1E2C = nullptr;
    }

    static RockSack* Sack()
    {
        const std::vector<RockSack*> sacks = Fixtures::ObjectsOfType<RockSack>(MivoTypes::eRockSack_106);
        return sacks.size() == 1 ? sacks.front() : nullptr;
    }

    static BoomMachine* Machine()
    {
        const std::vector<BoomMachine*> machines = Fixtures::ObjectsOfType<BoomMachine>(MivoTypes::eBoomMachine_66);
        return machines.size() == 1 ? machines.front() : nullptr;
    }

    static GrenadeMachineNozzle* Nozzle()
    {
        const std::vector<GrenadeMachineNozzle*> nozzles = Fixtures::ObjectsOfClass<GrenadeMachineNozzle>();
        return nozzles.size() == 1 ? nozzles.front() : nullptr;
    }

    static s16 FloorY() { return Fixtures::SampleRoomFloorY(Fixtures::kSampleThrowCamera); }
};

TEST_F(ThrowingRoomTest, TheSackHangsFromItsRecordWithItsArtAboveTheStandingHerosHead)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    RockSack* sack = Sack();
    ASSERT_NE(sack, nullptr);
    EXPECT_FALSE(sack->mFlags.Get(BaseGameObject::kDead)) << "its art is in the room's camera file";
    EXPECT_EQ(sack->mAnimation.mFrameTableOffset, static_cast<u32>(AnimRec_Mivo(806).mFrameTableOffset));
    EXPECT_EQ(sack->mPosX, FP(Fixtures::SampleRockSackX()));
    EXPECT_EQ(sack->mPosY, FP(Fixtures::SampleRockSackY()));
    EXPECT_EQ(sack->mSpriteScale, FP(1));
    EXPECT_EQ(sack->mCount, Fixtures::kSampleSackRocks);
    EXPECT_EQ(sack->mItemVelocityX, FP_FromDouble(1.5)) << "to the right";
    EXPECT_EQ(sack->mItemVelocityY, FP(-3));
    // Its box ends above the head of the hero standing under it, who touches it only in a hop.
    PSX_RECT box{};
    sack->vGetBoundingRect(&box, 1);
    EXPECT_LT(box.h, FloorY() - Fixtures::kJexFigureHeight);
    EXPECT_GT(box.h, FloorY() - Fixtures::kJexFigureHeight - 20);
    EXPECT_GT(Fixtures::SampleRockSackX() - Fixtures::SampleGrenadeMachineX(), kStep)
        << "the machine's grenade lands between them";
}

TEST_F(ThrowingRoomTest, APressOfTheLitMachineDropsAPickUpThatRestsAStepRightOfItAndTheMachineGoesOut)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    BoomMachine* machine = Machine();
    GrenadeMachineNozzle* nozzle = Nozzle();
    ASSERT_NE(machine, nullptr);
    ASSERT_NE(nozzle, nullptr);
    const Fixtures::SampleRectangle box = Fixtures::SampleGrenadeMachineBox();
    EXPECT_FALSE(machine->mFlags.Get(BaseGameObject::kDead)) << "its art is in the room's camera file";
    EXPECT_EQ(machine->vIsButtonOn_445DF0(), 1) << "nothing is counted";
    EXPECT_EQ(machine->mAnimation.mFrameTableOffset, static_cast<u32>(AnimRec_Mivo(777).mFrameTableOffset));
    // Half a block of the grid into its record, over the place the hero stands to press it.
    EXPECT_EQ(machine->mPosX.fpValue, box.left * kUnit + kHalfBlockRaw);
    EXPECT_EQ(FP_GetExponent(machine->mPosY), box.top);
    EXPECT_LE(box.left, Fixtures::SampleGrenadeMachineX());
    EXPECT_GE(box.right, Fixtures::SampleGrenadeMachineX());
    EXPECT_EQ(nozzle->mPosX, machine->mPosX + FP(30)) << "on the right";
    EXPECT_EQ(nozzle->mPosY, machine->mPosY - FP(30));
    EXPECT_EQ(nozzle->mGrenadeCount, Fixtures::kSampleMachineGrenades);

    machine->vHandleButton_445F00();
    ASSERT_TRUE(RunUntil(
        [] {
            const std::vector<Grenade*> grenades = Fixtures::ObjectsOfType<Grenade>(MivoTypes::eGrenade_65);
            return grenades.size() == 1 && grenades.front()->mState == GrenadeStates::eDoesNothing_2;
        },
        120));
    const Grenade* grenade = Fixtures::ObjectsOfType<Grenade>(MivoTypes::eGrenade_65).front();
    EXPECT_EQ(grenade->mCount, Fixtures::kSampleMachineGrenades);
    EXPECT_NEAR(grenade->mPosY.fpValue, FloorY() * kUnit, kUnit) << "on the floor";
    EXPECT_TRUE(InPickUpRectangle(*grenade, static_cast<s16>(Fixtures::SampleGrenadeMachineX() + kStep)))
        << "where the hero stands a step right of the machine; at " << grenade->mPosX.fpValue / double(kUnit);
    ASSERT_NE(gpThrowableArray_5D1E2C, nullptr);
    EXPECT_EQ(gpThrowableArray_5D1E2C->mCount, Fixtures::kSampleMachineGrenades);
    EXPECT_EQ(machine->vIsButtonOn_445DF0(), 0);
    EXPECT_EQ(machine->mAnimation.mFrameTableOffset,
              static_cast<u32>(AnimRec_Mivo(776).mFrameTableOffset));
}

TEST_F(ThrowingRoomTest, ARockOutOfTheSackRollsToThePlaceAStepRightOfItAndGlints)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    RockSack* sack = Sack();
    ASSERT_NE(sack, nullptr);
    // Thrown as the sack throws it, from 30 above the sack.
    Rock* rock = mivo_new<Rock>();
    rock->ctor_49E150(sack->mPosX, sack->mPosY - FP(30), sack->mCount);
    rock->vThrow(sack->mItemVelocityX, sack->mItemVelocityY);
    ASSERT_TRUE(RunUntil([rock] { return rock->mState == RockStates::eOnGround_3; }, 120));
    EXPECT_NEAR(rock->mPosY.fpValue, FloorY() * kUnit, kUnit) << "on the floor";
    EXPECT_TRUE(InPickUpRectangle(*rock, static_cast<s16>(Fixtures::SampleRockSackX() + kStep)))
        << "where the hero stands a step right of the sack; at " << rock->mPosX.fpValue / double(kUnit);
    EXPECT_TRUE(gMap_5C3030.Is_Point_In_Current_Camera_4810D0(rock->mLevelId, rock->mPathId, rock->mPosX, rock->mPosY, 0));
    // It glints in the next frame, then again a second or a little more later (the glint is drawn
    // from the hero's flare, which this room without him has not loaded).
    const s32 rested = static_cast<s32>(sGnFrame_5C1B84);
    ASSERT_TRUE(RunUntil([rock, rested] { return rock->mNextSparkleFrame > rested; }, 2));
    EXPECT_GE(rock->mNextSparkleFrame, rested + 1 + 60);
    EXPECT_LE(rock->mNextSparkleFrame, rested + 1 + 75);
}

using ThrowingRoomDoorTest = RoomSceneTesting::RoomTest<Fixtures::kSampleStartCamera>;

// The door records of the camera.
std::vector<const Path_TLV*> Doors()
{
    std::vector<const Path_TLV*> doors;
    for (Path_TLV* door = sPath_dword_BB47C0->TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Door_5, 0); door;
         door = Path::TLV_Next_Of_Type_4DB720(door, TlvTypes::Door_5))
    {
        doors.push_back(door);
    }
    return doors;
}

// Those whose rectangles hold the point, edges included as the hero's look-up takes them.
std::vector<const Path_TLV*> DoorsAt(s16 x, s16 y)
{
    std::vector<const Path_TLV*> doors;
    for (const Path_TLV* door : Doors())
    {
        if (x >= door->mTopLeft.x && x <= door->mBottomRight.x && y >= door->mTopLeft.y && y <= door->mBottomRight.y)
        {
            doors.push_back(door);
        }
    }
    return doors;
}

bool Overlap(const Path_TLV& a, const Path_TLV& b)
{
    return a.mTopLeft.x <= b.mBottomRight.x && b.mTopLeft.x <= a.mBottomRight.x && a.mTopLeft.y <= b.mBottomRight.y &&
           b.mTopLeft.y <= a.mBottomRight.y;
}

// Payload offsets 4 and 8: the camera a door leads to and its own number.
s16 TargetCamera(const Path_TLV* door)
{
    return ReadRecordField<s16>(door, 20);
}

s16 Number(const Path_TLV* door)
{
    return ReadRecordField<s16>(door, 24);
}

TEST_F(ThrowingRoomDoorTest, TheDoorToTheThrowingRoomStandsOnTheLedgeAStepRightOfTheClimbsPlace)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    ASSERT_NE(sPath_dword_BB47C0, nullptr);
    const s16 doorX = Fixtures::SampleThrowEntryDoorX();
    // Standing on the ledge there, he is in its record alone.
    const std::vector<const Path_TLV*> onLedge = DoorsAt(doorX, Fixtures::SampleLedgeY());
    ASSERT_EQ(onLedge.size(), 1u);
    EXPECT_EQ(TargetCamera(onLedge.front()), Fixtures::kSampleThrowCamera);
    EXPECT_EQ(Number(onLedge.front()), Fixtures::kSampleThrowEntryDoorNumber);
    // Below it on the floor Up does not take him into the room: he is in the bomb rooms' door alone.
    const std::vector<const Path_TLV*> onFloor = DoorsAt(doorX, Fixtures::SampleFloorY());
    for (const Path_TLV* door : onFloor)
    {
        EXPECT_NE(TargetCamera(door), Fixtures::kSampleThrowCamera) << "door " << Number(door);
    }
    ASSERT_EQ(onFloor.size(), 1u);
    EXPECT_EQ(Number(onFloor.front()), Fixtures::kSampleBombEntryDoorNumber);
    EXPECT_EQ(TargetCamera(onFloor.front()), Fixtures::kSampleBombCamera);
    // No other door's record shares a point with the ledge door's, whatever his height there.
    for (const Path_TLV* door : Doors())
    {
        if (door != onLedge.front())
        {
            EXPECT_FALSE(Overlap(*door, *onLedge.front())) << "door " << Number(door);
        }
    }
    // On the ledge a step left of it, inside the hoist's record where the climb sets him down, he
    // is in no door's.
    const s16 climbX = static_cast<s16>(doorX - kStep);
    EXPECT_GE(climbX, Fixtures::SampleLedgeHoistLeftX());
    EXPECT_LE(climbX, Fixtures::SampleLedgeHoistRightX());
    EXPECT_TRUE(DoorsAt(climbX, Fixtures::SampleLedgeY()).empty());
    // Anywhere on the ledge from there to a step right of the door, over the brew rooms' door on the
    // floor, the throwing room's door is the only one Up can take him through.
    for (s16 x = climbX; x <= doorX + kStep; x = static_cast<s16>(x + kStep / 2))
    {
        SCOPED_TRACE(x - doorX);
        PathLine* line = nullptr;
        FixedPoint hitX;
        FixedPoint hitY;
        ASSERT_TRUE(sCollisions_DArray_5C1128->Raycast_417A60(FP(x), FP(Fixtures::SampleLedgeY() - 5), FP(x),
                                                              FP(Fixtures::SampleLedgeY() + 5), &line, &hitX, &hitY, 1));
        EXPECT_EQ(FP_GetExponent(hitY), Fixtures::SampleLedgeY()) << "on the ledge";
        for (const Path_TLV* door : DoorsAt(x, Fixtures::SampleLedgeY()))
        {
            EXPECT_EQ(TargetCamera(door), Fixtures::kSampleThrowCamera) << "door " << Number(door);
        }
    }
    // Its door in the room leads back to it.
    const std::vector<Fixtures::PathRecordDesc> room = Fixtures::SampleThrowRoomRecords();
    ASSERT_FALSE(room.empty());
    const Fixtures::PathRecordDesc& back = room.front();
    const auto at = [&back](std::size_t offset) {
        return static_cast<s16>(back.payload.at(offset) | back.payload.at(offset + 1) << 8);
    };
    EXPECT_EQ(at(4), Fixtures::kSampleStartCamera);
    EXPECT_EQ(at(8), Fixtures::kSampleThrowDoorNumber);
    EXPECT_EQ(at(12), Fixtures::kSampleThrowEntryDoorNumber);
}

} // namespace

} // namespace ThrowingRoomSceneTests
