/*
 * Runs the listening brain of a Tallek one call at a time and checks what each call leaves behind.
 * A test builds a worker, queues a word, an event or a pending action, and calls the brain in a
 * chosen sub-state; the returned number is the sub-state to go to next. Most spoken answers pass
 * through sub-state 12, which waits for mBrainTimer, utters the sound and goes on to
 * mReturnSubState. The frame counter, the random seed, the switches, the laughing gas flag and the
 * count of alerted workers are globals, so the loops put them back or remove the worker before the
 * next row.
 */
#include "Creatures/Tallek/Tallek.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/LaughingGas.hpp"
#include "Events/Events.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Camera.hpp"
#include "Map/Path.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/WorkWheel.hpp"
#include "Screen/ScreenManager.hpp"
#include "TessaroLibMivo/Creatures/Tallek/TallekWorld.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/WorkWheelFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace TallekListeningTests {

namespace {

using TallekWorld::kFloorY;
using TallekWorld::kX;

// Timers are checked as offsets from this frame. An answer set at frame 100 has mBrainTimer 120
// and is still held back at 120; it comes at 121, which is why the tests step to kNow + 21.
constexpr s32 kNow = 100;

// The index of the random table that holds the byte: the table is a permutation of 0 to 255.
u8 SeedOf(u8 byte)
{
    // Seeding with this index makes the brain's next draw yield the wanted byte, so a test can sit
    // exactly on either side of a threshold. As the table holds each value once, the search cannot
    // run off its end.
    const auto it = std::find(std::begin(sRandomBytes_546744), std::end(sRandomBytes_546744), byte);
    return static_cast<u8>(it - std::begin(sRandomBytes_546744));
}

// A listening worker facing the hero, who stands to its right; its brain is run by hand from the
// sub-state a test puts it in, frame kNow.
class TallekListeningTest : public TallekWorldTest
{
protected:
    void SetUp() override
    {
        TallekWorldTest::SetUp();
        mSavedGas = gLaughingGasOn_5C1BA4;
        // With the gas on, the brain turns the worker's mood to laughing, which would upset the
        // tests of other moods. The old value is kept for TearDown.
        gLaughingGasOn_5C1BA4 = 0;
        sGnFrame_5C1B84 = kNow;
        // Twenty units counts as within a block in these tests; those that need the hero farther
        // off move him to kX + 40, which is within two blocks but not one.
        mHero->mPosX = FP(kX + 20);
        mHero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        // The voice is played for a worker on the current camera.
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
        // A reference to the map's slot, not a copy of the pointer, so that setting it to null
        // below clears the map's own entry and leaves no dangling camera there.
        Camera*& camera = gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)];
        camera->dtor_480E00();
        mivo_delete_free_495540(camera);
        camera = nullptr;
        gLaughingGasOn_5C1BA4 = mSavedGas;
        TallekWorldTest::TearDown();
    }

    // The mood is written straight into the field after the build, so any Qel_Emotion can be
    // tested whatever the path record can express. Extra lines replace the default floor, so a
    // caller that adds a wall must pass the floor too.
    Tallek* Listener(s16 emotion = 0, const std::vector<Fixtures::PathLineDesc>& lines = {TallekWorld::WideFloor()},
                     const std::vector<Fixtures::PathRecordDesc>& others = {})
    {
        Tallek* worker = Listening(Build({}, lines, others));
        worker->mEmotion = emotion;
        return worker;
    }

    // Puts the worker where the brain expects a listener: brain 4, counted among the alerted,
    // standing (motion 0) and with no motion asked for (-1). AddAlerted raises a global count, so
    // a worker dropped in mid-conversation needs RemoveAlerted before the next one is built.
    static Tallek* Listening(Tallek* worker)
    {
        worker->mBrainIndex = 4;
        worker->AddAlerted();
        worker->mCurrentMotion = 0;
        worker->mNextMotion = -1;
        return worker;
    }

    // Runs a single step. The result is not fed back and no motion is played, so each test names
    // the next sub-state itself and sets mCurrentMotion by hand when the brain waits for a motion
    // to begin.
    static s16 Think(Tallek* worker, s16 subState)
    {
        worker->mBrainSubState = static_cast<u16>(subState);
        return worker->Brain_4_ListeningToJex_477B40();
    }

    // Queues a word as if the hero had spoken it; the next Think picks it up. The tests use 3 for
    // the fart, 10 for follow me, 12 for wait, 21 for work and 22 for stop it.
    static void Say(s16 word) { pEventSystem_5BC11C->PushEvent_4218D0(static_cast<VoxcallEvents>(word)); }

    // The worker's sounds played since the last look, by their number.
    std::vector<s32> Uttered()
    {
        std::vector<s32> ids;
        for (const auto& d : mSounds.Definitions())
        {
            // The distance of the definition from the start of the table is its entry number. This
            // holds as long as the recorded sounds all come from sTallek_sfx_table; a sound from
            // another table would give a meaningless number.
            ids.push_back(static_cast<s32>(d.def - sTallek_sfx_table.data()));
        }
        mSounds.Clear();
        return ids;
    }

    Fixtures::SoundCalls mSounds;
    // A member and not a local, because the screen manager of the idle test keeps a pointer to it.
    FP_Point mCamera{};

