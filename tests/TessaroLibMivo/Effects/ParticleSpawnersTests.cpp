/*
 * Calls each particle spawner and checks the particle it leaves in the global object list:
 * animation, layer, scale, tint, speed and mirroring. Some spawners return nothing, so particles
 * are found by their type in that list, and each case clears them before the next is made. An
 * animation must be loaded into the resource heap before its spawner runs, or no particle appears.
 * Where a spawner uses random numbers, the test draws the same numbers from the same seed and
 * compares; the seed's final value shows how many were used.
 */
#include "Effects/Particle.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/FrameDecompression.hpp"
#include "Psx/PsxDisplay.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace ParticleSpawnersTests {

namespace {

// Reads the horizontal flip flag of the animation, which is where a spawner's choice of direction
// or its random mirror byte ends up.
bool Mirrored(const Particle* particle)
{
    return (particle->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

bool TakesZoneColour(const Particle* particle)
{
    return (particle->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour) != 0;
}

class ParticleSpawnersTest : public LivingWorldTest
{
protected:
    // The row's animation, as the object that spawns it would have loaded it.
    void Load(s32 animId)
    {
        const FlatAnimRecord record = AnimRec_Mivo(animId);
        // Stored under the resource id of the animation row, the same key the tests use to look
        // the resource up again.
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(animId)).bytes,
                  static_cast<u32>(record.mResourceId));
    }

    void LoadAll()
    {
        for (s32 animId : Fixtures::ParticleAnimIds())
        {
            Load(animId);
        }
    }

    // Collects the live particles in object-list order. The type is checked before the cast, as
    // the list also holds other objects, such as the creature some tests make. The pointers are
    // good only until ClearParticles runs.
    static std::vector<Particle*> Particles()
    {
        std::vector<Particle*> particles;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj->Type() == MivoTypes::eParticle_134)
            {
                particles.push_back(static_cast<Particle*>(obj));
            }
        }
        return particles;
    }

    // Null when there is no particle and also when there are several, so a spawner that makes one
    // too many fails the caller's null check.
    static Particle* OnlyParticle()
    {
        const std::vector<Particle*> particles = Particles();
        return particles.size() == 1 ? particles.front() : nullptr;
    }

    // The numbers a smoke puff draws, from the seed on: x spread, x velocity, mirror byte.
    struct SmokeDraws
    {
        s16 spread;
        s16 velocity;
        u8 mirror;
    };
    // Replays the draws of a run of puffs in the order spread, velocity, mirror, three per puff.
    // Separate statements fix that order. The seed is put back at the end, so the spawner called
    // afterwards starts from the same place and draws the same numbers.
    static std::vector<SmokeDraws> SmokeDrawsFrom(u8 seed, s32 count)
    {
        const u8 saved = sRandomSeed_5D1E10;
        sRandomSeed_5D1E10 = seed;
        std::vector<SmokeDraws> draws;
        for (s32 i = 0; i < count; ++i)
        {
            SmokeDraws d{};
            d.spread = Math_RandomRange_496AB0(-3, 3);
            d.velocity = Math_RandomRange_496AB0(-10, 10);
            d.mirror = Math_NextRandom();
            draws.push_back(d);
        }
        sRandomSeed_5D1E10 = saved;
        return draws;
    }

    // Kills every particle, as if its animation had ended, and lets the frame remove it.
    static void ClearParticles()
    {
        for (Particle* particle : Particles())
        {
            Destroy(particle);
        }
    }
};

// ---- The animation rows --------------------------------------------------------------------------

