// The sample's mechanisms wing as the game loop builds and runs it: entering the wing's camera
// makes the lift at its top floor, the closed hatch with its floor line in the gap of the wing's
// floor, the lift mover, the lever right of the hatch and the music trigger at the entrance; the
// wing's switch, which the camera hand stone sets, opens the hatch and sends the lift down to its
// bottom floor in the camera below. The ring's camera makes its ring and its door, closed until the
// ring's switch is on.
#include "Core/SwitchStates.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Math/FixedPoint.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/Lever.hpp"
#include "Mechanisms/LiftMover.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Mechanisms/MusicTrigger.hpp"
#include "Mechanisms/PullRingRope.hpp"
#include "Mechanisms/TrapDoor.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/SampleSceneTest.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace MechanismsWingSceneTests {

namespace {

class WingSceneTest : public Fixtures::SampleSceneTest
{
protected:
    explicit WingSceneTest(int camera)
        : SampleSceneTest(static_cast<s16>(camera))
    {
    }

    // The switches the tests set go back for the tests after them.
    void SetUp() override
    {
        mSavedSwitches = sSwitchStates_5C1A28;
        SampleSceneTest::SetUp();
    }

    void TearDown() override
    {
        SampleSceneTest::TearDown();
        sSwitchStates_5C1A28 = mSavedSwitches;
    }

    SwitchStates mSavedSwitches{};

    template <class T>
    static T* Only(MivoTypes type)
    {
        const std::vector<T*> found = Fixtures::ObjectsOfType<T>(type);
        return found.size() == 1 ? found.front() : nullptr;
    }

    static LiftPoint* Lift() { return Only<LiftPoint>(MivoTypes::eLiftPoint_78); }
    static Lever* TheLever() { return Only<Lever>(MivoTypes::eLever_139); }
    static MusicTrigger* Trigger() { return Only<MusicTrigger>(MivoTypes::eMusicTrigger_94); }
    static PullRingRope* Ring() { return Only<PullRingRope>(MivoTypes::ePullRingRope_103); }
    static Door* TheDoor() { return Only<Door>(MivoTypes::eDoor_33); }
    static TrapDoor* Hatch() { return Only<TrapDoor>(MivoTypes::eTrapDoor_142); }
    static LiftMover* Mover() { return Only<LiftMover>(MivoTypes::eLiftMover_9); }

    // False when the loop asks to quit first.
    static bool RunFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (Game_Loop_RunOneFrame())
            {
                return false;
            }
        }
        return true;
    }

    // The line's ends as (x1, y1, x2, y2).
    static std::vector<s16> Ends(const PathLine* line)
    {
        return {line->mRect.x, line->mRect.y, line->mRect.w, line->mRect.h};
    }
};

class MechanismsWingSceneTest : public WingSceneTest
{
protected:
    MechanismsWingSceneTest()
        : WingSceneTest(Fixtures::kSampleWingCamera)
    {
    }
};

class RingCameraSceneTest : public WingSceneTest
{
protected:
    RingCameraSceneTest()
        : WingSceneTest(Fixtures::kSampleRingCamera)
    {
    }
};

TEST_F(MechanismsWingSceneTest, TheWingBuildsItsLiftAtTheTopTheClosedHatchOnItsLineAndTheMover)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleWingCamera);

    LiftPoint* lift = Lift();
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(FP_GetExponent(lift->mPosX), Fixtures::SampleLiftX());
    EXPECT_EQ(lift->mLiftPointId, Fixtures::kSampleLiftId);
    EXPECT_TRUE(lift->vOnTopFloor_461890());
    EXPECT_FALSE(lift->vOnBottomFloor_4618F0());
    EXPECT_TRUE(lift->mLiftFlags & LiftPoint::kHasPulley);
    ASSERT_NE(lift->mPlatformCollisionLine, nullptr);
    EXPECT_EQ(Ends(lift->mPlatformCollisionLine),
              (std::vector<s16>{Fixtures::SampleLiftLeftX(), Fixtures::SampleFloorY(), Fixtures::SampleLiftRightX(),
                                Fixtures::SampleFloorY()}));

    TrapDoor* hatch = Hatch();
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(hatch->mState, TrapDoor::eClosed_0);
    EXPECT_EQ(hatch->mSwitchId, Fixtures::kSampleWingSwitch);
    ASSERT_NE(hatch->mPlatformCollisionLine, nullptr);
    EXPECT_EQ(Ends(hatch->mPlatformCollisionLine),
              (std::vector<s16>{Fixtures::SampleTrapDoorLeftX(), Fixtures::SampleFloorY(),
                                Fixtures::SampleTrapDoorRightX(), Fixtures::SampleFloorY()}));

    LiftMover* mover = Mover();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->mSwitchId, Fixtures::kSampleWingSwitch);
    EXPECT_EQ(mover->mTargetLiftId, Fixtures::kSampleLiftId);
    EXPECT_EQ(mover->mState, LiftMover::eWaiting_0);

    // The lever stands on the wing's floor one block right of its pulling place on the hatch.
    Lever* lever = TheLever();
    ASSERT_NE(lever, nullptr);
    EXPECT_EQ(FP_GetExponent(lever->mPosX), Fixtures::SampleLeverX());
    // On the floor, as the floor ray's hit puts it (a fraction above the line).
    EXPECT_NEAR(FP_GetExponent(lever->mPosY), Fixtures::SampleFloorY(), 1);
    EXPECT_EQ(Fixtures::SampleLeverX() - Fixtures::SampleLeverPullX(), 25);
    EXPECT_GT(Fixtures::SampleLeverPullX(), Fixtures::SampleTrapDoorLeftX());
    EXPECT_LT(Fixtures::SampleLeverPullX(), Fixtures::SampleTrapDoorRightX());
    EXPECT_GT(Fixtures::SampleLeverX(), Fixtures::SampleTrapDoorRightX());
    EXPECT_EQ(lever->mSwitchId, Fixtures::kSampleWingSwitch);
    EXPECT_EQ(lever->mAction, 2) << "toggles";
    EXPECT_EQ(lever->mOnSound, 1);
    EXPECT_EQ(lever->mOffSound, 1);
    EXPECT_EQ(lever->mState, Lever::eIdle_0);

    // The music trigger waits for the controlled character at the entrance, the cell's right edge.
    MusicTrigger* trigger = Trigger();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->mMusicTriggerFlags & MusicTrigger::kWaitForCharacter, MusicTrigger::kWaitForCharacter);
    EXPECT_EQ(trigger->mMusicKind, MusicController::MusicTypes::eSting_10);
    EXPECT_EQ(trigger->mX2, 374);
    EXPECT_LE(trigger->mY1, Fixtures::SampleFloorY());
    EXPECT_GE(trigger->mY2, Fixtures::SampleFloorY());

    // With the switch off nothing moves.
    ASSERT_TRUE(RunFrames(30));
    EXPECT_TRUE(lift->vOnTopFloor_461890());
    EXPECT_EQ(hatch->mState, TrapDoor::eClosed_0);
    EXPECT_EQ(FP_GetExponent(lift->mPosX), Fixtures::SampleLiftX());
}