private:
    s16 mSavedGas = 0;
};

// One whole conversation, each step starting from the state the last one left: greeted (1),
// waiting (7), answering (12), setting off (2), walking behind (5), standing by the hero (4), told
// to wait (12, then 7), told to work (22), and back in brain 1 at sub-state 0.
TEST_F(TallekListeningTest, GreetedItFollowsThenWaitsThenGoesBackToWork)
{
    Tallek* worker = Listener();
    EXPECT_EQ(Think(worker, 0), 1);
    EXPECT_EQ(worker->mReturnSubState, -1);

    EXPECT_EQ(Think(worker, 1), 7) << "greets and waits";
    EXPECT_EQ(worker->mNextMotion, 4);
    EXPECT_EQ(Uttered(), std::vector<s32>{3});

    // Two blocks away but not one: it walks up to the hero once it has answered.
    mHero->mPosX = FP(kX + 40);
    Say(10);
    EXPECT_EQ(Think(worker, 7), 12);
    EXPECT_TRUE(worker->mBrainFlags & Tallek::kFollowing);
    EXPECT_EQ(worker->mReturnSubState, 2);
    EXPECT_EQ(worker->mBrainTimer, kNow + 20) << "the only alerted worker answers without a stagger";
    sGnFrame_5C1B84 = kNow + 20;
    EXPECT_EQ(Think(worker, 12), 12) << "not before its time";
    // The timer has to be passed, not merely reached: 120 still waits and 121 speaks. The
    // sub-state returned is the 2 stored in mReturnSubState when the word was heard.
    sGnFrame_5C1B84 = kNow + 21;
    EXPECT_EQ(Think(worker, 12), 2);
    EXPECT_EQ(worker->mNextMotion, 3);
    EXPECT_EQ(Uttered(), std::vector<s32>{12});

    // Clears the motion 3 asked for with the answer, so that the 1 checked next is known to come
    // from sub-state 2.
    worker->mNextMotion = -1;
    EXPECT_EQ(Think(worker, 2), 2);
    EXPECT_EQ(worker->mNextMotion, 1) << "walks up";
    // Sub-state 2 stays put until the walk has really begun. Once it has, the distance decides: 40
    // units away gives 5, keep following, and 20 units gives 4 with motion 0, stop beside him.
    worker->mCurrentMotion = 1;
    EXPECT_EQ(Think(worker, 2), 5) << "the hero is not within a block yet";
    mHero->mPosX = FP(kX + 20);
    EXPECT_EQ(Think(worker, 2), 4);
    EXPECT_EQ(worker->mNextMotion, 0);

    worker->mCurrentMotion = 0;
    Say(12);
    EXPECT_EQ(Think(worker, 4), 12);
    EXPECT_FALSE(worker->mBrainFlags & Tallek::kFollowing);
    EXPECT_EQ(worker->mReturnSubState, 7);

    Say(21);
    EXPECT_EQ(Think(worker, 7), 22) << "no wheel and no lever: its own job";
    EXPECT_EQ(worker->mNextMotion, 11) << "a chiseller";
    EXPECT_EQ(Think(worker, 22), 22) << "until it chisels";
    // Going back to work ends when the job's motion is playing, not when it is asked for. The
    // worker then leaves the alerted count, which drops to 0 as it was the sole listener.
    worker->mCurrentMotion = 11;
    EXPECT_EQ(Think(worker, 22), 0);
    EXPECT_EQ(worker->mBrainIndex, 1);
    EXPECT_EQ(sAlertedQelCount_5C3010, 0);
}

