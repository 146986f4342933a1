#include "TessaroLibMivo/Creatures/Grox/GroxWorld.hpp"

#include "Core/ObjectIds.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/Particle.hpp"
#include "Events/Events.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/Lever.hpp"
#include "Logging/Logging.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Mivo/GibFiles.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace GroxControlTests {

namespace {

using namespace GroxWorld;
using LivingWorld::Floor;
using LivingWorld::Wall;

// A lever in the object list that only counts its pulls.
class CountingLever : public Lever
{
public:
    void Make(u8** resource, FixedPoint x, FixedPoint y)
    {
        BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        SetType(MivoTypes::eLever_139);
        Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW, LivingWorld::kFrameH,
                              resource, 1, 1);
        mPosX = x;
        mPosY = y;
        // Its going resets no record.
        mTlvInfo = -1;
    }
    s16 vPull_4D6050(s16 bLeftDirection) override
    {
        mPulls++;
        mFromLeft = bLeftDirection;
        return 1;
    }
    s32 mPulls = 0;
    s16 mFromLeft = -1;
};

class GroxControlTest : public GroxWorldTest
{
protected:
    // A guard the player steers, standing.
    Grox* MakeSteered(s16 x = kGuardX, bool facingLeft = false, bool halfScale = false,
                      std::vector<Fixtures::PathLineDesc> lines = {})
    {
        Grox* guard = MakeGuard(x, facingLeft, halfScale, std::move(lines));
        Steer(guard);
        guard->mNextMotion = -1;
        return guard;
    }

    // The entries of the game's sound-effect table played since the last clear, with their volumes.
    std::vector<std::pair<s32, s16>> EffectsPlayed() const
    {
        std::vector<std::pair<s32, s16>> played;
        for (const auto& d : mSounds->Definitions())
        {
            if (d.def >= &sSfxEntries_55C2A0[0] && d.def < &sSfxEntries_55C2A0[kSoundEffectCount])
            {
                const s32 id = static_cast<s32>(d.def - &sSfxEntries_55C2A0[0]);
                played.emplace_back(id, d.left);
            }
        }
        return played;
    }

    const SfxDefinition* LastDefinition() const
    {
        return mSounds->Definitions().empty() ? nullptr : mSounds->Definitions().back().def;
    }
};

TEST_F(GroxControlTest, VoiceWordsStartTheirSpeechAndSendTheirEventsAndADemoSwapsTwo)
{
    const struct
    {
        u32 bits;
        bool demo;
        s16 motion;
        s16 event;
        s16 word;
    } cases[] = {
        {Cmd::eVoxcall2, false, 20, 28, 1},  {Cmd::eVoxcall1, false, 21, 27, 0}, {Cmd::eVoxcall3, false, 22, 31, 8},
        {Cmd::eVoxcall4, false, 23, 29, 2},  {Cmd::eVoxcall8, false, 24, 8, 3},  {Cmd::eVoxcall6, false, 25, 5, 5},
        {Cmd::eVoxcall7, false, 26, 6, 6},   {Cmd::eVoxcall5, false, 27, 7, 7},  {Cmd::eVoxcall3, true, 23, 29, 2},
        {Cmd::eVoxcall4, true, 22, 31, 8},   {Cmd::eVoxcall2, true, 20, 28, 1},
        // The first bit of the table's order wins.
        {Cmd::eVoxcall1 | Cmd::eVoxcall2, false, 20, 28, 1}, {Cmd::eVoxcall5 | Cmd::eVoxcall8, false, 24, 8, 3},
    };
    Voxcall* voxcall = MakeVoxcall();
    for (const auto& c : cases)
    {
        Grox* guard = MakeSteered();
        guard->mVoicePitch = 45;
        sInputObject_5BD4E0.mDemoFlags = c.demo ? InputObject::eDemoPlaying : 0;
        const s32 pushed = voxcall->mWritePos;
        mSounds->Clear();
        const std::string what = std::to_string(c.bits) + (c.demo ? " in a demo" : "");
        EXPECT_EQ(guard->GetNextMotionIncVoxcall_4B5080(c.bits), c.motion) << what;
        EXPECT_EQ(guard->mCurrentMotion, c.motion) << what;
        EXPECT_EQ(guard->mNextMotion, -1) << what;
        EXPECT_EQ(voxcall->mWritePos, pushed + 1) << what;
        EXPECT_EQ(voxcall->mLastWord, c.event) << what;
        ASSERT_EQ(mSounds->Definitions().size(), 1u) << what;
        EXPECT_EQ(mSounds->Definitions()[0].def, &sGroxVoxcallEntries_560868[c.word]) << what;
        EXPECT_EQ(mSounds->Definitions()[0].pitchMin, 45) << what;
        EXPECT_EQ(mSounds->Definitions()[0].pitchMax, 45) << what;
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(guard);
    }
    sInputObject_5BD4E0.mDemoFlags = 0;

    // No voice bit: nothing said, nothing sent.
    Grox* guard = MakeSteered();
    const s32 pushed = voxcall->mWritePos;
    EXPECT_EQ(guard->GetNextMotionIncVoxcall_4B5080(Cmd::eRun | Cmd::eJump), -1);
    EXPECT_EQ(voxcall->mWritePos, pushed);
    Destroy(guard);
}

