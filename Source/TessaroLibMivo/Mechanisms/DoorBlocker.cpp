/*
 * Bars a passage until a switch comes on, then plays an opening once and marks itself dead. The
 * constructor places the bar and vUpdate_41F250 polls the switch. Once kOpening is set, later
 * updates stop looking at the switch and wait for the animation's last frame.
 */
#include "Mechanisms/DoorBlocker.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr s32 kAnimClosed = 729;
constexpr s32 kAnimOpening = 730;

constexpr s16 kFullScaleLayer = 26;
constexpr s16 kHalfScaleLayer = 7;

// The bar's clank as it opens: high, then low.
constexpr SoundEffect kSfxOpening = static_cast<SoundEffect>(57);
constexpr s16 kOpeningVolume = 100;
constexpr s32 kOpeningHighPitch = 900;
constexpr s32 kOpeningLowPitch = -100;

} // namespace

void DoorBlocker::ctor_41F0A0(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 scale = ReadRecordField<s16>(pTlv, DoorBlockerRecord::kScale);
    const u16 switchId = ReadRecordField<u16>(pTlv, DoorBlockerRecord::kSwitchId);

    ctor_408240(0);
    mFlags.Set(kHitByThrowables);

    mSwitchId = switchId;
    const FlatAnimRecord rec = AnimRec_Mivo(kAnimClosed);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, kAnimResourceId);
    // Set up with the closed picture; vUpdate_41F250 later swaps the frame table and keeps the
    // same resource.
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    mBlockerFlags &= static_cast<u16>(~kOpening);
    SetType(MivoTypes::eDoorBlocker_34);

    mPosX = FP_FromInteger((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
    // Placed by the record's top edge alone; unlike the door, the bar looks for no floor.
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);
    mTlvInfo = tlvInfo;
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

    if (SwitchStates_Get_466020(mSwitchId))
    {
        // Already opened: its record brings it back only to remove it again.
        mFlags.Set(kDead);
    }
    mVisualFlags |= kPurpleLightTarget;
}

void DoorBlocker::dtor_41F310()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

void DoorBlocker::vUpdate_41F250()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
    // Also stops a bar whose switch was already on when it was built, before it could play the
    // opening sound.
    if (mFlags.Get(kDead))
    {
        return;
    }

    // Tested before the switch, so the sounds and the change of animation happen once and not on
    // every update while the switch is on.
    if (mBlockerFlags & kOpening)
    {
        // Once started, the opening runs to its end whatever the switch does.
        if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
        {
            mFlags.Set(kDead);
        }
    }
    else if (SwitchStates_Get_466020(mSwitchId))
    {
        SFX_Play_46FBA0(kSfxOpening, kOpeningVolume, kOpeningHighPitch, FP_FromInteger(1));
        SFX_Play_46FBA0(kSfxOpening, kOpeningVolume, kOpeningLowPitch, FP_FromInteger(1));
        mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(kAnimOpening).mFrameTableOffset, nullptr);
        mBlockerFlags |= kOpening;
    }
}
