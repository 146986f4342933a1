#include "Hazards/BaseBomb.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoMemory.hpp"
#include "Effects/Flash.hpp"
#include "Effects/Particle.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/ScreenShake.hpp"
#include "Events/Events.hpp"
#include "Psx/Primitives.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

bool sBombBlastSequenceToggle = false;

namespace {

constexpr u16 kFirstSequence = 15;
constexpr u16 kSecondSequence = 14;

constexpr u8 kTint = 128;
constexpr s32 kBlendRender = 1;
constexpr s16 kFullSizeLayer = 36;
constexpr s16 kHalfSizeLayer = 17;

// The fireball is drawn this much larger than its maker.
constexpr FixedPoint kSpriteScaleFactor = FP_FromRaw(0x2C000);
// The afterglow is a little smaller than the fireball.
constexpr FixedPoint kAfterglowScaleFactor = FP_FromRaw(0xB333);

constexpr u32 kRockCount = 35;
constexpr u32 kSparkCount = 20;
constexpr s16 kSpeedShift = 13;

constexpr s16 kFlashLayer = 39;
constexpr u8 kFlashColour = 255;
constexpr s32 kFlashIgnored = 1;
constexpr s32 kFlashFrames = 1;
constexpr s32 kFirstFlashBlend = 3;
constexpr s32 kSecondFlashBlend = 1;

} // namespace

void BaseBomb::ctor_423E70(FixedPoint xpos, FixedPoint ypos, s32 /*unused*/, FixedPoint scale)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eBaseBomb_46);

    const FlatAnimRecord rec = AnimRec_Mivo(kAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);

    mAnimation.mRed = kTint;
    mAnimation.mGreen = kTint;
    mAnimation.mBlue = kTint;
    mAnimation.mBlendMode = kBlendRender;

    mBombScale = scale;
    mAnimation.mRenderLayer = FP_Equal(scale, FP_FromInteger(1)) ? kFullSizeLayer : kHalfSizeLayer;
    mVisualFlags &= static_cast<u16>(~kApplyShadowZoneColour);
    mSpriteScale = FP_Multiply(scale, kSpriteScaleFactor);
    mPosX = xpos;
    mPosY = ypos;

    if (auto* shake = mivo_new<ScreenShake>())
    {
        shake->ctor_4ACF70(1, 0);
    }
    if (auto* rocks = mivo_new<ParticleBurst>())
    {
        rocks->ctor_41CF50(mPosX, mPosY, kRockCount, mBombScale, BurstType::eRocks_0, kSpeedShift);
    }

    DealScaledDamage(-10, -10, 10, 10);

    SND_SEQ_PlaySeq_4CA960(sBombBlastSequenceToggle ? kSecondSequence : kFirstSequence, 1, 1);
    sBombBlastSequenceToggle = !sBombBlastSequenceToggle;
}

void BaseBomb::vUpdate_424180()
{
    Event_Broadcast_422BC0(kEventShooting, this);
    Event_Broadcast_422BC0(kEventLoudNoise, this);
    Event_Broadcast_422BC0(kEventSuspiciousNoise, this);

    // Whatever a frame does, it does on every update that shows it.
    switch (mAnimation.mCurrentFrame)
    {
        case 0:
            DealScaledDamage(-30, -20, 30, 20);
            break;

        case 1:
            DealScaledDamage(-50, -30, 50, 30);
            break;

        case 2:
            DealScaledDamage(-80, -40, 80, 40);
            break;

        case 3:
            MakeSparksAndFlash();
            DealScaledDamage(-113, -50, 113, 50);
            MakeAfterglow();
            break;

        case 4:
            MakeFlash(kSecondFlashBlend);
            break;

        case 7:
            MakeSparksAndFlash();
            break;

        default:
            break;
    }

    if (mAnimation.mAnimFlags & AnimationBase::eBit12_EndReached)
    {
        mFlags.Set(kDead);
    }
}

void BaseBomb::DealScaledDamage(s32 x1, s32 y1, s32 x2, s32 y2)
{
    const auto scaled = [this](s32 v) {
        return static_cast<s16>(FP_GetExponent(FP_Multiply(FP_FromInteger(v), mBombScale)));
    };
    const PSX_RECT rect{scaled(x1), scaled(y1), scaled(x2), scaled(y2)};
    DealDamageRect_4247A0(&rect);
}

void BaseBomb::MakeSparksAndFlash()
{
    if (auto* sparks = mivo_new<ParticleBurst>())
    {
        sparks->ctor_41CF50(mPosX, mPosY, kSparkCount, mSpriteScale, BurstType::eOrangeSparks_3, kSpeedShift);
    }
    MakeFlash(kFirstFlashBlend);
}

void BaseBomb::MakeFlash(s32 blendMode)
{
    if (auto* flash = mivo_new<Flash>())
    {
        flash->ctor_428570(static_cast<Layer>(kFlashLayer), kFlashColour, kFlashColour, kFlashColour, kFlashIgnored,
                           static_cast<TPageAbr>(blendMode), kFlashFrames);
    }
}

void BaseBomb::MakeAfterglow()
{
    const FlatAnimRecord rec = AnimRec_Mivo(kAnimId);
    // Every update on the frame takes one more reference; the base destructor gives them all back.
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    if (!ppRes)
    {
        return;
    }
    auto* glow = mivo_new<Particle>();
    if (!glow)
    {
        return;
    }
    glow->ctor_4CC4C0(mPosX, mPosY, rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes);
    if (glow->mFlags.Get(kListAddFailed))
    {
        glow->mFlags.Set(kDead);
        return;
    }
    glow->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    glow->mVisualFlags &= static_cast<u16>(~kApplyShadowZoneColour);
    glow->mAnimation.mBlendMode = kBlendRender;
    glow->mSpriteScale = FP_Multiply(mSpriteScale, kAfterglowScaleFactor);
}