// The greeting by the worker's mood, and whether the hero's greeting or something else alerted it.
TEST_F(TallekListeningTest, TheGreetingIsSaidByTheMood)
{
    // What alerted the worker matters for moods 1, 2, 3 and 7 alone: angry and furious change from
    // 18 to 5, sad and sick from 20 to 22. The other four moods give the same sound either way.
    const struct
    {
        s16 emotion;
        bool selfAlerted;
        s32 sound;
    } cases[] = {
        {0, false, 3},  {0, true, 3},   {1, false, 18}, {1, true, 5},  {2, false, 18}, {2, true, 5},
        {3, false, 20}, {3, true, 22},  {7, false, 20}, {7, true, 22}, {4, false, 22}, {4, true, 22},
        {5, false, 10}, {5, true, 10},  {6, false, 10}, {6, true, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mood " << c.emotion << (c.selfAlerted ? " self-alerted" : ""));
        Tallek* worker = Listener(c.emotion);
        if (c.selfAlerted)
        {
            worker->mBrainFlags |= Tallek::kSelfAlerted;
        }
        // The result is dropped on purpose: the call empties the record, so the next look holds
        // the greeting and nothing from the build.
        Uttered();
        Think(worker, 1);
        EXPECT_EQ(Uttered(), std::vector<s32>{c.sound});
        EXPECT_EQ(worker->mNextMotion, 4);
        Destroy(worker);
    }
}

TEST_F(TallekListeningTest, LeftIdleOrBelowTheScreenItGoesBackToWorkUnlessLaughing)
{
    ScreenManager* screen = mivo_new<ScreenManager>();
    screen->BaseGameObject_ctor_4DBFA0(1, 0);
    // With this offset a worker at y 260 is still on the screen and one at 261 is below it, the
    // two values the table uses to pin the edge.
    mCamera = FP_Point{FP(375), FP(0)};
    screen->mCameraOffset = &mCamera;
    ScreenManager* savedScreen = pScreenManager_5BB5F4;
    pScreenManager_5BB5F4 = screen;

    // The counter goes up during the call, so a stored 539 is tested as 540 and stays, while a
    // stored 540 becomes 541 and leaves. Mood 6 ignores both the idle limit and the screen edge,
    // as the rows with 2000 frames and y 300 show.
    const struct
    {
        const char* what;
        s16 subState;
        s16 emotion;
        s16 idleBefore;
        s16 y;
        bool backToWork;
    } cases[] = {
        {"following, 540th idle frame", 4, 0, 539, kFloorY, false},
        {"following, 541st idle frame", 4, 0, 540, kFloorY, true},
        {"following and laughing", 4, 6, 2000, kFloorY, false},
        {"waiting, 541st idle frame", 7, 0, 540, kFloorY, true},
        {"on the screen's bottom row", 4, 0, 0, 260, false},
        {"following, below the screen", 4, 0, 0, 261, true},
        {"waiting, below the screen", 7, 5, 0, 261, true},
        {"laughing, below the screen", 4, 6, 0, 300, false},
    };
    for (const auto& c : cases)
    {
        Tallek* worker = Listener(c.emotion);
        worker->mPosY = FP(c.y);
        worker->mIdleCounter = c.idleBefore;
        // For a laughing worker this timer says when the next laugh is due; a value far ahead
        // keeps a laugh from cutting in.
        worker->mBrainTimer2 = kNow + 1000;
        // Set for the waiting rows as well, so that finding the flag cleared proves that going
        // back to work clears it.
        worker->mBrainFlags |= Tallek::kFollowing;
        const s16 next = Think(worker, c.subState);
        // Just the choice of 22 is compared. A worker that stays may return another sub-state, and
        // the message prints which.
        EXPECT_EQ(next == 22, c.backToWork) << c.what << ": " << next;
        if (c.backToWork)
        {
            EXPECT_EQ(worker->mNextMotion, 11) << c.what;
            EXPECT_FALSE(worker->mBrainFlags & Tallek::kFollowing) << c.what;
        }
        // The answer delay depends on how many workers are alerted, and a lone one answers without
        // a stagger, so each row has to take its worker off the count before the next is built.
        worker->RemoveAlerted();
        Destroy(worker);
    }
    // The global must not keep a screen manager whose camera offset points into this fixture,
    // which goes away with the test.
    pScreenManager_5BB5F4 = savedScreen;
}

// Sub-state 19 is the refusal, 12 the consent. A wall refuses follow me even from a cheerful
// worker, while wait and work are refused by a laughing one with no wall at all. The second half
// checks which sound the refusal makes.
TEST_F(TallekListeningTest, WordsThatAreRefused)
{
    const struct
    {
        const char* what;
        s16 emotion;
        bool wall;
        s16 word;
        s16 next;
    } cases[] = {
        {"follow me through a wall", 0, true, 10, 19},
        {"cheerful, follow me through a wall", 5, true, 10, 19},
        {"follow me, no wall", 0, false, 10, 12},
        {"laughing, wait", 6, false, 12, 19},
        {"laughing, work", 6, false, 21, 19},
        {"calm, wait", 0, false, 12, 12},
    };
    for (const auto& c : cases)
    {
        // The wall stands between the worker and the hero, within a block.
        std::vector<Fixtures::PathLineDesc> lines = {TallekWorld::WideFloor()};
        if (c.wall)
        {
            // At kX + 15 the wall lies between the worker at kX and the hero at kX + 20. The hero
            // is therefore near enough, and the wall alone accounts for the different result from
            // the row without one.
            lines.push_back(LivingWorld::Wall(kX + 15, TallekWorld::kTop, kFloorY));
        }
        Tallek* worker = Listener(c.emotion, lines);
        worker->mBrainFlags |= Tallek::kFollowing;
        worker->mBrainTimer2 = kNow + 1000;
        Say(c.word);
        EXPECT_EQ(Think(worker, 4), c.next) << c.what;
        worker->RemoveAlerted();
        Destroy(worker);
    }

    // The refusal, by emotion, once its time has come.
    const struct
    {
        s16 emotion;
        s32 sound;
    } refusals[] = {{0, 13}, {1, 21}, {2, 21}, {3, 22}, {4, 22}, {5, 13}, {6, 13}};
    Tallek* worker = Listener();
    for (const auto& r : refusals)
    {
        worker->mEmotion = r.emotion;
        // Two calls straddle the deadline: a timer equal to the current frame still waits in 19,
        // and one frame earlier lets the refusal out and returns to 4. As the sounds are read
        // after both calls, the single entry also proves the waiting call was silent.
        worker->mBrainTimer = kNow;
        EXPECT_EQ(Think(worker, 19), 19) << r.emotion;
        worker->mBrainTimer = kNow - 1;
        EXPECT_EQ(Think(worker, 19), 4) << r.emotion;
        EXPECT_EQ(worker->mNextMotion, 6);
        EXPECT_EQ(Uttered(), std::vector<s32>{r.sound}) << r.emotion;
    }
}

// The bump is handled in two parts. The cry, sound 16, comes at once with the knockback, and the
// answer, sound 5, follows through sub-state 12 after the usual delay. A seeing worker keeps
// following and returns to 4; a blind one loses kFollowing and waits in 7.
TEST_F(TallekListeningTest, KnockedBackWhileFollowingItSaysOuchAndAnswersTheBump)
{
    for (bool blind : {true, false})
    {
        for (s16 subState : {5, 6})
        {
            Fixtures::TallekFields f;
            f.blind = blind ? 1 : 0;
            Tallek* worker = Listening(Build(f));
            worker->mBrainFlags |= Tallek::kFollowing;
            worker->mCurrentMotion = Tallek::kKnockbackMotion;
            EXPECT_EQ(Think(worker, subState), 12) << blind;
            EXPECT_EQ(Uttered(), std::vector<s32>{16});
            EXPECT_EQ(worker->mBrainTimer, kNow + 20);
            EXPECT_EQ(worker->mReturnSubState, blind ? 7 : 4);
            EXPECT_EQ((worker->mBrainFlags & Tallek::kFollowing) != 0, !blind);

            worker->mCurrentMotion = 0;
            sGnFrame_5C1B84 = kNow + 21;
            EXPECT_EQ(Think(worker, 12), blind ? 7 : 4) << "a blind worker waits";
            EXPECT_EQ(Uttered(), std::vector<s32>{5});
            // The clock goes back because the next round again expects its timer at kNow + 20.
            sGnFrame_5C1B84 = kNow;
            worker->RemoveAlerted();
            Destroy(worker);
        }
    }
}

// Distance is judged when the fart is heard: at 20 units the worker will turn away (3), at 40 it
// stays with the hero (4). The far answer is a laugh chosen by one random byte, below 80 giving
// sound 8 and from 80 up giving 10.
TEST_F(TallekListeningTest, AFartCloseByIsAnsweredInKindThenTheWorkerTurnsAway)
{
    const struct
    {
        const char* what;
        s16 heroX;
        s16 returnTo;
        u8 byte; // the random byte drawn for laughter
        s32 sound;
    } cases[] = {
        {"within a block", kX + 20, 3, 0, 23},
        {"two blocks off, byte 79", kX + 40, 4, 79, 8},
        {"two blocks off, byte 80", kX + 40, 4, 80, 10},
    };
    for (const auto& c : cases)
    {
        Tallek* worker = Listener();
        worker->mBrainFlags |= Tallek::kFollowing;
        mHero->mPosX = FP(c.heroX);
        Say(3);
        EXPECT_EQ(Think(worker, 4), 12) << c.what;
        EXPECT_EQ(worker->mReturnSubState, c.returnTo) << c.what;
        sGnFrame_5C1B84 = kNow + 21;
        // Seeded after the first call, so that the answer is the first thing to draw from it.
        sRandomSeed_5D1E10 = SeedOf(c.byte);
        EXPECT_EQ(Think(worker, 12), c.returnTo) << c.what;
        EXPECT_EQ(Uttered(), std::vector<s32>{c.sound}) << c.what;
        // The near answer draws nothing and leaves the seed alone; the laugh moves it on by one.
        // The cast matches the seed's own wrap from 255 to 0.
        EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(SeedOf(c.byte) + (c.returnTo == 3 ? 0 : 1))) << c.what;
        sGnFrame_5C1B84 = kNow;
        worker->RemoveAlerted();
        Destroy(worker);
    }

    // Turning away: turn while it faces the hero, then walk, then stop with a warning each time.
    Tallek* worker = Listener();
    EXPECT_EQ(Think(worker, 3), 3);
    EXPECT_EQ(worker->mNextMotion, 2);
    worker->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    EXPECT_EQ(Think(worker, 3), 3);
    EXPECT_EQ(worker->mNextMotion, 1);
    worker->mCurrentMotion = 1;
    // Capturing starts just before the three calls that stop the walk, so the counts below, two
    // and one, match the two calls without kFollowing and the one with it.
    Fixtures::LogCapture log;
    EXPECT_EQ(Think(worker, 3), 7);
    EXPECT_EQ(Think(worker, 3), 7);
    worker->mBrainFlags |= Tallek::kFollowing;
    EXPECT_EQ(Think(worker, 3), 5);
    EXPECT_EQ(worker->mNextMotion, 0);
    const std::vector<std::string> lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find(" [W] not bit5 to state 7 wrong?") != l.npos; }),
              2);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find(" [W] bit5 to state 4 wrong?") != l.npos; }),
              1);
}

