/*
 * Runs one frame of the crawling guard: a death reset ends it at once, otherwise the brain acts
 * first and the current motion second. In the first frame after a load it also puts the guard back
 * on its line and translates the saved ids, before brain or motion can use them.
 */
#include "Creatures/CrawlingGrox/CrawlingGrox.hpp"

#include "Core/BaseGameObject.hpp"
#include "Events/Events.hpp"
#include "Input/InputObject.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"

namespace {
constexpr FixedPoint kRestoreReach = FP_FromInteger(20);
} // namespace

void CrawlingGrox::vUpdate_419100()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
        return;
    }

    if (mLivingFlags & kRestoredFromSave)
    {
        // Cleared first so that this block runs once; translating ids that are already translated
        // would look up the wrong keys.
        mLivingFlags &= static_cast<u16>(~kRestoredFromSave);
        if (mSavedLineType == -1)
        {
            mCollisionLine = nullptr;
        }
        else if (sCollisions_DArray_5C1128)
        {
            PathLine* pLine = nullptr;
            FixedPoint hitX{};
            FixedPoint hitY{};
            // Looks from 20 above to 20 below the saved position, for the saved type only: type 3
            // gives the mask 8. On a miss the position stays and the guard has no line.
            if (sCollisions_DArray_5C1128->Raycast_417A60(mPosX, mPosY - kRestoreReach, mPosX, mPosY + kRestoreReach,
                                                          &pLine, &hitX, &hitY, 1u << (mSavedLineType & 31)))
            {
                mCollisionLine = pLine;
                mPosX = hitX;
                mPosY = hitY;
            }
        }
        mSavedLineType = 0;
        // The saved ids were the live ids of the saving run; they are looked up as record keys.
        mSpareId = BaseGameObject::Find_Flags_4DC170(mSpareId);
        mTransformedId = BaseGameObject::Find_Flags_4DC170(mTransformedId);
        mButtonId = BaseGameObject::Find_Flags_4DC170(mButtonId);
    }

    if (!Input_IsChanting_45F260())
    {
        mPossessedDuringChant = 0;
    }

    RunBrain();

    const FixedPoint xBefore = mPosX;
    const FixedPoint yBefore = mPosY;
    // Only the table's motions are called; a number outside it lies idle.
    if (mCurrentMotion < 0 || mCurrentMotion >= kMotionCount)
    {
        mCurrentMotion = 0;
    }
    (this->*sCrawlingGrox_motion_table[mCurrentMotion])();

    // The path is asked for a record at the guard's point only when the motion has moved it.
    if ((xBefore != mPosX || yBefore != mPosY) && sPath_dword_BB47C0)
    {
        vOn_TLV_Collision(sPath_dword_BB47C0->TLV_Get_At_4DB290(nullptr, mPosX, mPosY, mPosX, mPosY));
    }
}
