/*
 * Moves a mote up and from side to side on each update while a two-state machine decides what it
 * is. It drifts until the global frame counter passes mStartFrame, then plays the flare, and on
 * the flare's last frame makes a dove and dies. The movement runs after the state step in both
 * states, so the dove starts from the position of the update before.
 */
#include "Effects/DeathBirdParticle.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Creatures/Dove.hpp"
#include "Game/GameLoop.hpp"
#include "Math/Math.hpp"
#include "Psx/Primitives.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr s16 kLayerHalfSize = 17;
constexpr s16 kLayerFullSize = 39;
constexpr u8 kRenderMode = 1;

// The dove it turns into (the flying dove's animation), a little above the mote.
constexpr s32 kDoveFrameTableOffset = 5516;
constexpr s32 kDoveMaxWidth = 41;
constexpr s16 kDoveMaxHeight = 20;
constexpr s32 kDoveResourceId = 60;
constexpr s32 kDoveAbove = 15;
constexpr s32 kDoveAside = 8;

constexpr s32 kChimeEffect = 15;
constexpr s32 kRisePerFrame = 2;
constexpr s32 kSwayWidth = 2;
constexpr u8 kSwayStep = 5;

} // namespace

void DeathBirdParticle::ctor_43ECB0(FixedPoint x, FixedPoint y, s32 startFrame, s16 playSound, FixedPoint scale)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eDeathBirdParticle_62);
    const FlatAnimRecord record = AnimRec_Mivo(kGlowAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, record.mResourceId);
    Animation_Init_424E10(record.mFrameTableOffset, record.mMaxW, static_cast<u16>(record.mMaxH), ppRes, 1, 1);
    // An object that could not join its list is given up at once; the fields below keep their
    // defaults.
    if (mFlags.Get(kListAddFailed))
    {
        mFlags.Set(kDead);
        return;
    }

    mVisualFlags &= static_cast<u16>(~kApplyShadowZoneColour);
    mSpriteScale = scale;
    mAnimation.mBlendMode = kRenderMode;
    mAnimation.mSpriteScale = scale;
    mAnimation.mRenderLayer = FP_LessEqual(scale, FP_FromDouble(0.5)) ? kLayerHalfSize : kLayerFullSize;
    mPosX = x;
    mPosY = y;
    // A random starting angle keeps motes made together from swaying in step.
    mSwayAngle = Math_NextRandom();
    mStartFrame = startFrame;
    mPlaySound = playSound;
    mState = kDrifting;
}

void DeathBirdParticle::Update_43EE70()
{
    if (mState == kDrifting)
    {
        // Strictly less: with a start frame of 100 the flare begins at frame 101. Its last-frame
        // flag is first looked at on the next update.
        if (mStartFrame < static_cast<s32>(sGnFrame_5C1B84))
        {
            mAnimation.Set_Animation_Data_409C80(kFlareFrameTableOffset, nullptr);
            mState = kFlaring;
        }
    }
    else if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
    {
        // If no dove can be allocated, the mote still dies and still plays its sound.
        if (auto* dove = mivo_new<Dove>())
        {
            dove->ctor_41F660(kDoveFrameTableOffset, kDoveMaxWidth, kDoveMaxHeight, kDoveResourceId, mPosX,
                              FP_Subtract(mPosY, FP_FromInteger(kDoveAbove)), mSpriteScale);
            // The flip flag is read from the finished dove, whose constructor has run by now; the
            // sideways shift follows it.
            const bool mirrored = (dove->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
            dove->mPosX = mirrored ? FP_Add(dove->mPosX, FP_FromInteger(kDoveAside))
                                   : FP_Subtract(dove->mPosX, FP_FromInteger(kDoveAside));
            dove->mSpriteScale = mSpriteScale;
        }
        mFlags.Set(kDead);
        if (mPlaySound)
        {
            SFX_Play_46FA90(static_cast<SoundEffect>(kChimeEffect), 0, FP_FromInteger(1));
        }
    }
    // The sine is added to the position, not to a fixed centre. The angle wraps at 256, so at 5
    // per update one sway takes about 51 updates, in which the mote rises some 102 units.
    mPosX = FP_Add(mPosX, FP_Multiply(FP_FromInteger(kSwayWidth), Math_Sine_496DD0(mSwayAngle)));
    mPosY = FP_Subtract(mPosY, FP_FromInteger(kRisePerFrame));
    mSwayAngle = static_cast<u8>(mSwayAngle + kSwayStep);
}
