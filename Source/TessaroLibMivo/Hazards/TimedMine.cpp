#include "Hazards/TimedMine.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/FloorExplosive.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Mechanisms/PlatformBase.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr s16 kFullScaleLayer = 35;
constexpr s16 kHalfScaleLayer = 16;

// The planes' lines among which the mine looks for a lift's.
constexpr u32 kLiftMaskFull = 0x0F;
constexpr u32 kLiftMaskHalf = 0xF0;

// The same neutral tint on every level.
const TintEntry kTintTable[] = {{-1, 127, 127, 127}};

constexpr SoundEffect kSfxTick = static_cast<SoundEffect>(2);
constexpr s16 kTickVolume = 50;
// A short fuse ticks four times before its last stretch; a long one every kSlowTickInterval.
constexpr u16 kShortFuse = 72;
constexpr u32 kSlowTickInterval = 18;
// In its last stretch the mine ticks at an eighth of the time left.
constexpr u32 kLastStretch = 144;

// The light is drawn this far above the position, in full-size units.
constexpr s32 kLightHeight = 14;
constexpr u8 kLightColour = 128;

bool SetsOffTimedMine(MivoTypes attacker)
{
    switch (attacker)
    {
        case MivoTypes::eJex_69:
        case MivoTypes::eAbilityRing_104:
        case MivoTypes::eExplosion_109:
        case MivoTypes::eVortaal_121:
            return true;
        default:
            return false;
    }
}

} // namespace

void TimedMine::ctor_410600(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 scale = ReadRecordField<u16>(pTlv, TimedMineRecord::kScale);
    const u16 fuse = ReadRecordField<u16>(pTlv, TimedMineRecord::kFuse);

    ctor_408240(0);
    SetType(MivoTypes::eTimedMine_10);

    const FlatAnimRecord body = AnimRec_Mivo(kBodyIdleAnimId);
    u8** ppBody = Add_Resource_4DC130(ResourceManager::Resource_Anim, body.mResourceId);
    Animation_Init_424E10(body.mFrameTableOffset, body.mMaxW, body.mMaxH, ppBody, 1, 1);

    mFlags.Set(kInteractive);
    mTimedMineFlags &= ~kStuckToLift;
    mState = eIdle_0;

    if (scale == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mAnimation.mRenderLayer = kHalfScaleLayer;
        mScale = 0;
    }
    else
    {
        mSpriteScale = FP_FromInteger(1);
        mAnimation.mRenderLayer = kFullScaleLayer;
        mScale = 1;
    }

    InitBlinkAnimation_4108E0(&mLightAnimation);

    mFuse = fuse;

    PlaceOnFloorOfRecord(*this, pTlv);

    mTlvInfo = tlvInfo;
    mExplodeFrame = sGnFrame_5C1B84;

    SetBaseAnimPaletteTint_425690(kTintTable, static_cast<LevelIds>(gMap_5C3030.currentLevel), kPaletteResourceId);

    mFlags.Set(kInteractive);
    mVisualFlags |= kPurpleLightTarget;

    SetPickUpRectangle();
    mPlatformId = -1;
}

void TimedMine::InitBlinkAnimation_4108E0(Animation* pAnim)
{
    const FlatAnimRecord rec = AnimRec_Mivo(kLightRestingAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    if (pAnim->Init_40A030(rec.mFrameTableOffset, gObjList_animations_5C1A24, this, rec.mMaxW, rec.mMaxH, ppRes, 1, 0,
                           0))
    {
        TintLight(*pAnim, *this, kLightColour);
        pAnim->mBlendMode = 1;
        mLightReady = true;
        return;
    }
    // It may hold video memory or a palette already.
    pAnim->vCleanUp_40C630();
    pAnim->mAnimFlags &= ~AnimationBase::eBit3_Render;
    // The failure mark would also keep the base from taking the body out of the lists at the end;
    // the destructor knows this mine set it.
    mLightFailed = !mFlags.Get(kListAddFailed);
    mFlags.Set(kListAddFailed);
}

void TimedMine::dtor_410970()
{
    auto* lift = dynamic_cast<PlatformBase*>(sObjectIds_5C1B70.Find_449CF0(mPlatformId));
    // Only a mine that blew up stays gone; one that only left is made again with its camera.
    const bool blewUp = mState == eTicking_1 && sGnFrame_5C1B84 >= mExplodeFrame;
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, blewUp ? 1 : 0);
    if (mLightReady)
    {
        mLightAnimation.vCleanUp_40C630();
    }
    if (lift)
    {
        lift->vRemoveCount(this);
        mPlatformId = -1;
    }
    mFlags.Clear(kInteractive);
    if (mLightFailed)
    {
        mFlags.Clear(kListAddFailed);
    }
}

