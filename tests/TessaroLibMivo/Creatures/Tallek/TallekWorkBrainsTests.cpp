/*
 * Drives the workers' brain functions one call at a time and compares the sub-state each call
 * returns, along with the emotion, flags, timers and next motion it leaves behind. A test builds a
 * worker, sets its motion and the global frame counter by hand, raises a word, event, switch or
 * gas, and then calls Think. Think does not store the returned sub-state, so a test passes it on
 * to the next call itself. The frame counter, the gas, the standing-up flag, the alerted count,
 * the switches and the random seed are globals shared by all workers, so the order of steps and
 * the clean-up between cases matter. The wheel test differs: it runs whole frames, so motions and
 * sub-states advance by themselves.
 */
#include "Creatures/Tallek/Tallek.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/AbilityRing.hpp"
#include "Effects/LaughingGas.hpp"
#include "Effects/PossessionFlicker.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Camera.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/WorkWheel.hpp"
#include "Psx/Primitives.hpp"
#include "TessaroLibMivo/Creatures/Tallek/TallekWorld.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/WorkWheelFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace TallekWorkBrainsTests {

namespace {

using TallekWorld::kFloorY;
using TallekWorld::kX;

// Timer expectations are written as offsets from this frame; kNow - 1 therefore stands for a timer
// that has already run out.
constexpr s32 kNow = 300;

// The index of the random table that holds the byte: the table is a permutation of 0 to 255.
u8 SeedOf(u8 byte)
{
    // Put into sRandomSeed_5D1E10, the result makes the next draw return this byte, because a draw
    // reads the table at the seed and moves the seed on by one. The index of a 256-entry table
    // fits a u8 without loss.
    const auto it = std::find(std::begin(sRandomBytes_546744), std::end(sRandomBytes_546744), byte);
    return static_cast<u8>(it - std::begin(sRandomBytes_546744));
}

// Gives what a second draw in the same call returns. The cast wraps index 255 to 0, as the u8 seed
// itself does.
u8 ByteAfter(u8 byte)
{
    return sRandomBytes_546744[static_cast<u8>(SeedOf(byte) + 1)];
}

// Leaves the other fields at their defaults. The tests use job 0 for a chiseller, 1 for a
// scrubber, and 3 and 4 for the ring givers.
Fixtures::TallekFields Job(s16 job)
{
    Fixtures::TallekFields f;
    f.job = job;
    return f;
}

// Workers at their jobs with the hero in their camera, frame kNow; brains are run by hand from the
// sub-state a test puts them in.
class TallekWorkBrainsTest : public TallekWorldTest
{
protected:
    // The base set-up has to come first, since the lines below already use its hero.
    void SetUp() override
    {
        TallekWorldTest::SetUp();
        // These globals outlive a test, so their values are kept here and put back in TearDown.
        mSavedGas = gLaughingGasOn_5C1BA4;
        mSavedStanding = sIsQelStandingUp_5C3018;
        gLaughingGasOn_5C1BA4 = 0;
        sIsQelStandingUp_5C3018 = 0;
        sGnFrame_5C1B84 = kNow;
        // Twenty units right of kX and flipped to face left, the hero looks at a worker built at
        // kX, which a worker needs before it answers a hello.
        mHero->mPosX = FP(kX + 20);
        mHero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        // The map's current-camera slot holds the only pointer to this camera, so TearDown has to
        // destroy it through that slot.
        Camera* camera = mivo_new<Camera>();
        camera->ctor_480DD0();
        camera->cameraLevel = gMap_5C3030.currentLevel;
        camera->cameraPath = gMap_5C3030.currentPath;
        camera->cameraCellX = 1;
        camera->cameraCellY = 0;
        gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = camera;
    }

    void TearDown() override
    {
        // A reference to the map's slot, not a copy of the pointer: setting it to nullptr below
        // empties the slot itself, so nothing that runs later finds the freed camera.
        Camera*& camera = gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)];
        camera->dtor_480E00();
        mivo_delete_free_495540(camera);
        camera = nullptr;
        gLaughingGasOn_5C1BA4 = mSavedGas;
        sIsQelStandingUp_5C3018 = mSavedStanding;
        TallekWorldTest::TearDown();
    }

    // Adds the wheel's animation to the worker's resources because one test builds a real
    // WorkWheel.
    void PutFilesInHeap() override
    {
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(std::vector<s32>{511, 510, 514, 517, 512, 11, 515});
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::WorkWheelAnimation()).bytes, Fixtures::kWorkWheelResourceId);
    }

    // Stores the sub-state, then calls the function that mBrainIndex selects. The result is handed
    // back and not written to the worker: after Think(worker, 1) returns 3, the test has to pass 3
    // to the next call. A brain may also change mBrainIndex, in which case the next Think runs a
    // different function.
    static s16 Think(Tallek* worker, s16 subState)
    {
        worker->mBrainSubState = static_cast<u16>(subState);
        return (worker->*sTallek_brain_table[worker->mBrainIndex])();
    }

    // The brain as the update runs it, storing its sub-state.
    static s16 Think(Tallek* worker)
    {
        return Think(worker, static_cast<s16>(worker->mBrainSubState));
    }

    // Pushes a word for the brains to hear in a following Think. In these tests 9 is hello, 23 is
    // all 'ya, 6 is a guard's look-out word, and 10 is a word the ring giver does not take as a
    // greeting.
    static void Say(s16 word) { pEventSystem_5BC11C->PushEvent_4218D0(static_cast<VoxcallEvents>(word)); }

    // Broadcast now, read in the next frame, as the main loop has it.
    static void Broadcast(s32 event, BaseGameObject* from)
    {
        Events_Reset_Active_422DA0();
        Event_Broadcast_422BC0(event, from);
        // Without this reset the Think that follows would not yet see the event.
        Events_Reset_Active_422DA0();
    }

    // The worker's voices since the last look, by their number.
    std::vector<s32> Uttered()
    {
        // A sound's number is the distance of its definition from the start of the worker's table.
        // The range check drops definitions from elsewhere, and the clear at the end makes the
        // next call report new sounds alone.
        std::vector<s32> ids;
        for (const auto& d : mSounds.Definitions())
        {
            const s32 id = static_cast<s32>(d.def - sTallek_sfx_table.data());
            if (id >= 0 && id < static_cast<s32>(sTallek_sfx_table.size()))
            {
                ids.push_back(id);
            }
        }
        mSounds.Clear();
        return ids;
    }

    // Collects sounds from the whole test, so a test clears it right before the step whose voices
    // it checks.
    Fixtures::SoundCalls mSounds;

