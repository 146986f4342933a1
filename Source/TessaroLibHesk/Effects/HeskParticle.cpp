/*
 * Sets up, moves and ends one-shot sprites, and holds the entry points of two further particle
 * effects, which make no object.
 */
#include "Effects/HeskParticle.hpp"

#include "Animation/HeskAnimationBase.hpp"
#include "Core/HeskTypes.hpp"
#include "Logging/Logging.hpp"
#include "Math/FixedPoint.hpp"

namespace Hesk {

namespace {

constexpr s16 kParticleTint = 128;

} // namespace

Particle* Particle::ctor_478880(FixedPoint x, FixedPoint y, s32 frameTableOffset, s32 maxW, s32 maxH,
                                u8** ppAnimData)
{
    ctor_417C10();
    mTypeId = Types::eParticle_93;

    mTintRed = kParticleTint;
    mTintGreen = kParticleTint;
    mTintBlue = kParticleTint;

    // kListAddFailed is read only after this call, so that a failure during the animation's set-up
    // also marks the particle dead.
    Animation_Init_417FD0(frameTableOffset, maxW, maxH, ppAnimData, 1);
    if (mFlags.Get(kListAddFailed))
    {
        mFlags.Set(kDead);
    }

    // Speed is not set in this constructor; a caller that wants drift sets it afterwards.
    mPosX = x;
    mPosY = y;
    mScaleChange = FixedPoint{};
    return this;
}

void Particle::VUpdate()
{
    mPosX = FP_Add(mPosX, mSpeedX);
    mPosY = FP_Add(mPosY, mSpeedY);
    mSpriteScale = FP_Add(mSpriteScale, mScaleChange);

    // Tested after the move, so the particle still drifts and changes scale on the update that
    // ends it.
    if (mAnimation.mFlags & AnimationBase::eBit18_IsLastFrame)
    {
        mFlags.Set(kDead);
    }
}

BaseAnimatedWithPhysicsGameObject* New_DestroyOrCreateObject_Particle_419D00(FixedPoint /*x*/, FixedPoint /*y*/,
                                                                             FixedPoint /*scale*/)
{
    return nullptr;
}

ShootingFireObserver gShootingFireObserverForTests = nullptr;

void New_ShootingFire_Particle_419720(FixedPoint x, FixedPoint y, s8 direction, FixedPoint scale)
{
    NOT_IMPLEMENTED();
    if (gShootingFireObserverForTests)
    {
        gShootingFireObserverForTests(x, y, direction, scale);
    }
}

} // namespace Hesk
