/*
 * Follows a drifting glow through its change into a flare and then into a dove, checking position,
 * art, layer and sound on the way. Frame stands in for the game frame: it updates the bird, steps
 * the animations and then advances the global frame number that the bird compares with its start.
 * The flare's end depends on the animation step, so updates alone would not carry the bird to its
 * dove. Art is loaded by the tests that need it, which lets one test run without any.
 */
#include "Effects/DeathBirdParticle.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoTypes.hpp"
#include "Effects/Particle.hpp"
#include "Game/GameLoop.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/AnimatedObjectFixture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace DeathBirdParticleTests {

namespace {

FixedPoint FP(s32 v)
{
    return FP_FromInteger(v);
}

constexpr s32 kDoveResourceId = 60;
constexpr s32 kFlareResourceId = 349;

// The glow's and flare's file and the dove's in the heap; each update is followed by the
// animations' step, as in a game frame.
class DeathBirdParticleTest : public AnimatedObjectTest
{
protected:
    // The art is not loaded here, so that a test can leave it out. Frame 100 is the reference for
    // the start frames passed to Make.
    void SetUp() override
    {
        AnimatedObjectTest::SetUp();
        mSavedFrame = sGnFrame_5C1B84;
        mSavedSeed = sRandomSeed_5D1E10;
        sGnFrame_5C1B84 = 100;
    }

    void TearDown() override
    {
        DestroyMadeObjects();
        sGnFrame_5C1B84 = mSavedFrame;
        sRandomSeed_5D1E10 = mSavedSeed;
        AnimatedObjectTest::TearDown();
    }

    void PutArtInHeap()
    {
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kDestroyOrCreateParticleAnimId)).bytes,
                  kFlareResourceId);
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::JexAnimResource(kDoveResourceId)).bytes, kDoveResourceId);
    }

    // startFrame is an absolute frame number, not a delay: 102 at frame 100 means two frames
    // ahead, and 90 is already past.
    static DeathBirdParticle* Make(s32 startFrame, s16 sound, FixedPoint scale = FP(1))
    {
        auto* bird = mivo_new<DeathBirdParticle>();
        bird->ctor_43ECB0(FP(200), FP(150), startFrame, sound, scale);
        return bird;
    }

    // The frame number rises last, so the first update after setting it to 100 still sees 100.
    static void Frame(DeathBirdParticle* bird)
    {
        bird->vUpdate();
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        ++sGnFrame_5C1B84;
    }

    // Empty slots are skipped. The search covers the whole object list, so each case has to
    // destroy its dove before the next one counts.
    static std::vector<BaseGameObject*> Doves()
    {
        std::vector<BaseGameObject*> doves;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && obj->Type() == MivoTypes::eDove_35)
            {
                doves.push_back(obj);
            }
        }
        return doves;
    }

    u32 mSavedFrame = 0;
    u8 mSavedSeed = 0;
};

