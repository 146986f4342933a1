/*
 * Spawns a staggered cloud of smoke particles around a point in one call. The animation record and
 * its loaded resource are looked up once and shared by the whole loop, which derives each puff's
 * offset, speed and frame delay from its index plus a few random draws. Offsets, speeds and growth
 * are multiplied by scale, so a half-size cloud keeps its proportions.
 */
#include "Effects/SmokeParticles.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoMemory.hpp"
#include "Effects/Particle.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"

namespace {

constexpr s16 kFullScaleLayer = 36;
constexpr s16 kHalfScaleLayer = 17;
constexpr u8 kSmokeBlendMode = 3;
// 0.03 of the sprite scale per frame.
constexpr s32 kGrowthPerFrameRaw = 0x7AE;
constexpr u8 kMirrorBelow = 127;

} // namespace

void New_Smoke_Particles_426C70(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, s16 count, u8 r, u8 g, u8 b)
{
    const FlatAnimRecord record = AnimRec_Mivo(kSmokeParticleAnimId);
    u8** resource =
        ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(record.mResourceId), 0, 0);

    // Falls by 1.0 per puff, so each later puff rises faster.
    FixedPoint rise{};
    for (s32 i = 0; i < count; i++)
    {
        const FixedPoint x = FP_Add(xpos, FP_Multiply(scale, FP_FromInteger(Math_RandomRange_496AB0(-3, 3))));
        const FixedPoint spread = FP_Multiply(scale, FP_FromInteger(3 * (i + 1)));
        // At scale 1 the first puffs sit at +3, -6, +9 and -12 from ypos; positive is down the
        // screen.
        const FixedPoint y = (i % 2 == 0) ? FP_Add(ypos, spread) : FP_Subtract(ypos, spread);

        Particle* particle = resource ? mivo_new<Particle>() : nullptr;
        if (particle)
        {
            particle->ctor_4CC4C0(x, y, record.mFrameTableOffset, record.mMaxW, record.mMaxH, resource);
            particle->mVisualFlags &= ~BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour;
            particle->mAnimation.mAnimFlags &= ~AnimationBase::eBit16_Blending;
            particle->mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
            particle->mAnimation.mBlendMode = kSmokeBlendMode;
            particle->mRed = r;
            particle->mGreen = g;
            particle->mBlue = b;

            particle->mVelocityX =
                FP_Divide(FP_Multiply(scale, FP_FromInteger(Math_RandomRange_496AB0(-10, 10))), FP_FromInteger(10));
            // This is half of rise times scale: at scale 1 the first puff has no vertical speed,
            // the second -0.5 and the third -1.0.
            particle->mVelocityY =
                FP_Divide(FP_Multiply(FP_Multiply(scale, rise), FP_FromInteger(50)), FP_FromInteger(100));

            particle->mSpriteScale = scale;
            particle->mAnimation.mRenderLayer = FP_Equal(scale, FP_FromInteger(1)) ? kFullScaleLayer : kHalfScaleLayer;
            particle->mScaleStep = FP_Multiply(scale, FP_FromRaw(kGrowthPerFrameRaw));
            // Integer division gives delays of 1, 2, 2, 3, 3 for the first five puffs.
            particle->mAnimation.mFrameDelay = static_cast<u16>((i + 3) / 2);

            if (Math_NextRandom() < kMirrorBelow)
            {
                particle->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
            }
        }
        // This runs for a puff that was not made too, so rise depends on the index alone.
        rise = FP_Subtract(rise, FP_FromInteger(1));
    }
}
