/*
 * Drives a live cloud through its whole life in a small heap-built world: creation beside the
 * hero, possession, steering, countdown, blast, and the return of control. Most tests make a
 * cloud, advance it one update and one frame at a time, then read its fields, the object list and
 * the recorded sound calls. The globals for the controlled character, the map and the frame
 * counter are shared with the code under test, so each fixture setup puts them in a known state
 * first. The later tests save a cloud into a 60-byte record, edit bytes at fixed offsets and
 * restore it, to pin the record layout and the values that must end in a fatal error.
 */
#include "Hero/EvilFart.hpp"

#include "Animation/AnimResources.hpp"
#include "Effects/Explosion.hpp"
#include "Errors/Errors.hpp"
#include "Hazards/ThrowableTotalIndicator.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Camera.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace EvilFartTests {

namespace {

using namespace JexTesting;

constexpr s32 kHeroX = 500;
// One change of steering speed, in raw 16.16 fixed point: 13107 / 65536 is just under 0.2 units
// per frame. Twenty steps make 262140, still 4 short of 4.0 (262144), so a twenty-first step is
// accepted and top speed is 21 steps.
constexpr s32 kStep = 13107;
// Frames in the fart's table as the fixture writer lays it out.
constexpr s32 kFartFrames = 8;

using Fixtures::FatalOf;
using Fixtures::ObjectsOfType;

// Compares addresses and never reads through obj, so it can also be asked about an object that has
// already been destroyed.
bool InDrawables(const BaseGameObject* obj)
{
    for (s32 i = 0; i < gObjList_drawables_5C1124->Size(); ++i)
    {
        if (gObjList_drawables_5C1124->ItemAt(i) == obj)
        {
            return true;
        }
    }
    return false;
}

// Base for all the cloud tests. It needs a standing hero who holds control, the cloud's files in
// the heap and a current camera; the helpers below build on that state.
class EvilFartTest : public JexTest
{
protected:
    void SetUp() override
    {
        JexTest::SetUp();
        // Frees the resources already held before the new set is built. Assignment alone would
        // construct the new set while the old one was still alive, and the two would overlap.
        mFiles.reset();
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(std::vector<s32>{6017, 25, 301});
        mHero = StandingHero(kHeroX);
        // Control has to start with the hero, since the hand-back tests check that it returns to
        // him.
        sControlledCharacter_5C1B8C = mHero;
        gMap_5C3030.currentCamera = 4;
        // The current camera, so that the cloud's own sounds are heard.
        mCamera = mivo_new<Camera>();
        mCamera->ctor_480DD0();
        mCamera->cameraCellX = 1;
        mCamera->cameraCellY = 0;
        gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = mCamera;
        // Drops whatever was recorded during setup, so that tests see only sounds made after it.
        mSounds.Clear();
    }

    void TearDown() override
    {
        // The map's pointer is cleared before the camera is destroyed and freed, so nothing in the
        // base teardown can reach it through the map.
        gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = nullptr;
        mCamera->dtor_480E00();
        mivo_delete_free_495540(mCamera);
        JexTest::TearDown();
    }

    // The creating call's result is not used here, so the cloud is looked up by type in the object
    // list and the last match is taken. Gives null when there is none; tests that could meet that
    // case assert on it first.
    EvilFart* NewFart()
    {
        Jex::Create_Fart_421D20();
        const std::vector<EvilFart*> farts = ObjectsOfType<EvilFart>(MivoTypes::eEvilFart_45);
        return farts.empty() ? nullptr : farts.back();
    }

    // Possesses the cloud directly, without the hero chanting. The chant latch is therefore set to
    // 1, and a test that wants to chant must first run an update with the chant released.
    EvilFart* PossessedFart()
    {
        EvilFart* fart = NewFart();
        fart->vPossessed();
        return fart;
    }

    // The frame counter moves on after each update, so n ticks starting at frame F update the
    // cloud at F to F + n - 1. The frame arithmetic in the tests depends on this order. Nothing
    // but the cloud is updated, so the indicators and explosions it makes get no update of their
    // own from here.
    void Tick(EvilFart* fart, s32 frames = 1)
    {
        for (s32 i = 0; i < frames; ++i)
        {
            fart->vUpdate();
            sGnFrame_5C1B84++;
        }
    }

    // The countdown beeps: the worker voice 7 at a positive pitch.
    std::vector<s16> BeepPitches() const
    {
        std::vector<s16> pitches;
        for (const Fixtures::SoundCalls::Definition& d : mSounds.Definitions())
        {
            // Smoke puffs use the same table entry as the beeps but at a negative pitch, for
            // example -1500 at speed 2, so the sign is what tells the two apart.
            if (d.def == &sTallek_sfx_table[7] && d.pitchMin > 0)
            {
                pitches.push_back(d.pitchMin);
            }
        }
        return pitches;
    }

    // The numbers shown so far, in object list order; the countdown tests rely on that being the
    // order in which they appeared.
    static std::vector<s16> IndicatorCounts()
    {
        std::vector<s16> counts;
        for (const ThrowableTotalIndicator* indicator :
             ObjectsOfType<ThrowableTotalIndicator>(MivoTypes::eThrowableTotalIndicator_53))
        {
            counts.push_back(indicator->mGlyph);
        }
        return counts;
    }

    static s32 Explosions() { return static_cast<s32>(ObjectsOfType<Explosion>(MivoTypes::eExplosion_109).size()); }