TEST_F(TallekListeningTest, StopItEndsAnAngryPunchAndDespair)
{
    Tallek* worker = Listener(1);
    worker->mResponseEntry = Tallek::ResponseTo_471730(eAngry_1, eFart_6);
    // Makes sure the record really carries motion 38, the one set as current below; otherwise the
    // test would not be interrupting the response's own motion.
    ASSERT_EQ(worker->mResponseEntry->mMotion, 38);
    worker->mCurrentMotion = 38;
    worker->mBrainTimer = kNow + 50;
    // The word cuts in although the timer still has 50 frames to run. The motion is dropped at
    // once, the record is swapped for the stop it answer, and the timer restarts at kNow + 20.
    Say(22);
    EXPECT_EQ(Think(worker, 12), 12);
    EXPECT_EQ(worker->mCurrentMotion, 0);
    EXPECT_EQ(worker->mNextMotion, -1);
    EXPECT_TRUE(worker->mLivingFlags & BaseZaduzGameObject::kMotionChanged);
    EXPECT_EQ(worker->mResponseEntry, Tallek::ResponseTo_471730(eAngry_1, eStopIt_4));
    EXPECT_EQ(worker->mReturnSubState, 7);
    EXPECT_EQ(worker->mBrainTimer, kNow + 20);

    // A despairing worker slaps its head until told to stop or comforted by an apology.
    worker->mEmotion = eDespairing_4;
    worker->mCurrentMotion = 0;
    EXPECT_EQ(Think(worker, 16), 16);
    EXPECT_EQ(worker->mNextMotion, 56);
    // Written directly in place of an event. The brain uses the action up, as the eNone_17 below
    // shows, so one apology is answered once.
    worker->mPendingAction = eSorry_8;
    EXPECT_EQ(Think(worker, 16), 12);
    EXPECT_EQ(worker->mPendingAction, eNone_17);
    EXPECT_EQ(worker->mEmotion, eDespairing_4) << "the answer's sadness sticks only where the record allows it";
}

