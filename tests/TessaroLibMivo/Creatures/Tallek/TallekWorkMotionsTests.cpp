/*
 * Calls a worker's motion methods directly, one call at a time, and checks what each leaves
 * behind: current and requested motion, sounds, sparks, events, health and the wheel's state. A
 * test puts a worker in a motion with its brain idle, sets the frame, the last-frame flag or the
 * request by hand, calls the motion and compares. Sounds pile up in one recorder and broadcast
 * events become readable only after a reset, so clears and resets around a call decide what a
 * check sees. Objects made for one case are destroyed before the next, which would otherwise find
 * them in the same world.
 */
#include "Creatures/Tallek/Tallek.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/Spark.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Mechanisms/WorkWheel.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Creatures/BeastTestKit.hpp"
#include "TessaroLibMivo/Creatures/Tallek/TallekWorld.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/WorkWheelFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace TallekWorkMotionsTests {

namespace {

using TallekWorld::kFloorY;
using TallekWorld::kX;

// Even on purpose: the chisel test uses kNow as its even frame and kNow + 1 as its odd one.
constexpr u32 kNow = 200;
// A sub-state that no job brain knows: the brain then leaves the body alone.
constexpr u16 kNoSubState = 99;

class TallekWorkMotionsTest : public TallekWorldTest
{
protected:
    void SetUp() override
    {
        // The base set-up calls the virtual PutFilesInHeap, so the override below runs inside this
        // call, before the hero is constructed. The frame counter is set afterwards, so every test
        // starts at kNow.
        TallekWorldTest::SetUp();
        sGnFrame_5C1B84 = kNow;
    }

    // The wheel-turning motions' file (515) too.
    void PutFilesInHeap() override
    {
        // The base version is not called, so its whole list is repeated here with 515 added. The
        // base's TearDown releases mFiles.
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(std::vector<s32>{511, 510, 514, 517, 512, 11, 515});
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::WorkWheelAnimation()).bytes, Fixtures::kWorkWheelResourceId);
    }

    // A chiseller (or scrubber) facing right in the motion, its brain out of the way. Frames are
    // set by hand: the fixture's animations are shorter than the real ones.
    Tallek* InMotion(s16 motion, s16 job = 0)
    {
        Fixtures::TallekFields fields;
        fields.job = job;
        Tallek* worker = Build(fields);
        worker->mBrainSubState = kNoSubState;
        // With the flip bit clear the worker faces right, so the tests expect sparks and victims
        // at a greater x than its own.
        worker->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        worker->mCurrentMotion = motion;
        // -1 stands for no request; a test that wants one writes mNextMotion after this helper
        // returns.
        worker->mNextMotion = -1;
        worker->vUpdateAnimRes();
        return worker;
    }

    // Touches the last-frame flag alone and leaves mCurrentFrame as it is, so a test can combine
    // any frame number with either state.
    static void AtEnd(Tallek* worker, bool atEnd)
    {
        if (atEnd)
        {
            worker->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
        }
        else
        {
            worker->mAnimation.mAnimFlags &= ~AnimationBase::eBit18_IsLastFrame;
        }
    }

    // The sound effects played since the last look, by their number.
    std::vector<s32> Effects()
    {
        std::vector<s32> ids;
        for (const auto& d : mSounds.Definitions())
        {
            // The number is the entry's index in the shared effects table, so this suits only
            // motions whose sounds come from there. The slap test, whose cry is in the worker's
            // own table, compares pointers instead.
            ids.push_back(static_cast<s32>(d.def - sSfxEntries_55C2A0));
        }
        // Reading also empties the recorder, so a second look sees only what was played in
        // between.
        mSounds.Clear();
        return ids;
    }

    // Puts a hit-counting figure at floor height on the worker's own plane: mScale is copied from
    // the worker, so a miss can't come from a difference in plane.
    LivingWorld::Victim* VictimAt(FixedPoint x, MivoTypes type, const Tallek* worker)
    {
        auto* victim = mivo_new<LivingWorld::Victim>();
        victim->Make(mAnim, x, FP(kFloorY), FP(1), type);
        victim->mScale = worker->mScale;
        return victim;
    }

    Fixtures::SoundCalls mSounds;
};