// The chant held when a word is chosen starts the depossession: sound 17 at its own volume (90) and 30
// frames to the burst; held since the possession it does nothing.
TEST_F(GroxControlTest, AChantHeldWhenTheNextWordIsChosenDepossessesAfterThirtyFrames)
{
    MakeVoxcall();
    for (const bool sincePossessed : {false, true})
    {
        Grox* guard = MakeSteered();
        guard->mChantFlags = sincePossessed ? Grox::kPossessedDuringChant : 0;
        sGnFrame_5C1B84 = 500;
        Hold(Cmd::eChant);
        mSounds->Clear();
        EXPECT_EQ(guard->GetNextMotionIncVoxcall_4B5080(Cmd::eVoxcall1), sincePossessed ? -1 : 36);
        if (sincePossessed)
        {
            EXPECT_TRUE(EffectsPlayed().empty());
        }
        else
        {
            EXPECT_EQ(guard->mMotionTimer, 530);
            EXPECT_EQ(EffectsPlayed(), (std::vector<std::pair<s32, s16>>{{17, 90}}));
        }
        Hold(0);
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(guard);
    }
}

TEST_F(GroxControlTest, AGuardNobodySteersSaysTheWordItsBrainAskedForWithoutSendingIt)
{
    Voxcall* voxcall = MakeVoxcall();
    const struct
    {
        s16 next;
        s16 result;
        s16 word; // -1: none said
    } cases[] = {{28, 28, 10}, {30, 30, 8}, {31, 31, 11}, {19, -1, -1}, {32, -1, -1}, {-1, -1, -1}};
    for (const auto& c : cases)
    {
        Grox* guard = MakeGuard();
        guard->mNextMotion = c.next;
        const s32 pushed = voxcall->mWritePos;
        mSounds->Clear();
        EXPECT_EQ(guard->GetNextMotionIncVoxcall_4B5080(Cmd::eVoxcall1), c.result) << c.next;
        EXPECT_EQ(voxcall->mWritePos, pushed) << c.next;
        EXPECT_EQ(LastDefinition(), c.word == -1 ? nullptr : &sGroxVoxcallEntries_560868[c.word]) << c.next;
        Destroy(guard);
    }
}

TEST_F(GroxControlTest, AWordPressedWhileStandingWindsUpThenWordsChainAndSpeakingIsBroadcast)
{
    MakeVoxcall();
    Grox* guard = MakeSteered();
    Hold(0, Cmd::eVoxcall1);
    Frame(guard);
    EXPECT_EQ(guard->mCurrentMotion, 17);
    EXPECT_EQ(guard->mBufferedInput, static_cast<u32>(Cmd::eVoxcall1));
    Hold(0);
    FramesUntil(guard, static_cast<s16>(FramesOf(17) - 1));
    // A second word pressed during the first.
    Frame(guard);
    EXPECT_EQ(guard->mCurrentMotion, 21);
    EXPECT_EQ(Event_Get_422C00(kEventSpeaking), nullptr);
    Events_Reset_Active_422DA0();
    EXPECT_EQ(Event_Get_422C00(kEventSpeaking), guard);
    Hold(0, Cmd::eVoxcall8);
    Frame(guard);
    Hold(0);
    FramesUntil(guard, static_cast<s16>(FramesOf(21) - 1));
    Frame(guard);
    EXPECT_EQ(guard->mCurrentMotion, 24);
    FramesUntil(guard, static_cast<s16>(FramesOf(24) - 1));
    Frame(guard);
    EXPECT_EQ(guard->mCurrentMotion, 0);
    EXPECT_EQ(guard->mBufferedInput, 0u);
    Destroy(guard);
}

