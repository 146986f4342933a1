// The sample's voice rooms as the game loop builds them: the security room's panel hidden by its
// door back with the door it guards closed on its switch, the boss room's panel with the repeating
// guard spawner on its failure switch, and the lock room's slap lock holding its orb in the hero's
// reach from the door back, its orb's door closed on the orb's switch. Every door of the rooms, and
// the start camera's door to them, leads to a door of its number in the camera it names.
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/FixedPoint.hpp"
#include "Mechanisms/BostrelSwitch.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/GroxSpawner.hpp"
#include "Mechanisms/SecurityDoor.hpp"
#include "Mechanisms/SlapLock.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathResource.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace VoiceRoomsSceneTests {

namespace {

using VoiceRoomTest = RoomSceneTesting::CameraTableTest;

TEST_P(VoiceRoomTest, EachRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    ExpectWhatTheTableSaysItHolds({{"doors", CountOfType<Door, MivoTypes::eDoor_33>},
                                   {"security panels", CountOfClass<SecurityDoor>},
                                   {"boss panels", CountOfType<BostrelSwitch, MivoTypes::eBostrelSwitch_68>},
                                   {"spawners", CountOfType<GroxSpawner, MivoTypes::eGroxSpawner_2>},
                                   {"locks", CountOfType<SlapLock, MivoTypes::eSlapLock_61>}},
                                  {
                                      {Fixtures::kSampleSecurityCamera, {2, 1, 0, 0, 0}},
                                      {Fixtures::kSampleBossCamera, {1, 0, 1, 1, 0}},
                                      {Fixtures::kSampleLockCamera, {2, 0, 0, 0, 1}},
                                  });
}

INSTANTIATE_TEST_SUITE_P(SampleVoiceRooms, VoiceRoomTest,
                         ::testing::Values(Fixtures::kSampleSecurityCamera, Fixtures::kSampleBossCamera,
                                           Fixtures::kSampleLockCamera));

// The cells' width, the places of the grid and a step of the hero's from standing.
constexpr s16 kCellWidth = 375;
constexpr s16 kGridBlock = 25;
constexpr s16 kStep = 50;

// The door of the room standing at x, none where there is none.
const Door* DoorAt(s16 x)
{
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        if (FP_GetExponent(door->mPosX) == x)
        {
            return door;
        }
    }
    return nullptr;
}

using SecurityRoomTest = RoomSceneTesting::RoomTest<Fixtures::kSampleSecurityCamera>;

TEST_F(SecurityRoomTest, ThePanelWaitsHiddenByTheDoorBackAndItsSwitchIsTheClosedGuardedDoors)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<SecurityDoor*> panels = Fixtures::ObjectsOfClass<SecurityDoor>();
    ASSERT_EQ(panels.size(), 1u);
    const SecurityDoor* panel = panels.front();
    const Fixtures::SampleRectangle area = Fixtures::SampleSecurityPanelArea();
    EXPECT_EQ(panel->mState, SecurityDoor::eClosed_0);
    EXPECT_EQ(panel->mAnimation.mAnimFlags & AnimationBase::eBit3_Render, 0u) << "nobody in its rectangle";
    EXPECT_EQ(panel->mSwitchId, Fixtures::kSampleSecuritySwitch);
    EXPECT_EQ(panel->mCode, Fixtures::kSampleSecurityCode);
    EXPECT_EQ(panel->mCodeLength, 3);
    EXPECT_EQ((std::vector<s16>{panel->mX1, panel->mY1, panel->mX2, panel->mY2}),
              (std::vector<s16>{area.left, area.top, area.right, area.bottom}));
    // It hangs on the wall between the door back and the guarded door, over the floor; the hero
    // coming out of the door back stands in its rectangle.
    EXPECT_GT(FP_GetExponent(panel->mPosX), Fixtures::SampleSecurityDoorX());
    EXPECT_LT(FP_GetExponent(panel->mPosX), Fixtures::SampleGuardedDoorX());
    EXPECT_LT(FP_GetExponent(panel->mPosY), Fixtures::SampleVoiceFloorY());
    EXPECT_GT(FP_GetExponent(panel->mPosY), area.top);
    EXPECT_GE(Fixtures::SampleSecurityDoorX(), area.left);
    EXPECT_LE(Fixtures::SampleSecurityDoorX(), area.right);

    const Door* back = DoorAt(Fixtures::SampleSecurityDoorX());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->mState, Door::eOpen_0);
    const Door* guarded = DoorAt(Fixtures::SampleGuardedDoorX());
    ASSERT_NE(guarded, nullptr);
    EXPECT_EQ(guarded->mState, Door::eClosed_1);
    EXPECT_EQ(guarded->mSwitchId, Fixtures::kSampleSecuritySwitch);
    EXPECT_GT(Fixtures::SampleGuardedDoorX(), area.right) << "its door is not where the hero stands to speak";
}