TEST_F(ParticleSpawnersTest, EachKindPlaysTheFileAndResourceOfItsRow)
{
    struct Row
    {
        s32 animId;
        const char* file;
        s32 resourceId;
    };
    const Row rows[] = {
        {kDestroyOrCreateParticleAnimId, "DEADFLR.BAN", 349}, {kOrbParticleAnimId, "OMMFLARE.BAN", 312},
        {kShootingZFireParticleAnimId, "GROXZ.BND", 344},     {kShootingFireParticleAnimId, "BIGFLASH.BAN", 319},
        {kSmokeParticleAnimId, "SQBSMK.BAN", 354},
    };
    EXPECT_EQ(kDestroyOrCreateParticleAnimId, 682);
    EXPECT_EQ(kOrbParticleAnimId, 697);
    EXPECT_EQ(kShootingZFireParticleAnimId, 703);
    EXPECT_EQ(kShootingFireParticleAnimId, 696);
    EXPECT_EQ(kSmokeParticleAnimId, 698);
    const std::vector<Fixtures::ArchiveFile> files = Fixtures::ParticleFiles();
    for (const Row& row : rows)
    {
        const FlatAnimRecord record = AnimRec_Mivo(row.animId);
        // Checked before the name becomes a std::string, since building one from a null pointer is
        // undefined.
        ASSERT_NE(record.mBanName, nullptr) << row.animId;
        EXPECT_EQ(std::string(record.mBanName), row.file);
        EXPECT_EQ(record.mResourceId, row.resourceId);
        bool written = false;
        // The row's file must also be among those the fixtures write, so that a changed file name
        // shows up on either side.
        for (const Fixtures::ArchiveFile& file : files)
        {
            written = written || file.name == row.file;
        }
        EXPECT_TRUE(written) << row.file;
    }
}

// A particle of every written animation plays it once through, one update per frame, and ends;
// every frame it draws hands the renderer a stream that decodes to the frame as written.
TEST_F(ParticleSpawnersTest, TheWrittenAnimationsPlayOnceAndEnd)
{
    LoadAll();
    // Smoke is asked for a single puff for two reasons: OnlyParticle accepts just one particle,
    // and the first puff has a frame delay of 1 while the next has 2, which would break the count
    // of one update per frame.
    const std::vector<std::pair<s32, std::function<void()>>> spawns = {
        {kDestroyOrCreateParticleAnimId, [] { New_DestroyOrCreateObject_Particle_426F40(FP(300), FP(100), FP(1)); }},
        {kOrbParticleAnimId, [] { New_TintShiny_Particle_426C30(FP(300), FP(100), FP(1), static_cast<Layer>(0)); }},
        {kShootingZFireParticleAnimId, [] { New_ShootingZFire_Particle_4269B0(FP(300), FP(100), FP(1)); }},
        {kShootingFireParticleAnimId, [] { New_ShootingFire_Particle_426890(FP(300), FP(100), 0, FP(1)); }},
        {kSmokeParticleAnimId, [] { New_Smoke_Particles_426C70(FP(300), FP(100), FP(1), 1, 128, 128, 128); }},
    };
    for (const auto& [animId, spawn] : spawns)
    {
        SCOPED_TRACE(animId);
        const Fixtures::AnimResourceDesc desc = Fixtures::ParticleAnimResource(animId);
        spawn();
        Particle* particle = OnlyParticle();
        ASSERT_NE(particle, nullptr);
        s32 frames = 0;
        // The flag is tested at the top, so the pass in which the particle dies is still rendered
        // and counted, and the last frame is compared too. The limit of 20 stops an animation that
        // loops instead of ending.
        while (!particle->mFlags.Get(BaseGameObject::kDead) && frames < 20)
        {
            // Animating comes before the update in each pass, so the first pass shows frame 0 and
            // the frame number keeps step with the counter.
            AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
            particle->vUpdate();
            // A whole table: the particle's layer picks its slot.
            std::vector<PrimHeader*> ot(kPsxDisplayOtSlots, kOrderingTableEnd);
            particle->mAnimation.vRender_40B820(40, 60, ot.data(), 0, 0);
            ASSERT_EQ(particle->mAnimation.mCurrentFrame, frames);
            // There is one entry per display buffer, and the render above filled the one for the
            // current buffer.
            const DirectQuadData& drawn = particle->mAnimation.mDirectQuadData[gPsxDisplay_5C1130.mBufferIndex & 1];
            ASSERT_NE(drawn.mData, nullptr);
            const std::vector<u8> expected =
                Fixtures::FrameUploadImage(desc.frames[static_cast<std::size_t>(frames)]);
            // Sized in advance, because the decoder is given this buffer to write into.
            std::vector<u8> decoded(expected.size());
            EXPECT_EQ(CompressionType6Mivo_Decompress_40A8A0(
                          std::span<const u8>(static_cast<const u8*>(drawn.mData), drawn.mSize), decoded),
                      DecompressResult::eOk);
            EXPECT_EQ(decoded, expected) << frames;
            ++frames;
        }
        EXPECT_EQ(frames, Fixtures::kParticleAnimFrames);
        ClearParticles();
    }
}

