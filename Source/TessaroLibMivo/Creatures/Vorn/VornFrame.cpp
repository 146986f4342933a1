// The beast's frame: the shared beast steps, its debug flight, the footsteps the small critters
// watch, and the sparkle of a possessed, roused beast.
#include "Creatures/Vorn/Vorn.hpp"

#include "Animation/FrameCallbacks.hpp"
#include "Core/StaticData.hpp"
#include "Creatures/BeastBody.hpp"
#include "Creatures/BeastFrame.hpp"
#include "Creatures/DebugFlight.hpp"
#include "Effects/Particle.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputObject.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Menus/QwCheat.hpp"

namespace {

constexpr BeastFrame::Column kVornColumn = {FP_FromInteger(750), FP_FromInteger(520), BeastFrame::OutOfRange::eMarkDead,
                                            BeastFrame::OnDeathReset::eFrameEnds};
// Copies the ranges and the death reset from the plain column, so a changed range holds for both;
// only the answer to being out of range differs.
constexpr BeastFrame::Column kVornFrozenColumn = {kVornColumn.mRangeX, kVornColumn.mRangeY,
                                                  BeastFrame::OutOfRange::eFreeze, kVornColumn.mOnDeathReset};

constexpr s32 kStepWatchAbove = 5;
constexpr s32 kOrbEvery = 4;
constexpr s16 kOrbOffsetXMin = 40;
constexpr s16 kOrbOffsetXMax = 50;
constexpr s16 kOrbOffsetYMin = 45;
constexpr s16 kOrbOffsetYMax = 55;
constexpr FixedPoint kOrbSpeedX = FP_FromInteger(-7);
constexpr FixedPoint kOrbSpeedY = FP_FromRaw(19660); // 0.3
constexpr u8 kOrbRed = 255;

bool LeavesSteps(s16 motion)
{
    return motion == Vorn::eWalk_1 || motion == Vorn::eRun_2 || motion == Vorn::eStamp_21 ||
           motion == Vorn::eAttackSpin_32;
}

} // namespace

