/*
 * Runs the lever as three states: a pull starts from idle, plays its animation, operates the
 * switch on the last frame, and a swing back returns it to idle. vPull_4D6050 comes from outside
 * and just changes state, animation and direction flag; vUpdate_4D5C00 then follows the
 * animation's frame and end bits. The side of the pull is kept in mLeverFlags because the swing
 * back needs the matching animation later. Which sound is heard and whether it counts as noise
 * comes from a table picked by the record.
 */
#include "Mechanisms/Lever.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/Grid.hpp"
#include "Events/Events.hpp"
#include "Map/Collisions.hpp"
#include "Map/LevelChecks.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Mechanisms/PulledSwitch.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <iterator>

namespace {

constexpr s32 kAnimIdle = 838;
constexpr s32 kAnimPulledFromLeft = 839;
constexpr s32 kAnimBackFromLeft = 840;
constexpr s32 kAnimPulledFromRight = 841;
constexpr s32 kAnimBackFromRight = 842;

constexpr s16 kFullScaleLayer = 25;
constexpr s16 kHalfScaleLayer = 6;

// The floor under a lever is searched this far below its record's top.
constexpr s32 kFloorSearch = 24;
constexpr u32 kFullScaleFloorMask = 0x1;
constexpr u32 kHalfScaleFloorMask = 0x10;

constexpr SoundEffect kSfxLeverMoves = static_cast<SoundEffect>(63);
constexpr s16 kLeverMovesFrame = 3;
constexpr SoundEffect kSfxSwingBack = static_cast<SoundEffect>(80);
constexpr s16 kSwingBackVolume = 30;
constexpr s32 kSwingBackPitch = 400;

// One kind of switch sound: the version for a switch that ended up on, the one for off, and
// whether playing it also raises the two noise events.
struct LeverSound
{
    PannedSwitchSound on;
    PannedSwitchSound off;
    bool noisy;
};

// Indexed by the sound kind less one.
constexpr LeverSound kLeverSounds[] = {
    {{static_cast<SoundEffect>(20), 80, 25}, {static_cast<SoundEffect>(20), 80, 25}, true},
    {{static_cast<SoundEffect>(11), 100, 25}, {static_cast<SoundEffect>(11), 110, 25}, true},
    {{static_cast<SoundEffect>(57), 75, 15}, {static_cast<SoundEffect>(57), 75, 15}, true},
    {{static_cast<SoundEffect>(49), 35, 25}, {static_cast<SoundEffect>(49), 80, 25}, true},
    {{static_cast<SoundEffect>(48), 35, 25}, {static_cast<SoundEffect>(48), 35, 75}, false},
    {{static_cast<SoundEffect>(30), 35, 25}, {static_cast<SoundEffect>(30), 35, 25}, true},
};

// Kinds count from 1, the table from 0: kind 1 gives entry 0, kind 6 gives entry 5, and 0, 7 or a
// negative kind gives null, which Operate takes as silence.
const LeverSound* SoundOfKind(s16 kind)
{
    return kind >= 1 && kind <= static_cast<s16>(std::size(kLeverSounds)) ? &kLeverSounds[kind - 1] : nullptr;
}

} // namespace