    Jex* mHero = nullptr;
    Camera* mCamera = nullptr;
    Fixtures::SoundCalls mSounds;
};

// ---- Construction and possession ---------------------------------------------------------------------

struct StartCase
{
    const char* name;
    bool facingLeft;
    bool halfScale;
    bool wallAtStart;
    s32 expectedX;
    s32 expectedY;
    s16 layer;
};

TEST_F(EvilFartTest, TheCloudStartsBehindTheHeroUnlessAWallIsThere)
{
    // The offset from the hero is 12 units across, against his facing, and 22 down, both
    // multiplied by his sprite scale: at half scale they become 6 and 11. Facing right at 500
    // gives 488, facing left gives 512.
    const StartCase cases[] = {
        {"facing right", false, false, false, kHeroX - 12, kFloorY + 22, 33},
        {"facing left", true, false, false, kHeroX + 12, kFloorY + 22, 33},
        {"half scale", false, true, false, kHeroX - 6, kFloorY + 11, 14},
        {"wall behind", false, false, true, kHeroX, kFloorY + 22, 33},
    };
    for (const StartCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Fixtures::PathLineDesc> lines = {Floor(0, 1125, kFloorY)};
        if (c.wallAtStart)
        {
            // Within the three units either side of the start point.
            lines.push_back(Wall(static_cast<s16>(kHeroX - 14), kFloorY, kFloorY + 40));
        }
        UseWorld(lines, {});
        // The same hero serves all the cases, so the flip bit is cleared as well as set; otherwise
        // the left-facing case would leak into those after it.
        mHero->mAnimation.mAnimFlags = c.facingLeft ? (mHero->mAnimation.mAnimFlags | AnimationBase::eBit5_FlipX)
                                                    : (mHero->mAnimation.mAnimFlags & ~AnimationBase::eBit5_FlipX);
        // The sprite scale and the plane number describe the same thing and are changed together:
        // half size goes with plane 0, full size with plane 1.
        mHero->mSpriteScale = c.halfScale ? LivingWorld::Half() : FP(1);
        mHero->mScale = c.halfScale ? 0 : 1;

        EvilFart* fart = NewFart();
        ASSERT_NE(fart, nullptr);
        EXPECT_FALSE(fart->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(fart->mPosX, FP(c.expectedX));
        EXPECT_EQ(fart->mPosY, FP(c.expectedY));
        EXPECT_EQ(fart->mSpriteScale, mHero->mSpriteScale);
        EXPECT_EQ(fart->mScale, mHero->mScale);
        EXPECT_EQ(fart->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(fart->mAnimation.mFrameTableOffset, static_cast<u32>(OffsetOf(767)));
        EXPECT_TRUE(fart->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans);
        EXPECT_EQ(fart->mAnimation.mBlendMode, 1);
        EXPECT_FALSE(fart->mVisualFlags & BaseAnimatedWithPhysicsGameObject::kApplyShadowZoneColour);
        // Masking three flags and comparing with two checks in one go that the cloud can be
        // possessed and is invisible, and that it is not yet possessed.
        EXPECT_EQ(fart->mLivingFlags & (BaseZaduzGameObject::kCanBePossessed | BaseZaduzGameObject::kInvisible |
                                        BaseZaduzGameObject::kPossessed),
                  BaseZaduzGameObject::kCanBePossessed | BaseZaduzGameObject::kInvisible);
        EXPECT_EQ(fart->mRed, 32);
        EXPECT_EQ(fart->mGreen, 128);
        EXPECT_EQ(fart->mBlue, 32);
        EXPECT_EQ(fart->mCountdown, 220);
        EXPECT_EQ(fart->mState, FartStates::Free_0);
        // The three files: its animation, the explosion's and the blow-up's.
        EXPECT_EQ(fart->mResources.Size(), 3);
        Destroy(fart);
    }
}

// The object is still created and still listed, but its constructor marks it dead and as a failed
// list add. Callers therefore get a pointer and have to look at the flags.
TEST_F(EvilFartTest, WithoutItsFilesTheCloudDiesAtOnce)
{
    mFiles.reset();
    mFiles = std::make_unique<Fixtures::JexResourcesInHeap>();
    EvilFart* fart = NewFart();
    ASSERT_NE(fart, nullptr);
    EXPECT_TRUE(fart->mFlags.Get(BaseGameObject::kDead));
    EXPECT_TRUE(fart->mFlags.Get(BaseGameObject::kListAddFailed));
}

TEST_F(EvilFartTest, PossessionTakesControlAndRemembersWhereItHappened)
{
    // The map's place is set before possession because that is when the cloud copies it; the copy
    // is what the hand-back later returns to.
    gMap_5C3030.currentLevel = 3;
    gMap_5C3030.currentPath = 7;
    gMap_5C3030.currentCamera = 9;
    EvilFart* fart = NewFart();
    // A colour part-way to red, to show that possession puts red back to its starting 32 along
    // with the longer countdown of 900.
    fart->mRed = 90;
    fart->vPossessed();
    EXPECT_EQ(sControlledCharacter_5C1B8C, fart);
    EXPECT_TRUE(fart->mLivingFlags & BaseZaduzGameObject::kPossessed);
    EXPECT_EQ(fart->mCountdown, 900);
    EXPECT_EQ(fart->mState, FartStates::Steered_1);
    EXPECT_EQ(fart->mChantLatch, 1);
    EXPECT_EQ(fart->mPossessedLevel, 3);
    EXPECT_EQ(fart->mPossessedPath, 7);
    EXPECT_EQ(fart->mPossessedCamera, 9);
    EXPECT_EQ(fart->mRed, 32);
    // The hero's chant finds it before any creature.
    EXPECT_EQ(mHero->FindObjectToPossess_44B7B0(), fart);
}

// ---- Countdown and explosion -------------------------------------------------------------------------

TEST_F(EvilFartTest, AFreeCloudCountsFourToOneAndExplodesOnItsTwoHundredAndTwentyFirstUpdate)
{
    EvilFart* fart = NewFart();
    // Each update takes one off the count, so 220 updates bring it from 220 to exactly 0 without a
    // blast. The explosion belongs to the update that finds the count already at 0.
    Tick(fart, 220);
    EXPECT_EQ(IndicatorCounts(), (std::vector<s16>{4, 3, 2, 1}));
    // The pitch rises by 500 with each number: 3000 - 500 x 4 = 1000 for the four, up to 2500 for
    // the one. The possessed cloud's five fits the same line at 500.
    EXPECT_EQ(BeepPitches(), (std::vector<s16>{1000, 1500, 2000, 2500}));
    const std::vector<ThrowableTotalIndicator*> shown =
        ObjectsOfType<ThrowableTotalIndicator>(MivoTypes::eThrowableTotalIndicator_53);
    EXPECT_EQ(shown[0]->mXPos, fart->mPosX);
    EXPECT_EQ(shown[0]->mYPos, FP_Subtract(fart->mPosY, FP(50)));
    EXPECT_EQ(static_cast<s16>(shown[0]->mLayer), fart->mAnimation.mRenderLayer);
    EXPECT_EQ(shown[0]->mRising, 1);
    EXPECT_EQ(fart->mCountdown, 0);
    EXPECT_EQ(Explosions(), 0);
    EXPECT_FALSE(fart->mFlags.Get(BaseGameObject::kDead));

    Tick(fart);
    ASSERT_EQ(Explosions(), 1);
    const Explosion* blast = ObjectsOfType<Explosion>(MivoTypes::eExplosion_109)[0];
    EXPECT_EQ(blast->mPosX, fart->mPosX);
    EXPECT_EQ(blast->mPosY, FP_Subtract(fart->mPosY, FP(50)));
    EXPECT_EQ(blast->mExplosionScale, FP(1));
    EXPECT_EQ(blast->mSmall, 0);
    EXPECT_TRUE(fart->mFlags.Get(BaseGameObject::kDead));
    // A free cloud dies in the update of its blast. The exploded mark is for a possessed cloud,
    // which has to live on until it hands control back.
    EXPECT_EQ(fart->mExploded, 0);
}

TEST_F(EvilFartTest, APossessedCloudCountsFiveToOneThenHandsBackThirtyFiveFramesAfterItsExplosion)
{
    gMap_5C3030.currentLevel = 2;
    gMap_5C3030.currentPath = 5;
    gMap_5C3030.currentCamera = 6;
    EvilFart* fart = PossessedFart();
    // The camera has moved on since.
    gMap_5C3030.currentCamera = 8;

    Tick(fart, 900);
    EXPECT_EQ(IndicatorCounts(), (std::vector<s16>{5, 4, 3, 2, 1}));
    EXPECT_EQ(BeepPitches(), (std::vector<s16>{500, 1000, 1500, 2000, 2500}));
    EXPECT_EQ(Explosions(), 0);

    // The hero steps out of the blast's reach: a blast that hurts him would take the control back.
    mHero->mPosX = FP_Add(mHero->mPosX, FP(100));
    // Read before the tick, since the tick advances the counter after the update that explodes.
    const s32 explodedAt = static_cast<s32>(sGnFrame_5C1B84);
    Tick(fart);
    EXPECT_EQ(Explosions(), 1);
    EXPECT_EQ(fart->mExploded, 1);
    // The cloud is hidden but not dead: it stays as the controlled object for the wait after its
    // blast.
    EXPECT_FALSE(fart->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    EXPECT_FALSE(fart->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(fart->mHandBackFrame, explodedAt + 35);

    // These updates run at explodedAt + 1 to explodedAt + 35. Control is handed back once the
    // frame is past the stored one, so the update at + 35 still keeps it and the one at + 36 gives
    // it up.
    Tick(fart, 35);
    EXPECT_EQ(sControlledCharacter_5C1B8C, fart);
    EXPECT_EQ(gMap_5C3030.changeState, 0);
    Tick(fart);
    EXPECT_EQ(sControlledCharacter_5C1B8C, mHero);
    EXPECT_TRUE(fart->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(gMap_5C3030.changeState, 2);
    EXPECT_EQ(gMap_5C3030.nextLevel, 2);
    EXPECT_EQ(gMap_5C3030.nextPath, 5);
    EXPECT_EQ(gMap_5C3030.nextCamera, 6);
    EXPECT_EQ(gMap_5C3030.swapEffect, CameraSwapEffects::eInstantChange_0);
    // Still a single explosion: the exploded mark keeps the expired countdown from setting off
    // another during the wait.
    EXPECT_EQ(Explosions(), 1);
}

// The hero's motion 86 is what holds the cloud. Both halves matter: a running count does not fall,
// and a count that has already run out does not explode until the motion ends.
TEST_F(EvilFartTest, AHandStoneBeingReadStopsTheCountdownAndItsExplosion)
{
    EvilFart* fart = NewFart();
    mHero->mCurrentMotion = 86;
    Tick(fart, 30);
    EXPECT_EQ(fart->mCountdown, 220);
    // A negative count is treated as run out, just like 0; the blast comes on the first update
    // after the hero leaves the motion.
    fart->mCountdown = -3;
    Tick(fart, 5);
    EXPECT_EQ(fart->mCountdown, -3);
    EXPECT_EQ(Explosions(), 0);
    EXPECT_FALSE(fart->mFlags.Get(BaseGameObject::kDead));

    mHero->mCurrentMotion = 0;
    Tick(fart);
    EXPECT_EQ(Explosions(), 1);
}

TEST_F(EvilFartTest, OnlyAnElectricWallSetsTheCloudOffAtItsNextUpdate)
{
    EvilFart* fart = NewFart();
    LivingWorld::Living* guard = Make(FP(600), FP(kFloorY), FP(1), MivoTypes::eGrox_125);
    // The hit is accepted, as the return value of 1 says, yet it has no effect on the countdown.
    // Only the type of the attacker decides that.
    EXPECT_EQ(fart->vTakeDamage(guard), 1);
    EXPECT_EQ(fart->mCountdown, 220);

    LivingWorld::Living* wall = Make(FP(600), FP(kFloorY), FP(1), MivoTypes::eElectricWall_39);
    EXPECT_EQ(fart->vTakeDamage(wall), 1);
    // The wall does not explode the cloud itself. It empties the countdown, and the next update
    // takes the ordinary path for a count of 0.
    EXPECT_EQ(fart->mCountdown, 0);
    Tick(fart);
    EXPECT_EQ(Explosions(), 1);
    EXPECT_TRUE(fart->mFlags.Get(BaseGameObject::kDead));
    // Once dead it takes no damage.
    EXPECT_EQ(fart->vTakeDamage(wall), 0);
}

TEST_F(EvilFartTest, TheDeathResetEndsTheCloud)
{
    EvilFart* fart = NewFart();
    RaisedLastFrame(kEventDeathReset, mHero);
    Tick(fart);
    EXPECT_TRUE(fart->mFlags.Get(BaseGameObject::kDead));
}

// ---- Chanting the cloud off --------------------------------------------------------------------------

TEST_F(EvilFartTest, AStillChantingCloudExplodesAfterFifteenFramesAndHandsBackAfterFifty)
{
    EvilFart* fart = PossessedFart();
    // One update with nothing held clears the latch left by possession; without it the chant below
    // would be ignored.
    Tick(fart);
    EXPECT_EQ(fart->mChantLatch, 0);

    Hold(Cmd::eChant);
    mSounds.Clear();
    const s32 enteredAt = static_cast<s32>(sGnFrame_5C1B84);
    Tick(fart);
    EXPECT_EQ(fart->mState, FartStates::Detonating_2);
    EXPECT_EQ(fart->mDetonationFrame, enteredAt + 15);
    // Both frames are fixed on entering the state: the blast at + 15 and the hand-back at + 50.
    // The hand-back is therefore counted from the start of the chant, not from the blast.
    EXPECT_EQ(fart->mHandBackFrame, enteredAt + 50);
    ASSERT_FALSE(mSounds.Definitions().empty());
    EXPECT_EQ(mSounds.Definitions().back().def, &sSfxEntries_55C2A0[17]);

    // Covers frames enteredAt + 1 to + 15. As with the hand-back, the stored frame must be passed,
    // so the blast comes in the update at + 16.
    Tick(fart, 15);
    EXPECT_EQ(Explosions(), 0);
    // Out of the blast's reach, as above.
    mHero->mPosX = FP_Add(mHero->mPosX, FP(100));
    Tick(fart);
    EXPECT_EQ(Explosions(), 1);
    EXPECT_EQ(fart->mExploded, 1);
    EXPECT_FALSE(fart->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);

    // Runs frames enteredAt + 17 to + 50, all still under the cloud's control; the next update, at
    // + 51, gives it back.
    Tick(fart, 34);
    EXPECT_EQ(sControlledCharacter_5C1B8C, fart);
    Tick(fart);
    EXPECT_EQ(sControlledCharacter_5C1B8C, mHero);
    EXPECT_TRUE(fart->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(Explosions(), 1);
}

TEST_F(EvilFartTest, LettingTheChantGoBeforeTheBlastSteersAgain)
{
    EvilFart* fart = PossessedFart();
    Tick(fart);
    Hold(Cmd::eChant);
    Tick(fart);
    ASSERT_EQ(fart->mState, FartStates::Detonating_2);
    Hold(0);
    Tick(fart);
    EXPECT_EQ(fart->mState, FartStates::Steered_1);
    // Twenty updates run well past the stored detonation frame. No blast follows, because that
    // frame counts only while the cloud is in the detonating state.
    Tick(fart, 20);
    EXPECT_EQ(Explosions(), 0);
}

TEST_F(EvilFartTest, ChantingDoesNothingWhileMovingOrWhileHeldSincePossession)
{
    {
        SCOPED_TRACE("held since the possession");
        // The chant is held before possession, as it would be when the hero's own chant takes the
        // cloud. The latch keeps that same press from setting it off, until an update sees the
        // button released.
        Hold(Cmd::eChant);
        EvilFart* fart = PossessedFart();
        Tick(fart, 40);
        EXPECT_EQ(fart->mState, FartStates::Steered_1);
        EXPECT_EQ(fart->mChantLatch, 1);
        Hold(0);
        Tick(fart);
        EXPECT_EQ(fart->mChantLatch, 0);
        Hold(Cmd::eChant);
        Tick(fart);
        EXPECT_EQ(fart->mState, FartStates::Detonating_2);
        Destroy(fart);
    }
    {
        SCOPED_TRACE("moving");
        Hold(0);
        EvilFart* fart = PossessedFart();
        // Clears the latch, so that in this block movement is the one thing holding the chant
        // back.
        Tick(fart);
        Hold(Cmd::eChant | Cmd::eRight);
        Tick(fart, 10);
        EXPECT_EQ(fart->mState, FartStates::Steered_1);
        // Let go of the direction: the cloud slows to a stop, and then the chant sets it off.
        Hold(Cmd::eChant);
        // Ten updates to the right gave ten steps of speed. Nine without the direction leave one
        // step, and that is still enough to block the chant.
        Tick(fart, 9);
        EXPECT_EQ(fart->mVelocityX, Raw(kStep));
        EXPECT_EQ(fart->mState, FartStates::Steered_1);
        // The last step of speed goes and the state changes in the same update, so the chant is
        // tested against the speed after steering has been applied.
        Tick(fart);
        EXPECT_EQ(fart->mVelocityX, FixedPoint{});
        EXPECT_EQ(fart->mState, FartStates::Detonating_2);
    }
}

// ---- Steering ----------------------------------------------------------------------------------------

struct SpeedCase
{
    const char* name;
    u32 held;
    s32 vx;
    s32 vy;
};

TEST_F(EvilFartTest, SteeringReachesFourPlusOneStepAndSlowsWhenLetGo)
{
    const SpeedCase cases[] = {
        {"right", Cmd::eRight, 21 * kStep, 0},
        {"left", Cmd::eLeft, -21 * kStep, 0},
        {"down", Cmd::eDown, 0, 21 * kStep},
        {"up and left", Cmd::eUp | Cmd::eLeft, -21 * kStep, -21 * kStep},
    };
    for (const SpeedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EvilFart* fart = PossessedFart();
        Hold(c.held);
        for (s32 i = 0; i < 20; ++i)
        {
            // Calls the steering alone, not the full update, so position, countdown and chant play
            // no part and only the speeds change.
            fart->InputControlFart_423BB0();
        }
        // The expected values are 21 steps, so x 20 / 21 gives exactly 20 steps. Multiplying first
        // keeps the division free of any remainder.
        EXPECT_EQ(fart->mVelocityX, Raw(c.vx * 20 / 21));
        EXPECT_EQ(fart->mVelocityY, Raw(c.vy * 20 / 21));
        for (s32 i = 0; i < 10; ++i)
        {
            fart->InputControlFart_423BB0();
        }
        // Ten more calls add only one step: at 20 steps the speed is just under 4 and may still
        // grow, at 21 it is over 4 and stays there.
        EXPECT_EQ(fart->mVelocityX, Raw(c.vx));
        EXPECT_EQ(fart->mVelocityY, Raw(c.vy));

        Hold(0);
        fart->InputControlFart_423BB0();
        EXPECT_EQ(fart->mVelocityX, Raw(c.vx * 20 / 21));
        // From 20 steps, twenty calls reach exactly zero. Slowing takes off whole steps, so a
        // speed made of whole steps ends at rest without swinging past it.
        for (s32 i = 0; i < 20; ++i)
        {
            fart->InputControlFart_423BB0();
        }
        EXPECT_EQ(fart->mVelocityX, FixedPoint{});
        EXPECT_EQ(fart->mVelocityY, FixedPoint{});
        Destroy(fart);
    }
}

TEST_F(EvilFartTest, TheSteeredCloudMovesByItsSpeedAndPuffsSmokeEveryThirdFrame)
{
    EvilFart* fart = PossessedFart();
    fart->mVelocityX = FP(2);
    fart->mVelocityY = FP(-1);
    Hold(Cmd::eRight | Cmd::eUp);
    const FixedPoint x = fart->mPosX;
    const FixedPoint y = fart->mPosY;
    // A multiple of three, so this update puffs and the two after it, at frames 31 and 32, do not.
    sGnFrame_5C1B84 = 30;
    mSounds.Clear();
    Tick(fart);
    const FixedPoint vx = FP_Add(FP(2), Raw(kStep));
    const FixedPoint vy = FP_Subtract(FP(-1), Raw(kStep));
    EXPECT_EQ(fart->mVelocityX, vx);
    EXPECT_EQ(fart->mVelocityY, vy);
    // The position moves by the speed after this frame's step, whereas the murmur's pitch below
    // comes from the speed before it.
    EXPECT_EQ(fart->mPosX, FP_Add(x, vx));
    EXPECT_EQ(fart->mPosY, FP_Add(y, vy));
    // Speed 2 before the step: the puff's murmur at 2 x 250 - 2000.
    ASSERT_EQ(mSounds.Definitions().size(), 1u);
    EXPECT_EQ(mSounds.Definitions()[0].def, &sTallek_sfx_table[7]);
    EXPECT_EQ(mSounds.Definitions()[0].pitchMin, -1500);
    mSounds.Clear();
    Tick(fart, 2);
    EXPECT_TRUE(mSounds.Definitions().empty());
}

TEST_F(EvilFartTest, AgainstAWallTheCloudStopsAcrossButGoesOnDown)
{
    EvilFart* fart = PossessedFart();
    const FixedPoint x = fart->mPosX;
    const FixedPoint y = fart->mPosY;
    // A wall four units ahead, at the height the cloud looks ahead.
    const s16 wallX = static_cast<s16>(FP_GetExponent(x) + 4);
    UseWorld({Floor(0, 1125, kFloorY), Wall(wallX, static_cast<s16>(FP_GetExponent(y) - 100),
                                            static_cast<s16>(FP_GetExponent(y) + 20))},
             {});
    fart->mVelocityX = FP(2);
    fart->mVelocityY = FP(1);
    Hold(Cmd::eRight | Cmd::eDown);
    Tick(fart);
    // Each axis is stopped on its own: the wall clears the sideways speed and leaves x as it was,
    // while the downward speed still gains its step and moves the cloud.
    EXPECT_EQ(fart->mVelocityX, FixedPoint{});
    EXPECT_EQ(fart->mPosX, x);
    EXPECT_EQ(fart->mVelocityY, FP_Add(FP(1), Raw(kStep)));
    EXPECT_EQ(fart->mPosY, FP_Add(y, fart->mVelocityY));

    // A ceiling ahead stops the rise the same way.
    UseWorld({LivingWorld::Line(static_cast<s16>(FP_GetExponent(x) - 50), static_cast<s16>(FP_GetExponent(y) - 56),
                                 static_cast<s16>(FP_GetExponent(x) + 50), static_cast<s16>(FP_GetExponent(y) - 56),
                                 3)},
             {});
    // Puts the cloud back at its first height, since the earlier downward move would change its
    // distance to the ceiling, which was placed from y.
    fart->mPosY = y;
    fart->mVelocityX = FixedPoint{};
    fart->mVelocityY = FP(-2);
    Hold(Cmd::eUp);
    Tick(fart);
    EXPECT_EQ(fart->mVelocityY, FixedPoint{});
    EXPECT_EQ(fart->mPosY, y);
}

// ---- Colour ------------------------------------------------------------------------------------------

struct ColourCase
{
    FartStates state;
    s16 countdown;
    s16 red;
    s16 green;
};

TEST_F(EvilFartTest, TheColourRunsFromGreenToRedAsTheCountdownRunsOut)
{
    // Red climbs by 96 and green falls by 90 over the full count, which is 220 for a free cloud
    // and 900 otherwise. At 225 of 900 three quarters have gone: red is 32 + 72 = 104, and green
    // is 128 - 67.5, cut to 60.
    const ColourCase cases[] = {
        {FartStates::Free_0, 220, 32, 128},      {FartStates::Free_0, 110, 80, 83},
        {FartStates::Free_0, 0, 128, 38},        {FartStates::Steered_1, 900, 32, 128},
        {FartStates::Steered_1, 450, 80, 83},    {FartStates::Detonating_2, 225, 104, 60},
    };
    EvilFart* fart = NewFart();
    for (const ColourCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<s32>(c.state) << " at " << c.countdown);
        fart->mState = c.state;
        fart->mCountdown = c.countdown;
        fart->UpdateFartColour();
        EXPECT_EQ(fart->mRed, c.red);
        EXPECT_EQ(fart->mGreen, c.green);
        EXPECT_EQ(fart->mBlue, 32);
    }
}

// ---- Save record -------------------------------------------------------------------------------------

s16 S16At(const std::array<u8, 64>& b, std::size_t at)
{
    s16 v;
    std::memcpy(&v, b.data() + at, sizeof(v));
    return v;
}

s32 S32At(const std::array<u8, 64>& b, std::size_t at)
{
    s32 v;
    std::memcpy(&v, b.data() + at, sizeof(v));
    return v;
}

void PutS16At(std::array<u8, 64>& b, std::size_t at, s16 v)
{
    std::memcpy(b.data() + at, &v, sizeof(v));
}

void PutS32At(std::array<u8, 64>& b, std::size_t at, s32 v)
{
    std::memcpy(b.data() + at, &v, sizeof(v));
}

class EvilFartSaveTest : public EvilFartTest
{
protected:
    // A possessed, exploded cloud on the half plane, mid-animation and waiting to hand back.
    std::array<u8, 64> SavedRecord()
    {
        EvilFart* fart = PossessedFart();
        fart->mPosX = FP(444);
        // 170.5 in fixed point. The fraction shows that the record keeps the raw value and not a
        // whole number of units.
        fart->mPosY = Raw(0x00AA8000);
        fart->mVelocityX = Raw(-kStep * 3);
        fart->mVelocityY = Raw(kStep * 5);
        fart->mSpriteScale = LivingWorld::Half();
        fart->mRed = 61;
        fart->mGreen = 99;
        fart->mPathId = 1;
        fart->mLevelId = 0;
        fart->mAnimation.mCurrentFrame = kFartFrames - 1;
        fart->mAnimation.mFrameChangeCounter = 3;
        fart->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        fart->mPossessedLevel = 4;
        fart->mPossessedPath = 6;
        fart->mPossessedCamera = 2;
        // Together with the cloud being controlled, this gives the flags word at offset 44 its
        // value of 3: bit 0 is control, bit 1 is exploded.
        fart->mExploded = 1;
        fart->mCountdown = 333;
        fart->mState = FartStates::Detonating_2;
        fart->mDetonationFrame = 1234;
        fart->mHandBackFrame = 5678;
        std::array<u8, 64> bytes;
        // A fill pattern that shows which bytes the save leaves alone: the two at offset 50 and
        // the four past the 60 it writes.
        bytes.fill(0xAB);
        EXPECT_EQ(fart->vGetSaveState(bytes.data()), 60);
        Destroy(fart);
        // Control is set back to the hero directly, so a later restore starts from a known
        // controller whatever destroying the cloud did.
        sControlledCharacter_5C1B8C = mHero;
        return bytes;
    }

    // Expects 60 bytes to be consumed even when the cloud could not be built. SavedRecord has
    // already destroyed its own cloud, so the last match is the restored one.
    EvilFart* Restore(const std::array<u8, 64>& bytes, std::size_t size = 60)
    {
        EXPECT_EQ(EvilFart::CreateFromSaveState_4281C0(bytes.data(), size), 60);
        const std::vector<EvilFart*> farts = ObjectsOfType<EvilFart>(MivoTypes::eEvilFart_45);
        return farts.empty() ? nullptr : farts.back();
    }
};

TEST_F(EvilFartSaveTest, TheRecordHoldsTheCloudAtItsOffsets)
{
    const std::array<u8, 64> b = SavedRecord();
    EXPECT_EQ(S16At(b, 0), 45);
    EXPECT_EQ(S16At(b, 2), 61);
    EXPECT_EQ(S16At(b, 4), 99);
    EXPECT_EQ(S16At(b, 6), 32);
    EXPECT_EQ(S16At(b, 8), 1);
    EXPECT_EQ(S16At(b, 10), 0);
    EXPECT_EQ(S32At(b, 12), 444 << 16);
    EXPECT_EQ(S32At(b, 16), 0x00AA8000);
    EXPECT_EQ(S32At(b, 20), -kStep * 3);
    EXPECT_EQ(S32At(b, 24), kStep * 5);
    EXPECT_EQ(S32At(b, 28), 0x8000);
    EXPECT_EQ(S16At(b, 32), kFartFrames - 1);
    EXPECT_EQ(S16At(b, 34), 3);
    EXPECT_EQ(b[36], 0);
    EXPECT_EQ(b[37], 1);
    EXPECT_EQ(S16At(b, 38), 4);
    EXPECT_EQ(S16At(b, 40), 6);
    EXPECT_EQ(S16At(b, 42), 2);
    EXPECT_EQ(static_cast<u16>(S16At(b, 44)), 0x3);
    EXPECT_EQ(S16At(b, 46), 333);
    EXPECT_EQ(S16At(b, 48), 2);
    // Offsets 50 and 51 are a gap that brings the 32-bit frame numbers to offset 52; the save must
    // not write there.
    EXPECT_EQ(b[50], 0xAB);
    EXPECT_EQ(b[51], 0xAB);
    EXPECT_EQ(S32At(b, 52), 1234);
    EXPECT_EQ(S32At(b, 56), 5678);
    EXPECT_EQ(b[60], 0xAB);
}

TEST_F(EvilFartSaveTest, RestoringRebuildsTheSameCloud)
{
    const std::array<u8, 64> saved = SavedRecord();
    EvilFart* fart = Restore(saved);
    ASSERT_NE(fart, nullptr);
    EXPECT_EQ(sControlledCharacter_5C1B8C, fart);
    EXPECT_EQ(fart->mPosX, FP(444));
    EXPECT_EQ(fart->mPosY, Raw(0x00AA8000));
    EXPECT_EQ(fart->mVelocityX, Raw(-kStep * 3));
    EXPECT_EQ(fart->mVelocityY, Raw(kStep * 5));
    EXPECT_EQ(fart->mSpriteScale, LivingWorld::Half());
    // The record carries the sprite scale but no plane or layer. Both are worked out from the
    // scale on loading: half gives plane 0 and layer 14.
    EXPECT_EQ(fart->mScale, 0);
    EXPECT_EQ(fart->mAnimation.mRenderLayer, 14);
    EXPECT_EQ(fart->mRed, 61);
    EXPECT_EQ(fart->mGreen, 99);
    EXPECT_EQ(fart->mAnimation.mCurrentFrame, kFartFrames - 1);
    EXPECT_EQ(fart->mAnimation.mFrameChangeCounter, 3);
    // Not stored either: frame 7 is the last of 8, so the restore has to set this bit again from
    // the frame number.
    EXPECT_TRUE(fart->mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame);
    EXPECT_FALSE(fart->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    EXPECT_TRUE(fart->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_EQ(fart->mPossessedLevel, 4);
    EXPECT_EQ(fart->mPossessedPath, 6);
    EXPECT_EQ(fart->mPossessedCamera, 2);
    EXPECT_EQ(fart->mExploded, 1);
    EXPECT_EQ(fart->mCountdown, 333);
    EXPECT_EQ(fart->mState, FartStates::Detonating_2);
    EXPECT_EQ(fart->mDetonationFrame, 1234);
    EXPECT_EQ(fart->mHandBackFrame, 5678);
    // Possession had set the latch to 1, but the record does not hold it, and a restored cloud
    // starts with it clear.
    EXPECT_EQ(fart->mChantLatch, 0);

    // Saved again, the record is the same.
    std::array<u8, 64> again;
    again.fill(0xAB);
    EXPECT_EQ(fart->vGetSaveState(again.data()), 60);
    EXPECT_EQ(again, saved);
}

TEST_F(EvilFartSaveTest, ACloudRestoredHiddenAndNotControlledLeavesEveryListWhenDestroyed)
{
    std::array<u8, 64> bytes = SavedRecord();
    // Clears both flag bits: neither controlled nor exploded.
    PutS16At(bytes, 44, 0);
    PutS16At(bytes, 32, 2);
    // Byte 37 is the drawable flag. Even with it off, the cloud is still entered in the drawables
    // list, so destruction has to take it out by membership and not by the flag.
    bytes[37] = 0;
    EvilFart* fart = Restore(bytes);
    ASSERT_NE(fart, nullptr);
    EXPECT_EQ(sControlledCharacter_5C1B8C, mHero);
    EXPECT_EQ(fart->mExploded, 0);
    EXPECT_FALSE(fart->mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame);
    EXPECT_FALSE(fart->mFlags.Get(BaseGameObject::kDrawable));
    ASSERT_TRUE(InDrawables(fart));
    ASSERT_TRUE(InAnimationList(&fart->mAnimation));
    // The animation lives inside the cloud, so its address is taken while the cloud still exists.
    const AnimationBase* anim = &fart->mAnimation;
    Destroy(fart);
    EXPECT_FALSE(InDrawables(fart));
    EXPECT_FALSE(InAnimationList(anim));
}

TEST_F(EvilFartSaveTest, EveryFrameAndScaleTheGameWritesIsTaken)
{
    for (const s32 scale : {0x8000, 0x10000})
    {
        // Minus one is a legal frame as well as 0 to 7, so with two scales 18 records must load
        // without a fatal error.
        for (s16 frame = -1; frame < kFartFrames; ++frame)
        {
            SCOPED_TRACE(testing::Message() << "scale " << scale << " frame " << frame);
            std::array<u8, 64> bytes = SavedRecord();
            PutS32At(bytes, 28, scale);
            PutS16At(bytes, 32, frame);
            EvilFart* fart = nullptr;
            const std::string fatal = FatalOf([&] { fart = Restore(bytes); });
            EXPECT_EQ(fatal, "");
            ASSERT_NE(fart, nullptr);
            EXPECT_EQ(fart->mSpriteScale.fpValue, scale);
            EXPECT_EQ(fart->mAnimation.mCurrentFrame, frame);
            Destroy(fart);
        }
    }
}

// The game saves a fart as controlled only once possessed, but a record may say so of a free one:
// it dies at the end of its countdown, and control comes back to the hero when it goes, as it does
// from a steered cloud the death reset ends.
TEST_F(EvilFartSaveTest, ACloudRestoredAsControlledHandsControlBackWhenItGoes)
{
    const struct
    {
        const char* name;
        FartStates state;
        bool deathReset;
    } cases[] = {
        {"free, at the end of its countdown", FartStates::Free_0, false},
        {"steered, in a death reset", FartStates::Steered_1, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::array<u8, 64> bytes = SavedRecord();
        // Controlled but not exploded, and with the count at 0 below, so the first update already
        // finds the countdown run out.
        PutS16At(bytes, 44, 0x1);
        PutS16At(bytes, 46, 0);
        PutS16At(bytes, 48, static_cast<s16>(c.state));
        EvilFart* fart = Restore(bytes);
        ASSERT_NE(fart, nullptr);
        ASSERT_EQ(sControlledCharacter_5C1B8C, fart);
        // Without the reset, a steered cloud would explode and then wait before handing back; the
        // reset makes it die in this very update.
        if (c.deathReset)
        {
            RaisedLastFrame(kEventDeathReset, mHero);
        }
        Tick(fart);
        EXPECT_TRUE(fart->mFlags.Get(BaseGameObject::kDead));
        Destroy(fart);
        EXPECT_EQ(sControlledCharacter_5C1B8C, mHero);
        // The free case leaves an explosion behind, which is removed so that it does not carry
        // over into the next case.
        for (Explosion* explosion : ObjectsOfType<Explosion>(MivoTypes::eExplosion_109))
        {
            Destroy(explosion);
        }
    }
}

TEST_F(EvilFartSaveTest, ACloudThatCannotBeBuiltIsNeverControlled)
{
    // The record has to be made while the files are still loaded, since making it builds a real
    // cloud.
    std::array<u8, 64> bytes = SavedRecord();
    PutS16At(bytes, 44, 0x1);
    mFiles.reset();
    mFiles = std::make_unique<Fixtures::JexResourcesInHeap>();
    EvilFart* fart = Restore(bytes);
    ASSERT_NE(fart, nullptr);
    EXPECT_TRUE(fart->mFlags.Get(BaseGameObject::kDead));
    // The record asks for control, but a cloud that died while being built must not get it.
    // Destroying it must then leave the hero in control too.
    EXPECT_EQ(sControlledCharacter_5C1B8C, mHero);
    Destroy(fart);
    EXPECT_EQ(sControlledCharacter_5C1B8C, mHero);
}

// One bad field: where it lies, the value to put there, whether it takes 32 bits or 16, and the
// piece of the error text that must name it.
struct RefusedCase
{
    const char* name;
    std::size_t offset;
    s32 value;
    bool wide;
    const char* fault;
};

class EvilFartRefusedRecordTest : public EvilFartSaveTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(EvilFartRefusedRecordTest, IsAFatalErrorNamingTheRecordTheFieldAndTheValue)
{
    const RefusedCase& c = GetParam();
    // Starts from a valid record and spoils a single field, so the error can come from nothing
    // else.
    std::array<u8, 64> bytes = SavedRecord();
    if (c.wide)
    {
        PutS32At(bytes, c.offset, c.value);
    }
    else
    {
        PutS16At(bytes, c.offset, static_cast<s16>(c.value));
    }
    const std::string fatal = FatalOf([&] { EvilFart::CreateFromSaveState_4281C0(bytes.data(), 60); });
    EXPECT_NE(fatal.find("Fart save record"), std::string::npos) << fatal;
    EXPECT_NE(fatal.find(c.fault), std::string::npos) << fatal;
}

// The values sit at the edges of what is accepted: scales other than a half or one, frames just
// outside -1 to 7, and states outside 0 to 2. The scale is printed as unsigned hex, so -0x8000
// reads 0xffff8000.
const RefusedCase kRefused[] = {
    {"ScaleZero", 28, 0, true, "sprite scale (offset 28) is 0x0,"},
    {"ScaleOneAndAHalf", 28, 0x18000, true, "sprite scale (offset 28) is 0x18000,"},
    {"ScaleNegativeHalf", 28, -0x8000, true, "sprite scale (offset 28) is 0xffff8000,"},
    {"FramePastTheTable", 32, kFartFrames, false, "current frame (offset 32) is 8, outside the fart's frame table"},
    {"FrameFarPastTheTable", 32, 0x7FFF, false, "current frame (offset 32) is 32767,"},
    {"FrameBelowMinusOne", 32, -2, false, "current frame (offset 32) is -2,"},
    {"StateThree", 48, 3, false, "state (offset 48) is 3,"},
    {"StateNegative", 48, -1, false, "state (offset 48) is -1,"},
};

INSTANTIATE_TEST_SUITE_P(Fields, EvilFartRefusedRecordTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EvilFartSaveTest, ARecordCutShortIsRefusedBeforeAnythingIsRead)
{
    const std::array<u8, 64> bytes = SavedRecord();
    // The buffer itself is whole; only the length passed in is one byte short of 60. The check
    // must go by that length, and no cloud may be left in the object list.
    const std::string fatal = FatalOf([&] { EvilFart::CreateFromSaveState_4281C0(bytes.data(), 59); });
    EXPECT_NE(fatal.find("Fart save record: length"), std::string::npos) << fatal;
    EXPECT_NE(fatal.find("59 bytes"), std::string::npos) << fatal;
    EXPECT_TRUE(ObjectsOfType<EvilFart>(MivoTypes::eEvilFart_45).empty());
}

} // namespace

} // namespace EvilFartTests
