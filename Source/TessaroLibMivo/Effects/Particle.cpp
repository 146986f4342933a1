/*
 * Makes short-lived sprite effects such as sparkles, flares, smoke puffs and muzzle flashes. A
 * spawner looks up an animation row and its loaded resource, lets NewParticle allocate and
 * construct the object, then replaces the constructor's defaults for scale, layer, tint, blend
 * mode or velocity. From then on the particle's own update moves and grows it until the animation
 * reaches its last frame and the particle flags itself dead. Construction can yield null, so the
 * spawners test the pointer before writing to it.
 */
#include "Effects/Particle.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"

namespace {

constexpr s16 kParticleTint = 128;

constexpr s16 kFullScaleLayer = 36;
constexpr s16 kHalfScaleLayer = 17;
constexpr s16 kFullScaleFlareLayer = 39;
constexpr u8 kSpawnedBlendMode = 1;

constexpr u8 kChantTint = 128;
constexpr u8 kShinyTint = 100;
constexpr u8 kFireTint = 55;

constexpr u8 kSmokeBlendMode = 3;
// 0.03 of the sprite scale per frame.
constexpr s32 kSmokeGrowthPerFrameRaw = 0x7AE;
// Compared with a random byte, so 127 of its 256 values (0 to 126) mirror a puff, just under half.
constexpr u8 kSmokeMirrorBelow = 127;

constexpr s16 kChantAboveMin = 30;
constexpr s16 kChantAboveMax = 60;
constexpr s16 kChantSpread = 20;

// A spawner's animation: its row, and the resource the calling object has loaded (null if none).
struct SpawnAnimation
{
    FlatAnimRecord record;
    u8** resource;
};

SpawnAnimation LoadedAnimation(s32 animId)
{
    const FlatAnimRecord record = AnimRec_Mivo(animId);
    // No reference of its own: the particle takes one.
    u8** resource = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                              static_cast<u32>(record.mResourceId), 0, 0);
    return {record, resource};
}

// A particle of the animation at the point, without the shadow zones' colour; null while the
// resource is not loaded (a particle is never built on a missing one) or the allocation fails.
Particle* NewParticle(const SpawnAnimation& anim, FixedPoint xpos, FixedPoint ypos)
{
    if (!anim.resource)
    {
        return nullptr;
    }
    Particle* particle = mivo_new<Particle>();
    if (!particle)
    {
        return nullptr;
    }
    particle->ctor_4CC4C0(xpos, ypos, anim.record.mFrameTableOffset, anim.record.mMaxW, anim.record.mMaxH,
                          anim.resource);
    particle->mVisualFlags &= ~BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour;
    return particle;
}

Particle* NewParticle(s32 animId, FixedPoint xpos, FixedPoint ypos)
{
    return NewParticle(LoadedAnimation(animId), xpos, ypos);
}

// Full-size particles sit in front of the full-size plane, the others behind it.
s16 ScaleLayer(FixedPoint scale)
{
    // The test is for exactly 1.0, so a scale of 0.99 or 2.0 takes layer 17.
    return FP_Equal(scale, FP_FromInteger(1)) ? kFullScaleLayer : kHalfScaleLayer;
}

void SetTint(Particle* particle, u8 r, u8 g, u8 b)
{
    particle->mRed = r;
    particle->mGreen = g;
    particle->mBlue = b;
}

} // namespace

void Particle::ctor_4CC4C0(FixedPoint xpos, FixedPoint ypos, s32 frameTableOffset, s32 maxW, s32 maxH,
                           u8** ppAnimData)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eParticle_134);

    // The lookup that found the resource took no reference, so the particle counts its own before
    // storing the handle. Without it, the spawning object could release the animation while the
    // particle is still playing it.
    ResourceManager::Inc_Ref_Count_49C310(ppAnimData);
    mResources.Push_Back(ppAnimData);

    mRed = kParticleTint;
    mGreen = kParticleTint;
    mBlue = kParticleTint;

    Animation_Init_424E10(frameTableOffset, maxW, static_cast<u16>(maxH), ppAnimData, 1, 1);

    // The object is only flagged here, not deleted: NewParticle still returns it, and the spawner
    // goes on to write its scale, layer and tint.
    if (mFlags.Get(kListAddFailed))
    {
        mFlags.Set(kDead);
    }

    mPosX = xpos;
    mPosY = ypos;
    // Of the spawners here only the smoke one sets this again, so the other kinds keep their size.
    mScaleStep = FixedPoint{};
}

