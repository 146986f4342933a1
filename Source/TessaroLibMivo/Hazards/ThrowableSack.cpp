#include "Hazards/ThrowableSack.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/Animation.hpp"
#include "Core/MivoMemory.hpp"
#include "Events/Events.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Hero/Jex.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <cstddef>
#include <cstring>

namespace {

// The hero's running jump, in its middle.
constexpr s16 kMotionRunJumpMid = 31;

// The item leaves the sack this far above the sack's position.
constexpr s32 kItemDropHeight = 30;

constexpr s16 kRustleFrame = 2;
// Out of 256, on each later visit of the rustle frame.
constexpr u8 kRustleChance = 40;
constexpr SoundEffect kSfxRustle = static_cast<SoundEffect>(29);
constexpr s16 kRustleVolume = 24;
constexpr s16 kRustleLowPitch = -2400;
constexpr s16 kRustleHighPitch = -2200;

constexpr SoundEffect kSfxThrowOut = static_cast<SoundEffect>(25);
constexpr s16 kEnvSoundThrowOut = 7;
constexpr s32 kThrowOutEnvPitch = 0x7FFF;

// Frames each frame of a randomly timed hanging animation lasts.
constexpr s16 kHangingFrameMin = 2;
constexpr s16 kHangingFrameMax = 10;

constexpr s16 kHalfScaleLayer = 8;
constexpr s16 kFullScaleLayer = 27;

constexpr s32 kVelocityFieldShift = 8;

// The loaded block is shared by every sack of the kind, so the delay written stays for all of them.
// It is written only where the table's header lies inside the block: a table outside it is left
// for the animation's set-up to refuse.
void ClearFrameDelay(u8** ppRes, s32 frameTableOffset)
{
    if (!ppRes || !*ppRes || frameTableOffset < 0)
    {
        return;
    }
    const u32 blockSize = ResourceManager::Get_Header_49C410(ppRes)->mSize;
    const u32 dataSize = blockSize > sizeof(ResourceManager::Header) ? blockSize - sizeof(ResourceManager::Header) : 0;
    const u32 offset = static_cast<u32>(frameTableOffset);
    if (offset > dataSize || dataSize - offset < offsetof(FrameTableHeader, mFrameInfoOffsets))
    {
        return;
    }
    const u16 noDelay = 0;
    std::memcpy(*ppRes + offset + offsetof(FrameTableHeader, mFrameDelay), &noDelay, sizeof(noDelay));
}

} // namespace

const TintEntry kThrowableSackTints[] = {
    {1, 127, 127, 127},  {2, 137, 137, 137},  {3, 127, 127, 127},  {4, 127, 127, 127},  {5, 127, 127, 127},
    {6, 127, 127, 127},  {7, 127, 127, 127},  {8, 127, 127, 127},  {9, 127, 127, 127},  {10, 127, 127, 127},
    {11, 127, 127, 127}, {12, 127, 127, 127}, {13, 127, 127, 127}, {14, 127, 127, 127}, {-1, 127, 127, 127},
};

