// The sample's snooze room: what it holds, letters rising from the spawner's point and bursting,
// and pebbles from the hoist high above the floor falling, bouncing on it and dropping away.
#include "Effects/HoistRocksEffect.hpp"
#include "Effects/SnoozeParticle.hpp"
#include "Effects/ZzzSpawner.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Mechanisms/Door.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace SnoozeRoomSceneTests {

namespace {

using SnoozeRoomTableTest = RoomSceneTesting::CameraTableTest;

TEST_P(SnoozeRoomTableTest, TheRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    // The three numbers for the camera follow the order of the labels: two doors, one letter
    // spawner, one rock hoist.
    ExpectWhatTheTableSaysItHolds({{"doors", CountOfType<Door, MivoTypes::eDoor_33>},
                                   {"letter spawners", CountOfClass<ZzzSpawner>},
                                   {"rock hoists", CountOfClass<HoistRocksEffect>}},
                                  // The doors: the door back and the patrol room's.
                                  {{Fixtures::kSampleSnoozeCamera, {2, 1, 1}}});
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        EXPECT_EQ(door->mState, Door::eOpen_0) << "open, and not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleSnoozeRoom, SnoozeRoomTableTest, ::testing::Values(Fixtures::kSampleSnoozeCamera));

class SnoozeRoomTest : public RoomSceneTesting::RoomTest<Fixtures::kSampleSnoozeCamera>
{
};

TEST_F(SnoozeRoomTest, LettersRiseAndBurstAndPebblesBounceOnTheFloorAndDropAway)
{
    ASSERT_FALSE(HasFatalFailure());
    bool letterRose = false;
    bool letterBurst = false;
    bool pebbleBounced = false;
    bool pebbleFreed = false;
    size_t mostLetters = 0;
    // What is looked for happens on different frames, so each sighting is kept in a flag or a
    // running maximum over the 200 frames and judged after the loop.
    for (s32 frame = 0; frame < 200; ++frame)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleSnoozeCamera);
        const std::vector<SnoozeParticle*> letters =
            Fixtures::ObjectsOfType<SnoozeParticle>(MivoTypes::eSnoozeParticle_124);
        mostLetters = std::max(mostLetters, letters.size());
        for (const SnoozeParticle* letter : letters)
        {
            EXPECT_EQ(letter->mStartX, FP_FromInteger(Fixtures::SampleSnoozeSpawnerX()));
            EXPECT_EQ(letter->mStartY, FP_FromInteger(Fixtures::SampleSnoozeSpawnerY()));
            // Y grows downwards, so a letter has risen once its y is more than 10 below its start
            // value.
            letterRose = letterRose || letter->mY < letter->mStartY - FP_FromInteger(10);
            letterBurst = letterBurst || letter->mState == SnoozeParticle::kBursting;
        }
        const std::vector<HoistRocksEffect*> hoists = Fixtures::ObjectsOfClass<HoistRocksEffect>();
        ASSERT_EQ(hoists.size(), 1u);
        for (const HoistRock& rock : hoists[0]->mRocks)
        {
            // A bounced pebble with a negative vertical speed is on its way up again, so it is
            // still near the floor; the check allows 12 units either way for the distance covered
            // since it turned.
            if (rock.mState == HoistRock::kBounced && rock.mDy < FixedPoint{})
            {
                pebbleBounced = true;
                EXPECT_NEAR(FP_GetExponent(rock.mY), Fixtures::SampleSnoozeFloorY(), 12);
            }
            // A free slot counts only once a bounce has been seen; otherwise a slot that is free
            // before then would pass for a pebble that dropped away.
            pebbleFreed = pebbleFreed || (pebbleBounced && rock.mState == HoistRock::kFree);
        }
    }
    EXPECT_TRUE(letterRose);
    EXPECT_TRUE(letterBurst);
    // A letter lives about sixty frames, one comes every 31.
    EXPECT_GE(mostLetters, 2u);
    // With letters made at frames 0, 31 and 62, two are alive from frame 31 on, and the third
    // meets the first only if that one lasts to frame 62.
    EXPECT_LE(mostLetters, 3u);
    EXPECT_TRUE(pebbleBounced);
    EXPECT_TRUE(pebbleFreed);
}

} // namespace

} // namespace SnoozeRoomSceneTests
