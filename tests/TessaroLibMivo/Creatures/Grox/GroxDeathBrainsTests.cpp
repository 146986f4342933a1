/*
 * Drives the guard's brains for dying, removal, possession and the bottomless drop, one update at
 * a time against a frame number the tests set by hand. A test picks the brain, its sub-state and
 * its timer, runs it, and reads the outcome from the guard, the map's pending camera change, the
 * recorded sounds and the lists of gibs and screen shakes. Whether the guard is steered is one
 * shared global pointer, and it decides whether an ending gives control back to the hero and asks
 * for the return camera. Timers hold absolute frames, so a test must set the frame before it runs
 * the brain.
 */
#include "TessaroLibMivo/Creatures/Grox/GroxWorld.hpp"

#include "Effects/Gibs.hpp"
#include "Effects/ScreenShake.hpp"
#include "Events/Events.hpp"
#include "Hero/JexSounds.hpp"
#include "Logging/Logging.hpp"
#include "Math/Math.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace GroxDeathBrainsTests {

namespace {

using namespace GroxWorld;

// Differs from the current camera 1 that SetUp puts in the map, so a hand-back really has to ask
// for a change. With equal numbers no request would be made.
constexpr s16 kReturnCamera = 9;
// The words are indices into sGroxVoxcallEntries_560868, the same numbers that Words() works out
// from the recorded pointers.
constexpr s16 kWordHi = 0;
constexpr s16 kWordLaugh = 3;
constexpr s16 kWordPanicCry = 10;
constexpr s32 kDeathSmokeSound = 79;

// A guard in the middle camera; the map shows camera 1 of path 1, the possession began in camera 9.
class GroxDeathBrainsTest : public GroxWorldTest
{
protected:
    // Leaves the guard unsteered, with its return place filled in. A test that wants a hand-back
    // calls Steer itself or sets the controlled character.
    void SetUp() override
    {
        GroxWorldTest::SetUp();
        Logging::ForgetNotImplementedWarningsForTests();
        gMap_5C3030.currentCamera = 1;
        guard = MakeGuard();
        guard->mReturnLevel = 0;
        guard->mReturnPath = 1;
        guard->mReturnCamera = kReturnCamera;
        guard->mVoicePitch = 45;
    }

    void TearDown() override
    {
        // Cleared before the base tears the world down, because several tests end with this global
        // still pointing at the guard or the hero.
        sControlledCharacter_5C1B8C = nullptr;
        GroxWorldTest::TearDown();
    }

    void At(s32 frame) { sGnFrame_5C1B84 = static_cast<u32>(frame); }

    // Forces the sub-state and runs a single update. The timer and the frame are left as they are,
    // so the caller has to set both first when the sub-state compares them.
    void Think(s16 subState)
    {
        guard->mBrainSubState = subState;
        guard->RunBrain();
    }

    bool Dead() const { return guard->mFlags.Get(BaseGameObject::kDead); }
    bool HandedBack() const { return sControlledCharacter_5C1B8C == sActiveHero_5C1B68; }
    // Needs all four fields to match. A next level of -1 is how the tests mark that nothing is
    // pending, but the path and camera fields keep old values, so a test that sets only the level
    // back to 0 could match a stale request.
    bool ReturnCameraAsked() const
    {
        return gMap_5C3030.nextLevel == 0 && gMap_5C3030.nextPath == 1 && gMap_5C3030.nextCamera == kReturnCamera &&
               gMap_5C3030.swapEffect == CameraSwapEffects::eInstantChange_0;
    }

    // The guard's speech words since the last clear, with their left volumes.
    std::vector<std::pair<s16, s16>> Words() const
    {
        std::vector<std::pair<s16, s16>> words;
        for (const auto& d : mSounds->Definitions())
        {
            // A recorded definition is a pointer, so a word is recognised by lying inside the
            // speech table, and its distance from the first entry is its number. Definitions from
            // other tables are skipped.
            if (d.def >= &sGroxVoxcallEntries_560868[0] && d.def < &sGroxVoxcallEntries_560868[kGroxSpeakCount])
            {
                words.emplace_back(static_cast<s16>(d.def - &sGroxVoxcallEntries_560868[0]), d.left);
            }
        }
        return words;
    }

    s32 SmokeSounds() const
    {
        s32 n = 0;
        for (const auto& e : mSounds->Effects())
        {
            n += e.id == kDeathSmokeSound ? 1 : 0;
        }
        return n;
    }