// A refusal is not forgotten: word 10 stays in mRememberedWord while the worker is angry. An
// apology calms it and leads to sub-state 15, which waits, says the consent (12), sets kFollowing
// and resets the word to -1.
TEST_F(TallekListeningTest, ARefusedFollowMeIsTakenUpAfterAnApology)
{
    Tallek* worker = Listener(1);
    Say(10);
    EXPECT_EQ(Think(worker, 7), 12);
    EXPECT_EQ(worker->mRememberedWord, 10);
    EXPECT_FALSE(worker->mBrainFlags & Tallek::kFollowing);
    sGnFrame_5C1B84 = kNow + 21;
    EXPECT_EQ(Think(worker, 12), 7);
    EXPECT_EQ(Uttered(), std::vector<s32>{21}) << "an angry no";

    // Still angry, the remembered word waits; the apology calms and the follow me is resumed.
    EXPECT_EQ(Think(worker, 7), 7);
    worker->mPendingAction = eSorry_8;
    EXPECT_EQ(Think(worker, 7), 15);
    EXPECT_EQ(worker->mEmotion, eCalm_0);
    EXPECT_EQ(Think(worker, 15), 15);
    // The deadline is read from the worker, so this step does not depend on how long sub-state 15
    // chooses to wait.
    sGnFrame_5C1B84 = worker->mBrainTimer + 1;
    EXPECT_EQ(Think(worker, 15), 4);
    EXPECT_EQ(Uttered(), std::vector<s32>{12});
    EXPECT_TRUE(worker->mBrainFlags & Tallek::kFollowing);
    EXPECT_EQ(worker->mRememberedWord, -1);
}