// ---- Orb, chant and shiny sparkles ---------------------------------------------------------------

TEST_F(ParticleSpawnersTest, OrbTakesItsLayerUnlessZeroThenTheScalesLayer)
{
    Load(kOrbParticleAnimId);
    struct Case
    {
        s16 layer;
        FixedPoint scale;
        s16 expected;
    };
    // A layer of 0 means that the scale decides: 36 at full size and 17 at half. Another layer is
    // used as given at both scales, so 5 stays 5.
    const Case cases[] = {
        {0, FP(1), 36},
        {0, LivingWorld::Half(), 17},
        {5, FP(1), 5},
        {5, LivingWorld::Half(), 5},
    };
    for (const Case& c : cases)
    {
        Particle* particle = New_Orb_Particle_426AA0(FP(200), FP(120), FP(2), FP(-3), c.scale, static_cast<Layer>(c.layer),
                                                     10, 20, 30);
        ASSERT_NE(particle, nullptr);
        EXPECT_EQ(OnlyParticle(), particle);
        EXPECT_EQ(particle->mAnimation.mRenderLayer, c.expected) << c.layer << " at " << c.scale.fpValue;
        EXPECT_EQ(particle->mSpriteScale.fpValue, c.scale.fpValue);
        EXPECT_EQ(particle->mPosX.fpValue, FP(200).fpValue);
        EXPECT_EQ(particle->mPosY.fpValue, FP(120).fpValue);
        // The speed is passed on as it is, not multiplied by the scale: the half-size cases also
        // expect 2 and -3.
        EXPECT_EQ(particle->mVelocityX.fpValue, FP(2).fpValue);
        EXPECT_EQ(particle->mVelocityY.fpValue, FP(-3).fpValue);
        EXPECT_EQ(particle->mRed, 10);
        EXPECT_EQ(particle->mGreen, 20);
        EXPECT_EQ(particle->mBlue, 30);
        EXPECT_EQ(particle->mAnimation.mBlendMode, 1);
        EXPECT_FALSE(TakesZoneColour(particle));
        // No step means the orb keeps its size while it plays, unlike the smoke puffs below.
        EXPECT_EQ(particle->mScaleStep.fpValue, 0);
        ClearParticles();
    }
}

TEST_F(ParticleSpawnersTest, ChantAndShinySparklesAreStillOrbsOfTheirTint)
{
    Load(kOrbParticleAnimId);
    struct Case
    {
        const char* name;
        // Both spawners share this signature, so one table can run the same checks on each, with
        // the tint as the only difference.
        Particle* (*spawn)(FixedPoint, FixedPoint, FixedPoint, Layer);
        s16 tint;
    };
    const Case cases[] = {
        {"chant", &New_TintChant_Particle_426BE0, 128},
        {"shiny", &New_TintShiny_Particle_426C30, 100},
    };
    for (const Case& c : cases)
    {
        // The same layer rule as for the orb itself: 0 leaves the choice to the scale, and 22 is
        // taken as it stands.
        for (const auto& [layer, scale, expectedLayer] :
             {std::tuple<s16, FixedPoint, s16>{0, FP(1), 36}, {0, LivingWorld::Half(), 17}, {22, FP(1), 22}})
        {
            Particle* particle = c.spawn(FP(150), FP(90), scale, static_cast<Layer>(layer));
            ASSERT_NE(particle, nullptr) << c.name;
            EXPECT_EQ(particle->mAnimation.mRenderLayer, expectedLayer) << c.name;
            EXPECT_EQ(particle->mSpriteScale.fpValue, scale.fpValue) << c.name;
            EXPECT_EQ(particle->mPosX.fpValue, FP(150).fpValue) << c.name;
            EXPECT_EQ(particle->mPosY.fpValue, FP(90).fpValue) << c.name;
            EXPECT_EQ(particle->mVelocityX.fpValue, 0) << c.name;
            EXPECT_EQ(particle->mVelocityY.fpValue, 0) << c.name;
            EXPECT_EQ(particle->mRed, c.tint) << c.name;
            EXPECT_EQ(particle->mGreen, c.tint) << c.name;
            EXPECT_EQ(particle->mBlue, c.tint) << c.name;
            EXPECT_EQ(particle->mAnimation.mBlendMode, 1) << c.name;
            EXPECT_FALSE(TakesZoneColour(particle)) << c.name;
            ClearParticles();
        }
    }
}