TEST_F(DeathBirdParticleTest, ItGlowsUntilItsStartThenFlaresAndAtTheFlaresLastFrameLeavesADove)
{
    struct Case
    {
        const char* name;
        FixedPoint scale;
        s16 sound;
        s16 layer;
    };
    const Case cases[] = {
        {"full size, with its chime", FP(1), 1, 39},
        {"half size, silent", FP_FromDouble(0.5), 0, 17},
    };
    PutArtInHeap();
    const s32 glow = AnimRec_Mivo(DeathBirdParticle::kGlowAnimId).mFrameTableOffset;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The previous case moved the frame number on, so it is set back for the start at 102 to
        // mean the same again.
        sGnFrame_5C1B84 = 100;
        Fixtures::SoundCalls sounds;
        DeathBirdParticle* bird = Make(102, c.sound, c.scale);
        ASSERT_FALSE(bird->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(bird->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(bird->mAnimation.mFrameTableOffset, static_cast<u32>(glow));
        EXPECT_EQ(bird->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour, 0);
        EXPECT_EQ(bird->mAnimation.mBlendMode, 1);

        // Drifting through frame 102; the flare from frame 103, over its four frames.
        s32 updates = 0;
        FixedPoint xBefore = bird->mPosX;
        while (!bird->mFlags.Get(BaseGameObject::kDead) && updates < 50)
        {
            // The x before each update is kept because the dove is placed from the position before
            // the bird's last sway.
            xBefore = bird->mPosX;
            Frame(bird);
            ++updates;
            // Updates 1 to 3 run at frames 100, 101 and 102 and drift; update 4 runs at frame 103,
            // the first one past the start.
            if (updates == 4)
            {
                EXPECT_EQ(bird->mAnimation.mFrameTableOffset, 9912u);
                EXPECT_EQ(bird->mState, DeathBirdParticle::kFlaring);
            }
            if (!bird->mFlags.Get(BaseGameObject::kDead))
            {
                EXPECT_TRUE(Doves().empty()) << updates;
            }
        }
        // Four updates reach the flare and its four frames take four more, eight in all, so the
        // bird ends at y = 150 - 16 = 134.
        EXPECT_EQ(updates, 4 + Fixtures::kParticleAnimFrames);
        EXPECT_EQ(bird->mPosY, FP(150 - 2 * updates)) << "it rises in the update that ends it too";

        const std::vector<BaseGameObject*> doves = Doves();
        ASSERT_EQ(doves.size(), 1u);
        const auto* dove = static_cast<BaseAnimatedWithPhysicsGameObject*>(doves[0]);
        EXPECT_EQ(dove->mSpriteScale, c.scale);
        // The dove stands 15 above the bird as it was before its last rise of 2: 136 - 15 = 121,
        // which is 13 above the final 134.
        EXPECT_EQ(dove->mPosY, FP_Subtract(bird->mPosY, FP(15 - 2)));
        // The flying dove's art, made before the mote's last sway, 8 aside of it the way it faces.
        EXPECT_EQ(dove->mAnimation.mFrameTableOffset, 5516u);
        const bool mirrored = dove->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX;
        // The side depends on which way the dove happens to face, so the test reads the flip flag
        // and accepts either.
        EXPECT_EQ(dove->mPosX, mirrored ? FP_Add(xBefore, FP(8)) : FP_Subtract(xBefore, FP(8)));
        const std::vector<Fixtures::SoundCalls::Definition>& played = sounds.Definitions();
        ASSERT_EQ(played.size(), c.sound ? 1u : 0u);
        if (c.sound)
        {
            EXPECT_EQ(played[0].def, &sSfxEntries_55C2A0[15]);
        }
        DestroyMadeObjects();
    }
}

TEST_F(DeathBirdParticleTest, APastStartFlaresOnTheFirstUpdateAndTheRiseIs2AFrame)
{
    PutArtInHeap();
    DeathBirdParticle* late = Make(90, 0);
    Frame(late);
    EXPECT_EQ(late->mState, DeathBirdParticle::kFlaring);
    EXPECT_EQ(late->mAnimation.mFrameTableOffset, 9912u);

    // It sways 2 units either way with the turning angle, and rises 40 in 20 updates.
    DeathBirdParticle* drifting = Make(10000, 0);
    // The angle is set to 0 so that the whole path can be computed.
    drifting->mSwayAngle = 0;
    FixedPoint expectedX = drifting->mPosX;
    for (s32 i = 0; i < 20; ++i)
    {
        // Each update sways by the angle it finds and then adds 5 to it: the first uses 0 and the
        // twentieth 95, which leaves 100 afterwards.
        expectedX = FP_Add(expectedX, FP_Multiply(FP(2), Math_Sine_496DD0(static_cast<u8>(5 * i))));
        Frame(drifting);
    }
    EXPECT_EQ(drifting->mPosY, FP(150 - 40));
    EXPECT_EQ(drifting->mPosX, expectedX);
    EXPECT_EQ(drifting->mSwayAngle, 100);
    EXPECT_EQ(drifting->mState, DeathBirdParticle::kDrifting);
}

TEST_F(DeathBirdParticleTest, WithoutItsArtItIsDeadAtOnceAndDrawsNoRandom)
{
    // An unchanged index shows that the constructor gives up before it draws any random number.
    sRandomSeed_5D1E10 = 17;
    DeathBirdParticle* bird = Make(90, 1);
    EXPECT_TRUE(bird->mFlags.Get(BaseGameObject::kDead));
    EXPECT_TRUE(bird->mFlags.Get(BaseGameObject::kListAddFailed));
    EXPECT_EQ(sRandomSeed_5D1E10, 17);
}

} // namespace

} // namespace DeathBirdParticleTests
