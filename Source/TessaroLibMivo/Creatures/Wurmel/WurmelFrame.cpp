// The crawler's frame, rendering, camera changes and the path records it crosses.
#include "Creatures/Wurmel/Wurmel.hpp"

#include "Animation/AnimResources.hpp"
#include "Creatures/BeastFrame.hpp"
#include "Map/Map.hpp"
#include "Map/PathRecordField.hpp"

// Runs the crawler's frame, and also picks its animation, draws it and removes it when it leaves
// the level or dies on a path record. The brain goes first and mostly requests motions, then the
// motion moves the body, and path records are followed only if the position changed. Both steps
// work on mCurrentMotion, so the animation is chosen after them. Brain and motion are called
// through tables, guarded by range checks.
void Wurmel::vUpdate_42AB20()
{
    if (mLivingFlags & kRestoredFromSave)
    {
        BeastFrame::AfterLoadFixUp(*this, FrameReferences());
    }
    // The frame goes on: the crawler is removed at its end.
    BeastFrame::DeathReset(*this);
    if (!BeastFrame::InRangeOfControlled(*this, kFrameColumn) && !(mWurmelFlags & kStaysWhenFar))
    {
        mFlags.Set(kDead);
        return;
    }

    const s16 motionBefore = mCurrentMotion;
    FrameBrain();
    const FixedPoint oldX = mPosX;
    const FixedPoint oldY = mPosY;
    FrameMotion();
    if (oldX != mPosX || oldY != mPosY)
    {
        BeastFrame::FollowPathRecords(*this);
    }

    // A motion changed during this frame wins over a saved one, which waits for a frame without a
    // change. SetAnim comes before SetFrame, so the saved frame is applied to the right animation.
    if (mCurrentMotion != motionBefore)
    {
        SetAnim_429D80();
    }
    else if (mResumeSavedMotion)
    {
        mCurrentMotion = mSavedMotion;
        SetAnim_429D80();
        mAnimation.SetFrame_409D50(mSavedMotionFrame);
        mResumeSavedMotion = 0;
    }
}

std::array<s32*, 3> Wurmel::FrameReferences()
{
    return {&mPlatformId, &mTargetId, &mScaryCreatureId};
}

void Wurmel::FrameBrain()
{
    if (mBrainIndex >= 0 && mBrainIndex < kBrainCount)
    {
        // The brain may change mBrainIndex while it runs, so the stored result is then the first
        // state of the new brain.
        mBrainSubState = static_cast<u16>((this->*sWurmel_brain_table[mBrainIndex])());
    }
    TongueUpdate_42BD30();
    if (mPosY < FixedPoint{})
    {
        mFlags.Set(kDead);
    }
}

void Wurmel::FrameMotion()
{
    if (mCurrentMotion >= 0 && mCurrentMotion < kMotionCount)
    {
        (this->*sWurmel_motion_table[mCurrentMotion])();
    }
}

void Wurmel::SetAnim_429D80()
{
    if (mCurrentMotion < 0 || mCurrentMotion >= kMotionCount)
    {
        return;
    }
    const FlatAnimRecord record = AnimRec_Mivo(sWurmel_motion_anim_ids[mCurrentMotion]);
    mAnimation.Set_Animation_Data_409C80(record.mFrameTableOffset, ResBlockForMotion_42A530(mCurrentMotion));
}

u8** Wurmel::ResBlockForMotion_42A530(s16 /*motion*/)
{
    return mResources.ItemAt(0);
}

void Wurmel::vRender_42A550(PrimHeader** ppOt)
{
    if (UpdateDelay() != 0)
    {
        return;
    }
    Render_424B90(ppOt);
    RenderEx_42C5A0(ppOt);
}

void Wurmel::vScreenChanged_42A4C0()
{
    if (gMap_5C3030.nextLevel != gMap_5C3030.currentLevel || gMap_5C3030.nextPath != gMap_5C3030.currentPath)
    {
        mFlags.Set(kDead);
        mTargetId = -1;
        mScaryCreatureId = -1;
    }
}

void Wurmel::vOn_Tlv_Collision_42AAB0(Path_TLV* pTlv)
{
    // A null record ends the loop at once, and a missing path ends it after the first record.
    for (; pTlv; pTlv = sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_Get_At_4DB290(pTlv, mPosX, mPosY, mPosX, mPosY)
                                           : nullptr)
    {
        if (pTlv->mTlvType == TlvTypes::DeathDrop_4)
        {
            mHealth = FixedPoint{};
            mFlags.Set(kDead);
        }
    }
}