private:
    u16 mSavedGas = 0;
    s16 mSavedStanding = 0;
};

// Hello may stand up one worker at a time. The global sIsQelStandingUp_5C3018 blocks the others,
// while kStandingUp on a worker marks it as the one that has to release the global again.
TEST_F(TallekWorkBrainsTest, HelloStandsUpTheFacedWorkerOnlyAndAllYaStandsUpEvery)
{
    // The hero between the two, facing the left one.
    std::vector<Tallek*> workers = BuildAll({TallekWorld::RecordAt(kX), TallekWorld::RecordAt(kX + 75)});
    ASSERT_EQ(workers.size(), 2u);
    Tallek* faced = workers[0];
    Tallek* behind = workers[1];
    mHero->mPosX = FP(kX + 37);

    Say(9);
    // The worker behind thinks first, while nobody is standing up yet, so its refusal can come
    // from the hero's facing alone and not from the global flag.
    EXPECT_EQ(Think(behind, 1), 1) << "the hero faces the other one";
    EXPECT_EQ(Think(faced, 1), 3);
    EXPECT_EQ(faced->mNextMotion, 0);
    EXPECT_TRUE(faced->mBrainFlags2 & Tallek::kStandingUp);
    EXPECT_TRUE(faced->mBrainFlags & Tallek::kAlerted);
    EXPECT_EQ(faced->mBrainTimer, kNow + 10) << "the only alerted worker answers without a stagger";
    EXPECT_EQ(sIsQelStandingUp_5C3018, 1);
    EXPECT_FALSE(behind->mBrainFlags & Tallek::kAlerted);

    // While one stands up, hello stands up nobody else; all 'ya stands up the other too.
    faced->mBrainSubState = 3;
    Say(9);
    // Now the hero faces the second worker, which leaves the first one's standing-up as the reason
    // for hello to fail.
    mHero->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    EXPECT_EQ(Think(behind, 1), 1);
    Say(23);
    EXPECT_EQ(Think(behind, 2), 3) << "from its pause as well";
    EXPECT_TRUE(behind->mBrainFlags2 & Tallek::kStandingUp);
    EXPECT_EQ(sAlertedQelCount_5C3010, 2);

    // Handed over to the listening brain, it lets the next hello find a worker.
    sGnFrame_5C1B84 = kNow + 40;
    // The timer of kNow + 10 has passed by kNow + 40, and motion 0 shows that the worker has
    // finished standing up; sub-state 3 needs both before it hands over to brain 4.
    faced->mCurrentMotion = 0;
    EXPECT_EQ(Think(faced, 3), 0);
    EXPECT_EQ(faced->mBrainIndex, 4);
    EXPECT_FALSE(faced->mBrainFlags2 & Tallek::kStandingUp);
    EXPECT_EQ(sIsQelStandingUp_5C3018, 0);

    // A worker that stood up and was set back to its job releases the standing-up as it thinks.
    sIsQelStandingUp_5C3018 = 1;
    // This worker still carries kStandingUp from the all 'ya above, so a think at its job clears
    // its own flag and the global together.
    behind->mCurrentMotion = 11;
    EXPECT_EQ(Think(behind, 1), 1);
    EXPECT_FALSE(behind->mBrainFlags2 & Tallek::kStandingUp);
    EXPECT_EQ(sIsQelStandingUp_5C3018, 0);
    // The alerted count is global and staggers the workers' answers; a count left over would shift
    // the kNow + 10 that other tests expect.
    for (Tallek* w : workers)
    {
        w->RemoveAlerted();
    }
}