TEST_F(GroxControlTest, TheChantThatPossessedTheGuardEndsNothingUntilItIsReleasedOnce)
{
    Grox* guard = MakeSteered();
    guard->vPossessed();
    EXPECT_TRUE(guard->mChantFlags & Grox::kPossessedDuringChant);
    EXPECT_TRUE(guard->BrainIs(&Grox::Brain_Possessed_2_4BBCF0));
    EXPECT_EQ(guard->mNextMotion, 0);
    guard->mNextMotion = -1;
    // Past the possession's opening shake and greeting: the player drives the guard.
    guard->mBrainSubState = 4;
    guard->mHealth = FP_FromInteger(1);
    Hold(Cmd::eChant);
    for (s32 i = 0; i < 50; i++)
    {
        Frame(guard);
        ++sGnFrame_5C1B84;
        ASSERT_EQ(guard->mCurrentMotion, 0) << i;
    }
    Hold(0);
    Frame(guard);
    EXPECT_FALSE(guard->mChantFlags & Grox::kPossessedDuringChant);
    Hold(Cmd::eChant);
    mSounds->Clear();
    Frame(guard);
    EXPECT_EQ(guard->mCurrentMotion, 36);
    EXPECT_EQ(guard->mMotionTimer, static_cast<s32>(sGnFrame_5C1B84) + 30);
    EXPECT_EQ(EffectsPlayed(), (std::vector<std::pair<s32, s16>>{{17, sSfxEntries_55C2A0[17].mDefaultVolume}}));
    Destroy(guard);
}

TEST_F(GroxControlTest, AChantReleasedEarlyAbortsAndOneHeldPast30FramesReachesTheBurst)
{
    {
        Grox* guard = MakeSteered();
        Hold(Cmd::eChant);
        Frame(guard);
        ASSERT_EQ(guard->mCurrentMotion, 36);
        FramesUntil(guard, static_cast<s16>(FramesOf(36) - 1));
        Hold(0);
        Frame(guard);
        EXPECT_EQ(guard->mCurrentMotion, 16);
        Frame(guard);
        EXPECT_EQ(guard->mCurrentMotion, 0);
        Destroy(guard);
    }
    {
        Grox* guard = MakeSteered();
        Hold(Cmd::eChant);
        sGnFrame_5C1B84 = 1;
        Frame(guard);
        ASSERT_EQ(guard->mCurrentMotion, 36);
        // Held past its 30 frames the chant bursts the guard out of sight.
        ASSERT_TRUE(guard->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
        s32 frame = 0;
        for (; frame < 40 && (guard->mAnimation.mAnimFlags & AnimationBase::eBit3_Render); frame++)
        {
            mSounds->Clear();
            ++sGnFrame_5C1B84;
            Frame(guard);
        }
        EXPECT_EQ(sGnFrame_5C1B84, 32u);
        EXPECT_EQ(guard->mCurrentMotion, 0);
        EXPECT_TRUE(guard->BrainIs(&Grox::Brain_Death_0_4BBFB0));
        EXPECT_EQ(EffectsPlayed(), (std::vector<std::pair<s32, s16>>{{64, 127}, {47, 90}}));
        EXPECT_EQ(LivingWorld::ListedOf<Gibs>().size(), 1u);
        Destroy(guard);
    }
}

TEST_F(GroxControlTest, ChantSparklesComeEveryFourthFrameTheirXDrawnFirst)
{
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kOrbParticleAnimId)).bytes,
              static_cast<u32>(AnimRec_Mivo(kOrbParticleAnimId).mResourceId));
    Grox* guard = MakeSteered();
    Hold(Cmd::eChant);
    sGnFrame_5C1B84 = 1;
    Frame(guard);
    ASSERT_EQ(guard->mCurrentMotion, 36);
    for (u32 now : {41u, 42u, 44u, 47u, 48u})
    {
        sGnFrame_5C1B84 = now;
        guard->mMotionTimer = 1000;
        sRandomSeed_5D1E10 = 7;
        const s16 a = Math_RandomRange_496AB0(-20, 20);
        const s16 b = Math_RandomRange_496AB0(20, 50);
        const u8 after = sRandomSeed_5D1E10;
        sRandomSeed_5D1E10 = 7;
        const auto before = LivingWorld::ListedOf<Particle>().size();
        guard->M_Depossessing_36_4B7F30();
        const auto particles = LivingWorld::ListedOf<Particle>();
        if (now % 4 != 0)
        {
            EXPECT_EQ(particles.size(), before) << now;
            EXPECT_EQ(sRandomSeed_5D1E10, 7) << now;
            continue;
        }
        EXPECT_EQ(sRandomSeed_5D1E10, after) << now;
        ASSERT_EQ(particles.size(), before + 1) << now;
        EXPECT_EQ(FP_GetExponent(particles.back()->mPosX), FP_GetExponent(guard->mPosX) + a) << now;
        EXPECT_EQ(FP_GetExponent(particles.back()->mPosY), FP_GetExponent(guard->mPosY) - b) << now;
    }

    // A guard nobody steers draws nothing in this motion.
    sControlledCharacter_5C1B8C = nullptr;
    sGnFrame_5C1B84 = 52;
    sRandomSeed_5D1E10 = 7;
    guard->M_Depossessing_36_4B7F30();
    EXPECT_EQ(sRandomSeed_5D1E10, 7);
    Destroy(guard);
}

