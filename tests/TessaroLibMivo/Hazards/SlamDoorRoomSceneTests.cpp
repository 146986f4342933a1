// The sample's slam door room as the game loop builds it: the slam door shut on the room's floor
// with its walls, its art from the level's file, the lever a step right of the door back; its
// switch opens it and shuts it again. The set room's door into it lies clear of the set room's
// lever and of the explosion set's area, and the room's floor lies above the floor that ends at the
// room's cell, keeping clear of its sides.
#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/SlamDoor.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/Lever.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace SlamDoorRoomSceneTests {

namespace {

constexpr u16 kDoorKind = 5;
constexpr u16 kLeverKind = 17;

using SlamDoorRoomTableTest = RoomSceneTesting::CameraTableTest;

TEST_P(SlamDoorRoomTableTest, TheRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    ExpectWhatTheTableSaysItHolds({{"doors", CountOfType<Door, MivoTypes::eDoor_33>},
                                   {"levers", CountOfType<Lever, MivoTypes::eLever_139>},
                                   {"slam doors", CountOfType<SlamDoor, MivoTypes::eSlamDoor_122>}},
                                  // The doors: the door back, the snooze room's and the water room's.
                                  {{Fixtures::kSampleSlamCamera, {3, 1, 1}}});
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        EXPECT_EQ(door->mState, Door::eOpen_0) << "open, and not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleSlamDoorRoom, SlamDoorRoomTableTest, ::testing::Values(Fixtures::kSampleSlamCamera));

class SlamDoorRoomTest : public RoomSceneTesting::RoomTest<Fixtures::kSampleSlamCamera>
{
protected:
    static SlamDoor* Only()
    {
        const std::vector<SlamDoor*> doors = Fixtures::ObjectsOfType<SlamDoor>(MivoTypes::eSlamDoor_122);
        return doors.size() == 1 ? doors.front() : nullptr;
    }

    static bool Shown(const SlamDoor* door) { return door->mAnimation.mAnimFlags & AnimationBase::eBit3_Render; }
};

TEST_F(SlamDoorRoomTest, TheDoorStandsShutOnTheFloorUntilItsLeversSwitchOpensItAndShutsItAgain)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    SlamDoor* door = Only();
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->mFlags.Get(BaseGameObject::kDead)) << "its art is in the level's file";
    EXPECT_EQ(FP_GetExponent(door->mPosX), Fixtures::SampleSlamDoorMiddleX());
    EXPECT_EQ(FP_GetExponent(door->mPosY), Fixtures::SampleSlamFloorY()) << "on the room's floor";
    EXPECT_TRUE(door->DoorFlag(SlamDoor::kClosed));
    EXPECT_TRUE(Shown(door));
    EXPECT_EQ(door->mAnimation.mFrameTableOffset, static_cast<u32>(AnimRec_Mivo(820).mFrameTableOffset));
    ASSERT_NE(door->mWallA, nullptr);
    ASSERT_NE(door->mWallB, nullptr);
    EXPECT_EQ(door->mWallA->mRect.h, Fixtures::SampleSlamFloorY());
    EXPECT_EQ(door->mSwitchId, static_cast<s16>(Fixtures::kSampleSlamSwitch));

    SwitchStates_Set_465FF0(Fixtures::kSampleSlamSwitch, 1);
    for (s32 i = 0; i < 10; ++i)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
    }
    door = Only();
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->DoorFlag(SlamDoor::kClosed));
    EXPECT_FALSE(Shown(door)) << "open: gone from view";
    EXPECT_EQ(door->mWallA, nullptr);

    SwitchStates_Set_465FF0(Fixtures::kSampleSlamSwitch, 0);
    for (s32 i = 0; i < 10; ++i)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
    }
    EXPECT_TRUE(door->DoorFlag(SlamDoor::kClosed));
    EXPECT_TRUE(Shown(door));
    EXPECT_TRUE(door->DoorFlag(SlamDoor::kStateSoundPlayed)) << "slammed";
    EXPECT_NE(door->mWallA, nullptr);
}

TEST(SlamDoorRoomLayoutTest, TheDoorsAndTheLeverLieWhereNoOtherRunOfTheirRoomsGoes)
{
    const auto recordsOf = [](int camera) {
        for (const Fixtures::SampleCameraHoldings& holdings : Fixtures::SampleCameraTable())
        {
            if (holdings.number == camera)
            {
                return holdings.records;
            }
        }
        return std::vector<Fixtures::PathRecordDesc>{};
    };
    // In the set room, the door's record lies right of the lever's and left of the set's area.
    const std::vector<Fixtures::PathRecordDesc> set = recordsOf(Fixtures::kSampleSetCamera);
    ASSERT_FALSE(set.empty());
    const Fixtures::PathRecordDesc& entry = set.back();
    EXPECT_EQ(entry.kind, kDoorKind);
    EXPECT_EQ((entry.left + entry.right) / 2, Fixtures::SampleSlamEntryDoorX());
    for (const Fixtures::PathRecordDesc& record : set)
    {
        if (record.kind == kLeverKind)
        {
            EXPECT_LT(record.right, entry.left) << "the lever's record ends short of the door's";
        }
    }
    EXPECT_LT(Fixtures::SampleSlamEntryDoorX(), Fixtures::SampleSetArea().left);

    // The room lies a whole cell right of the drop off the middle row's floor, clear of its fall.
    const s16 cellWidth = Path_Get_Bly_Record_460F30(static_cast<LevelIds>(Fixtures::kSampleLevel), Fixtures::kSamplePath)->pathData->gridWidth;
    EXPECT_GT(Fixtures::SampleSlamDoorX(), Fixtures::SampleDropX() + cellWidth);
    EXPECT_LT(Fixtures::SampleSlamPullX(), Fixtures::SampleSlamDoorMiddleX() - 25)
        << "the hero pulls the lever outside the door";
}

} // namespace

} // namespace SlamDoorRoomSceneTests