// A strike needs all three conditions together. Each of the last three cases breaks just one of
// them, so a failure names the condition that was ignored.
TEST_F(TallekWorkMotionsTest, ChiselSparksFlyOnlyOnScreenAtTheLastFrameOfAnOddFrame)
{
    const struct
    {
        const char* what;
        bool onScreen;
        bool atEnd;
        u32 frame;
        bool strikes;
    } cases[] = {
        {"on screen, last frame, odd frame", true, true, kNow + 1, true},
        {"on screen, last frame, even frame", true, true, kNow, false},
        {"on screen, mid-way, odd frame", true, false, kNow + 1, false},
        {"off screen, last frame, odd frame", false, true, kNow + 1, false},
    };
    for (const auto& c : cases)
    {
        Tallek* worker = InMotion(11);
        // A draw offset other than 0 shows that the spark's place includes it: 512 + 18 + 4 = 534.
        worker->mDrawOffsetX = 4;
        // Camera cell 1 spans x 375 to 750 and holds the worker at 512; cell 0 leaves it off
        // screen.
        SetCamera(c.onScreen ? 1 : 0, 0);
        sGnFrame_5C1B84 = c.frame;
        AtEnd(worker, c.atEnd);
        // Sparks already listed are noted first, so only those made by this one call are counted.
        const std::vector<Spark*> before = LivingWorld::ListedOf<Spark>();
        mSounds.Clear();
        worker->M_Chisel_11_4732D0();
        std::vector<Spark*> sparks;
        for (Spark* spark : LivingWorld::ListedOf<Spark>())
        {
            if (std::find(before.begin(), before.end(), spark) == before.end())
            {
                sparks.push_back(spark);
            }
        }
        EXPECT_EQ(Effects(), c.strikes ? std::vector<s32>{91} : std::vector<s32>{}) << c.what;
        // Stops the test on a wrong count, since sparks[0] is read below and must exist.
        ASSERT_EQ(sparks.size(), c.strikes ? 1u : 0u) << c.what;
        if (c.strikes)
        {
            // 18 ahead of a worker facing right, with the render offset, 3 up.
            EXPECT_EQ(sparks[0]->mXPos, FP(kX + 18 + 4)) << c.what;
            EXPECT_EQ(sparks[0]->mYPos, worker->mPosY - FP(3)) << c.what;
            EXPECT_EQ(sparks[0]->mCount, 9) << c.what;
            Destroy(sparks[0]);
        }
        Destroy(worker);
    }
}

TEST_F(TallekWorkMotionsTest, ChiselAndScrubStrokesEndByTheRequest)
{
    // With no request the chiselling goes on. A stand (0) goes by way of 13 and stays pending, a
    // request for 15 also leads to 13 but is used up, and 43 is entered directly and used up.
    const struct
    {
        s16 next;
        s16 motion;
        s16 nextAfter;
    } chisel[] = {{-1, 11, -1}, {0, 13, 0}, {15, 13, -1}, {43, 43, -1}};
    for (const auto& c : chisel)
    {
        Tallek* worker = InMotion(11);
        AtEnd(worker, true);
        worker->mNextMotion = c.next;
        worker->M_Chisel_11_4732D0();
        EXPECT_EQ(worker->mCurrentMotion, c.motion) << c.next;
        EXPECT_EQ(worker->mNextMotion, c.nextAfter) << c.next;
        Destroy(worker);
    }

    // A stroke sounds on frames 2 and 6 on screen, and crouches at its end for the next one.
    const struct
    {
        bool onScreen;
        s16 frame;
        std::vector<s32> sounds;
    } scrub[] = {{true, 2, {71}}, {true, 6, {72}}, {true, 3, {}}, {false, 2, {}}};
    for (const auto& c : scrub)
    {
        Tallek* worker = InMotion(14, 1);
        SetCamera(c.onScreen ? 1 : 0, 0);
        worker->mAnimation.mCurrentFrame = c.frame;
        AtEnd(worker, false);
        mSounds.Clear();
        worker->M_CrouchScrub_14_473560();
        EXPECT_EQ(Effects(), c.sounds) << c.frame;
        EXPECT_EQ(worker->mCurrentMotion, 14);
        // The sounds were already compared, so this second call checks only the change of motion,
        // which comes on or off screen and whatever the frame.
        AtEnd(worker, true);
        worker->M_CrouchScrub_14_473560();
        EXPECT_EQ(worker->mCurrentMotion, 15);
        Destroy(worker);
    }
}