using BossRoomTest = RoomSceneTesting::RoomTest<Fixtures::kSampleBossCamera>;

TEST_F(BossRoomTest, TheRepeatingSpawnerWaitsOnThePanelsFailureSwitch)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<BostrelSwitch*> panels = Fixtures::ObjectsOfType<BostrelSwitch>(MivoTypes::eBostrelSwitch_68);
    const std::vector<GroxSpawner*> spawners = Fixtures::ObjectsOfType<GroxSpawner>(MivoTypes::eGroxSpawner_2);
    ASSERT_EQ(panels.size(), 1u);
    ASSERT_EQ(spawners.size(), 1u);
    const BostrelSwitch* panel = panels.front();
    const GroxSpawner* spawner = spawners.front();
    const Fixtures::SampleRectangle area = Fixtures::SampleBossPanelArea();
    EXPECT_EQ(panel->mState, BostrelSwitch::eIdle_0);
    EXPECT_EQ(panel->mFailureSwitchId, Fixtures::kSampleBossFailureSwitch);
    EXPECT_EQ(panel->mSuccessSwitchId, Fixtures::kSampleBossSuccessSwitch);
    EXPECT_EQ(panel->mSpriteScale, FP_FromInteger(1));
    EXPECT_EQ((std::vector<s16>{panel->mX1, panel->mY1, panel->mX2, panel->mY2}),
              (std::vector<s16>{area.left, area.top, area.right, area.bottom}));
    EXPECT_GE(Fixtures::SampleBossStandX(), area.left);
    EXPECT_LE(Fixtures::SampleBossStandX(), area.right);
    // Walking in from the security room he comes into it first; the door on to the lock room lies
    // beyond it, a step from where he stands.
    EXPECT_EQ(area.right, kCellWidth * 2 - 1);
    EXPECT_LT(Fixtures::SampleToLockDoorX(), area.left);
    EXPECT_EQ(Fixtures::SampleBossStandX() - Fixtures::SampleToLockDoorX(), kStep);

    EXPECT_EQ(spawner->mSwitchId, Fixtures::kSampleBossFailureSwitch);
    EXPECT_NE(spawner->mSpawnerFlags & GroxSpawner::kRepeating, 0);
    EXPECT_EQ(spawner->mState, GroxSpawner::eWaiting_0);
    EXPECT_EQ(spawner->mGuardId, -1);
    const Door* onward = DoorAt(Fixtures::SampleToLockDoorX());
    ASSERT_NE(onward, nullptr);
    EXPECT_EQ(onward->mState, Door::eOpen_0);
}

using LockRoomTest = RoomSceneTesting::RoomTest<Fixtures::kSampleLockCamera>;

TEST_F(LockRoomTest, TheLockHoldsItsOrbInReachOfTheDoorBackAndItsOrbsDoorIsClosed)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<SlapLock*> locks = Fixtures::ObjectsOfType<SlapLock>(MivoTypes::eSlapLock_61);
    ASSERT_EQ(locks.size(), 1u);
    const SlapLock* lock = locks.front();
    EXPECT_EQ(FP_GetExponent(lock->mPosX), Fixtures::SampleSlapLockX());
    EXPECT_EQ(FP_GetExponent(lock->mPosY), Fixtures::SampleVoiceFloorY());
    EXPECT_EQ(lock->mState, SlapLock::eIntact_0);
    EXPECT_EQ(lock->mHasOrb, 1);
    EXPECT_NE(lock->mAnimation.mAnimFlags & AnimationBase::eBit3_Render, 0u);
    // The hero comes out of the door back facing right: his punch reaches one block ahead.
    EXPECT_EQ(Fixtures::SampleSlapLockX() - Fixtures::SampleLockDoorX(), kGridBlock);

    const Path_TLV* record = sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(static_cast<u32>(lock->mTlvInfo));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(ReadRecordField<s16>(record, SlapLockRecord::kTargetDoorId), Fixtures::kSampleOrbDoorNumber);
    EXPECT_EQ(ReadRecordField<u16>(record, SlapLockRecord::kOrbSwitchId), Fixtures::kSampleOrbSwitch);
    EXPECT_EQ(ReadRecordField<s16>(record, SlapLockRecord::kGiveInvisibility), 1);
    EXPECT_EQ(ReadRecordField<u16>(record, SlapLockRecord::kInvisibilityDuration), Fixtures::kSampleInvisibilityFrames);

    const Door* back = DoorAt(Fixtures::SampleLockDoorX());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->mState, Door::eOpen_0);
    const Door* orbDoor = DoorAt(Fixtures::SampleOrbDoorX());
    ASSERT_NE(orbDoor, nullptr);
    EXPECT_EQ(orbDoor->mState, Door::eClosed_1);
    EXPECT_EQ(orbDoor->mDoorId, Fixtures::kSampleOrbDoorNumber);
    EXPECT_EQ(orbDoor->mSwitchId, Fixtures::kSampleOrbSwitch);
}