void ThrowableSack::ConstructSack(Path_TLV* pTlv, s32 tlvInfo, const ThrowableSackKind& kind)
{
    const u16 direction = ReadRecordField<u16>(pTlv, ThrowableSackRecord::kDirection);
    const u16 xVelocity = ReadRecordField<u16>(pTlv, ThrowableSackRecord::kXVelocity);
    const u16 yVelocity = ReadRecordField<u16>(pTlv, ThrowableSackRecord::kYVelocity);
    const u16 scale = ReadRecordField<u16>(pTlv, ThrowableSackRecord::kScale);
    const s16 count = ReadRecordField<s16>(pTlv, ThrowableSackRecord::kCount);

    ctor_408240(0);
    mKind = &kind;
    SetType(kind.mType);

    const FlatAnimRecord hanging = AnimRec_Mivo(kind.mAnimHanging);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, hanging.mResourceId);
    if (kind.mRandomHangingTiming)
    {
        ClearFrameDelay(ppRes, hanging.mFrameTableOffset);
    }
    Animation_Init_424E10(hanging.mFrameTableOffset, hanging.mMaxW, hanging.mMaxH, ppRes, 1, 1);
    if (kind.mClearsSemiTransparency)
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit15_SemiTrans;
    }
    mVisualFlags &= static_cast<u16>(~kApplyShadowZoneColour);
    if (kind.mTints)
    {
        SetTint_425600(kind.mTints, static_cast<LevelIds>(gMap_5C3030.currentLevel));
    }

    mTlvInfo = tlvInfo;
    mState = eHanging_0;
    if (kind.mHangsFromRecordBottom)
    {
        mPosX = FP_FromInteger((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
        mPosY = FP_FromInteger(pTlv->mBottomRight.y);
    }
    else
    {
        mPosX = FP_FromInteger(pTlv->mTopLeft.x);
        mPosY = FP_FromInteger(pTlv->mTopLeft.y);
    }

    const FixedPoint speed = FP_FromRaw(static_cast<s32>(xVelocity) << kVelocityFieldShift);
    mItemVelocityX = direction == 0 ? FP_Negate(speed) : speed;
    mItemVelocityY = FP_FromRaw(-(static_cast<s32>(yVelocity) << kVelocityFieldShift));

    if (scale == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mScale = 0;
        if (kind.mLayerFollowsScale)
        {
            mAnimation.mRenderLayer = kHalfScaleLayer;
        }
    }
    else
    {
        mSpriteScale = FP_FromInteger(1);
        mScale = 1;
        if (kind.mLayerFollowsScale)
        {
            mAnimation.mRenderLayer = kFullScaleLayer;
        }
    }

    mCount = count;
    mRustleArmed = kind.mRustleArmedAtStart;
    mFirstRustle = kind.mRustleArmedAtStart;
    AddShadow();
    if (kind.mTakesPartInPurpleLight)
    {
        mVisualFlags |= kPurpleLightTarget;
    }
}

void ThrowableSack::ResetRecord()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

void ThrowableSack::UpdateSack()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    Rustle();

    if (mState == eHanging_0)
    {
        if (mKind->mRandomHangingTiming && mAnimation.mFrameChangeCounter == 0)
        {
            mAnimation.mFrameChangeCounter = Math_RandomRange_496AB0(kHangingFrameMin, kHangingFrameMax);
        }
        if (!HeroTouches())
        {
            return;
        }
        if (!gpThrowableArray_5D1E2C)
        {
            if (ThrowableArray* inventory = mivo_new<ThrowableArray>())
            {
                inventory->ctor_49A630();
            }
        }
        else if (gpThrowableArray_5D1E2C->mCount != 0)
        {
            // Throwables of the kind are still about: the sack only swings.
            PlayHitAnimation();
            mState = eHit_1;
            return;
        }
        ThrowItem();
        PlayHitAnimation();
        mState = eHit_1;
    }
    else if (mState == eHit_1)
    {
        if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
        {
            mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(mKind->mAnimHanging).mFrameTableOffset, nullptr);
            mState = eHanging_0;
        }
    }
}

void ThrowableSack::Rustle()
{
    if (mAnimation.mCurrentFrame != kRustleFrame)
    {
        mRustleArmed = mKind->mRustleRearm;
        return;
    }
    if (!mRustleArmed)
    {
        return;
    }
    // Drawn on every armed visit, the first one's sure rustle included.
    const u8 chance = Math_NextRandom();
    if (chance < kRustleChance || mFirstRustle)
    {
        mRustleArmed = 0;
        mFirstRustle = 0;
        const s16 pitch = Math_RandomRange_496AB0(kRustleLowPitch, kRustleHighPitch);
        SFX_Play_46FBA0(kSfxRustle, kRustleVolume, pitch, FP_FromInteger(1));
    }
}

bool ThrowableSack::HeroTouches()
{
    Jex* hero = sActiveHero_5C1B68;
    if (!hero || hero == spJex_554D5C)
    {
        return false;
    }
    PSX_RECT heroRect{};
    hero->vGetBoundingRect(&heroRect, 1);
    PSX_RECT sackRect{};
    vGetBoundingRect(&sackRect, 1);
    return BoundingRectsOverlap(heroRect, sackRect) && FP_Equal(hero->mSpriteScale, mSpriteScale);
}

void ThrowableSack::ThrowItem()
{
    if (gpThrowableArray_5D1E2C)
    {
        gpThrowableArray_5D1E2C->Add_49A7A0(mCount);
    }
    mKind->mThrowItem(mPosX, FP_Subtract(mPosY, FP_FromInteger(kItemDropHeight)), mCount, mItemVelocityX,
                      mItemVelocityY, mSpriteScale, mScale);
    SFX_Play_46FA90(kSfxThrowOut, 0, FP_FromInteger(1));
    Environment_SFX_457A40(kEnvSoundThrowOut, 0, kThrowOutEnvPitch, nullptr);
}

void ThrowableSack::PlayHitAnimation()
{
    const s32 anim = sActiveHero_5C1B68->mCurrentMotion == kMotionRunJumpMid ? mKind->mAnimHitInRunJump : mKind->mAnimHit;
    mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(anim).mFrameTableOffset, nullptr);
}