// Velocity and scale step are constant, so motion and growth are linear: a smoke puff that starts
// at scale 1.0 gains about 0.03 per update and is near 1.3 after ten.
void Particle::vUpdate_4CC620()
{
    FP_AddAssign(mPosX, mVelocityX);
    FP_AddAssign(mPosY, mVelocityY);
    FP_AddAssign(mSpriteScale, mScaleStep);

    if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
    {
        mFlags.Set(kDead);
    }
}

Particle* New_DestroyOrCreateObject_Particle_426F40(FixedPoint xpos, FixedPoint ypos, FixedPoint scale)
{
    Particle* particle = NewParticle(kDestroyOrCreateParticleAnimId, xpos, ypos);
    if (!particle)
    {
        return nullptr;
    }
    // Twice the raw value.
    particle->mSpriteScale = FP_Add(scale, scale);
    // The layer is chosen from the scale passed in, not from the doubled one. An object at scale
    // 0.5 gets a flare of scale 1.0, which would land on the full-size layer if the sprite's own
    // scale were tested.
    particle->mAnimation.mRenderLayer = FP_Equal(scale, FP_FromInteger(1)) ? kFullScaleFlareLayer : kHalfScaleLayer;
    particle->mAnimation.mBlendMode = kSpawnedBlendMode;
    return particle;
}

Particle* New_Orb_Particle_426AA0(FixedPoint xpos, FixedPoint ypos, FixedPoint velX, FixedPoint velY, FixedPoint scale,
                                  Layer layer, u8 r, u8 g, u8 b)
{
    Particle* particle = NewParticle(kOrbParticleAnimId, xpos, ypos);
    if (!particle)
    {
        return nullptr;
    }
    particle->mVelocityX = velX;
    particle->mVelocityY = velY;
    particle->mSpriteScale = scale;
    const s16 givenLayer = static_cast<s16>(layer);
    // Zero stands for "choose by scale", so a caller cannot ask for layer 0 itself.
    particle->mAnimation.mRenderLayer = givenLayer != 0 ? givenLayer : ScaleLayer(scale);
    SetTint(particle, r, g, b);
    particle->mAnimation.mBlendMode = kSpawnedBlendMode;
    return particle;
}

Particle* New_TintChant_Particle_426BE0(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, Layer layer)
{
    return New_Orb_Particle_426AA0(xpos, ypos, FixedPoint{}, FixedPoint{}, scale, layer, kChantTint, kChantTint,
                                   kChantTint);
}

Particle* New_TintShiny_Particle_426C30(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, Layer layer)
{
    return New_Orb_Particle_426AA0(xpos, ypos, FixedPoint{}, FixedPoint{}, scale, layer, kShinyTint, kShinyTint,
                                   kShinyTint);
}