// Each case enters sub-state 3 with the worker upright and the standing-up flag held. The columns
// after flags give the sub-state returned, the brain index afterwards, the motion asked for (-1
// when none is) and the voices heard.
TEST_F(TallekWorkBrainsTest, GettingUpEndsInTheListeningBrainASighOrAnAngryPunch)
{
    const struct
    {
        const char* what;
        s16 job;
        s16 emotion;
        u16 flags;
        s16 next;
        u16 brain;
        s16 nextMotion;
        std::vector<s32> voices;
    } cases[] = {
        {"calm chiseller", 0, eCalm_0, 0, 0, 4, -1, {}},
        {"calm scrubber", 1, eCalm_0, 0, 0, 4, -1, {}},
        {"sad chiseller that will sigh", 0, eSad_3, Tallek::kWillSigh, 4, 1, 6, {28}},
        {"sad scrubber that will sigh", 1, eSad_3, Tallek::kWillSigh, 4, 2, 6, {28}},
        {"despairing chiseller", 0, eDespairing_4, Tallek::kWillSigh, 0, 4, -1, {}},
        {"angry by the switch", 0, eAngry_1, Tallek::kAngrySwitchDone, 14, 4, -1, {}},
        {"angry scrubber by the switch", 1, eAngry_1, Tallek::kAngrySwitchDone, 14, 4, -1, {}},
        {"angry otherwise", 0, eAngry_1, 0, 0, 4, -1, {}},
    };
    // kWillSigh leads to a sigh for a sad worker but not for a despairing one, and
    // kAngrySwitchDone decides whether an angry worker goes to sub-state 14 or merely listens.
    for (const auto& c : cases)
    {
        Tallek* worker = Build(Job(c.job));
        worker->mEmotion = c.emotion;
        // kSpeechMakesNoise is set in all cases so that the sighing ones can show it being
        // cleared.
        worker->mBrainFlags |= c.flags | Tallek::kSpeechMakesNoise;
        worker->mBrainFlags2 |= Tallek::kStandingUp;
        sIsQelStandingUp_5C3018 = 1;
        worker->mCurrentMotion = 0;
        worker->mNextMotion = -1;
        worker->mBrainTimer = kNow;
        mSounds.Clear();
        // The comparison is strict: with the timer equal to the current frame the worker still
        // waits, and it moves on once the timer lies one frame back.
        EXPECT_EQ(Think(worker, 3), 3) << c.what << ": not before its time";
        worker->mBrainTimer = kNow - 1;
        EXPECT_EQ(Think(worker, 3), c.next) << c.what;
        EXPECT_EQ(worker->mBrainIndex, c.brain) << c.what;
        EXPECT_EQ(worker->mNextMotion, c.nextMotion) << c.what;
        EXPECT_EQ(Uttered(), c.voices) << c.what;
        if (c.next == 4)
        {
            EXPECT_FALSE(worker->mBrainFlags & (Tallek::kSpeechMakesNoise | Tallek::kWillSigh)) << c.what;
            // Back to work once the sigh is over, still counted as alerted.
            worker->mBrainFlags |= Tallek::kSelfAlerted | Tallek::kAlerted;
            // Motion 6 is the sigh, and sub-state 4 lasts as long as it plays. Back in motion 0,
            // the worker returns to its own job's brain, at sub-state 0 for a chiseller or 1 for a
            // scrubber, and asks for motion 17.
            worker->mCurrentMotion = 6;
            EXPECT_EQ(Think(worker, 4), 4) << c.what;
            worker->mCurrentMotion = 0;
            EXPECT_EQ(Think(worker, 4), c.job == 0 ? 0 : 1) << c.what;
            EXPECT_EQ(worker->mNextMotion, 17) << c.what;
            EXPECT_FALSE(worker->mBrainFlags & Tallek::kSelfAlerted) << c.what;
            EXPECT_TRUE(worker->mBrainFlags & Tallek::kAlerted) << c.what;
            // The flag was set by hand above, not by an alert, so it is also taken off by hand
            // before the worker is destroyed.
            worker->mBrainFlags &= static_cast<u16>(~Tallek::kAlerted);
        }
        else
        {
            EXPECT_EQ(sIsQelStandingUp_5C3018, 0) << c.what;
            EXPECT_FALSE(worker->mBrainFlags2 & Tallek::kStandingUp) << c.what;
        }
        if (c.next == 14)
        {
            // The punch borrows the response an angry worker gives to a slap, and sub-state 7 is
            // where the listening brain goes on afterwards.
            EXPECT_EQ(worker->mResponseEntry, Tallek::ResponseTo_471730(eAngry_1, eSlapped_7)) << c.what;
            EXPECT_EQ(worker->mReturnSubState, 7) << c.what;
        }
        Destroy(worker);
    }
}

