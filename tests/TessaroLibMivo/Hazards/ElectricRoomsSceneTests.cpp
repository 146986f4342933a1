// The sample's electric rooms as the game loop builds them: the orb room's security orb over the
// place the hero chants from, resting; the wall room's moving bomb, which rolls off along its
// track as the room is made, waits its time at its stopper, rolls on into the electric wall, is
// struck there once with a white flash, glows and is gone without going off.
#include "Effects/Electrocute.hpp"
#include "Effects/Explosion.hpp"
#include "Effects/Flash.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/ElectricWall.hpp"
#include "Hazards/MovingBomb.hpp"
#include "Hazards/SecurityOrb.hpp"
#include "Mechanisms/Door.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace ElectricRoomsSceneTests {

namespace {

using ElectricRoomsTest = RoomSceneTesting::CameraTableTest;

TEST_P(ElectricRoomsTest, EachRoomBuildsWhatTheCameraTableSaysItHoldsWithItsDoorsOpen)
{
    using namespace RoomSceneTesting;
    ASSERT_NO_FATAL_FAILURE(ExpectWhatTheTableSaysItHolds(
        {{"doors", CountOfType<Door, MivoTypes::eDoor_33>},
         {"orbs", CountOfType<SecurityOrb, MivoTypes::eSecurityOrb_83>},
         {"walls", CountOfType<ElectricWall, MivoTypes::eElectricWall_39>},
         {"moving bombs", CountOfClass<MovingBomb>}},
        {
            // The orb room's doors: the door back, the door to the wall room and the pacing room's.
            {Fixtures::kSampleOrbCamera, {3, 1, 0, 0}},
            {Fixtures::kSampleWallRoomCamera, {1, 0, 1, 1}},
        }));
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        EXPECT_EQ(door->mState, Door::eOpen_0) << "open, and not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleElectricRooms, ElectricRoomsTest,
                         ::testing::Values(Fixtures::kSampleOrbCamera, Fixtures::kSampleWallRoomCamera));

using OrbRoomTest = RoomSceneTesting::RoomTest<Fixtures::kSampleOrbCamera>;

TEST_F(OrbRoomTest, TheOrbRestsOverThePlaceTheHeroChantsFromAtFullSize)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<SecurityOrb*> orbs = Fixtures::ObjectsOfType<SecurityOrb>(MivoTypes::eSecurityOrb_83);
    ASSERT_EQ(orbs.size(), 1u);
    const SecurityOrb* orb = orbs.front();
    EXPECT_EQ(FP_GetExponent(orb->mPosX), Fixtures::SampleChantX());
    EXPECT_EQ(FP_GetExponent(orb->mPosY), Fixtures::SampleOrbY());
    EXPECT_EQ(orb->mSpriteScale, FP_FromInteger(1));
    EXPECT_EQ(orb->mState, SecurityOrb::eIdle_0);
    EXPECT_LT(Fixtures::SampleOrbRoomDoorX(), Fixtures::SampleChantX());
    EXPECT_LT(Fixtures::SampleChantX(), Fixtures::SampleToWallRoomDoorX());
}

using WallRoomTest = RoomSceneTesting::RoomTest<Fixtures::kSampleWallRoomCamera>;

// What the bomb did, frame by frame.
struct BombSeen
{
    std::vector<s16> states;
    s32 stoppedAtX = -1;
    s32 stoppedFrames = 0;
    s32 struckAtX = -1;
    s32 flashes = 0;
    s32 brightFrames = 0;
    bool exploded = false;
    bool gone = false;
};

TEST_F(WallRoomTest, TheBombWaitsAtItsStopperRollsIntoTheWallIsStruckOnceAndVanishesUnexploded)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    MovingBomb* bomb = Fixtures::ObjectsOfClass<MovingBomb>().at(0);
    ASSERT_NE(bomb->mCollisionLine, nullptr) << "it found its track";
    EXPECT_NEAR(FP_GetExponent(bomb->mPosY), Fixtures::SampleBombTrackY(), 1);
    EXPECT_LT(FP_GetExponent(bomb->mPosX), Fixtures::SampleStopperLeftX());

    BombSeen seen;
    bool wasStruck = false;
    // The bomb while it is listed and not dead (a removed one is no longer looked at).
    const auto live = [bomb]() -> MovingBomb* {
        for (MovingBomb* b : Fixtures::ObjectsOfClass<MovingBomb>())
        {
            if (b == bomb && !b->mFlags.Get(BaseGameObject::kDead))
            {
                return b;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            seen.exploded = seen.exploded || !Fixtures::ObjectsOfClass<Explosion>().empty();
            seen.flashes += static_cast<s32>(Fixtures::ObjectsOfClass<Flash>().size());
            MovingBomb* b = live();
            if (!b)
            {
                seen.gone = true;
                return true;
            }
            if (seen.states.empty() || seen.states.back() != b->mState)
            {
                seen.states.push_back(b->mState);
                if (b->mState == MovingBomb::eStopped_4)
                {
                    seen.stoppedAtX = FP_GetExponent(b->mPosX);
                }
            }
            seen.stoppedFrames += b->mState == MovingBomb::eStopped_4 ? 1 : 0;
            const bool struck = b->mLivingFlags & BaseZaduzGameObject::kElectrocuted;
            if (struck && !wasStruck)
            {
                seen.struckAtX = FP_GetExponent(b->mPosX);
            }
            wasStruck = struck;
            seen.brightFrames += b->mRed == 255 ? 1 : 0;
            return false;
        },
        400));

    EXPECT_TRUE(seen.gone);
    EXPECT_FALSE(seen.exploded) << "it vanishes without going off";
    EXPECT_EQ(seen.states, (std::vector<s16>{MovingBomb::eWaitingForSwitch_1, MovingBomb::eRolling_2, MovingBomb::eBraking_3, MovingBomb::eStopped_4,
                                             MovingBomb::eLeavingStopper_5, MovingBomb::eRolling_2,
                                             MovingBomb::eGone_7}));
    EXPECT_GE(seen.stoppedAtX, Fixtures::SampleStopperLeftX());
    EXPECT_LE(seen.stoppedAtX, Fixtures::SampleStopperRightX());
    EXPECT_EQ(seen.stoppedFrames, Fixtures::kSampleStopperWait);
    // Its box (24 wide) meets the wall's strip (8 wide) 16 short of the wall's x; the frame's roll of
    // 2 may come before or after the wall looks.
    EXPECT_GE(seen.struckAtX, Fixtures::SampleElectricWallX() - 16);
    EXPECT_LT(seen.struckAtX, Fixtures::SampleElectricWallX() - 16 + 4);
    EXPECT_GT(seen.flashes, 0) << "the wall's white flash";
    EXPECT_GT(seen.brightFrames, 0) << "it glows while it is electrocuted";
    EXPECT_TRUE(Fixtures::ObjectsOfClass<Electrocute>().empty());
}

} // namespace

} // namespace ElectricRoomsSceneTests