void TimedMine::StickToLiftPoint_411100()
{
    if (AttachToPlatformAround([](MivoTypes type) { return type == MivoTypes::eLiftPoint_78; }, kLiftMaskFull,
                               kLiftMaskHalf))
    {
        mTimedMineFlags |= kStuckToLift;
    }
}

void TimedMine::Update_410A80()
{
    const u32 now = sGnFrame_5C1B84;
    auto* lift = dynamic_cast<LiftPoint*>(sObjectIds_5C1B70.Find_449CF0(mPlatformId));

    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    if (!(mTimedMineFlags & kStuckToLift))
    {
        StickToLiftPoint_411100();
    }

    // The lift has carried the mine: the hero presses it where it is now.
    if (lift && lift->vOnAnyFloor_461920())
    {
        SetPickUpRectangle();
    }

    if (mState != eTicking_1)
    {
        return;
    }

    if (now > mLastTickFrame + mTickInterval)
    {
        mLastTickFrame = now;
        SFX_Play_46FC20(kSfxTick, kTickVolume, gMap_5C3030.GetDirection_4811A0(mLevelId, mPathId, mPosX, mPosY),
                        FP_FromInteger(1));
        const u32 remaining = mExplodeFrame - now;
        mTickInterval = remaining < kLastStretch ? remaining / 8 : kSlowTickInterval;
    }

    if (now >= mExplodeFrame)
    {
        BlowUpWhereItLies(*this);
        mFlags.Set(kDead);
    }
}

void TimedMine::Render_410CD0(PrimHeader** ppOt)
{
    if (!gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        return;
    }
    if (mLightReady && pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset)
    {
        const FP_Point& camera = *pScreenManager_5BB5F4->mCameraOffset;
        const FixedPoint above = FP_Floor(FP_Multiply(FP_FromInteger(kLightHeight), mSpriteScale));
        mLightAnimation.vRender_40B820(FP_GetExponent(FP_Subtract(mPosX, camera.x)),
                                       FP_GetExponent(FP_Subtract(FP_Subtract(mPosY, camera.y), above)), ppOt, 0, 0);
        PSX_RECT frame{};
        mLightAnimation.Get_Frame_Rect_409E10(&frame);
        pScreenManager_5BB5F4->InvalidateRect_40EC90(frame.x, frame.y, frame.w, frame.h,
                                                     static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
    }
    Render_424B90(ppOt);
}

void TimedMine::vScreenChanged_411270()
{
    if (ScreenChangeLeavesPath() || mState != eTicking_1)
    {
        mFlags.Set(kDead);
    }
}

void TimedMine::vOnPickUpOrSlapped_410E30()
{
    if (mState == eTicking_1)
    {
        return;
    }
    const u32 now = sGnFrame_5C1B84;
    mState = eTicking_1;
    mTickInterval = mFuse < kShortFuse ? mFuse / 4u : kSlowTickInterval;
    mLastTickFrame = now;
    mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(kBodyTickingAnimId).mFrameTableOffset, nullptr);
    mLightAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(kLightFlashingAnimId).mFrameTableOffset, nullptr);
    mExplodeFrame = now + mFuse;
    SFX_Play_46FA90(kSfxTick, 0, FP_FromInteger(1));
}

void TimedMine::vOnThrowableHit_410F00(BaseGameObject* /*pFrom*/)
{
    BlowUpWhereItLies(*this);
    mState = eTicking_1;
    mFlags.Set(kDead);
    mExplodeFrame = sGnFrame_5C1B84;
}

s16 TimedMine::vTakeDamage_410FA0(BaseGameObject* pFrom)
{
    if (mFlags.Get(kDead))
    {
        return 0;
    }
    // Blasts, workers and mine cars leave it alone.
    if (!pFrom || !SetsOffTimedMine(pFrom->Type()))
    {
        return 0;
    }
    mFlags.Set(kDead);
    BlowUpWhereItLies(*this);
    mState = eTicking_1;
    mExplodeFrame = sGnFrame_5C1B84;
    return 1;
}
