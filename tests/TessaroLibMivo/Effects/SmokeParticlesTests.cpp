/*
 * Checks the puffs made by New_Smoke_Particles_426C70: how many, where, how fast, and which random
 * numbers they use up. The fixture puts a smoke animation into the resource heap, the call makes
 * the particles, and the tests find them by type in the global object list. Random places are
 * predicted by replaying the generator from the same seed, so the draws have to be worked out
 * before the call and in the order a puff makes them.
 */
#include "Effects/SmokeParticles.hpp"

#include "Animation/AnimResources.hpp"
#include "Effects/Particle.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {


class SmokeParticlesTest : public LivingWorldTest
{
protected:
    // The figure's first frame table is moved to the offset that the smoke's animation record
    // names, and the resource is stored under that record's id. With either one different the
    // animation would not be found.
    void LoadSmoke()
    {
        const FlatAnimRecord smoke = AnimRec_Mivo(kSmokeParticleAnimId);
        Fixtures::AnimResourceDesc desc = LivingWorld::StandingFigure();
        desc.tables[0].offset = static_cast<u32>(smoke.mFrameTableOffset);
        PutInHeap(Fixtures::WriteAnimResource(desc).bytes, static_cast<u32>(smoke.mResourceId));
    }

    static std::vector<Particle*> Puffs()
    {
        std::vector<Particle*> puffs;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj->Type() == MivoTypes::eParticle_134)
            {
                puffs.push_back(static_cast<Particle*>(obj));
            }
        }
        return puffs;
    }

    // The numbers a puff draws, from the seed on: x spread, x velocity, mirror byte.
    struct Draws
    {
        s16 spread;
        s16 velocity;
        u8 mirror;
    };
    // Puts the seed back at the end, so the puffs made afterwards draw the very numbers returned
    // here.
    static std::vector<Draws> DrawsFrom(u8 seed, s32 count)
    {
        const u8 saved = sRandomSeed_5D1E10;
        sRandomSeed_5D1E10 = seed;
        std::vector<Draws> draws;
        for (s32 i = 0; i < count; ++i)
        {
            Draws d{};
            // The order of the three draws matters, as each takes the next number from the one
            // shared generator.
            d.spread = Math_RandomRange_496AB0(-3, 3);
            d.velocity = Math_RandomRange_496AB0(-10, 10);
            d.mirror = Math_NextRandom();
            draws.push_back(d);
        }
        sRandomSeed_5D1E10 = saved;
        return draws;
    }
};

// The unchanged seed shows that a count of zero returns before any random draw.
TEST_F(SmokeParticlesTest, NoPuffsDrawNothing)
{
    LoadSmoke();
    const u8 seed = sRandomSeed_5D1E10;
    New_Smoke_Particles_426C70(FP(100), FP(100), FP(1), 0, 128, 128, 128);
    EXPECT_TRUE(Puffs().empty());
    EXPECT_EQ(sRandomSeed_5D1E10, seed);
}

// Height steps by 3 a puff with the sign turning each time, and each puff rises half a unit a
// frame faster than the one before. Raw values have 16 fraction bits, so -0x8000 is -0.5, and
// negative is up.
TEST_F(SmokeParticlesTest, PuffsAlternateAroundThePointRisingFasterAndPlayingSlower)
{
    LoadSmoke();
    struct Expected
    {
        s32 dy;
        s32 velocityYRaw;
        u16 frameDelay;
    };
    // Scale 1.0: y + 3, y - 6, y + 9; rising at 0, 0.5 and 1.0 a frame; delays 1, 2, 2.
    const Expected expected[] = {{3, 0, 1}, {-6, -0x8000, 2}, {9, -0x10000, 2}};
    const std::vector<Draws> draws = DrawsFrom(sRandomSeed_5D1E10, 3);

    New_Smoke_Particles_426C70(FP(100), FP(50), FP(1), 3, 32, 128, 40);
    const std::vector<Particle*> puffs = Puffs();
    ASSERT_EQ(puffs.size(), 3u);
    for (std::size_t i = 0; i < puffs.size(); ++i)
    {
        const Particle* puff = puffs[i];
        EXPECT_EQ(puff->mPosX.fpValue, FP(100 + draws[i].spread).fpValue) << i;
        EXPECT_EQ(puff->mPosY.fpValue, FP(50 + expected[i].dy).fpValue) << i;
        // Whole tenths: a draw of -10 gives -1.0 a frame, and 7 gives 0.7.
        EXPECT_EQ(puff->mVelocityX.fpValue, FP_Divide(FP(draws[i].velocity), FP(10)).fpValue) << i;
        EXPECT_EQ(puff->mVelocityY.fpValue, expected[i].velocityYRaw) << i;
        EXPECT_EQ(puff->mAnimation.mFrameDelay, expected[i].frameDelay) << i;
        // Bytes 0 to 126 mirror the puff; 127 and above leave it as it is.
        EXPECT_EQ((puff->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0, draws[i].mirror < 127) << i;

        EXPECT_EQ(puff->mSpriteScale.fpValue, FP(1).fpValue);
        // 0x7AE is 1966, and 1966 / 65536 is about 0.03 added to the scale at each step.
        EXPECT_EQ(puff->mScaleStep.fpValue, 0x7AE);
        EXPECT_EQ(puff->mAnimation.mRenderLayer, 36);
        EXPECT_EQ(puff->mAnimation.mBlendMode, 3);
        EXPECT_NE(puff->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans, 0u);
        EXPECT_EQ(puff->mAnimation.mAnimFlags & AnimationBase::eBit16_Blending, 0u);
        EXPECT_EQ(puff->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour, 0);
        EXPECT_EQ(puff->mRed, 32);
        EXPECT_EQ(puff->mGreen, 128);
        EXPECT_EQ(puff->mBlue, 40);
    }
}

// Offsets, rise and growth all halve with the scale. The first puff sits at 50 + 1.5, the second
// at 50 - 3 rising at 0.25 a frame, and 0x3D7 is about 0.015, half the full-size growth.
TEST_F(SmokeParticlesTest, HalfSizePuffsAreSmallerAndFurtherBack)
{
    LoadSmoke();
    New_Smoke_Particles_426C70(FP(100), FP(50), FP_FromDouble(0.5), 2, 128, 128, 128);
    const std::vector<Particle*> puffs = Puffs();
    ASSERT_EQ(puffs.size(), 2u);
    EXPECT_EQ(puffs[0]->mPosY.fpValue, FP_FromDouble(51.5).fpValue);
    EXPECT_EQ(puffs[1]->mPosY.fpValue, FP(47).fpValue);
    EXPECT_EQ(puffs[1]->mVelocityY.fpValue, -0x4000);
    for (const Particle* puff : puffs)
    {
        EXPECT_EQ(puff->mAnimation.mRenderLayer, 17);
        EXPECT_EQ(puff->mScaleStep.fpValue, 0x3D7);
    }
}

// LoadSmoke is left out on purpose. Three puffs then move the seed by three and not nine, since
// the velocity and mirror draws are not reached.
TEST_F(SmokeParticlesTest, WithoutTheSmokeAnimationNothingIsMadeButThePlacesAreStillDrawn)
{
    const u8 seed = sRandomSeed_5D1E10;
    New_Smoke_Particles_426C70(FP(100), FP(50), FP(1), 3, 128, 128, 128);
    EXPECT_TRUE(Puffs().empty());
    // Each puff draws its x spread (one byte), as a puff that cannot be allocated does.
    EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(seed + 3));
}

} // namespace