TEST_F(TallekWorkBrainsTest, AScrubberDucksWhileTheShootingLastsAndIsHealedAfter)
{
    LivingWorld::Living* guard = Make(FP(kX - 200), FP(kFloorY));
    // One wounded and one dead scrubber, to show that the healing at the end depends on there
    // being some health left.
    for (const FixedPoint health : {FP_FromDouble(0.5), FixedPoint{}})
    {
        Tallek* scrubber = Build(Job(1));
        scrubber->mHealth = health;
        s16 subState = 2;
        // The first pass goes from sub-state 2 to 6 and the later ones stay in 6. Each shot heard
        // moves the timer to 60 frames ahead, so after frame 4 it stands at 300 + 4 + 60 = 364.
        for (s32 frame = 0; frame < 5; ++frame)
        {
            sGnFrame_5C1B84 = static_cast<u32>(kNow + frame);
            Broadcast(kEventShooting, guard);
            subState = Think(scrubber, subState);
            ASSERT_EQ(subState, 6) << frame;
            EXPECT_EQ(scrubber->mNextMotion, 53) << frame;
            EXPECT_EQ(scrubber->mBrainTimer, kNow + frame + 60) << "held every frame";
        }
        // Clears the last shot. If it were still heard, the next Think would push the timer on
        // again instead of letting it run out.
        Events_Reset_Active_422DA0();
        Events_Reset_Active_422DA0();
        // The timer is 364: at frame 364 the scrubber still ducks, and at 365 it goes back to
        // sub-state 2.
        sGnFrame_5C1B84 = kNow + 4 + 60;
        EXPECT_EQ(Think(scrubber, 6), 6) << "not before its time";
        sGnFrame_5C1B84 = kNow + 4 + 61;
        EXPECT_EQ(Think(scrubber, 6), 2);
        EXPECT_EQ(scrubber->mNextMotion, 15);
        EXPECT_EQ(scrubber->mHealth, FP_Greater(health, FixedPoint{}) ? FP(1) : FixedPoint{}) << "a dead one stays dead";
        Destroy(scrubber);
    }

    // The chiseller takes cover from a guard's look-out word in the same way, by crouching first.
    sGnFrame_5C1B84 = kNow;
    Tallek* chiseller = Build();
    // In its chiselling motion 11 the worker cannot duck directly. It asks for the crouch, motion
    // 15, and waits in sub-state 5 until that motion is reached; the 60 frames count from the duck
    // that follows.
    chiseller->mCurrentMotion = 11;
    Say(6);
    EXPECT_EQ(Think(chiseller, 1), 5);
    EXPECT_EQ(chiseller->mNextMotion, 15);
    chiseller->mCurrentMotion = 15;
    EXPECT_EQ(Think(chiseller, 5), 6);
    EXPECT_EQ(chiseller->mNextMotion, 53);
    EXPECT_EQ(chiseller->mBrainTimer, kNow + 60);
}

// canBeSad guards the step from calm to sad, but not the step from sad to despairing: the fifth
// case has it off and still changes. The last three cases change nothing because the event is the
// worker's own, the worker is off screen, or the noise comes from the hero.
TEST_F(TallekWorkBrainsTest, AbuseAndDeathsSaddenOnlyAWorkerThatMayBeSad)
{
    const struct
    {
        const char* what;
        s16 job;
        s16 emotion;
        bool canBeSad;
        s32 event;
        bool fromItself;
        bool onScreen;
        s16 emotionAfter;
        s16 next;
    } cases[] = {
        {"calm chiseller that cannot be sad, abused", 0, eCalm_0, false, kEventTallekAbuse, false, true, eCalm_0, 1},
        {"calm scrubber that cannot be sad, abused", 1, eCalm_0, false, kEventTallekAbuse, false, true, eCalm_0, 2},
        {"calm chiseller, abused", 0, eCalm_0, true, kEventTallekAbuse, false, true, eSad_3, 3},
        {"calm scrubber, abused", 1, eCalm_0, true, kEventTallekAbuse, false, true, eSad_3, 3},
        {"sad chiseller, a worker died", 0, eSad_3, false, kEventTallekDied, false, true, eDespairing_4, 3},
        {"calm chiseller, its own abuse", 0, eCalm_0, true, kEventTallekAbuse, true, true, eCalm_0, 1},
        {"calm chiseller, off screen", 0, eCalm_0, true, kEventTallekAbuse, false, false, eCalm_0, 1},
        {"calm chiseller, a loud noise not a boss's", 0, eCalm_0, true, kEventLoudNoise, false, true, eCalm_0, 1},
    };
    for (const auto& c : cases)
    {
        Fixtures::TallekFields fields = Job(c.job);
        fields.canBeSad = c.canBeSad ? 1 : 0;
        // The last case's event is gone before the worker is built and first thinks.
        Events_Reset_Active_422DA0();
        Events_Reset_Active_422DA0();
        // The off-screen case leaves the camera in another cell. It is moved back before the
        // build, and moved away again only once the worker exists.
        SetCamera(1, 0);
        Tallek* worker = Build(fields);
        ASSERT_NE(worker, nullptr) << c.what;
        worker->mEmotion = c.emotion;
        // The working motion for each job: 11 for chiselling, 14 for scrubbing.
        worker->mCurrentMotion = c.job == 0 ? 11 : 14;
        SetCamera(c.onScreen ? 1 : 0, 0);
        Broadcast(c.event, c.fromItself ? static_cast<BaseGameObject*>(worker) : mHero);
        const s16 subState = c.job == 0 ? 1 : 2;
        EXPECT_EQ(Think(worker, subState), c.next) << c.what;
        EXPECT_EQ(worker->mEmotion, c.emotionAfter) << c.what;
        EXPECT_EQ((worker->mBrainFlags & Tallek::kAlerted) != 0, c.next == 3) << c.what;
        // kSelfAlerted goes with turning sad; a worker that falls from sad to despairing is
        // alerted without it.
        EXPECT_EQ((worker->mBrainFlags & Tallek::kSelfAlerted) != 0, c.emotionAfter == eSad_3 && c.next == 3)
            << c.what;
        if (c.next == 3)
        {
            EXPECT_EQ(worker->mBrainTimer, kNow + 10) << c.what;
        }
        // Takes the worker out of the global alerted count, so that the next case again gets the
        // unstaggered kNow + 10.
        worker->RemoveAlerted();
        Destroy(worker);
    }
}