void New_Smoke_Particles_426C70(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, s16 count, u8 r, u8 g, u8 b)
{
    // Looked up once for the whole cloud; each puff then takes its own reference in its
    // constructor. With the resource not loaded the loop still runs, so one random number per puff
    // is drawn.
    const SpawnAnimation smoke = LoadedAnimation(kSmokeParticleAnimId);

    // Falls by 1.0 per puff, so each later puff rises faster.
    FixedPoint rise{};
    for (s32 i = 0; i < count; i++)
    {
        const s16 spreadX = Math_RandomRange_496AB0(-3, 3);
        const FixedPoint x = FP_Add(xpos, FP_Multiply(scale, FP_FromInteger(spreadX)));
        // At scale 1.0 the first four puffs sit at +3, -6, +9 and -12 from ypos, before their
        // motion starts.
        const FixedPoint spreadY = FP_Multiply(scale, FP_FromInteger(3 * (i + 1)));
        const FixedPoint y = (i % 2 == 0) ? FP_Add(ypos, spreadY) : FP_Subtract(ypos, spreadY);

        if (Particle* particle = NewParticle(smoke, x, y))
        {
            particle->mAnimation.mAnimFlags &= ~AnimationBase::eBit16_Blending;
            particle->mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
            particle->mAnimation.mBlendMode = kSmokeBlendMode;
            SetTint(particle, r, g, b);

            const s16 drift = Math_RandomRange_496AB0(-10, 10);
            // At scale 1.0 this gives a sideways speed from -1.0 to 1.0 per update, in steps of a
            // tenth.
            particle->mVelocityX = FP_Divide(FP_Multiply(scale, FP_FromInteger(drift)), FP_FromInteger(10));
            // Half of rise, times the scale. At scale 1.0 puff 0 has no vertical speed, puff 1
            // gets -0.5 and puff 4 gets -2.0, negative being upwards.
            particle->mVelocityY =
                FP_Divide(FP_Multiply(FP_Multiply(scale, rise), FP_FromInteger(50)), FP_FromInteger(100));

            particle->mSpriteScale = scale;
            particle->mAnimation.mRenderLayer = ScaleLayer(scale);
            particle->mScaleStep = FP_Multiply(scale, FP_FromRaw(kSmokeGrowthPerFrameRaw));
            // Integer division gives delays of 1, 2, 2, 3, 3 for the first five puffs. A longer
            // delay also means a longer life, because a particle ends with its animation.
            particle->mAnimation.mFrameDelay = static_cast<u16>((i + 3) / 2);

            if (Math_NextRandom() < kSmokeMirrorBelow)
            {
                particle->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
            }
        }
        // Outside the test above, so a puff that could not be made does not change the speed of
        // those after it.
        rise = FP_Subtract(rise, FP_FromInteger(1));
    }
}

void New_RandomizedChant_Particle_45BC70(BaseZaduzGameObject* pObj)
{
    // pObj must not be null. The height is drawn before the sideways offset, and both shrink with
    // the object: at scale 0.5 a draw of 40 places the sparkle 20 above mPosY.
    const s16 above = Math_RandomRange_496AB0(kChantAboveMin, kChantAboveMax);
    const FixedPoint y = FP_Subtract(pObj->mPosY, FP_Multiply(pObj->mSpriteScale, FP_FromInteger(above)));
    const s16 across = Math_RandomRange_496AB0(-kChantSpread, kChantSpread);
    const FixedPoint x = FP_Add(pObj->mPosX, FP_Multiply(pObj->mSpriteScale, FP_FromInteger(across)));
    New_TintChant_Particle_426BE0(x, y, pObj->mSpriteScale, static_cast<Layer>(0));
}

namespace {

// A muzzle flash of the armed guard, of either kind; null when none could be made.
Particle* NewFireParticle(s32 animId, FixedPoint xpos, FixedPoint ypos, FixedPoint scale)
{
    Particle* particle = NewParticle(animId, xpos, ypos);
    if (!particle)
    {
        return nullptr;
    }
    particle->mSpriteScale = scale;
    particle->mAnimation.mRenderLayer = ScaleLayer(scale);
    SetTint(particle, kFireTint, kFireTint, kFireTint);
    particle->mAnimation.mBlendMode = kSpawnedBlendMode;
    return particle;
}

} // namespace

void New_ShootingZFire_Particle_4269B0(FixedPoint xpos, FixedPoint ypos, FixedPoint scale)
{
    NewFireParticle(kShootingZFireParticleAnimId, xpos, ypos, scale);
}

// An odd direction mirrors the flash, so 1 and -1 both do, while 0 and 2 leave it as drawn.
void New_ShootingFire_Particle_426890(FixedPoint xpos, FixedPoint ypos, s8 direction, FixedPoint scale)
{
    Particle* particle = NewFireParticle(kShootingFireParticleAnimId, xpos, ypos, scale);
    // Only the lowest bit tells the side.
    if (particle && (direction & 1))
    {
        particle->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }
}