    static s16 DefaultVolume(s16 word) { return sGroxVoxcallEntries_560868[word].mDefaultVolume; }

    Grox* guard = nullptr;
};

// With the timer at 60 the shrinking starts once fewer than 30 frames are left, so step n falls on
// frame 30 + n. Each step takes 655 from a scale of 65536: step 100 leaves 36, step 101 gives
// -619, and the guard is removed on frame 131.
TEST_F(GroxDeathBrainsTest, ADyingGuardStands30FramesThenShrinksAndDarkensSmokingDownToAThird)
{
    guard->SetBrain(&Grox::Brain_Death_0_4BBFB0);
    guard->mBrainTimer = 60;
    guard->mRed = 127;
    guard->mGreen = 120;
    guard->mBlue = 100;
    s32 steps = 0;
    s32 frame = 0;
    for (frame = 1; frame <= 300 && !Dead(); frame++)
    {
        At(frame);
        const FixedPoint before = guard->mSpriteScale;
        mSounds->Clear();
        guard->RunBrain();
        EXPECT_EQ(guard->mBrainSubState, 116);
        if (frame <= 30)
        {
            ASSERT_EQ(guard->mSpriteScale, before) << frame;
            continue;
        }
        ++steps;
        ASSERT_EQ(guard->mSpriteScale.fpValue, 0x10000 - 655 * steps) << frame;
        ASSERT_EQ(guard->mRed, 127 - 2 * steps) << frame;
        // The colours are signed and are not stopped at zero: on the last step blue is 100 - 202 =
        // -102.
        ASSERT_EQ(guard->mBlue, 100 - 2 * steps) << frame;
        // Smoke comes every fifth frame while the scale is 0.3 or more.
        const bool smokes = frame % 5 == 0 && guard->mSpriteScale.fpValue >= 19660;
        ASSERT_EQ(SmokeSounds(), smokes ? 1 : 0) << frame;
    }
    // 0.3 is passed on the 71st step; below 0 after the 101st.
    EXPECT_EQ(steps, 101);
    // The loop adds one more to the frame after the update that removed the guard, so the frame of
    // the removal is one less.
    EXPECT_EQ(frame - 1, 131);
    EXPECT_LT(guard->mSpriteScale.fpValue, 0);
    EXPECT_EQ(sControlledCharacter_5C1B8C, nullptr);
}

// Steering excuses a guard from the view check but not from the render check, as the last two rows
// show. That matters for a burst guard, which is unrendered while it may still be steered.
TEST_F(GroxDeathBrainsTest, ADyingGuardGoesOutOfViewOrUnrenderedAtOnceUnlessItIsSteeredOutOfView)
{
    const struct
    {
        const char* what;
        s16 x;
        bool rendered;
        bool steered;
        bool dead;
    } cases[] = {
        {"in view", kGuardX, true, false, false},
        {"out of view", 200, true, false, true},
        {"out of view, steered", 200, true, true, false},
        {"unrendered", kGuardX, false, false, true},
        {"unrendered, steered", kGuardX, false, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // One guard serves all the rows, so the mark left by an earlier row has to go before the
        // next.
        guard->mFlags.Clear(BaseGameObject::kDead);
        guard->mPosX = FP_FromInteger(c.x);
        guard->mAnimation.mAnimFlags = c.rendered ? (guard->mAnimation.mAnimFlags | AnimationBase::eBit3_Render)
                                                  : (guard->mAnimation.mAnimFlags & ~AnimationBase::eBit3_Render);
        sControlledCharacter_5C1B8C = c.steered ? guard : nullptr;
        guard->SetBrain(&Grox::Brain_Death_0_4BBFB0);
        At(100);
        // Frame 100 is far ahead of the last 30 frames before 500, so no shrinking can explain a
        // removal here. The scale of 1 checked below confirms it.
        guard->mBrainTimer = 500;
        guard->RunBrain();
        EXPECT_EQ(Dead(), c.dead);
        EXPECT_EQ(guard->mSpriteScale, FP_FromInteger(1));
    }
}

// The hand-back compares strictly: at frame 60 with a timer of 60 the guard is still steered, and
// at 61 control is gone. The guard itself is not marked dead by that update.
TEST_F(GroxDeathBrainsTest, ASteeredDyingGuardHandsBackTheFirstFramePastItsTimer)
{
    Steer(guard);
    guard->SetBrain(&Grox::Brain_Death_0_4BBFB0);
    guard->mBrainTimer = 60;
    for (s32 frame : {59, 60})
    {
        At(frame);
        guard->RunBrain();
        EXPECT_EQ(sControlledCharacter_5C1B8C, guard) << frame;
        EXPECT_EQ(gMap_5C3030.nextLevel, -1) << frame;
    }
    At(61);
    guard->RunBrain();
    EXPECT_TRUE(HandedBack());
    EXPECT_TRUE(ReturnCameraAsked());
    EXPECT_FALSE(Dead());

    // Back in the camera of the possession's start nothing needs asking.
    gMap_5C3030.nextLevel = -1;
    gMap_5C3030.currentCamera = kReturnCamera;
    Steer(guard);
    guard->RunBrain();
    EXPECT_TRUE(HandedBack());
    EXPECT_EQ(gMap_5C3030.nextLevel, -1);
}

TEST_F(GroxDeathBrainsTest, ReturnControlAndDieRemovesTheGuardAndHandsBackOnlyWhenSteered)
{
    for (const bool steered : {false, true})
    {
        SCOPED_TRACE(steered);
        guard->mFlags.Clear(BaseGameObject::kDead);
        // Reset in each round so that a request can come only from the brain run of that round.
        gMap_5C3030.nextLevel = -1;
        sControlledCharacter_5C1B8C = steered ? guard : nullptr;
        guard->SetBrain(&Grox::Brain_ReturnControlToJexAndDie_1_4BC410);
        guard->RunBrain();
        EXPECT_EQ(guard->mBrainSubState, 117);
        EXPECT_TRUE(Dead());
        EXPECT_EQ(ReturnCameraAsked(), steered);
        EXPECT_EQ(sControlledCharacter_5C1B8C, steered ? sActiveHero_5C1B68 : nullptr);
    }
}

// From the possession at frame 1000: what each update leaves behind.
TEST_F(GroxDeathBrainsTest, APossessedGuardShakesStandsGreetsAndHasItsHealthBackAfter71Frames)
{
    Steer(guard);
    // Zero lets the possession set the time itself, to 1000 + 1000 = 2000. A value other than zero
    // would be kept, as a later test shows.
    guard->mKnockdownTime = 0;
    guard->vPossessed_4B2F10();
    // Each stage ends on the frame equal to its timer, not the one after: 1000 + 30 = 1030, then +
    // 20 = 1050, then + 20 = 1070. Rows one frame before each change pin that down, and health is
    // back at 1070, the 71st frame counted from 1000.
    const struct
    {
        s32 frame;
        s16 subState;
        s16 motion; // -1: as it was
        s32 timer;
        bool healthy;
    } cases[] = {
        {1000, 1, 37, 1030, false}, {1001, 1, -1, 1030, false}, {1029, 1, -1, 1030, false},
        {1030, 2, 0, 1050, false},  {1049, 2, -1, 1050, false}, {1050, 3, -2, 1070, false},
        {1069, 3, -1, 1070, false}, {1070, 4, -1, 1070, true},  {1200, 4, -1, 1070, true},
    };
    // Cleared after vPossessed_4B2F10, so the two words checked at the end both come from the
    // brain's updates.
    mSounds->Clear();
    sRandomSeed_5D1E10 = 4;
    // The seed is the index of the next byte, so the test can read in advance what the greeting
    // will draw.
    const u8 greeting = sRandomBytes_546744[4];
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.frame);
        At(c.frame);
        const s16 motion = guard->mCurrentMotion;
        guard->RunBrain();
        EXPECT_EQ(guard->mBrainSubState, c.subState);
        EXPECT_EQ(guard->mBrainTimer, c.timer);
        EXPECT_EQ(guard->mHealth, c.healthy ? FP_FromInteger(1) : FixedPoint{});
        EXPECT_TRUE(guard->BrainIs(&Grox::Brain_Possessed_2_4BBCF0));
        // -2 marks the greeting row, whose motion depends on the drawn byte: 21 for an odd one, 24
        // for an even one.
        if (c.motion == -2)
        {
            EXPECT_EQ(guard->mCurrentMotion, (greeting & 1) ? 21 : 24);
        }
        else
        {
            EXPECT_EQ(guard->mCurrentMotion, c.motion == -1 ? motion : c.motion);
        }
        if (c.frame == 1000)
        {
            EXPECT_EQ(guard->mExplodeTime, 2000);
            EXPECT_EQ(guard->mKnockdownTime, 2000);
        }
    }
    // One byte, drawn at the greeting.
    EXPECT_EQ(sRandomSeed_5D1E10, 5);
    const s16 word = (greeting & 1) ? kWordHi : kWordLaugh;
    EXPECT_EQ(Words(), (std::vector<std::pair<s16, s16>>{{kWordPanicCry, DefaultVolume(kWordPanicCry)},
                                                          {word, DefaultVolume(word)}}));
}