// The gettingUp column is the sub-state returned once the gas is noticed: 3 for chiseller and
// scrubber, 2 for the wheel turner. For the ring giver 2 is merely the wait it was already in.
TEST_F(TallekWorkBrainsTest, LaughingGasSendsEveryWorkerAtAJobToTheListeningBrainButTheRingGiverWaits)
{
    const struct
    {
        const char* what;
        s16 job;
        u16 brain;
        s16 subState;
        s16 gettingUp;
    } cases[] = {
        {"chiseller", 0, 1, 1, 3},
        {"scrubber", 1, 2, 2, 3},
        {"wheel turner", 0, 3, 0, 2},
        {"ring giver", 3, 0, 2, 2},
    };
    for (const auto& c : cases)
    {
        // The worker is built with the gas off and first meets it in Think, so the laughing
        // emotion is the brain's doing.
        gLaughingGasOn_5C1BA4 = 0;
        Tallek* worker = Build(Job(c.job));
        // The wheel turner is an ordinary job 0 worker, so its brain has to be chosen by hand.
        worker->mBrainIndex = c.brain;
        worker->mCurrentMotion = 0;
        worker->mNextMotion = -1;
        // Far in the future, so that the ring giver's wait cannot run out and be mistaken for an
        // effect of the gas.
        worker->mBrainTimer = kNow + 1000;
        gLaughingGasOn_5C1BA4 = 1;
        const s16 next = Think(worker, c.subState);
        EXPECT_EQ(next, c.gettingUp) << c.what;
        if (c.brain == 0)
        {
            EXPECT_EQ(worker->mEmotion, eCalm_0) << c.what;
            EXPECT_FALSE(worker->mBrainFlags & Tallek::kAlerted) << c.what;
            Destroy(worker);
            continue;
        }
        EXPECT_EQ(worker->mEmotion, eLaughing_6) << c.what;
        EXPECT_TRUE(worker->mBrainFlags & Tallek::kAlerted) << c.what;
        EXPECT_EQ(worker->mBrainTimer, kNow + 10) << c.what;
        // One frame past the kNow + 10 timer, since getting up needs the timer to be strictly
        // behind.
        sGnFrame_5C1B84 = kNow + 11;
        EXPECT_EQ(Think(worker, next), 0) << c.what;
        EXPECT_EQ(worker->mBrainIndex, 4) << c.what;
        sGnFrame_5C1B84 = kNow;
        worker->RemoveAlerted();
        Destroy(worker);
    }
}

// The first Think that sees the switch on merely starts mAngryTimer. With kNow at 300 it is set to
// 320: the worker goes on working at 319 and turns angry at 320 itself, so this timer, unlike the
// one for getting up, is due on its own frame.
TEST_F(TallekWorkBrainsTest, TheAngrySwitchTurnsAWorkerAngryTwentyFramesAfterItComesOn)
{
    constexpr u16 kSwitch = 40;
    for (s16 job : {0, 1})
    {
        Fixtures::TallekFields fields = Job(job);
        fields.angrySwitchId = kSwitch;
        Tallek* worker = Build(fields);
        worker->mCurrentMotion = job == 0 ? 11 : 14;
        const s16 subState = job == 0 ? 1 : 2;
        SwitchStates_Set_465FF0(kSwitch, 1);
        EXPECT_EQ(Think(worker, subState), subState) << job;
        EXPECT_EQ(worker->mAngryTimer, kNow + 20) << job;
        sGnFrame_5C1B84 = kNow + 19;
        EXPECT_EQ(Think(worker, subState), subState) << job;
        sGnFrame_5C1B84 = kNow + 20;
        EXPECT_EQ(Think(worker, subState), 3) << job;
        EXPECT_EQ(worker->mEmotion, eAngry_1) << job;
        EXPECT_TRUE(worker->mBrainFlags & Tallek::kAngrySwitchDone) << job;
        // Equal to the current frame, so no further delay is added to the twenty frames already
        // waited.
        EXPECT_EQ(worker->mBrainTimer, kNow + 20) << job;
        // Switch states and the frame counter are global; both are put back so that the second job
        // starts under the same conditions as the first.
        SwitchStates_Set_465FF0(kSwitch, 0);
        sGnFrame_5C1B84 = kNow;
        Destroy(worker);
    }
}

