// The sample's guard dog room as the game loop builds it: the door back and an awake dog on the
// floor facing it, calm while the hero keeps his distance; the hero stepping up to it sets it
// barking and then chasing him.
#include "Creatures/Durg/Durg.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputCommands.hpp"
#include "Map/Map.hpp"
#include "Mechanisms/Door.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/SampleSceneTest.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace DurgRoomSceneTests {

namespace {

using DurgRoomTableTest = RoomSceneTesting::CameraTableTest;

TEST_P(DurgRoomTableTest, TheRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    ExpectWhatTheTableSaysItHolds(
        {{"doors", CountOfType<Door, MivoTypes::eDoor_33>}, {"dogs", CountOfType<Durg, MivoTypes::eDurg_126>}},
        {{Fixtures::kSampleDurgCamera, {1, 1}}});
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        EXPECT_EQ(door->mState, Door::eOpen_0) << "open, and not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleDurgRoom, DurgRoomTableTest, ::testing::Values(Fixtures::kSampleDurgCamera));

// From the start camera, so that the hero exists when the room's camera is loaded, as he does when
// he walks in through its door.
class DurgRoomTest : public Fixtures::SampleSceneTest
{
protected:
    DurgRoomTest()
        : SampleSceneTest(kStartCamera)
    {
    }

    // The hero standing at the room's door back, the dog's camera loaded.
    void EnterAtTheDoorBack()
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        ASSERT_NE(Hero(), nullptr);
        ASSERT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion == 0; }, 120));
        gMap_5C3030.SetActiveCam_480D30(kSceneLevel, kScenePath, static_cast<s16>(Fixtures::kSampleDurgCamera),
                                        CameraSwapEffects::eInstantChange_0, 0, 0);
        ASSERT_TRUE(RunUntil([] { return gMap_5C3030.currentCamera == Fixtures::kSampleDurgCamera; }, 20));
        Hero()->mPosX = FP_FromInteger(Fixtures::SampleDurgDoorX());
        Hero()->mPosY = FP_FromInteger(Fixtures::SampleDurgFloorY() - 10);
        Hero()->mCollisionLine = nullptr;
        // A short drop onto the floor, not a fall from the start camera's floor.
        Hero()->mLastLineY = Hero()->mPosY;
        Hero()->mCurrentMotion = 3;
        Hero()->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
        ASSERT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion == 0; }, 120)) << Hero()->mCurrentMotion;
        ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleDurgCamera);
    }

    static Durg* TheDog()
    {
        const std::vector<Durg*> dogs = Fixtures::ObjectsOfType<Durg>(MivoTypes::eDurg_126);
        return dogs.size() == 1 ? dogs.front() : nullptr;
    }
};

TEST_F(DurgRoomTest, TheDogWaitsAwakeFacingTheDoorUntilTheHeroStepsUpAndThenBarksAndChasesHim)
{
    ASSERT_NO_FATAL_FAILURE(EnterAtTheDoorBack());
    Durg* dog = TheDog();
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(FP_GetExponent(dog->mPosX), Fixtures::SampleDurgX());
    EXPECT_NEAR(FP_GetDouble(dog->mPosY), Fixtures::SampleDurgFloorY(), 0.5) << "on the floor";
    EXPECT_NE(dog->mCollisionLine, nullptr);
    EXPECT_TRUE(dog->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) << "facing the door";
    EXPECT_EQ(dog->mWakeThreshold, Fixtures::kSampleDurgWakeThreshold);
    EXPECT_EQ(dog->mBarkThreshold, Fixtures::kSampleDurgBarkThreshold);
    EXPECT_EQ(dog->mChaseThreshold, Fixtures::kSampleDurgChaseThreshold);
    EXPECT_EQ(dog->mChaseDelay, Fixtures::kSampleDurgChaseDelay);
    EXPECT_EQ(dog->mAngerSwitchId, Fixtures::kSampleDurgAngerSwitch);
    EXPECT_EQ(dog->mDurgFlags & Durg::kStartAsleep, 0) << "awake, so that it bites";
    EXPECT_TRUE(dog->mFlags.Get(BaseGameObject::kHitByThrowables));

    // The hero at the door back, five steps off: nothing angers it.
    for (s32 frame = 0; frame < 60; ++frame)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        ASSERT_EQ(dog->mBrainIndex, Durg::eBrainIdle_1) << frame;
        ASSERT_EQ(dog->mBrainSubState, 4) << "awake, " << frame;
        ASSERT_LE(dog->mAnger, Fixtures::kSampleDurgBarkThreshold) << frame;
        ASSERT_NE(dog->mCurrentMotion, Durg::eAngryBark_14) << frame;
    }

    // He walks up to it: it barks, then chases him.
    mPads.mPads[0] = InputCommands::eRight;
    bool barked = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            barked = barked || dog->mCurrentMotion == Durg::eAngryBark_14;
            if (FP_GetExponent(Hero()->mPosX) >= Fixtures::SampleDurgX() - 75)
            {
                mPads.mPads[0] = 0;
            }
            return dog->mBrainIndex == Durg::eBrainChasingJex_2;
        },
        240))
        << dog->mAnger;
    EXPECT_TRUE(barked);
    // Its first chasing frame takes him as its target.
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    EXPECT_EQ(dog->mTargetId, Hero()->mObjectId);
}

} // namespace

} // namespace DurgRoomSceneTests