TEST_F(GroxDeathBrainsTest, APossessedGuardGreetsByBitZeroOfItsByte)
{
    // Find a seed of each parity.
    for (const bool odd : {false, true})
    {
        u8 seed = 0;
        // Walks the byte table from index 0 to the first byte of the wanted parity. It ends
        // because the table holds both parities.
        while (((sRandomBytes_546744[seed] & 1) != 0) != odd)
        {
            ++seed;
        }
        SCOPED_TRACE(odd);
        At(500);
        guard->SetBrain(&Grox::Brain_Possessed_2_4BBCF0);
        guard->mBrainTimer = 500;
        mSounds->Clear();
        sRandomSeed_5D1E10 = seed;
        Think(2);
        EXPECT_EQ(guard->mBrainSubState, 3);
        EXPECT_EQ(guard->mCurrentMotion, odd ? 21 : 24);
        EXPECT_EQ(guard->mBrainTimer, 520);
        // The cast takes the difference modulo 256, so a seed that wraps from 255 to 0 still
        // counts as one draw.
        EXPECT_EQ(static_cast<u8>(sRandomSeed_5D1E10 - seed), 1);
        ASSERT_EQ(Words().size(), 1u);
        EXPECT_EQ(Words()[0].first, odd ? kWordHi : kWordLaugh);
    }
}