TEST_F(TallekWorkBrainsTest, AWheelTurnerThatStopsAfterTheSwitchReturnsToItsJob)
{
    constexpr u16 kSwitch = 33;
    Fixtures::TallekFields fields;
    fields.stopAfterWheelSwitch = 1;
    Tallek* worker = Build(fields, {TallekWorld::WideFloor()},
                           {Fixtures::WorkWheelRecord(kX - 10, 150, kX + 30, kFloorY + 5, 0, kSwitch, 100, 0, 0)});
    Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::WorkWheel_79, 0);
    auto* wheel = mivo_new<WorkWheel>();
    // A real wheel built from the path's own record, because this test runs whole frames and
    // checks the wheel's state at the end.
    wheel->ctor_4E35D0(record, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)));
    worker->mBrainIndex = 3;
    worker->mBrainSubState = 0;
    // Places the worker at the wheel as if it had walked there: brain 3, sub-state 0, and motion
    // 57 leading into the turning motion 58.
    worker->mBrainFlags |= Tallek::kAtWheel;
    worker->mCurrentMotion = 0;
    worker->mNextMotion = 57;

    // Turning, the wheel's switch comes on at frame kNow.
    for (s32 i = 0; i < 60 && worker->mCurrentMotion != 58; ++i)
    {
        // Runs the whole update, so motions advance and the sub-state is stored without the test's
        // help. The limit of 60 frames ends the loop if the worker never gets to turn.
        Frame(worker);
    }
    ASSERT_EQ(worker->mCurrentMotion, 58);
    SwitchStates_Set_465FF0(kSwitch, 1);
    s32 frames = 0;
    // The frame counter is set before each update, so when the loop ends it still holds the frame
    // on which the brain left sub-state 0: 300 + 20 = 320. The new timer is then 320 + 45 = 365.
    for (; frames < 30 && worker->mBrainSubState == 0; ++frames)
    {
        sGnFrame_5C1B84 = static_cast<u32>(kNow + frames);
        Frame(worker);
        ASSERT_EQ(worker->mCurrentMotion, 58) << frames;
    }
    EXPECT_EQ(worker->mBrainSubState, 1);
    EXPECT_EQ(sGnFrame_5C1B84, static_cast<u32>(kNow + 20)) << "turns on for 20 frames";
    EXPECT_FALSE(worker->mBrainFlags & Tallek::kAtWheel);
    EXPECT_EQ(worker->mBrainTimer, kNow + 20 + 45);

    // It stops the wheel, stands, crouches and is back at its chisel within the 45 frames.
    const u32 stopped = sGnFrame_5C1B84;
    // Records a motion when it differs from the last one noted, so the final comparison checks the
    // order of motions and not how long each takes.
    std::vector<s16> motions;
    for (s32 i = 1; i <= 45 && worker->mBrainIndex == 3; ++i)
    {
        sGnFrame_5C1B84 = stopped + static_cast<u32>(i);
        Frame(worker);
        if (motions.empty() || motions.back() != worker->mCurrentMotion)
        {
            motions.push_back(worker->mCurrentMotion);
        }
    }
    EXPECT_EQ(worker->mBrainIndex, 1);
    EXPECT_EQ(worker->mBrainSubState, 0);
    EXPECT_EQ(wheel->mState, WorkWheel::eIdle_0);
    EXPECT_EQ(motions, (std::vector<s16>{59, 0, 17, 15}));
    SwitchStates_Set_465FF0(kSwitch, 0);
}