void Vorn::vUpdate_4A3530()
{
    // Both target ids are handed over by address before the brain or a motion reads them in this
    // frame.
    if (mLivingFlags & kRestoredFromSave)
    {
        s32* const references[] = {&mTargetId, &mFightTargetId};
        BeastFrame::AfterLoadFixUp(*this, references);
    }
    if (BeastFrame::DeathReset(*this))
    {
        return;
    }
    const BeastFrame::Column& column = (mVornFlags & kStaysWhenFar) ? kVornFrozenColumn : kVornColumn;
    if (!BeastFrame::InRangeOfControlled(*this, column))
    {
        // Frozen or marked dead, a beast out of range runs neither its brain nor its motion this
        // frame.
        if (column.mOutOfRange == BeastFrame::OutOfRange::eFreeze)
        {
            BeastFrame::Freeze(*this);
        }
        else
        {
            mFlags.Set(kDead);
        }
        return;
    }
    BeastFrame::ShowWhileAlive(*this);
    // M_Stand_0 begins a depossession only while mChantHeld is 0, so a nonzero value blocks it
    // until a frame without the chant.
    if (!Input_IsChanting_45F260())
    {
        mChantHeld = 0;
    }

    if (sQwCheat_FlyingEnabled_5C2C08 && this == sControlledCharacter_5C1B8C)
    {
        DebugFlightStep(*this, sVornFlyVelX, sVornFlyVelY.data());
        return;
    }

    if (!gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 1))
    {
        mResponses = 0;
    }

    // Taken before the brain runs, because the brain as well as the motion may change
    // mCurrentMotion, and either change needs a new animation.
    const s16 motionBefore = mCurrentMotion;
    if (mBrain.Get())
    {
        mBrainSubState = (this->*mBrain.Get())();
    }
    if (sQwCheat_ShowAI_Info_5C1BD8)
    {
        QwCheat::DebugStr_4F5560("Vorn %d %d %d %d\n", mBrainSubState, mTimer, mCurrentMotion, mNextMotion);
    }
    // Taken after the brain, so path records are followed only when the motion itself has moved
    // the body.
    mPrevX = mPosX;
    mPrevY = mPosY;
    // The motion number indexes the table directly, so one outside 0 to kMotionCount - 1 is
    // skipped.
    if (mCurrentMotion >= 0 && mCurrentMotion < kMotionCount)
    {
        (this->*sVorn_motion_table[mCurrentMotion])();
    }
    if (mPrevX != mPosX || mPrevY != mPosY)
    {
        BeastFrame::FollowPathRecords(*this);
    }

    // A new motion or a forced update goes first; a saved motion waits for a frame with neither.
    // Its frame is set after the animation is chosen.
    if (motionBefore != mCurrentMotion || (mVornFlags & kAnimNeedsUpdate))
    {
        mVornFlags &= static_cast<u16>(~kAnimNeedsUpdate);
        vUpdateAnim_4A34F0();
    }
    else if (mResumeSavedMotion)
    {
        mCurrentMotion = mSavedMotion;
        vUpdateAnim_4A34F0();
        mAnimation.SetFrame_409D50(mSavedMotionFrame);
        mResumeSavedMotion = 0;
    }

    Update_Quibb_Step_Watch_Points_4A5780();

    const bool controlled = this == sControlledCharacter_5C1B8C;
    if (mRoused)
    {
        if (!controlled)
        {
            mPreviousY = mPosY;
            return;
        }
        // An orb starts to one side and flies back across the body: at scale 1, a = 45 gives
        // offset 45 with speed -7, or -45 with 7 when the random bit is set.
        if (mHealth > FixedPoint{} && sGnFrame_5C1B84 % kOrbEvery == 0)
        {
            const s16 a = Math_RandomRange_496AB0(kOrbOffsetXMin, kOrbOffsetXMax);
            const s16 b = Math_RandomRange_496AB0(kOrbOffsetYMin, kOrbOffsetYMax);
            FixedPoint velX = FP_Multiply(kOrbSpeedX, mSpriteScale);
            FixedPoint velY = FP_Multiply(kOrbSpeedY, mSpriteScale);
            FixedPoint offsetX = FP_FromInteger(a);
            const u8 xSign = Math_NextRandom();
            if (xSign & 1)
            {
                velX = FP_Negate(velX);
                offsetX = FP_Negate(offsetX);
            }
            const u8 ySign = Math_NextRandom();
            if (ySign & 1)
            {
                velY = FP_Negate(velY);
            }
            New_Orb_Particle_426AA0(mPosX + FP_Multiply(offsetX, mSpriteScale),
                                    mPosY - FP_Multiply(FP_FromInteger(b), mSpriteScale), velX, velY, mSpriteScale,
                                    static_cast<Layer>(0), kOrbRed, 0, 0);
        }
    }

    // On a platform the vertical speed is the height gained since mPreviousY: from 300 to 305 it
    // is 5. The roused beast's early return stores mPreviousY too, to keep the difference to one
    // frame.
    if (controlled && mPlatformId != -1)
    {
        mVelocityY = mPosY - mPreviousY;
        SetActiveCameraDelayedFromDir_408C40();
    }
    mPreviousY = mPosY;
}

void Vorn::Update_Quibb_Step_Watch_Points_4A5780()
{
    // Points are left on odd frames only, and the body must be on a line, since the height comes
    // from it.
    if (!(sGnFrame_5C1B84 & 1) || !LeavesSteps(mCurrentMotion) || !mCollisionLine)
    {
        return;
    }
    const s16 set = sQuibb_Step_Watch_Points_Idx_5C1C08;
    if (set < 0 || set >= kStepWatchSets)
    {
        return;
    }
    u8& count = sQuibb_Step_Watch_Points_Count_5BD4DC[set];
    // A full set drops further steps rather than writing past its end.
    if (count >= kStepWatchPointsPerSet)
    {
        return;
    }
    // The point takes the whole part of x and sits 5 above the line: a line at 400 gives 395. The
    // count grows once both are written.
    Quibb_Step_Watch_Point& point = sQuibb_Step_Watch_Points_5C1B28[set][count];
    point.x = static_cast<u16>(FP_GetExponent(mPosX));
    point.y = static_cast<u16>(mCollisionLine->mRect.y - kStepWatchAbove);
    count++;
}