TEST_F(TallekWorkMotionsTest, AnAngryPunchHitsTheHeroBeforeAWorkerAndOtherEmotionsHitNothing)
{
    const struct
    {
        const char* what;
        s16 emotion;
        bool hero;
        bool worker;
        s16 frame;
        s32 heroHits;
        s32 workerHits;
    } cases[] = {
        {"angry, both there", eAngry_1, true, true, 5, 1, 0},
        {"furious, only a worker", eFurious_2, false, true, 5, 0, 1},
        {"calm, both there", eCalm_0, true, true, 5, 0, 0},
        {"sad, both there", eSad_3, true, true, 5, 0, 0},
        {"angry, frame 4", eAngry_1, true, true, 4, 0, 0},
    };
    for (const auto& c : cases)
    {
        Tallek* puncher = InMotion(38);
        puncher->mEmotion = c.emotion;
        // One block ahead of the puncher, which faces right.
        const FixedPoint at = puncher->mPosX + FP(25);
        // Hero and worker stand at the same point, so distance can't decide who is hit: the hero
        // takes the blow and the worker is spared. With no hero there, the worker takes it.
        LivingWorld::Victim* hero = c.hero ? VictimAt(at, MivoTypes::eJex_69, puncher) : nullptr;
        LivingWorld::Victim* other = c.worker ? VictimAt(at, MivoTypes::eTallek_110, puncher) : nullptr;
        puncher->mAnimation.mCurrentFrame = c.frame;
        AtEnd(puncher, false);
        puncher->M_Punch_38_474AA0();
        EXPECT_EQ(hero ? hero->mHits : 0, c.heroHits) << c.what;
        EXPECT_EQ(other ? other->mHits : 0, c.workerHits) << c.what;
        if (c.heroHits)
        {
            EXPECT_EQ(hero->mFrom, puncher) << c.what;
        }
        // The hits were read before this call, which checks only that the punch ends in a stand,
        // whether or not it landed.
        AtEnd(puncher, true);
        puncher->M_Punch_38_474AA0();
        EXPECT_EQ(puncher->mCurrentMotion, 0) << c.what;
        for (BaseGameObject* obj : std::vector<BaseGameObject*>{hero, other, puncher})
        {
            if (obj)
            {
                Destroy(obj);
            }
        }
    }
}

