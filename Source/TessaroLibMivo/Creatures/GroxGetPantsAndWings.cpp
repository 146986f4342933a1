/*
 * Runs a locker as a three-state machine driven by the state byte of its path record. While
 * closed, each update watches that byte; once it is nonzero, the locker waits out a delay on the
 * global frame counter, plays its opening animation and clears the byte, so that the next claim
 * can be seen. The record is looked up from its key on every update instead of being held as a
 * pointer. A death reset or a camera change marks the object dead, and its destructor resets the
 * record.
 */
#include "Creatures/GroxGetPantsAndWings.hpp"

#include "Animation/AnimResources.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr s16 kFullScaleLayer = 25;
constexpr s16 kHalfScaleLayer = 6;

// The door swinging open.
constexpr SoundEffect kSfxOpening = static_cast<SoundEffect>(92);

} // namespace

void GroxGetPantsAndWings::ctor_465BF0(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 scale = ReadRecordField<s16>(pTlv, GroxGetPantsAndWingsRecord::kScale);

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eGroxGetPantsAndWings_80);
    mLockerTlvInfo = tlvInfo;

    const FlatAnimRecord rec = AnimRec_Mivo(kAnimClosed);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);

    // A scale other than 0 or 1 leaves the layer and the sprite scale as the calls above set them.
    if (scale == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mScale = 0;
        mAnimation.mRenderLayer = kHalfScaleLayer;
    }
    else if (scale == 0)
    {
        mAnimation.mRenderLayer = kFullScaleLayer;
    }

    // Centred across the record and standing on its bottom edge; x from 100 to 151 gives 125, as
    // the integer division drops the half.
    mPosX = FP_FromInteger((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
    mPosY = FP_FromInteger(pTlv->mBottomRight.y);
}

void GroxGetPantsAndWings::dtor_465D40()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mLockerTlvInfo), 0, 0, 0);
}

void GroxGetPantsAndWings::vScreenChanged_465EE0()
{
    mFlags.Set(kDead);
}

void GroxGetPantsAndWings::vUpdate_465DD0()
{
    Path_TLV* pTlv = sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(static_cast<u32>(mLockerTlvInfo));

    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    // A key naming no record of this path: nothing to watch or free this frame.
    if (!pTlv)
    {
        return;
    }

    switch (mState)
    {
        case eClosed_0:
            if (pTlv->mTlvState)
            {
                mState = eClaimed_1;
                // The test in the next state is strictly greater, so a claim seen on frame 100
                // stores 108 and opens on frame 109 at the earliest.
                mStateTimer = static_cast<s32>(sGnFrame_5C1B84) + kOpenDelay;
            }
            break;

        case eClaimed_1:
            if (static_cast<s32>(sGnFrame_5C1B84) > mStateTimer)
            {
                mState = eOpening_2;
                SFX_Play_46FA90(kSfxOpening, 0, FP_FromInteger(1));
                mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(kAnimOpening).mFrameTableOffset, nullptr);
            }
            break;

        case eOpening_2:
            if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
            {
                mState = eClosed_0;
                mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(kAnimClosed).mFrameTableOffset, nullptr);
                // Without this the closed state would find the old claim on the next update and
                // open again.
                pTlv->mTlvState = 0;
            }
            break;

        default:
            break;
    }
}