TEST_F(GroxControlTest, ThrowShootsAndDownWithItAtHalfSizeShootsTowardTheViewer)
{
    const struct
    {
        bool half;
        bool down;
        bool teleporting;
        s16 motion;
    } cases[] = {{true, true, false, 42}, {false, true, false, 6}, {true, true, true, 6}, {true, false, false, 6}};
    sGnFrame_5C1B84 = 300;
    for (const auto& c : cases)
    {
        Grox* guard = MakeSteered(kGuardX, false, c.half);
        if (c.teleporting)
        {
            guard->mLivingFlags |= BaseZaduzGameObject::kTeleporting;
        }
        guard->mNextMotion = 5;
        Hold(Cmd::eThrow | (c.down ? Cmd::eDown : 0u));
        EXPECT_EQ(guard->HandlePlayerControlled_4B7800(), 1);
        EXPECT_EQ(guard->mCurrentMotion, c.motion) << c.half << c.down << c.teleporting;
        EXPECT_EQ(guard->mNextMotion, -1);
        EXPECT_EQ(guard->mMotionTimer, 360);
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(guard);
    }
}

TEST_F(GroxControlTest, WhatThePadStartsFromStanding)
{
    const struct
    {
        u32 held;
        u32 pressed;
        s16 result;
        s16 motion;
        s16 word; // -1: none said
    } cases[] = {
        {Cmd::eFart, 0, 1, 51, -1},              // beats with nothing in front
        {0, Cmd::eAction, 1, 29, 9},             // no lever: what
        {Cmd::eUp, Cmd::eUp, 1, 29, 9},          // up pressed: what
        {Cmd::eUp, 0, 0, 0, -1},                 // up held on: stands
        {Cmd::eDown, 0, 0, 0, -1},               // down without a lift: stands
        {0, Cmd::eJump, 1, 31, 11},              // blurgh
        {0, 0, 0, 0, -1},
        {Cmd::eLeft, 0, 1, 5, -1},               // facing right: turns first
        {Cmd::eRight | Cmd::eRun, 0, 1, 3, -1},  // runs without a wall test
        {Cmd::eRight, 0, 1, 15, -1},             // a walk begins with a step
    };
    sGnFrame_5C1B84 = 10;
    for (const auto& c : cases)
    {
        Grox* guard = MakeSteered();
        guard->mVoicePitch = -90;
        Hold(c.held, c.pressed);
        mSounds->Clear();
        const std::string what = "held " + std::to_string(c.held) + " pressed " + std::to_string(c.pressed);
        EXPECT_EQ(guard->HandlePlayerControlled_4B7800(), c.result) << what;
        EXPECT_EQ(guard->mCurrentMotion, c.motion) << what;
        EXPECT_EQ(LastDefinition(), c.word == -1 ? nullptr : &sGroxVoxcallEntries_560868[c.word]) << what;
        if (c.motion == 51)
        {
            EXPECT_EQ(guard->mMotionTimer, 70);
        }
        if (c.motion == 3)
        {
            EXPECT_EQ(guard->mVelocityX.fpValue, 0x64000);
        }
        if (c.motion == 15)
        {
            EXPECT_EQ(guard->mVelocityX.fpValue, 0x2C71C);
        }
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(guard);
    }
}