void Lever::ctor_4D5860(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 action = ReadRecordField<u16>(pTlv, LeverRecord::kAction);
    const s16 scale = ReadRecordField<s16>(pTlv, LeverRecord::kScale);
    const s16 onSound = ReadRecordField<s16>(pTlv, LeverRecord::kOnSound);
    const s16 offSound = ReadRecordField<s16>(pTlv, LeverRecord::kOffSound);
    const s16 soundDirection = ReadRecordField<s16>(pTlv, LeverRecord::kSoundDirection);
    const u16 switchId = ReadRecordField<u16>(pTlv, LeverRecord::kSwitchId);
    const s16 persists = ReadRecordField<s16>(pTlv, LeverRecord::kPersistsOffscreen);

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eLever_139);

    const FlatAnimRecord rec = AnimRec_Mivo(kAnimIdle);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, kAnimResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;

    mSwitchId = switchId;
    mAction = action;
    mLeverFlags &= static_cast<u16>(~kPulledFromLeft);
    if (persists == 1)
    {
        mLeverFlags |= kPersistsOffscreen;
    }
    else
    {
        mLeverFlags &= static_cast<u16>(~kPersistsOffscreen);
    }

    // Other values leave the sprite scale, layer and mScale as they were after the base
    // constructor; the floor mask below follows mScale, so it has to be settled by then.
    if (scale == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mAnimation.mRenderLayer = kHalfScaleLayer;
        mScale = 0;
    }
    else if (scale == 0)
    {
        mSpriteScale = FP_FromInteger(1);
        mAnimation.mRenderLayer = kFullScaleLayer;
        mScale = 1;
    }

    SetTint_425600(kPulledSwitchTints, static_cast<LevelIds>(gMap_5C3030.currentLevel));
    const s32 middle = (pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2;
    mPosX = FP_FromInteger(SnapToXGrid_449930(mSpriteScale, middle));
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);

    PathLine* floor = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    // With a top of 200 the ray runs from 200 down to 224. A miss leaves the lever at the record's
    // top.
    if (RaycastCurrentPath(mPosX, mPosY, mPosX, FP_Add(mPosY, FP_FromInteger(kFloorSearch)), &floor, &hitX, &hitY,
                           mScale == 1 ? kFullScaleFloorMask : kHalfScaleFloorMask))
    {
        mPosY = hitY;
    }

    mOnSound = onSound;
    mOffSound = offSound;
    mSoundDirection = soundDirection;
    mTlvInfo = tlvInfo;
    mState = eIdle_0;
    mVisualFlags |= kPurpleLightTarget;
}

void Lever::dtor_4D5B00()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

void Lever::SetAnimation(s32 animId)
{
    mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(animId).mFrameTableOffset, nullptr);
}

// A second pull is refused until the swing back has ended, so one pull operates the switch once.
s16 Lever::vPull_4D6050(s16 bLeftDirection)
{
    if (mState != eIdle_0)
    {
        return 0;
    }
    mState = ePulled_1;
    if (bLeftDirection)
    {
        SetAnimation(kAnimPulledFromLeft);
        mLeverFlags |= kPulledFromLeft;
    }
    else
    {
        SetAnimation(kAnimPulledFromRight);
        mLeverFlags &= static_cast<u16>(~kPulledFromLeft);
    }
    return 1;
}

void Lever::vUpdate_4D5C00()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        // No return here: a pull that reaches its last frame in this same update still operates
        // the switch.
        mFlags.Set(kDead);
    }

    if (mState == ePulled_1)
    {
        if (mAnimation.mCurrentFrame == kLeverMovesFrame)
        {
            SFX_Play_46FA90(kSfxLeverMoves, 0, FP_FromInteger(1));
        }
        if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
        {
            if (CurrentLevelIn({1, 5, 6, 8, 9, 10, 12, 13, 14}))
            {
                SFX_Play_46FBA0(kSfxSwingBack, kSwingBackVolume, kSwingBackPitch, FP_FromInteger(1));
            }
            // State and animation change first, so the last-frame test cannot match again for this
            // pull.
            mState = eSwingingBack_2;
            SetAnimation((mLeverFlags & kPulledFromLeft) ? kAnimBackFromLeft : kAnimBackFromRight);
            Operate();
        }
    }
    else if (mState == eSwingingBack_2)
    {
        if (mAnimation.mAnimFlags & AnimationBase::eBit12_EndReached)
        {
            mState = eIdle_0;
            SetAnimation(kAnimIdle);
        }
    }
}

// value is filled in by OperatePulledSwitch and chooses between the on and off settings. With
// value 1 and an on sound of 5, entry 4 plays {48, 35, 25} and, not being noisy, raises no event.
void Lever::Operate()
{
    s32 value = 0;
    if (!OperatePulledSwitch(mSwitchId, mAction, &value))
    {
        return;
    }
    const LeverSound* sound = SoundOfKind(value ? mOnSound : mOffSound);
    if (!sound)
    {
        return;
    }
    PlayPannedSwitchSound(value ? sound->on : sound->off, mSoundDirection);
    if (sound->noisy)
    {
        Event_Broadcast_422BC0(kEventNoise, this);
        Event_Broadcast_422BC0(kEventSuspiciousNoise, this);
    }
}

void Lever::vScreenChanged_4D5B90()
{
    const bool samePath =
        gMap_5C3030.nextLevel == gMap_5C3030.currentLevel && gMap_5C3030.nextPath == gMap_5C3030.currentPath;
    // Survival needs both the flag and an unchanged level and path; a change of camera alone
    // leaves next and current equal.
    if (!(mLeverFlags & kPersistsOffscreen) || !samePath)
    {
        mFlags.Set(kDead);
    }
}
