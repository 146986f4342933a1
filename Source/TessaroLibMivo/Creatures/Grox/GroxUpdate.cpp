/*
 * Runs a guard for one frame and draws it. The update lets the brain choose, handles a pending
 * hit, calls the motion function of the current motion and then picks the animation if the motion
 * changed. A guard rebuilt from a save first finds its line and its boss again, since the record
 * holds only a line type and a record key for them.
 */
#include "Creatures/Grox/Grox.hpp"

#include "Core/GameLists.hpp"
#include "Core/StaticData.hpp"
#include "Creatures/DebugFlight.hpp"
#include "Creatures/ShadowZoneTintedPalette.hpp"
#include "Hero/Jex.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Menus/QwCheat.hpp"
#include "Sound/MusicController.hpp"

#include <algorithm>

namespace {

constexpr s16 kPaletteKeep[] = {61, 62};

constexpr FixedPoint kRestoreReach = FP_FromInteger(20);
constexpr s16 kMovingPlatformLine = 32;
constexpr s16 kMovingPlatformLineBackground = 36;

} // namespace

bool Grox::DebugFly()
{
    if (!sQwCheat_FlyingEnabled_5C2C08 || this != sControlledCharacter_5C1B8C)
    {
        return false;
    }
    DebugFlightStep(*this, sGroxFlyVelX, sGroxFlyVelY.data());
    return true;
}

void Grox::FindLineAfterRestore()
{
    if (mSavedLineType != -1 && sCollisions_DArray_5C1128)
    {
        PathLine* pLine = nullptr;
        FixedPoint hitX{};
        FixedPoint hitY{};
        // The search runs from 20 units above the saved position to 20 below, on one line type.
        // The mask has 32 bits, so type 32 shares bit 0 with type 0, and type 36 bit 4 with type
        // 4.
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
                                 static_cast<TCollisionCallBack>(&Grox::OnPlatformTouched));
            }
        }
    }
    // Until now the field held a record key. This must run only once, as a second pass would take
    // an object id for a key; clearing the restore flag below sees to that.
    mBostrelId = BaseGameObject::Find_Flags_4DC170(mBostrelId);
    if (BrainIs(&Grox::Brain_ListeningToBostrel_4_4B9D20))
    {
        sGroxsUnderControlCount_BAF7E8++;
    }
    mLivingFlags &= static_cast<u16>(~kRestoredFromSave);
    mSavedLineType = 0;
}

void Grox::vUpdate_4B17C0()
{
    if (mLivingFlags & kRestoredFromSave)
    {
        FindLineAfterRestore();
    }

    if (!Input_IsChanting_45F260())
    {
        mChantFlags &= static_cast<u16>(~kPossessedDuringChant);
    }

    if (this == sControlledCharacter_5C1B8C && FP_Greater(mHealth, FixedPoint{}))
    {
        MusicController::PlayMusic_47FD60(MusicController::MusicTypes::ePossessed_9, this, 0, 0);
    }

    if (DebugFly())
    {
        return;
    }

    const s16 motionBefore = mCurrentMotion;
    RunBrain();

    // Handled between brain and motion, so a motion set by the hit is already played and animated
    // in this update.
    if (mLivingFlags & kHitPending)
    {
        vShot_4B2EA0();
    }

    if (sQwCheat_ShowAI_Info_5C1BD8)
    {
        QwCheat::DebugStr_4F5560("Grox %d %d %d %d\n", mBrainSubState, mBrainTimer, mCurrentMotion, mNextMotion);
    }

    const FixedPoint xBefore = mPosX;
    const FixedPoint yBefore = mPosY;
    // Only the table's motions are called; a number outside it stands.
    if (mCurrentMotion < 0 || mCurrentMotion >= kMotionCount)
    {
        mCurrentMotion = 0;
    }
    (this->*sGrox_motion_table[mCurrentMotion])();

    // The path record is looked up only after a move, so a guard standing still does not trigger
    // its record again each frame.
    if ((xBefore != mPosX || yBefore != mPosY) && sPath_dword_BB47C0)
    {
        mPathRecord = sPath_dword_BB47C0->TLV_Get_At_4DB290(nullptr, mPosX, mPosY, mPosX, mPosY);
        vOn_TLV_Collision(mPathRecord);
    }

    // The motion is compared with its value from before the brain ran, so changes by brain, hit or
    // motion function all count. A pending motion waits while such a change is handled.
    if (motionBefore != mCurrentMotion || (mLivingFlags & kMotionChanged))
    {
        mLivingFlags &= static_cast<u16>(~kMotionChanged);
        vUpdateAnim_4B1320();
    }
    else if (mApplyPendingMotion)
    {
        mCurrentMotion = mSavedMotion;
        vUpdateAnim_4B1320();
        mAnimation.SetFrame_409D50(mSavedMotionFrame);
        mApplyPendingMotion = 0;
    }
}

void Grox::vRender_4B1F80(PrimHeader** ppOt)
{
    ShadowZone_Render_TintedPalette(ppOt, this, mTintedPalette, 64, &mPaletteRect, &mLastTintR, &mLastTintG,
                                    &mLastTintB, kPaletteKeep, 2);
}