TEST_F(GroxControlTest, ALeverABlockAheadIsPulledFromTheGuardsSide)
{
    const struct
    {
        bool facingLeft;
        s16 leverX;
        bool teleporting;
        s32 pulls;
        s16 motion;
        s16 leverY = kFloorY; // the lever's box spans 20 above its y
    } cases[] = {{false, kGuardX + 25, false, 1, 45}, {true, kGuardX - 25, false, 1, 45},
                 {false, kGuardX + 25, true, 0, 29},  {false, kGuardX - 25, false, 0, 29},
                 // The probe is 5 above the guard's feet.
                 {false, kGuardX + 25, false, 1, 45, kFloorY - 5}, {false, kGuardX + 25, false, 0, 29, kFloorY - 6},
                 {false, kGuardX + 25, false, 1, 45, kFloorY + 15}, {false, kGuardX + 25, false, 0, 29, kFloorY + 16}};
    for (const auto& c : cases)
    {
        Grox* guard = MakeSteered(kGuardX, c.facingLeft);
        auto* lever = mivo_new<CountingLever>();
        lever->Make(mAnim, FP(c.leverX), FP(c.leverY));
        if (c.teleporting)
        {
            guard->mLivingFlags |= BaseZaduzGameObject::kTeleporting;
        }
        Hold(0, Cmd::eAction);
        EXPECT_EQ(guard->HandlePlayerControlled_4B7800(), 1);
        EXPECT_EQ(lever->mPulls, c.pulls) << c.facingLeft << " " << c.leverX << " " << c.teleporting << " " << c.leverY;
        EXPECT_EQ(guard->mCurrentMotion, c.motion) << c.facingLeft << " " << c.leverX << " " << c.teleporting << " "
                                                   << c.leverY;
        if (c.pulls)
        {
            EXPECT_EQ(lever->mFromLeft, c.facingLeft ? 0 : 1);
        }
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(lever);
        Destroy(guard);
    }
}

TEST_F(GroxControlTest, TheLiftGripLooksAtNothingWithoutALiftOrALine)
{
    Grox* guard = MakeSteered();
    LivingWorld::Living* notALift = Make(guard->mPosX, guard->mPosY);
    const struct
    {
        s32 platformId;
        bool line;
    } cases[] = {{-1, true}, {424242, true}, {notALift->mObjectId, true}, {notALift->mObjectId, false}};
    for (const auto& c : cases)
    {
        guard->mPlatformId = c.platformId;
        PathLine* line = guard->mCollisionLine;
        if (!c.line)
        {
            guard->mCollisionLine = nullptr;
        }
        guard->mCurrentMotion = 0;
        Hold(Cmd::eUp);
        EXPECT_EQ(guard->PlayerControlTryGripLift(), 0) << c.platformId << " " << c.line;
        EXPECT_EQ(guard->mCurrentMotion, 0);
        guard->mCollisionLine = line;
    }
    guard->mPlatformId = -1;
    Destroy(notALift);
    Destroy(guard);
}

TEST_F(GroxControlTest, TowardAWallOneBlockAwayNothingTwoBlocksAwayOneStep)
{
    const struct
    {
        bool half;
        s16 wallOffset;
        s16 result;
        s16 motion;
        s32 velocity;
    } cases[] = {{false, 20, 0, 0, 0}, {false, 45, 1, 14, 0x42AAA}, {false, 60, 1, 15, 0x2C71C},
                 {true, 10, 0, 0, 0},  {true, 22, 1, 14, 0x22AAA}};
    for (const auto& c : cases)
    {
        Grox* guard = MakeSteered(kGuardX, false, c.half,
                                  {Floor(380, 745, kFloorY, c.half),
                                   Wall(static_cast<s16>(kGuardX + c.wallOffset), kFloorY - 100, kFloorY, c.half)});
        const s32 x = FP_GetExponent(guard->mPosX);
        guard->mPosX = FP(kGuardX);
        Hold(Cmd::eRight);
        EXPECT_EQ(guard->HandlePlayerControlled_4B7800(), c.result) << c.half << " " << c.wallOffset << " " << x;
        EXPECT_EQ(guard->mCurrentMotion, c.motion) << c.half << " " << c.wallOffset;
        EXPECT_EQ(guard->mVelocityX.fpValue, c.velocity) << c.half << " " << c.wallOffset;
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(guard);
    }
}