// Full health is 0x10000 (65536) and a slap costs 0x872 (2162). Thirty slaps take 64860 and leave
// 676, so the thirty-first kills, and health stops at 0 instead of going negative.
TEST_F(TallekWorkMotionsTest, ThirtyOneSlapsOfItsOwnHeadKillAnUnhurtWorker)
{
    Tallek* worker = InMotion(56);
    // Set beforehand so that the check after the death shows the flag being cleared, not merely
    // absent.
    worker->mBrainFlags |= Tallek::kPersistsOffscreen;
    for (s32 slap = 1; slap <= 30; ++slap)
    {
        worker->mAnimation.mCurrentFrame = 5;
        // The seed is a single byte that moves on by one per draw and wraps, hence the cast in the
        // checks: from 255, two draws lead to 1.
        const u8 seedBefore = sRandomSeed_5D1E10;
        worker->M_SlapOwnHead_56_4727D0();
        ASSERT_EQ(worker->mHealth.fpValue, 0x10000 - slap * 0x872) << slap;
        ASSERT_EQ(worker->mCurrentMotion, 56) << "any other request keeps it slapping";
        // The hurt voice's two draws, its voice and its pitch.
        ASSERT_EQ(sRandomSeed_5D1E10, static_cast<u8>(seedBefore + 2)) << slap;
        // Frames other than the fifth hurt nothing and say nothing.
        worker->mAnimation.mCurrentFrame = 6;
        worker->M_SlapOwnHead_56_4727D0();
        ASSERT_EQ(sRandomSeed_5D1E10, static_cast<u8>(seedBefore + 2)) << slap;
    }
    // What is broadcast in a frame is read in the next.
    Events_Reset_Active_422DA0();
    // None of the first thirty slaps may have announced a death, so the event found at the end
    // belongs to the last one.
    EXPECT_FALSE(Event_Get_422C00(kEventTallekDied));
    worker->mAnimation.mCurrentFrame = 5;
    const BeastTestKit::CamerasAroundCurrent cameras;
    mSounds.Clear();
    worker->M_SlapOwnHead_56_4727D0();
    Events_Reset_Active_422DA0();
    // After the hurt voice its death cry: voice 9 at pitch 1000.
    ASSERT_FALSE(mSounds.Definitions().empty());
    bool deathCry = false;
    // The hurt voice is recorded as well, so the whole list is searched for the cry instead of one
    // fixed place.
    for (const auto& d : mSounds.Definitions())
    {
        deathCry = deathCry || (d.def == &sTallek_sfx_table[9] && d.pitchMin == 1000 && d.pitchMax == 1000);
    }
    EXPECT_TRUE(deathCry);
    EXPECT_EQ(worker->mHealth.fpValue, 0);
    EXPECT_EQ(worker->mCurrentMotion, 45);
    EXPECT_EQ(worker->mNextMotion, -1);
    EXPECT_EQ(worker->mBrainIndex, 5) << "shrivels";
    EXPECT_EQ(worker->mBrainTimer, static_cast<s32>(kNow) + 90);
    EXPECT_FALSE(worker->mBrainFlags & Tallek::kPersistsOffscreen);
    EXPECT_EQ(Event_Get_422C00(kEventTallekDied), worker);

    // Alive, a stand or a gesture ends the slapping at once.
    for (s16 next : {0, 6})
    {
        Tallek* slapper = InMotion(56);
        // The request survives the change: a slapper asked for 6 stands first, with 6 still
        // pending for the stand to deal with.
        slapper->mNextMotion = next;
        slapper->M_SlapOwnHead_56_4727D0();
        EXPECT_EQ(slapper->mCurrentMotion, 0) << next;
        EXPECT_EQ(slapper->mNextMotion, next) << next;
        Destroy(slapper);
    }
}

TEST_F(TallekWorkMotionsTest, TheWheelIsStartedAtTheBeginningAndStoppedWithItsSwitchAtTheEnd)
{
    constexpr u16 kSwitch = 33;
    // Built without InMotion, which takes no extra records. The wheel's record spans x 502 to 542
    // and y 150 to 205, around the worker's feet at (512, 200).
    Tallek* worker = Build({}, {TallekWorld::WideFloor()},
                           {Fixtures::WorkWheelRecord(kX - 10, 150, kX + 30, kFloorY + 5, 0, kSwitch, 0, 0, 1)});
    worker->mBrainSubState = kNoSubState;
    worker->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    worker->mCurrentMotion = 57;
    worker->vUpdateAnimRes();
    // Build makes objects only from worker records, so the wheel is constructed here from its own.
    Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::WorkWheel_79, 0);
    auto* wheel = mivo_new<WorkWheel>();
    wheel->ctor_4E35D0(record, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)));

    // The render offset walks a unit a frame to 0 while the worker steps up, and back after.
    worker->mSavedXOffset = 2;
    worker->mDrawOffsetX = 2;
    AtEnd(worker, false);
    worker->M_TurnWheelBegin_57_474C00();
    EXPECT_EQ(worker->mDrawOffsetX, 1);
    EXPECT_EQ(worker->mCurrentMotion, 57);
    worker->M_TurnWheelBegin_57_474C00();
    // The offset went from 2 to 1 to 0 in two calls; this extra one shows that it stops at 0.
    worker->M_TurnWheelBegin_57_474C00();
    EXPECT_EQ(worker->mDrawOffsetX, 0);
    AtEnd(worker, true);
    worker->M_TurnWheelBegin_57_474C00();
    EXPECT_EQ(worker->mCurrentMotion, 58);
    EXPECT_EQ(worker->mWorkWheelId, wheel->mObjectId);
    EXPECT_EQ(wheel->mState, WorkWheel::eTurning_1);

    worker->mNextMotion = 15;
    worker->M_TurnWheelLoop_58_474CC0();
    EXPECT_EQ(worker->mCurrentMotion, 58) << "only a stand ends the turning";
    // Switched on first, so that the 0 read after the stop proves a reset.
    SwitchStates_Set_465FF0(kSwitch, 1);
    worker->mNextMotion = 0;
    worker->M_TurnWheelLoop_58_474CC0();
    EXPECT_EQ(worker->mCurrentMotion, 59);
    EXPECT_EQ(worker->mNextMotion, -1);
    EXPECT_EQ(worker->mWorkWheelId, -1);
    EXPECT_EQ(wheel->mState, WorkWheel::eIdle_0);
    EXPECT_EQ(SwitchStates_Get_466020(kSwitch), 0) << "stopped with the switch reset";

    AtEnd(worker, false);
    worker->M_TurnWheelEnd_59_474D30();
    worker->M_TurnWheelEnd_59_474D30();
    // Two calls bring the offset from 0 back to 2, the value in mSavedXOffset; the third shows
    // that it goes no further.
    worker->M_TurnWheelEnd_59_474D30();
    EXPECT_EQ(worker->mDrawOffsetX, 2);
    AtEnd(worker, true);
    worker->M_TurnWheelEnd_59_474D30();
    EXPECT_EQ(worker->mCurrentMotion, 0);

    // A wheel gone meanwhile: the turning ends all the same.
    worker->mCurrentMotion = 58;
    // The id must be copied before the wheel is destroyed. The worker then holds an id that no
    // longer leads to a wheel, and must still drop it and move on to 59.
    worker->mWorkWheelId = wheel->mObjectId;
    Destroy(wheel);
    worker->mNextMotion = 0;
    worker->M_TurnWheelLoop_58_474CC0();
    EXPECT_EQ(worker->mCurrentMotion, 59);
    EXPECT_EQ(worker->mWorkWheelId, -1);
    Destroy(worker);
}

