// The sample's mechanisms wing as the game loop builds and runs it: entering the wing's camera
// makes the lift at its top floor, the closed hatch with its floor line in the gap of the wing's
// floor, and the lift mover; the wing's switch, which the camera hand stone sets, opens the hatch
// and sends the lift down to its bottom floor in the camera below.
#include "Core/SwitchStates.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Math/FixedPoint.hpp"
#include "Mechanisms/LiftMover.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Mechanisms/TrapDoor.hpp"
#include "fixtures/ObjectList.hpp"
#include "fixtures/SampleGame.hpp"
#include "fixtures/SampleSceneTest.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MechanismsWingSceneTest : public Fixtures::SampleSceneTest
{
protected:
    MechanismsWingSceneTest()
        : SampleSceneTest(static_cast<s16>(Fixtures::kSampleWingCamera))
    {
    }

    template <class T>
    static T* Only(MivoTypes type)
    {
        const std::vector<T*> found = Fixtures::ObjectsOfType<T>(type);
        return found.size() == 1 ? found.front() : nullptr;
    }

    static LiftPoint* Lift() { return Only<LiftPoint>(MivoTypes::eLiftPoint_78); }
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

} // namespace