TEST_F(ParticleSpawnersTest, ChantSparkleRisesAboveTheCreatureFromTheHeightDrawnFirst)
{
    Load(kOrbParticleAnimId);
    // Several seeds, so a sparkle that took the two draws the other way round would be found.
    for (u8 seed : {0, 7, 100, 201})
    {
        for (FixedPoint scale : {FP(1), LivingWorld::Half()})
        {
            LivingWorld::Living* creature = Make(FP(400), FP(200), scale);
            sRandomSeed_5D1E10 = seed;
            // Height first, then the sideways offset. The ranges differ, so the two calls cannot
            // be swapped without changing the expected place.
            const s16 above = Math_RandomRange_496AB0(30, 60);
            const s16 across = Math_RandomRange_496AB0(-20, 20);
            const u8 after = sRandomSeed_5D1E10;

            sRandomSeed_5D1E10 = seed;
            New_RandomizedChant_Particle_45BC70(creature);
            // Exactly two numbers are used: a third draw would move the seed further.
            EXPECT_EQ(sRandomSeed_5D1E10, after);
            Particle* particle = OnlyParticle();
            ASSERT_NE(particle, nullptr);
            // Offsets shrink with the creature: a draw of 40 puts the sparkle 40 above it at full
            // size but 20 at half. The plus sign makes the seed print as a number rather than a
            // character.
            EXPECT_EQ(particle->mPosY.fpValue, FP_Subtract(FP(200), FP_Multiply(scale, FP(above))).fpValue) << +seed;
            EXPECT_EQ(particle->mPosX.fpValue, FP_Add(FP(400), FP_Multiply(scale, FP(across))).fpValue) << +seed;
            EXPECT_EQ(particle->mSpriteScale.fpValue, scale.fpValue);
            EXPECT_EQ(particle->mAnimation.mRenderLayer, FP_Equal(scale, FP(1)) ? 36 : 17);
            EXPECT_EQ(particle->mRed, 128);
            EXPECT_EQ(particle->mAnimation.mBlendMode, 1);
            ClearParticles();
            // The creature goes as well, so that each round has one creature, of its own scale.
            Destroy(creature);
        }
    }
}

// ---- The destroy flare and the muzzle flashes ----------------------------------------------------