// A door's record as the camera table lays it: its camera, number and target.
struct DoorLink
{
    int camera;
    s16 number;
    s16 targetCamera;
    s16 targetDoor;
    u16 closedUntil;
};

std::vector<DoorLink> DoorsOfTheTable()
{
    constexpr u16 kDoorKind = 5;
    std::vector<DoorLink> doors;
    for (const Fixtures::SampleCameraHoldings& camera : Fixtures::SampleCameraTable())
    {
        for (const Fixtures::PathRecordDesc& record : camera.records)
        {
            if (record.kind != kDoorKind)
            {
                continue;
            }
            const auto at = [&record](std::size_t offset) {
                return static_cast<s16>(record.payload.at(offset) | record.payload.at(offset + 1) << 8);
            };
            // Payload offsets: camera 4, number 8, switch 10, target door 12, start closed 16.
            doors.push_back({camera.number, at(8), at(4), at(12), static_cast<u16>(at(16) ? at(10) : 0)});
        }
    }
    return doors;
}

TEST(VoiceRoomDoorsTest, EachDoorLeadsToADoorOfItsTargetNumberInTheCameraItNames)
{
    struct Expected
    {
        int camera;
        s16 number;
        int targetCamera;
        s16 targetDoor;
        u16 closedUntil;
    };
    const Expected table[] = {
        {Fixtures::kSampleStartCamera, Fixtures::kSampleVoiceDoorNumber, Fixtures::kSampleSecurityCamera,
         Fixtures::kSampleSecurityDoorNumber, 0},
        {Fixtures::kSampleSecurityCamera, Fixtures::kSampleSecurityDoorNumber, Fixtures::kSampleStartCamera,
         Fixtures::kSampleVoiceDoorNumber, 0},
        {Fixtures::kSampleSecurityCamera, Fixtures::kSampleGuardedDoorNumber, Fixtures::kSampleLockCamera,
         Fixtures::kSampleLockDoorNumber, Fixtures::kSampleSecuritySwitch},
        {Fixtures::kSampleBossCamera, Fixtures::kSampleToLockDoorNumber, Fixtures::kSampleLockCamera,
         Fixtures::kSampleLockDoorNumber, 0},
        {Fixtures::kSampleLockCamera, Fixtures::kSampleLockDoorNumber, Fixtures::kSampleBossCamera,
         Fixtures::kSampleToLockDoorNumber, 0},
        {Fixtures::kSampleLockCamera, Fixtures::kSampleOrbDoorNumber, Fixtures::kSampleStartCamera,
         Fixtures::kSampleVoiceDoorNumber, Fixtures::kSampleOrbSwitch},
    };
    const std::vector<DoorLink> doors = DoorsOfTheTable();
    for (const Expected& row : table)
    {
        SCOPED_TRACE("door " + std::to_string(row.number));
        std::size_t found = 0;
        for (const DoorLink& door : doors)
        {
            if (door.number != row.number)
            {
                continue;
            }
            ++found;
            EXPECT_EQ(door.camera, row.camera);
            EXPECT_EQ(door.targetCamera, row.targetCamera);
            EXPECT_EQ(door.targetDoor, row.targetDoor);
            EXPECT_EQ(door.closedUntil, row.closedUntil);
        }
        EXPECT_EQ(found, 1u) << "one door of the number in the path: the orb flies to the last one found";
        const std::size_t targets = static_cast<std::size_t>(std::count_if(doors.begin(), doors.end(), [&row](const DoorLink& d) {
            return d.camera == row.targetCamera && d.number == row.targetDoor;
        }));
        EXPECT_EQ(targets, 1u) << "the door it leads to";
    }
}

} // namespace

} // namespace VoiceRoomsSceneTests