// The rows come in pairs around a threshold: 90 for the laugh, 80 for the giggle answer and 40 for
// the hero having stopped. A byte below it gives sound 8, or sub-state 4; a byte equal to it gives
// sound 10, or a laugh in 21.
TEST_F(TallekListeningTest, TheLaughingWorkersDraws)
{
    const struct
    {
        const char* what;
        s16 subState;
        u8 byte;
        s16 next;
        std::vector<s32> sounds;
    } cases[] = {
        {"laugh, byte 89", 21, 89, 7, {8}},
        {"laugh, byte 90", 21, 90, 7, {10}},
        {"giggle answer, byte 79", 12, 79, 7, {8}},
        {"giggle answer, byte 80", 12, 80, 7, {10}},
        {"hero stopped, byte 39", 6, 39, 4, {}},
        {"hero stopped, byte 40", 6, 40, 21, {}},
    };
    for (const auto& c : cases)
    {
        Tallek* worker = Listener(6);
        worker->mReturnSubState = 7;
        worker->mBrainTimer = kNow - 1;
        worker->mResponseEntry = Tallek::ResponseTo_471730(eLaughing_6, eLaugh_12);
        // The record's own sound is 10, so the row with byte 79 shows the draw replacing it with
        // 8.
        ASSERT_EQ(worker->mResponseEntry->mSound, 10);
        if (c.subState == 6)
        {
            worker->mCurrentMotion = 21;
            mHero->mCurrentMotion = 0;
        }
        sRandomSeed_5D1E10 = SeedOf(c.byte);
        EXPECT_EQ(Think(worker, c.subState), c.next) << c.what;
        EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(SeedOf(c.byte) + 1)) << c.what << ": one draw";
        EXPECT_EQ(Uttered(), c.sounds) << c.what;
        if (c.subState == 6)
        {
            EXPECT_EQ(worker->mNextMotion, 0) << c.what;
            // Breaking off to laugh stores 4, the place to resume afterwards. Without a laugh the
            // 7 set above is left untouched.
            EXPECT_EQ(worker->mReturnSubState, c.next == 21 ? 4 : 7) << c.what;
        }
        worker->RemoveAlerted();
        Destroy(worker);
    }

    // Ranges: the next laugh 30 to 60 frames after moving, the laugh itself 22 to 30 frames on.
    Tallek* worker = Listener(6);
    worker->mCurrentMotion = 1;
    for (u8 seed : {u8{0}, u8{77}, u8{255}})
    {
        // The expected value is drawn with the same function from the same seed, and the seed is
        // then rewound so the brain repeats the draw. Comparing the seed afterwards shows that it
        // drew exactly as much.
        sRandomSeed_5D1E10 = seed;
        const s16 expected = Math_RandomRange_496AB0(30, 60);
        const u8 after = sRandomSeed_5D1E10;
        sRandomSeed_5D1E10 = seed;
        EXPECT_EQ(Think(worker, 4), 4);
        EXPECT_EQ(worker->mBrainTimer2, kNow + expected);
        EXPECT_EQ(sRandomSeed_5D1E10, after);
    }
    worker->mCurrentMotion = 0;
    // Standing with the timer due, the worker laughs from sub-state 4: it goes to 21 with a new
    // timer of 22 to 30 frames and 4 to come back to. From 7 it moves to 4 first.
    worker->mBrainTimer2 = kNow;
    for (s16 subState : {4, 7})
    {
        sRandomSeed_5D1E10 = 9;
        const s16 expected = Math_RandomRange_496AB0(22, 30);
        sRandomSeed_5D1E10 = 9;
        worker->mEmotion = eLaughing_6;
        EXPECT_EQ(Think(worker, subState), subState == 4 ? 21 : 4) << "a laughing worker waits as it follows";
        if (subState == 4)
        {
            EXPECT_EQ(worker->mBrainTimer, kNow + expected);
            EXPECT_EQ(worker->mReturnSubState, 4);
        }
    }
}