TEST_F(MechanismsWingSceneTest, TheWingsSwitchOpensTheHatchAndSendsTheLiftDownToItsBottomFloor)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    ASSERT_NE(Lift(), nullptr);
    ASSERT_NE(Hatch(), nullptr);
    const FixedPoint topY = Lift()->mPosY;

    SwitchStates_Set_465FF0(Fixtures::kSampleWingSwitch, 1);
    ASSERT_TRUE(RunUntil([] { return Hatch() && Hatch()->mState == TrapDoor::eOpen_2; }, 120));
    EXPECT_EQ(Hatch()->mPlatformCollisionLine, nullptr) << "an open hatch has no floor";

    ASSERT_TRUE(RunUntil([] { return Lift() && Lift()->vOnBottomFloor_4618F0(); }, 200));
    LiftPoint* lift = Lift();
    EXPECT_FALSE(lift->vOnTopFloor_461890());
    EXPECT_EQ(lift->mPosY, FP_Add(topY, FP_FromInteger(Fixtures::kSampleLowerFloorDepth)));
    ASSERT_NE(lift->mPlatformCollisionLine, nullptr);
    EXPECT_EQ(lift->mPlatformCollisionLine->mRect.y, Fixtures::SampleLowerFloorY());
    EXPECT_EQ(lift->mPlatformCollisionLine->mRect.h, Fixtures::SampleLowerFloorY());
    EXPECT_EQ(FP_GetExponent(lift->mPosX), Fixtures::SampleLiftX());
    ASSERT_TRUE(RunUntil([] { return Mover() && Mover()->mState == LiftMover::eHolding_5; }, 10));

    // It stays there, the hatch open, while the switch is on.
    ASSERT_TRUE(RunFrames(30));
    EXPECT_TRUE(Lift()->vOnBottomFloor_4618F0());
    EXPECT_EQ(Hatch()->mState, TrapDoor::eOpen_2);
    EXPECT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleWingCamera);
}

TEST_F(RingCameraSceneTest, TheRingHangsOverTheLowerFloorAndItsDoorOpensWithItsSwitch)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleRingCamera);

    PullRingRope* ring = Ring();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(FP_GetExponent(ring->mPosX), Fixtures::SampleRingX());
    EXPECT_EQ(FP_GetExponent(ring->mPosY), Fixtures::SampleRingY());
    // Within a hop's reach: less than 75 over the floor, and high enough that its pull of 12 leaves
    // the hop's first height (the floor less 14) above the floor.
    EXPECT_GT(Fixtures::SampleLowerFloorY() - Fixtures::SampleRingY(), 0);
    EXPECT_LT(Fixtures::SampleLowerFloorY() - Fixtures::SampleRingY(), 75);
    EXPECT_EQ(ring->mSwitchId, Fixtures::kSampleRingSwitch);
    EXPECT_EQ(ring->mAction, 0) << "sets it";
    EXPECT_EQ(ring->mOnSound, 1);

    // Its door stands on the floor beyond it, closed and drawn while the switch is off.
    Door* door = TheDoor();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(FP_GetExponent(door->mPosX), Fixtures::SampleRingDoorX());
    EXPECT_NEAR(FP_GetExponent(door->mPosY), Fixtures::SampleLowerFloorY() - 12, 1);
    EXPECT_GT(Fixtures::SampleRingDoorX() - Fixtures::kSampleDoorHalfWidth, Fixtures::SampleRingX())
        << "under the ring the hero is not in the door's record";
    EXPECT_EQ(door->mState, Door::eClosed_1);
    EXPECT_TRUE(door->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    ASSERT_TRUE(RunFrames(10));
    EXPECT_EQ(door->mState, Door::eClosed_1);

    SwitchStates_Set_465FF0(Fixtures::kSampleRingSwitch, 1);
    ASSERT_TRUE(RunUntil([] { return TheDoor() && TheDoor()->mState == Door::eOpen_0; }, 30));
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(TheDoor()->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) << "an open door is not drawn";
}

} // namespace

} // namespace MechanismsWingSceneTests
