// The web spinner's frame: the shared beast steps, its hunting music, its freeze far away, the
// debug flight, and the hand-over to a saved motion.
#include "Creatures/Spindrel/Spindrel.hpp"

#include "Core/StaticData.hpp"
#include "Creatures/BeastFrame.hpp"
#include "Creatures/DebugFlight.hpp"
#include "Creatures/Spindrel/SpindrelBody.hpp"
#include "Hazards/Meat.hpp"
#include "Input/InputObject.hpp"
#include "Map/Map.hpp"
#include "Menus/QwCheat.hpp"
#include "Sound/GameSound.hpp"

using namespace SpindrelBody;

// The order matters: the brain may ask for a motion, the motion step runs after it, a pending hit
// overrides both, and the animation is chosen last from the motion that came out.
void Spindrel::vUpdate_4871B0()
{
    if (mLivingFlags & kRestoredFromSave)
    {
        // Pointers to the fields, so that the saved ids can be replaced in place. This has to come
        // before the meat is looked up by its id below.
        s32* const references[] = {&mMeatId, &mTargetId, &mPullRopeId};
        BeastFrame::AfterLoadFixUp(*this, references);
        // The strand writes no record: one is spun anew above it.
        if (mWebId != -1)
        {
            mWebId = -1;
            HangStrand(*this);
        }
    }

    Meat* meat = dynamic_cast<Meat*>(ObjectById(mMeatId));

    if (mHealth > FixedPoint{} && InActiveCamera(*this))
    {
        SND_SEQ_PlaySeq_4CA960(kHuntSequence, 1, 0);
    }
    else if (!Find_Spindrel_488810())
    {
        // One spinner dying or leaving the camera is not enough to stop the sequence; the search
        // must also come back empty.
        SND_SEQ_Stop_4CAE60(kHuntSequence);
    }

    BeastFrame::DeathReset(*this);

    if (!BeastFrame::InRangeOfControlled(*this, kFrameColumn))
    {
        if ((mSpindrelFlags & kDeleteWhenFar) && (mSpindrelFlags & kAppeared))
        {
            mFlags.Set(kDead);
        }
        else if (meat && (meat->vIsFalling() || meat->mFlags.Get(kDead)))
        {
            mMeatId = -1;
            mNextMotion = eIdle_0;
            SetBrain(&Spindrel::Brain_0_Patrol_4835B0);
            // Set by hand, because this path returns before a brain's result would be stored.
            mBrainSubState = 0;
        }
        BeastFrame::Freeze(*this);
        return;
    }

    if (mHealth > FixedPoint{})
    {
        // A spinner that has not yet appeared from its spawn is animated but not made visible.
        const bool waitsHidden = BrainIs(&Spindrel::Brain_9_SpindrelSpawn_48ED80) && !(mSpindrelFlags & kAppeared);
        if (!waitsHidden)
        {
            mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
        }
        mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate;
    }
    if (!Input_IsChanting_45F260())
    {
        mSpindrelFlags &= static_cast<u16>(~kPossessionChantHeld);
    }

    if (sQwCheat_FlyingEnabled_5C2C08 && IsControlled(*this))
    {
        vOnTrapDoorOpen_489F60();
        mCurrentMotion = eFalling_11;
        mLastLineY = mPosY;
        // The hero's flight tables serve every steered creature.
        DebugFlightStep(*this, sJexFlyVelX, sJexFlyVelY.data());
        return;
    }

    // Taken before the brain and the motion step, so a change made by either one, or by a hit,
    // counts as a new motion below.
    const s16 motionBefore = mCurrentMotion;
    if (mBrainState.Get())
    {
        mBrainSubState = static_cast<u16>((this->*mBrainState.Get())());
    }
    if (sQwCheat_ShowAI_Info_5C1BD8)
    {
        QwCheat::DebugStr_4F5560("Spindrel %d %d %d %d\n", mBrainSubState, mBrainTimer, mCurrentMotion, mNextMotion);
    }
    const FixedPoint oldX = mPosX;
    const FixedPoint oldY = mPosY;
    // A motion outside the table, such as -1, runs no step.
    if (mCurrentMotion >= 0 && mCurrentMotion < kMotionCount)
    {
        (this->*sSpindrel_motion_table[mCurrentMotion])();
    }
    if (oldX != mPosX || oldY != mPosY)
    {
        BeastFrame::FollowPathRecords(*this);
    }

    if (mLivingFlags & kHitPending)
    {
        ToKnockBack_489BB0();
        mLivingFlags &= static_cast<u16>(~kHitPending);
        // The knock-back starts at once instead of waiting for the running motion to take up
        // mNextMotion, which is then emptied with -1.
        mCurrentMotion = mNextMotion;
        mNextMotion = -1;
    }

    if (motionBefore == mCurrentMotion)
    {
        // The saved motion is put back only in a frame where the motion did not change; otherwise
        // the flag stays set for a later frame.
        if (mSpindrelFlags & kResumeMotion)
        {
            mCurrentMotion = mSavedMotion;
            vUpdateAnim_487170();
            // The frame is set after the animation has been chosen, since it counts within that
            // animation.
            mAnimation.SetFrame_409D50(mSavedMotionFrame);
            mSpindrelFlags &= static_cast<u16>(~kResumeMotion);
        }
    }
    else
    {
        vUpdateAnim_487170();
    }
}
