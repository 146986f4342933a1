/*
 * Runs one update of the boss: the brain returns the new sub-state, then the current motion's
 * function is called from the table. The first update after a load begins by finding the collision
 * line again and looking up the saved fade id. A death reset marks the boss dead and returns
 * before brain and motion run. If the motion changed the position, the path record there is looked
 * up and handled.
 */
#include "Creatures/Bostrel/Bostrel.hpp"

#include "Core/GameLists.hpp"
#include "Events/Events.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputObject.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"

namespace {

constexpr FixedPoint kRestoreReach = FP_FromInteger(20);
constexpr u8 kMovingPlatformLine = 32;
constexpr u8 kMovingPlatformLineBackground = 36;

} // namespace

void Bostrel::vUpdate_43F770()
{
    if (mLivingFlags & kRestoredFromSave)
    {
        mLivingFlags &= static_cast<u16>(~kRestoredFromSave);
        if (mSavedLineType != -1 && sCollisions_DArray_5C1128)
        {
            PathLine* pLine = nullptr;
            FixedPoint hitX{};
            FixedPoint hitY{};
            // Searches from 20 above to 20 below the saved point: y = 100 covers 80 to 120. The
            // mask has one bit for the saved type, taken modulo 32, so types 32 and 36 use bits 0
            // and 4.
            if (sCollisions_DArray_5C1128->Raycast_417A60(mPosX, mPosY - kRestoreReach, mPosX, mPosY + kRestoreReach,
                                                          &pLine, &hitX, &hitY, 1u << (mSavedLineType & 31)))
            {
                mCollisionLine = pLine;
                mPosX = hitX;
                mPosY = hitY;
                if ((pLine->mLineType == kMovingPlatformLine || pLine->mLineType == kMovingPlatformLineBackground) &&
                    ObjList_5C1B78)
                {
                    PSX_RECT rect{};
                    vGetBoundingRect(&rect, 1);
                    vOnCollisionWith(PSX_Point{rect.x, static_cast<s16>(rect.y + 5)},
                                     PSX_Point{rect.w, static_cast<s16>(rect.h + 5)}, ObjList_5C1B78, 1,
                                     static_cast<TCollisionCallBack>(&Bostrel::OnPlatformTouched));
                }
            }
            else
            {
                mCollisionLine = nullptr;
            }
        }
        else
        {
            mCollisionLine = nullptr;
        }
        mFadeId = BaseGameObject::Find_Flags_4DC170(mFadeId);
    }

    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
        return;
    }

    // vPossessed_440160 sets this mark, and it lasts only as long as the chant.
    if (!Input_IsChanting_45F260())
    {
        mPossessedDuringChant = 0;
    }

    mBrainSubState = (this->*mBrain.Get())();

    const FixedPoint xBefore = mPosX;
    const FixedPoint yBefore = mPosY;
    // Only the table's motions are called; a number outside it stands.
    if (mCurrentMotion < 0 || mCurrentMotion >= kMotionCount)
    {
        mCurrentMotion = 0;
    }
    (this->*sBostrel_motion_table[mCurrentMotion])();

    if ((xBefore != mPosX || yBefore != mPosY) && sPath_dword_BB47C0)
    {
        mPathRecord = sPath_dword_BB47C0->TLV_Get_At_4DB290(nullptr, mPosX, mPosY, mPosX, mPosY);
        vOn_TLV_Collision(mPathRecord);
    }

    Update_Quibb_WatchPoints_440600();

    // On a platform the controlled boss takes its vertical speed from the height gained since the
    // last update.
    if (this == sControlledCharacter_5C1B8C && mPlatformId != -1)
    {
        mVelocityY = mPosY - mPreviousY;
        SetActiveCameraDelayedFromDir_408C40();
    }
    mPreviousY = mPosY;
}