TEST_F(GroxControlTest, TheStepGoesOnIntoAWalkWhileADirectionIsHeld)
{
    const struct
    {
        u32 held;
        s16 motion;
        s32 velocity;
    } cases[] = {{Cmd::eRight, 1, 0x2C71C}, {0, 14, 0x42AAA}};
    for (const auto& c : cases)
    {
        Grox* guard = MakeSteered();
        Hold(Cmd::eRight);
        Frame(guard);
        ASSERT_EQ(guard->mCurrentMotion, 15);
        FramesUntil(guard, static_cast<s16>(FramesOf(15) - 1));
        Hold(c.held);
        Frame(guard);
        EXPECT_EQ(guard->mCurrentMotion, c.motion) << c.held;
        EXPECT_EQ(guard->mVelocityX.fpValue, c.velocity) << c.held;
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(guard);
    }
}

TEST_F(GroxControlTest, ARunningFootfallAgainstTheRunSlidesIntoATurn)
{
    Grox* guard = MakeSteered(400);
    StartMotion(guard, 4);
    Hold(Cmd::eRight | Cmd::eRun);
    FramesUntil(guard, 4);
    Hold(Cmd::eLeft);
    Frame(guard);
    ASSERT_EQ(guard->mCurrentMotion, 9);
    EXPECT_EQ(guard->mVelocityX.fpValue, 0xD3333);
    // Braked by 2.125 a frame while it slides on the old way.
    Frame(guard);
    EXPECT_EQ(guard->mVelocityX.fpValue, 0xD3333 - 0x22000);
    Frame(guard);
    EXPECT_EQ(guard->mVelocityX.fpValue, 0xD3333 - 2 * 0x22000);
    EXPECT_FALSE(guard->FacesLeft());
    Destroy(guard);
}

TEST_F(GroxControlTest, ASlideTurnsWhileTheBackDirectionIsHeldInItsFirstFrames)
{
    const struct
    {
        s16 frame;
        u32 held;
        s16 motion;
    } cases[] = {{0, Cmd::eLeft, 9}, {5, Cmd::eLeft, 9}, {3, Cmd::eRight, 8}, {6, Cmd::eLeft, 8}};
    for (const auto& c : cases)
    {
        Grox* guard = MakeSteered(400);
        StartMotion(guard, 8);
        guard->mVelocityX = guard->SlideSpeed();
        Hold(0);
        FramesUntil(guard, c.frame);
        Hold(c.held);
        Frame(guard);
        EXPECT_EQ(guard->mCurrentMotion, c.motion) << c.frame << " " << c.held;
        if (c.motion == 9)
        {
            EXPECT_EQ(guard->mAnimation.mCurrentFrame, c.frame) << c.frame;
        }
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(guard);
    }
}