// The knockdown time is filled in only when it is zero, while the explode time is set regardless,
// here to 100 + 1000.
TEST_F(GroxDeathBrainsTest, AKnockdownTimeAlreadySetIsKeptByThePossession)
{
    guard->mKnockdownTime = 1234;
    guard->SetBrain(&Grox::Brain_Possessed_2_4BBCF0);
    At(100);
    Think(0);
    EXPECT_EQ(guard->mKnockdownTime, 1234);
    EXPECT_EQ(guard->mExplodeTime, 1100);
}

// A pending shot bursts a possessed guard while its timer runs: in the first 71 frames, or within
// 180 frames after the hero left it (the release's timer). Health 0 later starts the death brain.
TEST_F(GroxDeathBrainsTest, APendingShotBurstsAPossessedGuardOnlyWhileItsTimerRuns)
{
    // The burst needs the frame to be below the timer: 1179 against 1180 bursts, 1180 does not. In
    // sub-states 1 to 3 health is still 0 and the shot bursts the guard all the same. In sub-state
    // 4 health 0 comes first, so the last row dies whole although its timer is still running.
    const struct
    {
        const char* what;
        s16 subState;
        s32 now;
        s32 timer;
        bool healthy;
        bool bursts;
        bool death;
    } cases[] = {
        {"shaking", 1, 1010, 1030, false, true, false},
        {"standing", 2, 1040, 1050, false, true, false},
        {"greeting", 3, 1060, 1070, false, true, false},
        {"released a frame ago", 4, 1001, 1180, true, true, false},
        {"released 179 frames ago", 4, 1179, 1180, true, true, false},
        {"released 180 frames ago", 4, 1180, 1180, true, false, false},
        {"released long ago, shot dead", 4, 1300, 1180, false, false, true},
        {"released lately, shot dead", 4, 1100, 1180, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        guard->SetBrain(&Grox::Brain_Possessed_2_4BBCF0);
        // A burst in an earlier row took the render bit away and changed the brain, so the whole
        // starting state is built again for each row.
        guard->mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
        guard->mHealth = c.healthy ? FP_FromInteger(1) : FixedPoint{};
        guard->mLivingFlags |= BaseZaduzGameObject::kHitPending;
        guard->mBrainTimer = c.timer;
        // Gibs of earlier rows stay in the list, so each row compares with the count just before
        // its own update.
        const auto gibsBefore = LivingWorld::ListedOf<Gibs>().size();
        At(c.now);
        Think(c.subState);
        // Burst: in pieces, unrendered, dying; otherwise still whole.
        EXPECT_EQ(LivingWorld::ListedOf<Gibs>().size(), gibsBefore + (c.bursts ? 1 : 0));
        EXPECT_EQ((guard->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) == 0, c.bursts);
        EXPECT_EQ(guard->BrainIs(&Grox::Brain_Death_0_4BBFB0), c.bursts || c.death);
        if (c.bursts || c.death)
        {
            // Both ways into the death brain start it with 60 frames and no health.
            EXPECT_EQ(guard->mBrainTimer, c.now + 60);
            EXPECT_EQ(guard->mHealth, FixedPoint{});
        }
        if (c.death)
        {
            EXPECT_EQ(guard->mBrainSubState, 4);
        }
    }
}

// Burst while steered: the death brain finds it unrendered and removes it before its timer runs
// out, so the hand-back is its destructor's, which asks for no camera while the next level is 0.
TEST_F(GroxDeathBrainsTest, ABurstSteeredGuardIsRemovedFirstAndItsDestructorHandsBack)
{
    // The order of the two values matters. The round with -1 leaves path 1 and camera 9 in the
    // map, and a following round with level 0 would then look like a request.
    for (const s16 nextLevel : {s16{0}, s16{-1}})
    {
        SCOPED_TRACE(nextLevel);
        // A guard of its own for each round, since the round destroys it. The fixture's guard is
        // not steered here.
        Grox* burst = MakeGuard();
        burst->mReturnLevel = 0;
        burst->mReturnPath = 1;
        burst->mReturnCamera = kReturnCamera;
        Steer(burst);
        burst->SetBrain(&Grox::Brain_Possessed_2_4BBCF0);
        burst->mBrainTimer = 1030;
        burst->mLivingFlags |= BaseZaduzGameObject::kHitPending;
        At(1010);
        burst->mBrainSubState = 1;
        burst->RunBrain();
        ASSERT_TRUE(burst->BrainIs(&Grox::Brain_Death_0_4BBFB0));
        // Its update delay over: the first thought of its death.
        At(1050);
        burst->RunBrain();
        EXPECT_TRUE(burst->mFlags.Get(BaseGameObject::kDead));
        // Being marked dead does not release control. The global still points at the guard until
        // the destructor runs.
        EXPECT_EQ(sControlledCharacter_5C1B8C, burst);
        gMap_5C3030.nextLevel = nextLevel;
        Destroy(burst);
        EXPECT_TRUE(HandedBack());
        EXPECT_EQ(ReturnCameraAsked(), nextLevel != 0);
    }
}

TEST_F(GroxDeathBrainsTest, AShotWhilePossessedHandsBack61FramesLaterWithTheReturnCamera)
{
    Steer(guard);
    guard->SetBrain(&Grox::Brain_Possessed_2_4BBCF0);
    guard->mBrainSubState = 4;
    guard->mHealth = FP_FromInteger(1);
    // A timer long past means no shot window is open, so the healthy update below changes nothing.
    guard->mBrainTimer = 0;
    At(2000);
    guard->RunBrain();
    ASSERT_TRUE(guard->BrainIs(&Grox::Brain_Possessed_2_4BBCF0));

    // The hit takes the health; the next update starts dying.
    guard->mHealth = FixedPoint{};
    s32 frame = 2001;
    for (; frame < 2200 && !HandedBack(); frame++)
    {
        At(frame);
        guard->RunBrain();
    }
    // The update at 2001 finds no health and sets the death timer to 2061. Control goes back on
    // the first frame past it, 2062.
    EXPECT_EQ(frame - 1, 2001 + 61);
    EXPECT_TRUE(ReturnCameraAsked());
    EXPECT_FALSE(Dead());
}

TEST_F(GroxDeathBrainsTest, ADeathResetRemovesAPossessedGuardNobodySteersInItsLastTwoStates)
{
    const struct
    {
        s16 subState;
        bool steered;
        bool dead;
    } cases[] = {{1, false, false}, {2, false, false}, {3, false, true}, {4, false, true}, {3, true, false},
                 {4, true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.subState << (c.steered ? " steered" : ""));
        guard->mFlags.Clear(BaseGameObject::kDead);
        guard->mHealth = FP_FromInteger(1);
        guard->SetBrain(&Grox::Brain_Possessed_2_4BBCF0);
        // Far beyond frame 10, so no sub-state can end by its timer and the reset event is the
        // only cause left.
        guard->mBrainTimer = 1000;
        sControlledCharacter_5C1B8C = c.steered ? guard : nullptr;
        At(10);
        // Drops the event of the row before, then raises a new one so that this row's update can
        // see it.
        Events_Reset_422D70();
        RaisedLastFrame(kEventDeathReset, guard);
        Think(c.subState);
        EXPECT_EQ(Dead(), c.dead);
        // It goes on: the timer still counts.
        EXPECT_EQ(guard->mBrainSubState, c.subState);
    }
}

// A pending hit, a running timer and no health are all set at once, and sub-state 9 still reacts
// to none of them.
TEST_F(GroxDeathBrainsTest, APossessedSubStateOutsideTheFourIsKept)
{
    guard->SetBrain(&Grox::Brain_Possessed_2_4BBCF0);
    guard->mLivingFlags |= BaseZaduzGameObject::kHitPending;
    guard->mBrainTimer = 1000;
    guard->mHealth = FixedPoint{};
    Think(9);
    EXPECT_EQ(guard->mBrainSubState, 9);
    EXPECT_TRUE(LivingWorld::ListedOf<Gibs>().empty());
    EXPECT_TRUE(guard->BrainIs(&Grox::Brain_Possessed_2_4BBCF0));
}

// The fall into a bottomless drop from frame 100: cries at 45, 30 and 15 frames before the landing,
// louder the further from it, the sequence 6 frames before, the shake at 60, gone after 90.
TEST_F(GroxDeathBrainsTest, ADeathDropCriesThreeTimesLandsWithAShakeAndHandsBackAfter30Frames)
{
    Steer(guard);
    guard->SetBrain(&Grox::Brain_DeathDropDeath_3_4BC1E0);
    guard->mBrainSubState = 0;
    struct Heard
    {
        s32 frame;
        s16 word;
        s16 volume;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    std::vector<s32> sequences;
    std::vector<s32> shakes;
    std::vector<s32> environment;
    s32 frame = 100;
    for (; frame < 300 && !Dead(); frame++)
    {
        At(frame);
        mSounds->Clear();
        const auto shakesBefore = LivingWorld::ListedOf<ScreenShake>().size();
        guard->RunBrain();
        for (const auto& w : Words())
        {
            heard.push_back({frame, w.first, w.second});
        }
        for (const auto& s : mSounds->Sequences())
        {
            EXPECT_EQ(s, (Fixtures::SoundCalls::Sequence{9, 1, 65, 65}));
            sequences.push_back(frame);
        }
        if (LivingWorld::ListedOf<ScreenShake>().size() > shakesBefore)
        {
            shakes.push_back(frame);
        }
        for (const auto& d : mSounds->Definitions())
        {
            if (d.def >= &sEnvironmentSfx_table[0] && d.def < &sEnvironmentSfx_table[0] + kEnvironmentSfxCount)
            {
                environment.push_back(frame);
            }
        }
        if (frame < 190)
        {
            EXPECT_EQ(sControlledCharacter_5C1B8C, guard) << frame;
        }
    }
    // The fall's timer is 100 + 60 = 160. The later cries have twice the frames left as their
    // volume: 45 left gives 90, 30 gives 60 and 15 gives 30.
    EXPECT_EQ(heard, (std::vector<Heard>{{100, kWordPanicCry, DefaultVolume(kWordPanicCry)},
                                          {115, kWordPanicCry, 90},
                                          {130, kWordPanicCry, 60},
                                          {145, kWordPanicCry, 30}}));
    EXPECT_EQ(sequences, std::vector<s32>{154});
    EXPECT_EQ(shakes, std::vector<s32>{160});
    EXPECT_TRUE(environment.empty()) << "the landing asks for environment sound 15, which is silent";
    // Landing at 160 starts another 30 frames, and the guard goes on the first frame past 190.
    EXPECT_EQ(frame - 1, 191);
    EXPECT_TRUE(HandedBack());
    EXPECT_TRUE(ReturnCameraAsked());
    const auto listed = LivingWorld::ListedOf<ScreenShake>();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->mEnableShakeEvent, 0);
    EXPECT_EQ(listed[0]->mSofterShakes, 0);
}

TEST_F(GroxDeathBrainsTest, ADeathDropOfAGuardNobodySteersAsksForNoCamera)
{
    guard->SetBrain(&Grox::Brain_DeathDropDeath_3_4BC1E0);
    // Frame 51 is the first one past the timer, so this single update already ends the last
    // sub-state.
    guard->mBrainTimer = 50;
    At(51);
    Think(2);
    EXPECT_TRUE(Dead());
    EXPECT_EQ(guard->mBrainSubState, 2);
    EXPECT_EQ(gMap_5C3030.nextLevel, -1);
    EXPECT_EQ(sControlledCharacter_5C1B8C, nullptr);
}

} // namespace

} // namespace GroxDeathBrainsTests
