/*
 * Runs a flame set by a path record as a two-state machine driven by a switch. Construction fixes
 * the scale, place and first state and makes the sparks; updates then show or hide the sprite and
 * sparks and make or kill the glow. Glow and sparks are held by object id and looked up afresh,
 * with a null test before use. All flames share one pointer naming the flame that owns the fire
 * sound, and whichever owns it must release it when it goes.
 */
#include "Effects/DoorFlame.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/FireBackgroundGlow.hpp"
#include "Effects/FlameSparks.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

DoorFlame* pFlameControllingTheSound_5C2C6C = nullptr;

namespace {

constexpr s16 kLayer = 17;
constexpr s16 kTint = 127;
constexpr s32 kOffsetX = 12;
constexpr s32 kOffsetY = 15;
constexpr SoundEffect kSfxFire = static_cast<SoundEffect>(59);
constexpr s16 kFireVolume = 40;

// An id of -1 stands for none and is answered without a lookup. The cast is unchecked, so the
// caller must ask for the type that the id was stored for.
template <class T>
T* FindById(s32 id)
{
    return id == -1 ? nullptr : static_cast<T*>(sObjectIds_5C1B70.Find_449CF0(id));
}

} // namespace

void DoorFlame::ctor_45E460(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 switchId = ReadRecordField<s16>(pTlv, DoorFlameRecord::kSwitchId);
    const s16 scale = ReadRecordField<s16>(pTlv, DoorFlameRecord::kScale);

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eNone_0);
    mRecordId = tlvInfo;
    mTlvInfo = tlvInfo;
    SetRGB(kTint, kTint, kTint);

    const FlatAnimRecord rec = AnimRec_Mivo(kAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
    mVisualFlags |= kApplyShadowZoneColour;
    mAnimation.mRenderLayer = kLayer;

    mFrameCount = static_cast<s16>(mAnimation.Get_Frame_Count_40AC70());
    // The frame count is known only once the animation is set up, so this must follow
    // Animation_Init. Starting at random keeps flames side by side from flickering in step.
    const s16 startFrame = Math_RandomRange_496AB0(0, static_cast<s16>(mFrameCount - 1));
    mAnimation.SetFrame_409D50(startFrame);

    mSwitchId = switchId;
    // This must precede the position, whose offsets are scaled: at half size 12 and 15 become 6
    // and 7.5.
    if (scale)
    {
        mSpriteScale = FP_FromDouble(0.5);
    }
    mPosX = FP_FromInteger(pTlv->mTopLeft.x) + FP(kOffsetX) * mSpriteScale;
    mPosY = FP_FromInteger(pTlv->mTopLeft.y) + FP(kOffsetY) * mSpriteScale;
    mGlowId = -1;

    if (SwitchStates_Get_466020(static_cast<u16>(mSwitchId)))
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
        mState = 1;
    }
    else
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        mState = 0;
    }

    mGlowCountdown = static_cast<s16>(Math_NextRandom() & 1);

    if (FlameSparks* sparks = mivo_new<FlameSparks>())
    {
        sparks->ctor_45DE00(mPosX, mPosY);
        mSparksId = sparks->mObjectId;
    }
}

void DoorFlame::KillGlowAndSparks()
{
    if (BaseGameObject* glow = FindById<BaseGameObject>(mGlowId))
    {
        glow->mFlags.Set(kDead);
    }
    if (BaseGameObject* sparks = FindById<BaseGameObject>(mSparksId))
    {
        sparks->mFlags.Set(kDead);
    }
    // Forgetting the ids lets this run twice, as it does when a camera change is followed by
    // destruction.
    mGlowId = -1;
    mSparksId = -1;
}

void DoorFlame::dtor_45E6C0()
{
    KillGlowAndSparks();
    vStopAudio_45E7E0();
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mRecordId), -1, 0, 0);
}

void DoorFlame::vStopAudio_45E7E0()
{
    // Only the owner may stop the channels. Clearing the pointer lets another burning flame claim
    // the sound on its next update.
    if (pFlameControllingTheSound_5C2C6C == this)
    {
        pFlameControllingTheSound_5C2C6C = nullptr;
        SND_Stop_Channels_Mask_4CA810(static_cast<u32>(mSoundChannels));
        mSoundChannels = 0;
    }
}

void DoorFlame::vScreenChanged_45EA90()
{
    mFlags.Set(kDead);
    KillGlowAndSparks();
}

void DoorFlame::vUpdate_45E830()
{
    auto* glow = FindById<FireBackgroundGlow>(mGlowId);
    auto* sparks = FindById<FlameSparks>(mSparksId);
    const bool switchOn = SwitchStates_Get_466020(static_cast<u16>(mSwitchId)) != 0;

    if (mState == 0)
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        if (sparks)
        {
            sparks->SetRenderEnabled_45E240(0);
        }
        if (switchOn)
        {
            // The new state takes effect on the next update; the sprite stays hidden for this one.
            mState = 1;
        }
        if (glow)
        {
            glow->mFlags.Set(kDead);
            mGlowId = -1;
        }
    }
    else if (mState == 1)
    {
        if (!pFlameControllingTheSound_5C2C6C)
        {
            pFlameControllingTheSound_5C2C6C = this;
            mSoundChannels = SFX_Play_46FA90(kSfxFire, kFireVolume, FP(1));
        }

        mGlowCountdown = static_cast<s16>(mGlowCountdown - 1);
        if (mGlowCountdown <= 0)
        {
            // From 2 the countdown reaches 0 on the second update, so the glow's rectangle is
            // recalculated on every other burning update.
            mGlowCountdown = 2;
            if (glow)
            {
                glow->Calc_Rect_45DA00();
            }
        }

        mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
        if (sparks)
        {
            sparks->SetRenderEnabled_45E240(1);
        }
        if (!switchOn)
        {
            mState = 0;
        }

        if (!glow)
        {
            if (auto* made = mivo_new<FireBackgroundGlow>())
            {
                made->ctor_45D890(mPosX, mPosY, mSpriteScale);
                mGlowId = made->mObjectId;
            }
        }
    }

    if (!gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        mFlags.Set(kDead);
        // The ids are looked up again here, so a glow made earlier in this same update is killed
        // too.
        KillGlowAndSparks();
    }
}
