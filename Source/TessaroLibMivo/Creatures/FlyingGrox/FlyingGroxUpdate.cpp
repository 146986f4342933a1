#include "Creatures/FlyingGrox/FlyingGrox.hpp"

#include "Core/GameLists.hpp"
#include "Creatures/ShadowZoneTintedPalette.hpp"
#include "Events/Events.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Sound/MusicController.hpp"

namespace {
// The flame of the jet pack and its glow keep their own colours in the shadow zones.
constexpr s16 kFlyingGroxPaletteKeep[] = {60, 62};
} // namespace

void FlyingGrox::dtor_434990()
{
    if (this == sControlledCharacter_5C1B8C)
    {
        sControlledCharacter_5C1B8C = sActiveHero_5C1B68;
        MusicController::PlayMusic_47FD60(MusicController::MusicTypes::eNone_0, this, 0, 0);
        if (gMap_5C3030.nextLevel != 0)
        {
            gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(mReturnLevel), mReturnPath, mReturnCamera,
                                            CameraSwapEffects::eInstantChange_0, 0, 0);
        }
    }

    // The spawner's and the wings locker's records stay as they are: they are not this guard's.
    Path_TLV* pTlv =
        sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(static_cast<u32>(mGuardTlvInfo)) : nullptr;
    if (pTlv && pTlv->mTlvType != TlvTypes::GroxGetWings_105 && pTlv->mTlvType != TlvTypes::FlyingGroxSpawner_92)
    {
        Path::TLV_Reset_4DB8E0(static_cast<u32>(mGuardTlvInfo), -1, 0, FP_LessEqual(mHealth, FixedPoint{}) ? 1 : 0);
    }
}

void FlyingGrox::vUpdate_434AD0()
{
    if (mLivingFlags & kRestoredFromSave)
    {
        mLivingFlags &= static_cast<u16>(~kRestoredFromSave);
        // For this guard the saved line field holds the line's index.
        if (!IsPossessed_436A90() && mSavedLineType != -1 && sCollisions_DArray_5C1128)
        {
            if (PathLine* pLine = sCollisions_DArray_5C1128->Get_Line_At_Idx_418070(mSavedLineType))
            {
                const FixedPoint pathX = mPathX;
                const FixedPoint pathY = mPathY;
                mCollisionLine = pLine;
                AttachToLine();
                mPathX = pathX;
                mPathY = pathY;
            }
        }
        // Until now the lever field held the lever's record key.
        if (mLeverId != -1 && gBaseGameObject_list_BB47C4)
        {
            for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
            {
                BaseGameObject* pObj = gBaseGameObject_list_BB47C4->ItemAt(i);
                if (!pObj)
                {
                    break;
                }
                if (pObj->mTlvInfo == mLeverId)
                {
                    mLeverId = pObj->mObjectId;
                    break;
                }
            }
        }
    }

    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
        return;
    }

    mPosX = mPathX;
    mPosY = mPathY;
    RunBrain();
    // Only the table's motions are called; a number outside it hovers.
    if (mCurrentMotion < 0 || mCurrentMotion >= kMotionCount)
    {
        vSetMotion_43B1B0(0);
    }
    (this->*sFlyingGrox_motion_table_5523A0[mCurrentMotion])();
    Movement_4396E0();
}

void FlyingGrox::vRender_435130(PrimHeader** ppOt)
{
    ShadowZone_Render_TintedPalette(ppOt, this, mTintedPalette, 64, &mPaletteRect, &mLastTintR, &mLastTintG,
                                    &mLastTintB, kFlyingGroxPaletteKeep, 2);
}

void FlyingGrox::vScreenChanged_434C10()
{
    if (gMap_5C3030.currentLevel != gMap_5C3030.nextLevel)
    {
        mFlags.Set(kDead);
        return;
    }
    if (gMap_5C3030.currentPath == gMap_5C3030.nextPath)
    {
        return;
    }
    // The guard the player flies survives a path change unless its record confines it to its path.
    if (this != sControlledCharacter_5C1B8C || (mFlyFlags & kConfinedToPath))
    {
        mFlags.Set(kDead);
    }
}