TEST_F(GroxControlTest, ShakingBurstsAtItsTimeAndFallsAtItsKnockdown)
{
    const struct
    {
        bool half;
        s16 volumeA;
        s16 volumeB;
        s32 gibSpeed;   // 20 a frame, scaled, against the guard's x velocity
        s32 smokeAbove; // the first puff is 3 below the point 30 up, scaled
    } cases[] = {{false, 127, 90, -20 * 0x10000, 27 * 0x10000}, {true, 80, 60, -10 * 0x10000, 0xD8000}};
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kSmokeParticleAnimId)).bytes,
              static_cast<u32>(AnimRec_Mivo(kSmokeParticleAnimId).mResourceId));
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::GibPieces({27, 28, 29})).bytes, Fixtures::kGroxGibsResourceId);
    for (const auto& c : cases)
    {
        Grox* guard = MakeGuard(kGuardX, false, c.half);
        StartMotion(guard, 37);
        sGnFrame_5C1B84 = 200;
        guard->mExplodeTime = 201;
        guard->mKnockdownTime = 500;
        guard->mVelocityX = FP(-1);
        guard->M_Possess_37_4B72C0();
        EXPECT_EQ(guard->mCurrentMotion, 37);
        EXPECT_EQ(LivingWorld::ListedOf<Gibs>().size(), 0u);

        sGnFrame_5C1B84 = 201;
        mSounds->Clear();
        const u8 seed = sRandomSeed_5D1E10;
        const s32 shift = sGibRandom_550E80;
        const auto puffsBefore = LivingWorld::ListedOf<Particle>().size();
        guard->M_Possess_37_4B72C0();
        ASSERT_EQ(LivingWorld::ListedOf<Gibs>().size(), 1u) << c.half;
        const FixedPoint scale = c.half ? Raw(0x8000) : FP(1);
        EXPECT_EQ(LivingWorld::ListedOf<Gibs>()[0]->mVelocityX.fpValue,
                  c.gibSpeed + Fixtures::GibSpread(seed, shift, scale).fpValue)
            << c.half;
        const auto puffs = LivingWorld::ListedOf<Particle>();
        ASSERT_EQ(puffs.size(), puffsBefore + 3) << c.half;
        EXPECT_EQ(guard->mPosY.fpValue - puffs[puffsBefore]->mPosY.fpValue, c.smokeAbove) << c.half;
        EXPECT_FALSE(guard->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
        EXPECT_EQ(guard->mCurrentMotion, 0);
        EXPECT_EQ(guard->mHealth.fpValue, 0);
        EXPECT_EQ(guard->mVelocityX.fpValue, 0);
        EXPECT_EQ(guard->UpdateDelay(), 40);
        EXPECT_EQ(guard->mBrainTimer, 261);
        EXPECT_TRUE(guard->BrainIs(&Grox::Brain_Death_0_4BBFB0));
        EXPECT_EQ(EffectsPlayed(), (std::vector<std::pair<s32, s16>>{{64, c.volumeA}, {47, c.volumeB}})) << c.half;
        // Once gone from sight it does not burst again.
        guard->M_Possess_37_4B72C0();
        EXPECT_EQ(LivingWorld::ListedOf<Gibs>().size(), 1u);
        for (Gibs* g : LivingWorld::ListedOf<Gibs>())
        {
            Destroy(g);
        }
        Destroy(guard);
    }

    Grox* guard = MakeGuard();
    StartMotion(guard, 37);
    sGnFrame_5C1B84 = 100;
    guard->mExplodeTime = 1000;
    guard->mKnockdownTime = 100;
    guard->M_Possess_37_4B72C0();
    EXPECT_EQ(guard->mCurrentMotion, 37);
    sGnFrame_5C1B84 = 101;
    guard->M_Possess_37_4B72C0();
    EXPECT_EQ(guard->mCurrentMotion, 44);
    Destroy(guard);
}

TEST_F(GroxControlTest, PossessionAndReleaseFields)
{
    const struct
    {
        s16 next;
        s16 nextAfter;
    } cases[] = {{2, 0}, {-1, 0}, {34, 34}, {35, 35}};
    gMap_5C3030.currentCamera = 6;
    for (const auto& c : cases)
    {
        Grox* guard = MakeGuard();
        guard->mNextMotion = c.next;
        guard->mBrainSubState = 9;
        guard->vPossessed();
        EXPECT_EQ(guard->mNextMotion, c.nextAfter) << c.next;
        EXPECT_TRUE(guard->mLivingFlags & BaseZaduzGameObject::kPossessed);
        EXPECT_EQ(guard->mBrainSubState, 0);
        EXPECT_EQ(guard->mReturnLevel, gMap_5C3030.currentLevel);
        EXPECT_EQ(guard->mReturnPath, gMap_5C3030.currentPath);
        EXPECT_EQ(guard->mReturnCamera, 6);
        EXPECT_FALSE(guard->vUnderBostrelCommand_4B1760());
        sGnFrame_5C1B84 = 20;
        guard->vUnPosses();
        EXPECT_EQ(guard->mNextMotion, 0);
        EXPECT_EQ(guard->mBrainTimer, 200);
        guard->SetBrain(&Grox::Brain_ListeningToBostrel_4_4B9D20);
        EXPECT_TRUE(guard->vUnderBostrelCommand_4B1760());
        Destroy(guard);
    }
}

} // namespace

} // namespace GroxControlTests
