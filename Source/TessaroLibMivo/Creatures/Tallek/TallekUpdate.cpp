/*
 * Runs one frame of the worker: restore work if it came from a save, then the brain, then the
 * motion, then the animation. Brain and motion are picked by index from two member-function
 * tables, and the brain's return value becomes its next sub-state. The returns for a death reset
 * and for distance come before both, so neither runs then. After loading, the saved wheel and
 * portal keys are exchanged for live object ids before a brain can use them.
 */
#include "Creatures/Tallek/Tallek.hpp"

#include "Core/GameLists.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Hero/BirdPortal.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Mechanisms/WorkWheel.hpp"

#include <cstdio>

namespace {

constexpr FixedPoint kRestoreReach = FP_FromInteger(20);
constexpr s32 kFarX = 750;
constexpr s32 kFarY = 520;
constexpr u16 kEscapeBrain = 6;
constexpr u16 kIntoPortalSubState = 3;
constexpr s16 kPortalLayerHalf = 11;
constexpr s16 kPortalLayerFull = 30;

BaseGameObject* FirstWithKey(s32 key)
{
    if (!gBaseGameObject_list_BB47C4)
    {
        return nullptr;
    }
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* pObj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!pObj)
        {
            break;
        }
        if (pObj->mTlvInfo == key)
        {
            return pObj;
        }
    }
    return nullptr;
}

[[noreturn]] void OutOfTable(const char* what, s32 value)
{
    char text[96];
    std::snprintf(text, sizeof(text), "Tallek: %s %d is outside its table", what, value);
    Sys_FatalError(text);
}

} // namespace

void Tallek::FindAfterRestore()
{
    mLivingFlags &= static_cast<u16>(~kRestoredFromSave);
    if (mSavedLineType != -1 && sCollisions_DArray_5C1128)
    {
        PathLine* pLine = nullptr;
        FixedPoint hitX{};
        FixedPoint hitY{};
        // The ray runs from 20 units above to 20 below the saved spot, and the mask picks lines by
        // type modulo 32: a saved type 36 gives bit 4, and type 4 would give the same bit.
        if (sCollisions_DArray_5C1128->Raycast_417A60(mPosX, mPosY - kRestoreReach, mPosX, mPosY + kRestoreReach,
                                                      &pLine, &hitX, &hitY, 1u << (mSavedLineType & 31)))
        {
            mCollisionLine = pLine;
            mPosX = hitX;
            mPosY = hitY;
            if (pLine->mLineType == 32 || pLine->mLineType == 36)
            {
                AttachToPlatformBelow();
            }
        }
    }
    mSavedLineType = 0;

    if (mBirdPortalId != -1)
    {
        if (BaseGameObject* pPortal = FirstWithKey(mBirdPortalId))
        {
            // From a save the field holds a map key; from here on it holds the object id of the
            // running game.
            mBirdPortalId = pPortal->mObjectId;
            sGoingToBirdPortalQelCount_5C3012++;
            mBrainFlags2 |= kGoingToPortal;
            if (mBrainIndex == kEscapeBrain && mBrainSubState == kIntoPortalSubState &&
                pPortal->Type() == MivoTypes::eBirdPortal_99)
            {
                static_cast<BirdPortal*>(pPortal)->vPortalClipper(1);
                mAnimation.mRenderLayer = FP_Equal(mSpriteScale, FP_FromInteger(1)) ? kPortalLayerFull : kPortalLayerHalf;
            }
        }
    }

    if (mWorkWheelId != -1)
    {
        if (BaseGameObject* pWheel = FirstWithKey(mWorkWheelId))
        {
            mWorkWheelId = pWheel->mObjectId;
            if (pWheel->Type() == MivoTypes::eWorkWheel_148)
            {
                static_cast<WorkWheel*>(pWheel)->vStartTurning_4E3A20();
            }
        }
    }
}

void Tallek::vUpdate_4757A0()
{
    if (mLivingFlags & kRestoredFromSave)
    {
        FindAfterRestore();
    }

    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
        return;
    }

    // Far workers neither think nor move; with nobody steered every worker counts as far.
    auto* pControlled = static_cast<BaseAnimatedWithPhysicsGameObject*>(sControlledCharacter_5C1B8C);
    // Exactly 750 across or 520 down is still near, since both tests ask for more.
    if (!pControlled || FP_GetExponent(FP_Abs(mPosX - pControlled->mPosX)) > kFarX ||
        FP_GetExponent(FP_Abs(mPosY - pControlled->mPosY)) > kFarY)
    {
        mAnimation.mAnimFlags &= ~(AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render);
        return;
    }

    // A worker at zero health is not switched on again here once the distance test has hidden it.
    if (FP_Greater(mHealth, FixedPoint{}))
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render;
    }

    // Taken before the brain runs, so a motion changed by the brain counts as a change just like
    // one made by the motion itself.
    const s16 motionBefore = mCurrentMotion;
    // Only a damaged save brings a number outside the tables.
    if (mBrainIndex >= kBrainCount)
    {
        OutOfTable("brain", mBrainIndex);
    }
    // An mBrainSubState that a brain writes itself is overwritten here, so the brain must return
    // the sub-state it wants kept.
    mBrainSubState = static_cast<u16>((this->*sTallek_brain_table[mBrainIndex])());

    const FixedPoint xBefore = mPosX;
    const FixedPoint yBefore = mPosY;
    if (mCurrentMotion < 0 || mCurrentMotion >= kMotionCount)
    {
        OutOfTable("motion", mCurrentMotion);
    }
    (this->*sTallek_motion_table[mCurrentMotion])();

    if ((xBefore != mPosX || yBefore != mPosY) && sPath_dword_BB47C0)
    {
        mPathRecord = sPath_dword_BB47C0->TLV_Get_At_4DB290(nullptr, mPosX, mPosY, mPosX, mPosY);
        vOn_TLV_Collision(mPathRecord);
    }

    if (motionBefore == mCurrentMotion)
    {
        if (mLivingFlags & kMotionChanged)
        {
            mLivingFlags &= static_cast<u16>(~kMotionChanged);
            vUpdateAnimRes();
        }
        else if (mApplyPendingMotion)
        {
            // A pending motion waits through updates in which the motion changed; its frame goes
            // in after vUpdateAnimRes so that this call cannot undo it.
            mCurrentMotion = mSavedMotion;
            vUpdateAnimRes();
            mAnimation.SetFrame_409D50(mSavedMotionFrame);
            mApplyPendingMotion = 0;
        }
    }
    else
    {
        mLivingFlags &= static_cast<u16>(~kMotionChanged);
        vUpdateAnimRes();
    }
}