TEST_F(ParticleSpawnersTest, DestroyFlareIsTwiceTheScaleInFrontAtFullSize)
{
    Load(kDestroyOrCreateParticleAnimId);
    struct Case
    {
        FixedPoint scale;
        FixedPoint spriteScale;
        s16 layer;
    };
    // The sprite is drawn at double the scale given, so half size becomes 1.0 and full size 2.0.
    // Only the full-size flare uses layer 39, in place of the 36 used for orbs and flashes; at
    // half size it shares layer 17 with them.
    const Case cases[] = {
        {LivingWorld::Half(), FP(1), 17},
        {FP(1), FP(2), 39},
    };
    for (const Case& c : cases)
    {
        Particle* particle = New_DestroyOrCreateObject_Particle_426F40(FP(250), FP(80), c.scale);
        ASSERT_NE(particle, nullptr);
        EXPECT_EQ(OnlyParticle(), particle);
        EXPECT_EQ(particle->mSpriteScale.fpValue, c.spriteScale.fpValue);
        EXPECT_EQ(particle->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(particle->mPosX.fpValue, FP(250).fpValue);
        EXPECT_EQ(particle->mPosY.fpValue, FP(80).fpValue);
        EXPECT_EQ(particle->mRed, 128);
        EXPECT_EQ(particle->mGreen, 128);
        EXPECT_EQ(particle->mBlue, 128);
        EXPECT_EQ(particle->mAnimation.mBlendMode, 1);
        EXPECT_FALSE(TakesZoneColour(particle));
        EXPECT_EQ(particle->mVelocityX.fpValue, 0);
        EXPECT_EQ(particle->mVelocityY.fpValue, 0);
        ClearParticles();
    }
}

TEST_F(ParticleSpawnersTest, MuzzleFlashesAreDimOnTheScalesLayerAndSideFlashesMirrorByTheLowBit)
{
    // Both animations are loaded, so a spawner that took the other one would still make a
    // particle, and the resource checks below would catch it.
    Load(kShootingFireParticleAnimId);
    Load(kShootingZFireParticleAnimId);
    struct Case
    {
        bool frontal;
        s8 direction;
        FixedPoint scale;
        s16 layer;
        bool mirrored;
    };
    // Only the lowest bit of the direction counts: -1 and 3 have it set and mirror the flash, 0
    // and 2 do not. The frontal flash takes no direction, so its 0 is just a filler.
    const Case cases[] = {
        {false, 0, FP(1), 36, false},
        {false, 1, FP(1), 36, true},
        {false, -1, FP(1), 36, true},
        {false, 2, FP(1), 36, false},
        {false, 3, LivingWorld::Half(), 17, true},
        {true, 0, FP(1), 36, false},
        {true, 0, LivingWorld::Half(), 17, false},
    };
    for (const Case& c : cases)
    {
        if (c.frontal)
        {
            New_ShootingZFire_Particle_4269B0(FP(180), FP(60), c.scale);
        }
        else
        {
            New_ShootingFire_Particle_426890(FP(180), FP(60), c.direction, c.scale);
        }
        Particle* particle = OnlyParticle();
        ASSERT_NE(particle, nullptr);
        const s32 expectedAnim = c.frontal ? kShootingZFireParticleAnimId : kShootingFireParticleAnimId;
        EXPECT_EQ(particle->mAnimation.mFrameTableOffset,
                  static_cast<u32>(AnimRec_Mivo(expectedAnim).mFrameTableOffset));
        // Checks the resource in use as well as the table offset, since two rows could have equal
        // offsets in different files.
        EXPECT_EQ(particle->mAnimation.mAnimRes,
                  ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                            static_cast<u32>(AnimRec_Mivo(expectedAnim).mResourceId), 0,
                                                            0));
        EXPECT_EQ(Mirrored(particle), c.mirrored) << +c.direction;
        EXPECT_EQ(particle->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(particle->mSpriteScale.fpValue, c.scale.fpValue);
        EXPECT_EQ(particle->mPosX.fpValue, FP(180).fpValue);
        EXPECT_EQ(particle->mPosY.fpValue, FP(60).fpValue);
        EXPECT_EQ(particle->mRed, 55);
        EXPECT_EQ(particle->mGreen, 55);
        EXPECT_EQ(particle->mBlue, 55);
        EXPECT_EQ(particle->mAnimation.mBlendMode, 1);
        EXPECT_FALSE(TakesZoneColour(particle));
        ClearParticles();
    }
}

// ---- Smoke ---------------------------------------------------------------------------------------

TEST_F(ParticleSpawnersTest, NoPuffsDrawNothing)
{
    Load(kSmokeParticleAnimId);
    const u8 seed = sRandomSeed_5D1E10;
    New_Smoke_Particles_426C70(FP(100), FP(100), FP(1), 0, 128, 128, 128);
    EXPECT_TRUE(Particles().empty());
    // The unchanged seed shows that a count of 0 does not even draw a place for a puff.
    EXPECT_EQ(sRandomSeed_5D1E10, seed);
}

TEST_F(ParticleSpawnersTest, PuffsAlternateAroundThePointRisingFasterAndPlayingSlower)
{
    Load(kSmokeParticleAnimId);
    struct Expected
    {
        s32 dy;
        s32 velocityYRaw;
        u16 frameDelay;
    };
    // Scale 1.0: y + 3, y - 6, y + 9; rising at 0, 0.5 and 1.0 a frame; delays 1, 2, 2.
    const Expected expected[] = {{3, 0, 1}, {-6, -0x8000, 2}, {9, -0x10000, 2}};
    // Worked out before the spawn, while the seed still has the value the spawner will start from.
    const std::vector<SmokeDraws> draws = SmokeDrawsFrom(sRandomSeed_5D1E10, 3);

    New_Smoke_Particles_426C70(FP(100), FP(50), FP(1), 3, 32, 128, 40);
    const std::vector<Particle*> puffs = Particles();
    ASSERT_EQ(puffs.size(), 3u);
    for (std::size_t i = 0; i < puffs.size(); ++i)
    {
        const Particle* puff = puffs[i];
        EXPECT_EQ(puff->mPosX.fpValue, FP(100 + draws[i].spread).fpValue) << i;
        EXPECT_EQ(puff->mPosY.fpValue, FP(50 + expected[i].dy).fpValue) << i;
        // The draw from -10 to 10 is divided by 10, so sideways speed stays between -1 and 1 a
        // frame: a draw of -7 gives about -0.7.
        EXPECT_EQ(puff->mVelocityX.fpValue, FP_Divide(FP(draws[i].velocity), FP(10)).fpValue) << i;
        EXPECT_EQ(puff->mVelocityY.fpValue, expected[i].velocityYRaw) << i;
        EXPECT_EQ(puff->mAnimation.mFrameDelay, expected[i].frameDelay) << i;
        EXPECT_EQ(Mirrored(puff), draws[i].mirror < 127) << i;

        EXPECT_EQ(puff->mSpriteScale.fpValue, FP(1).fpValue);
        // About 0.03 of full size for each step, so a puff grows as it plays.
        EXPECT_EQ(puff->mScaleStep.fpValue, 0x7AE);
        EXPECT_EQ(puff->mAnimation.mRenderLayer, 36);
        EXPECT_EQ(puff->mAnimation.mBlendMode, 3);
        EXPECT_NE(puff->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans, 0u);
        EXPECT_EQ(puff->mAnimation.mAnimFlags & AnimationBase::eBit16_Blending, 0u);
        EXPECT_FALSE(TakesZoneColour(puff));
        EXPECT_EQ(puff->mRed, 32);
        EXPECT_EQ(puff->mGreen, 128);
        EXPECT_EQ(puff->mBlue, 40);
    }
}

TEST_F(ParticleSpawnersTest, APuffIsMirroredWhenItsByteIsBelow127)
{
    Load(kSmokeParticleAnimId);
    // The two values on either side of the limit: 126 is mirrored and 127 is not.
    for (const u8 byte : {u8{126}, u8{127}})
    {
        SCOPED_TRACE(static_cast<s32>(byte));
        // The mirror byte is the puff's third draw.
        s32 at = -1;
        for (s32 i = 0; i < 256 && at < 0; ++i)
        {
            at = sRandomBytes_546744[i] == byte ? i : -1;
        }
        ASSERT_GE(at, 0);
        // Two entries back, since the spread and the velocity use up the two bytes before it. For
        // an index of 0 or 1 the cast wraps to the end of the 256-entry table.
        sRandomSeed_5D1E10 = static_cast<u8>(at - 2);
        New_Smoke_Particles_426C70(FP(100), FP(50), FP(1), 1, 128, 128, 128);
        const std::vector<Particle*> puffs = Particles();
        ASSERT_EQ(puffs.size(), 1u);
        EXPECT_EQ(Mirrored(puffs[0]), byte < 127);
        ClearParticles();
    }
}

TEST_F(ParticleSpawnersTest, HalfSizePuffsAreSmallerAndFurtherBack)
{
    Load(kSmokeParticleAnimId);
    New_Smoke_Particles_426C70(FP(100), FP(50), LivingWorld::Half(), 2, 128, 128, 128);
    const std::vector<Particle*> puffs = Particles();
    ASSERT_EQ(puffs.size(), 2u);
    // Offsets halve with the scale: 50 + 1.5 for the first puff and 50 - 3 for the second.
    EXPECT_EQ(puffs[0]->mPosY.fpValue, FP_FromDouble(51.5).fpValue);
    EXPECT_EQ(puffs[1]->mPosY.fpValue, FP(47).fpValue);
    // A quarter of a unit a frame, half the speed of the second puff at full size.
    EXPECT_EQ(puffs[1]->mVelocityY.fpValue, -0x4000);
    for (const Particle* puff : puffs)
    {
        EXPECT_EQ(puff->mAnimation.mRenderLayer, 17);
        // Half the full-size step as well: 0x7AE is 1966, and half of that is 983, or 0x3D7.
        EXPECT_EQ(puff->mScaleStep.fpValue, 0x3D7);
    }
}

// ---- Animations not loaded -----------------------------------------------------------------------

// Only the animations of the other kinds are loaded: nothing is made, and each spawner draws what
// it draws for a particle's place (smoke its x spread per puff, the chant sparkle its two).
TEST_F(ParticleSpawnersTest, WithoutItsAnimationNothingIsMadeButThePlacesAreStillDrawn)
{
    // Made once for the whole table, before the first seed is read, so what its making may draw is
    // not counted against a spawner. It is not a particle, so the empty checks below ignore it.
    LivingWorld::Living* creature = Make(FP(400), FP(200));
    struct Case
    {
        const char* name;
        s32 animId;
        std::function<void()> spawn;
        u8 draws;
    };
    // The last field is the number of draws expected on failure. Three puffs of smoke would use
    // nine numbers if they were made, but without the animation only the x spread of each is
    // drawn, which leaves 3.
    const Case cases[] = {
        {"destroy flare", kDestroyOrCreateParticleAnimId,
         [] { EXPECT_EQ(New_DestroyOrCreateObject_Particle_426F40(FP(100), FP(50), FP(1)), nullptr); }, 0},
        {"orb", kOrbParticleAnimId,
         [] {
             EXPECT_EQ(New_Orb_Particle_426AA0(FP(100), FP(50), FP(1), FP(1), FP(1), static_cast<Layer>(0), 1, 2, 3),
                       nullptr);
         },
         0},
        {"chant sparkle", kOrbParticleAnimId,
         [] { EXPECT_EQ(New_TintChant_Particle_426BE0(FP(100), FP(50), FP(1), static_cast<Layer>(0)), nullptr); }, 0},
        {"shiny", kOrbParticleAnimId,
         [] { EXPECT_EQ(New_TintShiny_Particle_426C30(FP(100), FP(50), FP(1), static_cast<Layer>(0)), nullptr); }, 0},
        {"creature's chant sparkle", kOrbParticleAnimId, [creature] { New_RandomizedChant_Particle_45BC70(creature); },
         2},
        {"frontal flash", kShootingZFireParticleAnimId, [] { New_ShootingZFire_Particle_4269B0(FP(100), FP(50), FP(1)); },
         0},
        {"side flash", kShootingFireParticleAnimId,
         [] { New_ShootingFire_Particle_426890(FP(100), FP(50), 1, FP(1)); }, 0},
        {"smoke", kSmokeParticleAnimId, [] { New_Smoke_Particles_426C70(FP(100), FP(50), FP(1), 3, 128, 128, 128); },
         3},
    };
    for (const Case& c : cases)
    {
        // The other kinds' animations are there, so only the missing one can stop the spawner.
        std::vector<u8**> loaded;
        for (s32 animId : Fixtures::ParticleAnimIds())
        {
            // Leaves out the one animation the case is about. The chant and shiny cases name the
            // orb's row because they play the same animation.
            if (animId != c.animId)
            {
                const std::vector<u8> bytes = Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(animId)).bytes;
                loaded.push_back(PutInHeap(bytes, static_cast<u32>(AnimRec_Mivo(animId).mResourceId)));
            }
        }
        const u8 seed = sRandomSeed_5D1E10;
        c.spawn();
        EXPECT_TRUE(Particles().empty()) << c.name;
        // The sum is cut to 8 bits because the seed itself wraps: 254 with 3 draws must end at 1.
        EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(seed + c.draws)) << c.name;
        for (u8** handle : loaded)
        {
            // Frees what this round loaded. Otherwise the next case would find its own animation
            // still in the heap and would make a particle after all.
            ResourceManager::FreeResource_49C330(handle);
        }
    }
}

} // namespace

} // namespace ParticleSpawnersTests