// The ring giver, greeted already, with the hero holding no power: from its wait to the power.
TEST_F(TallekWorkBrainsTest, TheRingGiverChantsFlickersAndGivesItsRingsAndThePower)
{
    // The timeout becomes the length of the hero's power in frames, and a timeout of 0 gives
    // 200000 instead. Job 3 gives the release power and job 4 the healing one, each with its own
    // flicker colour and pair of rings.
    const struct
    {
        const char* what;
        s16 job;
        s16 timeout;
        s16 unasked;
        u8 r, g, b;
        RingTypes mine;
        RingTypes heros;
        s32 power;
        bool healing;
    } cases[] = {
        {"job 3, unasked", 3, 301, 1, 255, 128, 128, RingTypes::ePowerRelease_2, RingTypes::ePowerGive_3, 301, false},
        {"job 4, unasked", 4, 300, 1, 255, 255, 32, RingTypes::eHealingRelease_11, RingTypes::eHealingGive_13, 300,
         true},
        {"job 4, no timeout", 4, 0, 1, 255, 255, 32, RingTypes::eHealingRelease_11, RingTypes::eHealingGive_13, 200000,
         true},
    };
    for (const auto& c : cases)
    {
        Fixtures::TallekFields fields = Job(c.job);
        fields.ringTimeout = c.timeout;
        fields.givesRingUnasked = c.unasked;
        Tallek* giver = Build(fields);
        ASSERT_EQ(giver->mBrainIndex, 0) << c.what;
        giver->mCurrentMotion = 0;
        giver->mNextMotion = -1;
        // The hero starts with no power running, without healing, but with mHasVortaalPower set,
        // so that the gift can be seen to clear the one and to set healing for job 4 alone.
        mHero->mPowerExpiryFrame = 0;
        mHero->mHasVortaalPower = 1;
        mHero->mJexFlags &= static_cast<u16>(~Jex::eHealingPower);

        EXPECT_EQ(Think(giver, 2), 6) << c.what << ": unasked, at once";
        EXPECT_EQ(giver->mBrainTimer, kNow + 20) << c.what;
        // Sub-state 6 moves on within the same frame; it does not wait for the kNow + 20 timer set
        // on the way in. The wait comes in sub-state 7, with the chant motion 50.
        EXPECT_EQ(Think(giver, 6), 7) << c.what;
        EXPECT_EQ(giver->mNextMotion, 50) << c.what;
        EXPECT_EQ(giver->mBrainTimer, kNow + 30) << c.what;

        sGnFrame_5C1B84 = kNow + 31;
        EXPECT_EQ(Think(giver, 7), 8) << c.what;
        const std::vector<PossessionFlicker*> flickers = LivingWorld::ListedOf<PossessionFlicker>();
        ASSERT_EQ(flickers.size(), 1u) << c.what;
        EXPECT_EQ(flickers[0]->mTargetId, giver->mObjectId) << c.what;
        // The flicker lasts 10 frames from the frame it is made on, 331, and so ends at 341.
        EXPECT_EQ(flickers[0]->mEndFrame, static_cast<s32>(kNow + 31 + 10)) << c.what;
        EXPECT_EQ(flickers[0]->mFlickerRed, c.r) << c.what;
        EXPECT_EQ(flickers[0]->mFlickerGreen, c.g) << c.what;
        EXPECT_EQ(flickers[0]->mFlickerBlue, c.b) << c.what;

        sGnFrame_5C1B84 = kNow + 31 + 16;
        EXPECT_EQ(Think(giver, 8), 9) << c.what;
        const std::vector<AbilityRing*> rings = LivingWorld::ListedOf<AbilityRing>();
        ASSERT_EQ(rings.size(), 2u) << c.what;
        // The midpoints below use w and h as the right and bottom edges of the rectangle, not as a
        // width and height.
        PSX_RECT mine{};
        giver->vGetBoundingRect(&mine, 1);
        PSX_RECT heros{};
        mHero->vGetBoundingRect(&heros, 1);
        EXPECT_EQ(rings[0]->mKind, c.mine) << c.what;
        EXPECT_EQ(rings[0]->mXPos, FP((mine.x + mine.w) / 2)) << c.what;
        EXPECT_EQ(rings[0]->mYPos, FP((mine.y + mine.h) / 2)) << c.what;
        // The giver's ring has no target, while the second one is tied to the hero by its object
        // id.
        EXPECT_EQ(rings[0]->mTargetId, -1) << c.what;
        EXPECT_EQ(rings[1]->mKind, c.heros) << c.what;
        EXPECT_EQ(rings[1]->mXPos, FP((heros.x + heros.w) / 2)) << c.what;
        EXPECT_EQ(rings[1]->mTargetId, mHero->mObjectId) << c.what;

        // Frame 378. In the first case the power therefore runs until 378 + 301 = 679.
        const s32 given = static_cast<s32>(kNow + 31 + 16 + 31);
        sGnFrame_5C1B84 = static_cast<u32>(given);
        EXPECT_EQ(Think(giver, 9), 10) << c.what;
        EXPECT_EQ(mHero->mPowerExpiryFrame, given + c.power) << c.what;
        EXPECT_EQ(mHero->mHasVortaalPower, 0) << c.what;
        EXPECT_EQ((mHero->mJexFlags & Jex::eHealingPower) != 0, c.healing) << c.what;
        EXPECT_EQ(giver->mNextMotion, 0) << c.what;
        EXPECT_EQ(Think(giver, 10), 2) << c.what;
        EXPECT_TRUE(giver->mBrainFlags2 & Tallek::kHeroHasRing) << c.what;
        EXPECT_EQ(Think(giver, 2), 2) << c.what << ": the power lasts, no second ring";

        // Flicker and rings go as well as the giver, since the next case counts the listed objects
        // and expects one flicker and two rings.
        for (BaseGameObject* obj : std::vector<BaseGameObject*>{flickers[0], rings[0], rings[1], giver})
        {
            Destroy(obj);
        }
        sGnFrame_5C1B84 = kNow;
    }
}