// Sub-states outside the brain's table, 23 and 200 here, come back unchanged. Whatever differs
// after the call is thus the work of the steps shared by all sub-states.
TEST_F(TallekListeningTest, TheCommonStepsBeforeEverySubState)
{
    // Events in range set the pending action, a later kind overriding an earlier one.
    const struct
    {
        std::vector<s32> kinds;
        s16 pending;
    } events[] = {
        {{kEventTallekAbuse}, 9},
        {{kEventTallekAbuse, kEventTallekDied}, 14},
        {{kEventTallekComfort}, 10},
        {{kEventTallekComfort, kEventTallekLaugh}, 12},
        {{kEventTallekLaugh, 3}, 13},
        {{kEventNoise}, 17},
    };
    for (const auto& e : events)
    {
        Tallek* worker = Listener();
        for (s32 kind : e.kinds)
        {
            Event_Broadcast_422BC0(kind, worker);
        }
        // The reset between broadcast and Think brings the event to the brain, and the one after
        // it clears the event away so that it does not reach the next row.
        Events_Reset_Active_422DA0();
        // A sub-state past the table keeps the worker where the common steps leave it.
        EXPECT_EQ(Think(worker, 23), 23);
        EXPECT_EQ(worker->mPendingAction, e.pending) << e.kinds.size();
        Events_Reset_Active_422DA0();
        worker->RemoveAlerted();
        Destroy(worker);
    }

    // A boss's loud noise: heard first, then again; another's is not a boss's.
    Tallek* worker = Listener();
    LivingWorld::Living* boss = Make(FP(kX + 40), FP(kFloorY), FP(1), MivoTypes::eBostrel_67);
    LivingWorld::Living* other = Make(FP(kX + 40), FP(kFloorY), FP(1), MivoTypes::eNone_0);
    // Both sources get the worker's scale and stand at the same spot, which leaves the type as the
    // difference under test.
    boss->mScale = worker->mScale;
    other->mScale = worker->mScale;
    const struct
    {
        BaseGameObject* source;
        s16 pending;
    } noises[] = {{other, 17}, {boss, 15}, {boss, 16}};
    // The rows share one worker and their order matters: the first boss noise gives 15 and a
    // repeat gives 16. The pending action is set to none each time, so 17 means the noise was
    // ignored.
    for (const auto& n : noises)
    {
        worker->mPendingAction = eNone_17;
        Event_Broadcast_422BC0(kEventLoudNoise, n.source);
        Events_Reset_Active_422DA0();
        EXPECT_EQ(Think(worker, 200), 200);
        EXPECT_EQ(worker->mPendingAction, n.pending);
        Events_Reset_Active_422DA0();
    }

    gLaughingGasOn_5C1BA4 = 1;
    EXPECT_EQ(Think(worker, 200), 200);
    EXPECT_EQ(worker->mEmotion, eLaughing_6);
}

