// The sample's dove room as the game loop builds it: a flock of doves pecking on the room's floor
// with their ambient sequence, scattered by a word: they take off one by one and leave the camera;
// beyond them two small critters crawl on the floor, on the room's burst switch.
#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/Dove.hpp"
#include "Creatures/Quibb.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/SampleSceneTest.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace DoveRoomSceneTests {

namespace {

// From the start camera, so that the hero, who keeps the doves' file, exists before the room's
// camera is loaded, as he does when he walks in through its door.
class DoveRoomTest : public Fixtures::SampleSceneTest
{
protected:
    DoveRoomTest()
        : SampleSceneTest(kStartCamera)
    {
    }

    void SetUp() override
    {
        // The game's start-up makes the flock list.
        if (!gDovesArray_5BC100.mItems)
        {
            Dove_static_ctor_41F3A0();
        }
        SampleSceneTest::SetUp();
    }
};

TEST_F(DoveRoomTest, TheFlockPecksOnTheFloorUntilAWordScattersItOutOfTheCamera)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    ASSERT_NE(Hero(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion == 0; }, 120));
    gMap_5C3030.SetActiveCam_480D30(kSceneLevel, kScenePath, static_cast<s16>(Fixtures::kSampleDoveCamera),
                                    CameraSwapEffects::eInstantChange_0, 0, 0);
    ASSERT_TRUE(RunUntil([] { return gMap_5C3030.currentCamera == Fixtures::kSampleDoveCamera; }, 20));
    // Beyond the flock the critters, just made: each on the floor where its record puts it, one
    // crawling left and one right, both on the room's burst switch.
    const std::vector<Quibb*> critters = Fixtures::ObjectsOfType<Quibb>(MivoTypes::eQuibb_129);
    ASSERT_EQ(critters.size(), static_cast<std::size_t>(Fixtures::kSampleCritterCount));
    for (std::size_t i = 0; i < critters.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Quibb* critter = critters[i];
        EXPECT_NEAR(FP_GetExponent(critter->mPosX), Fixtures::SampleCritterX(static_cast<int>(i)), 1);
        EXPECT_GT(FP_GetExponent(critter->mPosX), (Fixtures::SampleDoveFlockLeftX() + Fixtures::SampleDoveFlockRightX()) / 2)
            << "beyond the flock's middle";
        EXPECT_NEAR(critter->mPosY.fpValue, FP_FromInteger(Fixtures::SampleDoveFloorY()).fpValue, 0x1000)
            << "on the floor";
        EXPECT_NE(critter->mQuibbLine, nullptr);
        EXPECT_EQ(critter->mSwitchId, Fixtures::kSampleCritterSwitch);
        EXPECT_EQ(critter->mQuibbState, QuibbState::eMoving_0);
        EXPECT_EQ((critter->mQuibbFlags & Quibb::eMovingLeft) != 0, i == 0);
    }
    EXPECT_EQ(SwitchStates_Get_466020(Fixtures::kSampleCritterSwitch), 0);
    // The hero at the door back, clear of the flock.
    Hero()->mPosX = FP_FromInteger(Fixtures::SampleDoveDoorX());
    Hero()->mPosY = FP_FromInteger(Fixtures::SampleDoveFloorY() - 10);
    Hero()->mCollisionLine = nullptr;
    // A short drop onto the floor, not a fall from the start camera's floor two rows up.
    Hero()->mLastLineY = Hero()->mPosY;
    Hero()->mCurrentMotion = 3;
    Hero()->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
    ASSERT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion == 0; }, 120)) << Hero()->mCurrentMotion;
    ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleDoveCamera);

    const std::vector<Dove*> doves = Fixtures::ObjectsOfType<Dove>(MivoTypes::eDove_35);
    ASSERT_EQ(doves.size(), static_cast<std::size_t>(Fixtures::kSampleDoveCount));
    EXPECT_EQ(gDovesArray_5BC100.Size(), Fixtures::kSampleDoveCount);
    std::set<s32> xs;
    for (const Dove* dove : doves)
    {
        EXPECT_EQ(dove->mState, Dove::eOnGround_0);
        EXPECT_EQ(FP_GetExponent(dove->mPosY), Fixtures::SampleDoveFloorY()) << "on the floor";
        EXPECT_GE(FP_GetExponent(dove->mPosX), Fixtures::SampleDoveFlockLeftX());
        EXPECT_LT(FP_GetExponent(dove->mPosX), Fixtures::SampleDoveFlockRightX());
        EXPECT_EQ(dove->mAnimation.mFrameTableOffset,
                  static_cast<u32>(AnimRec_Mivo(Dove::kPeckingAnimId).mFrameTableOffset));
        xs.insert(FP_GetExponent(dove->mPosX));
    }
    EXPECT_GT(xs.size(), 1u) << "each at a random point of the record";
    EXPECT_EQ(bTheOneControllingTheMusic_5BC112, 1) << "the ambient sequence plays";

    // Still on the ground a while later: nothing near them speaks.
    for (s32 i = 0; i < 30; ++i)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
    }
    ASSERT_EQ(Fixtures::ObjectsOfType<Dove>(MivoTypes::eDove_35).size(), doves.size());

    Event_Broadcast_422BC0(kEventSpeaking, Hero());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    std::set<s32> takeOffFrames;
    std::set<const Dove*> takenOff;
    const u32 spoken = sGnFrame_5C1B84;
    const bool gone = RunUntil(
        [&] {
            const std::vector<Dove*> left = Fixtures::ObjectsOfType<Dove>(MivoTypes::eDove_35);
            for (const Dove* dove : left)
            {
                EXPECT_EQ(dove->mState, Dove::eFlyingAway_1);
                const bool flying = dove->mAnimation.mFrameTableOffset ==
                                    static_cast<u32>(AnimRec_Mivo(Dove::kFlyingAnimId).mFrameTableOffset);
                if (flying && !takenOff.count(dove))
                {
                    takenOff.insert(dove);
                    takeOffFrames.insert(static_cast<s32>(sGnFrame_5C1B84 - spoken));
                }
            }
            return left.empty();
        },
        200);
    EXPECT_TRUE(gone) << "flown out of the camera";
    EXPECT_EQ(takenOff.size(), doves.size());
    EXPECT_GT(takeOffFrames.size(), 1u) << "one by one";
    for (const s32 frame : takeOffFrames)
    {
        EXPECT_GE(frame, 9);
        EXPECT_LE(frame, 20);
    }
    EXPECT_EQ(gDovesArray_5BC100.Size(), 0);
    EXPECT_EQ(bTheOneControllingTheMusic_5BC112, 0) << "stopped with the last dove";
    // The flock's leaving bursts no critter: only footsteps do.
    EXPECT_EQ(Fixtures::ObjectsOfType<Quibb>(MivoTypes::eQuibb_129).size(),
              static_cast<std::size_t>(Fixtures::kSampleCritterCount));
    for (const Quibb* critter : Fixtures::ObjectsOfType<Quibb>(MivoTypes::eQuibb_129))
    {
        EXPECT_NE(critter->mQuibbState, QuibbState::eBursting_2);
    }
    EXPECT_EQ(SwitchStates_Get_466020(Fixtures::kSampleCritterSwitch), 0);
}

} // namespace

} // namespace DoveRoomSceneTests