TEST_F(TallekWorkMotionsTest, SpeechIsHeardUnlessHushedAndTheChantRepeatsItsSequence)
{
    for (bool heard : {true, false})
    {
        Tallek* worker = InMotion(4);
        worker->mBrainFlags = static_cast<u16>(heard ? worker->mBrainFlags | Tallek::kSpeechMakesNoise
                                                     : worker->mBrainFlags & ~Tallek::kSpeechMakesNoise);
        AtEnd(worker, false);
        // Clears away events from building the worker, so that those read after the next reset
        // come from the speech.
        Events_Reset_Active_422DA0();
        worker->M_Speak_472FA0();
        Events_Reset_Active_422DA0();
        EXPECT_EQ(Event_Get_422C00(kEventSuspiciousNoise), heard ? worker : nullptr) << heard;
        EXPECT_EQ(Event_Get_422C00(kEventNoise), heard ? worker : nullptr) << heard;
        // Hushing lasts for one speech only: its end turns the flag back on in both cases.
        AtEnd(worker, true);
        worker->M_Speak_472FA0();
        EXPECT_EQ(worker->mCurrentMotion, 0) << heard;
        EXPECT_TRUE(worker->mBrainFlags & Tallek::kSpeechMakesNoise) << "heard again after it";
        Destroy(worker);
    }

    Tallek* chanter = InMotion(50);
    AtEnd(chanter, true);
    mSounds.Clear();
    chanter->M_Chant_50_473040();
    EXPECT_EQ(mSounds.Sequences(), (std::vector<Fixtures::SoundCalls::Sequence>{{11, 1, 50, 50}}))
        << "the chant's sequence has ended: it is played again";
    EXPECT_EQ(chanter->mCurrentMotion, 50) << "chants on until asked to stand";
    chanter->mNextMotion = 0;
    // The stand request is used up on entering 51, which then leads to the stand by itself. The
    // last-frame flag is set once, before the first of these calls.
    chanter->M_Chant_50_473040();
    EXPECT_EQ(chanter->mCurrentMotion, 51);
    EXPECT_EQ(chanter->mNextMotion, -1);
    chanter->M_ChantEnd_51_4730D0();
    EXPECT_EQ(chanter->mCurrentMotion, 0);
    Destroy(chanter);
}

} // namespace

} // namespace TallekWorkMotionsTests