// Seeing the switch on starts a 15-frame delay. It fires on the very frame it names: 114 does
// nothing, 115 acts. kAngrySwitchDone is set in both rounds, so a worker outside the zone uses up
// its turn while staying calm.
TEST_F(TallekListeningTest, TheAngrySwitchTurnsAWorkerInItsZoneAngryOnce)
{
    constexpr u16 kSwitch = 40;
    for (bool inZone : {true, false})
    {
        Fixtures::PathRecordDesc zone;
        zone.kind = static_cast<u16>(TlvTypes::Water_77);
        zone.left = static_cast<s16>(kX - 20);
        zone.top = static_cast<s16>(kFloorY - 30);
        // The worker stands at kX: a zone from kX - 20 to kX + 20 holds it, and one ending at kX -
        // 10 stops short of it.
        zone.right = static_cast<s16>(inZone ? kX + 20 : kX - 10);
        zone.bottom = static_cast<s16>(kFloorY);
        Fixtures::TallekFields f;
        f.angrySwitchId = kSwitch;
        Tallek* worker = Listening(Build(f, {TallekWorld::WideFloor()}, {zone}));
        SwitchStates_Set_465FF0(kSwitch, 1);
        EXPECT_EQ(Think(worker, 200), 200);
        EXPECT_EQ(worker->mAngryTimer, kNow + 15);
        sGnFrame_5C1B84 = kNow + 14;
        EXPECT_EQ(Think(worker, 200), 200) << "not yet";
        EXPECT_EQ(worker->mEmotion, eCalm_0);
        sGnFrame_5C1B84 = kNow + 15;
        worker->mBrainTimer = kNow + 100;
        const s16 next = Think(worker, 200);
        EXPECT_TRUE(worker->mBrainFlags & Tallek::kAngrySwitchDone);
        if (inZone)
        {
            EXPECT_EQ(next, 14) << "turns to the one to punch";
            EXPECT_EQ(worker->mEmotion, eAngry_1);
            EXPECT_EQ(worker->mResponseEntry, Tallek::ResponseTo_471730(eAngry_1, eSlapped_7));
            EXPECT_EQ(worker->mReturnSubState, 7);
        }
        else
        {
            EXPECT_EQ(next, 200);
            EXPECT_EQ(worker->mEmotion, eCalm_0);
        }
        // Switch states are global; left on, this one would already be set when the next round
        // builds its worker.
        SwitchStates_Set_465FF0(kSwitch, 0);
        sGnFrame_5C1B84 = kNow;
        worker->RemoveAlerted();
        Destroy(worker);
    }
}

// Adds the wheel's animation to the heap on top of the usual files, for the WorkWheel objects the
// test constructs.
class TallekListeningWheelTest : public TallekListeningTest
{
protected:
    void PutFilesInHeap() override
    {
        TallekListeningTest::PutFilesInHeap();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::WorkWheelAnimation()).bytes, Fixtures::kWorkWheelResourceId);
    }
};

// A wheel counts as taken if another worker has kAtWheel or is in motion 58; merely standing
// beside it is not enough. Taking it moves the worker to brain 3, while a taken wheel sends it to
// its own job through 22.
TEST_F(TallekListeningWheelTest, ToldToWorkItTakesAFreeWheelElseGoesBackToItsJob)
{
    const struct
    {
        const char* what;
        bool second;
        bool atWheel;
        s16 motion;
        bool turnsWheel;
    } cases[] = {
        {"alone", false, false, 0, true},
        {"beside a free worker", true, false, 0, true},
        {"beside a worker at the wheel", true, true, 0, false},
        {"beside a worker turning it", true, false, 58, false},
    };
    for (const auto& c : cases)
    {
        std::vector<Fixtures::PathRecordDesc> records = {TallekWorld::RecordAt(kX)};
        if (c.second)
        {
            records.push_back(TallekWorld::RecordAt(kX));
        }
        std::vector<Tallek*> workers =
            BuildAll(records, {TallekWorld::WideFloor()},
                     {Fixtures::WorkWheelRecord(kX - 10, 150, kX + 30, kFloorY + 5, 0, 33, 0, 0, 0)});
        Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::WorkWheel_79, 0);
        auto* wheel = mivo_new<WorkWheel>();
        wheel->ctor_4E35D0(record, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)));
        Tallek* worker = Listening(workers.front());
        // Proves the wheel is within reach before the word is said, so a refusal in the later rows
        // comes from the other worker and not from a misplaced wheel.
        ASSERT_TRUE(worker->FindWheel_4777B0(worker->mPosX, worker->mPosY)) << c.what;
        if (c.second)
        {
            workers[1]->mCurrentMotion = c.motion;
            if (c.atWheel)
            {
                workers[1]->mBrainFlags |= Tallek::kAtWheel;
            }
        }
        worker->mBrainFlags |= Tallek::kFollowing;
        Say(21);
        const s16 next = Think(worker, 4);
        if (c.turnsWheel)
        {
            EXPECT_EQ(next, 0) << c.what;
            EXPECT_EQ(worker->mBrainIndex, 3) << c.what;
            EXPECT_EQ(worker->mNextMotion, 57) << c.what;
            EXPECT_TRUE(worker->mBrainFlags & Tallek::kAtWheel) << c.what;
            EXPECT_EQ(sAlertedQelCount_5C3010, 0) << c.what;
        }
        else
        {
            EXPECT_EQ(next, 22) << c.what;
            EXPECT_EQ(worker->mBrainIndex, 4) << c.what;
            EXPECT_EQ(worker->mNextMotion, 11) << c.what;
        }
        worker->RemoveAlerted();
        for (Tallek* w : workers)
        {
            Destroy(w);
        }
        Destroy(wheel);
    }
}

} // namespace

} // namespace TallekListeningTests