// The power column is the frame the hero's power expires on, so 0 means none. It decides the first
// sub-state, which greeting is spoken, and whether the giver then waits in 2 or goes on to the
// chant in 7.
TEST_F(TallekWorkBrainsTest, TheRingGiverGreetsAHeroWithAPowerAndGivesNoRing)
{
    const struct
    {
        const char* what;
        s32 power;
        s32 voice;
        s16 after;
    } cases[] = {
        {"the hero holds a power", kNow + 500, 3, 2},
        {"the hero holds none", 0, 12, 7},
    };
    for (const auto& c : cases)
    {
        Tallek* giver = Build(Job(3));
        giver->mCurrentMotion = 0;
        giver->mNextMotion = -1;
        mHero->mPowerExpiryFrame = c.power;
        mSounds.Clear();

        const s16 first = Think(giver, 0);
        EXPECT_EQ(first, c.power ? 2 : 1) << c.what;
        EXPECT_EQ((giver->mBrainFlags2 & Tallek::kHeroHasRing) != 0, c.power != 0) << c.what;
        Say(9);
        EXPECT_EQ(Think(giver, 2), 3) << c.what;
        EXPECT_EQ(giver->mBrainTimer, kNow + 20) << c.what;
        // The answer comes on the timer's own frame, not one later.
        sGnFrame_5C1B84 = kNow + 20;
        EXPECT_EQ(Think(giver, 3), 6) << c.what;
        EXPECT_EQ(Uttered(), std::vector<s32>{c.voice}) << c.what;
        EXPECT_EQ(giver->mNextMotion, 4) << c.what;
        // Think runs no motions, so the greeting motion would stay pending; it is cleared by hand
        // before sub-state 6 is run.
        giver->mNextMotion = -1;
        EXPECT_EQ(Think(giver, 6), c.after) << c.what;
        if (c.after == 2)
        {
            EXPECT_EQ(Think(giver, 2), 2) << c.what << ": waits while the power lasts";
            EXPECT_TRUE(LivingWorld::ListedOf<AbilityRing>().empty()) << c.what;
        }
        sGnFrame_5C1B84 = kNow;
        Destroy(giver);
    }

    // Another word is shrugged at; no word in time brings a shrug and a new greeting.
    mHero->mPowerExpiryFrame = 0;
    Tallek* giver = Build(Job(3));
    giver->mCurrentMotion = 0;
    Say(10);
    EXPECT_EQ(Think(giver, 2), 4);
    sGnFrame_5C1B84 = kNow + 20;
    EXPECT_EQ(Think(giver, 4), 2);
    EXPECT_EQ(giver->mNextMotion, 43);
    // Puts the timer one frame behind the current kNow + 20, which stands for a wait that ran out.
    // The giver passes through 5 and returns to 1 with 20 more frames, up to kNow + 40.
    giver->mBrainTimer = kNow + 19;
    EXPECT_EQ(Think(giver, 2), 5);
    EXPECT_EQ(Think(giver, 5), 1);
    EXPECT_EQ(giver->mBrainTimer, kNow + 40);
}

// Checks how many random bytes each pause uses as well as its length: an extra or missing draw
// would shift the random numbers of everything that draws after it.
TEST_F(TallekWorkBrainsTest, ThePausesAndTheSighAreDrawnWhereTheyAreDue)
{
    // Chiseller: the pause after sub-state 0 and, crouched in sub-state 1, the sigh's byte
    // (drawn only by a worker that is not calm) and then the pause.
    const struct
    {
        const char* what;
        s16 subState;
        s16 emotion;
        u8 byte;
        s16 next;
        s32 timer;
        s32 draws;
    } chisel[] = {
        {"starting to chisel", 0, eCalm_0, 70, 1, kNow + 35 + 70 % 64, 1},
        {"calm, crouched", 1, eCalm_0, 10, 2, kNow + 35 + 10, 1},
        {"sad, crouched, byte 119", 1, eSad_3, 119, 3, kNow + 10, 1},
        {"sad, crouched, byte 120", 1, eSad_3, 120, 2, kNow + 35 + ByteAfter(120) % 64, 2},
    };
    // Starting to chisel with byte 70 gives 300 + 35 + 70 % 64 = 341. A sad worker first spends a
    // byte on the sigh: 119 brings it, while 120 does not, and then a second byte sets the pause,
    // which makes two draws.
    for (const auto& c : chisel)
    {
        Tallek* worker = Build();
        worker->mEmotion = c.emotion;
        worker->mCurrentMotion = c.subState == 0 ? 11 : 15;
        // Set after the build, so that draws made while building cannot use up the chosen byte.
        sRandomSeed_5D1E10 = SeedOf(c.byte);
        EXPECT_EQ(Think(worker, c.subState), c.next) << c.what;
        EXPECT_EQ(worker->mBrainTimer, c.timer) << c.what;
        EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(SeedOf(c.byte) + c.draws)) << c.what;
        if (c.next == 3)
        {
            EXPECT_TRUE(worker->mBrainFlags & Tallek::kWillSigh) << c.what;
            EXPECT_TRUE(worker->mBrainFlags & Tallek::kSelfAlerted) << c.what;
            EXPECT_EQ(worker->mNextMotion, 0) << c.what;
        }
        worker->RemoveAlerted();
        Destroy(worker);
    }

    // Scrubber: its stroke pause, then its turn pause.
    Tallek* scrubber = Build(Job(1));
    // The first byte sets the stroke pause, 300 + 15 + 200 % 64 = 323, and the byte after it the
    // turn pause. Swapping the two draws would keep the seed check passing but change both timers.
    const u8 first = 200;
    sRandomSeed_5D1E10 = SeedOf(first);
    EXPECT_EQ(Think(scrubber, 0), 2);
    EXPECT_EQ(scrubber->mCurrentMotion, 14);
    EXPECT_EQ(scrubber->mBrainTimer, kNow + 15 + first % 64);
    EXPECT_EQ(scrubber->mBrainTimer2, kNow + 240 + ByteAfter(first) % 64);
    EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(SeedOf(first) + 2));
}

} // namespace

} // namespace TallekWorkBrainsTests
