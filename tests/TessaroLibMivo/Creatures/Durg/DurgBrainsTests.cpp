// The dog's idle brain (sleep, waking, anger, barking, lying down), its obedience to a guard (the
// words it answers, the delayed responses, following) and its death.
#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "TessaroLibMivo/Creatures/Durg/HandBuiltDurg.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace DurgBrainsTests {

namespace {

using namespace HandBuiltDurg;

// Sub-states of the idle brain; 0 is its start. The listening values below reuse the same numbers,
// so a sub-state has a meaning only together with mBrainIndex.
constexpr s16 kSubAsleep = 1;
constexpr s16 kSubWaking = 2;
constexpr s16 kSubGoingToSleep = 3;
constexpr s16 kSubAwake = 4;
constexpr s16 kSubAngry = 5;

// Sub-states of the listening brain, which also starts from 0.
constexpr s16 kListenTurn = 1;
constexpr s16 kListening = 2;
constexpr s16 kListenWalk = 3;
constexpr s16 kListenRun = 4;
constexpr s16 kListenAck = 5;
constexpr s16 kListenDelayed = 6;

class DurgBrainsTest : public HandBuiltDurgTest
{
protected:
    // A speaker or noise maker standing in the cell of the point.
    BaseGameObject* Source(s32 x, s32 y = kY) { return Creature(MivoTypes::eNone_0, x, y); }

    static void Heard(s32 event, BaseGameObject* source) { RaisedLastFrame(event, source); }

    // A dog awake in the idle brain, whose own next number does not raise its head.
    Durg* AwakeDog()
    {
        Durg* dog = Dog();
        dog->mBrainSubState = kSubAwake;
        // The dog draws from its own index, apart from the game's seed. A first byte divisible by
        // 64 would raise the head and end the frame's thinking, so a position without one is
        // looked up.
        sDurgRandomIdx_BAF7F0 = PositionOf([](u8 b) { return b % 64 != 0; }, [](u8) { return true; });
        return dog;
    }
};

TEST_F(DurgBrainsTest, IdleStartTakesTheAsleepOptionOnceStandingOrLying)
{
    const struct
    {
        const char* what;
        bool asleep;
        s16 motion;
        s16 sub;
        s16 anger;
        s16 next;
    } cases[] = {
        {"asleep, lying", true, Durg::eSleeping_15, kSubAsleep, 0, -1},
        {"asleep option, standing", true, Durg::eIdle_0, kSubAsleep, 0, -1},
        {"awake", false, Durg::eIdle_0, kSubAwake, 10, -1},
        {"still barking", false, Durg::eAngryBark_14, 0, 7, Durg::eIdle_0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Durg* dog = Dog();
        // An anger of 7 differs from both results of the start, 0 for a sleeper and 10 for an
        // awake dog, so a value left alone can be told from one that was set.
        dog->mAnger = 7;
        if (c.asleep)
        {
            dog->mDurgFlags |= Durg::kStartAsleep;
        }
        dog->mCurrentMotion = c.motion;
        // A dog that is still barking stays in sub-state 0 with its anger kept and asks for the
        // idle motion; the start is completed once it stands.
        EXPECT_EQ(Think(dog), c.sub);
        EXPECT_EQ(dog->mAnger, c.anger);
        EXPECT_EQ(dog->mNextMotion, c.next);
        Destroy(dog);
    }
}

TEST_F(DurgBrainsTest, ASleeperWakesAtOneVoiceButNotAtANoiseAndCalmsEverySixteenFrames)
{
    // The position is fixed so that the voice's share of anger can be worked out beforehand. A
    // voice adds byte % 8 + 15, at least 15, which passes the threshold of 5 at once.
    const u8 position = PositionOf([](u8) { return true; });
    const struct
    {
        const char* what;
        s32 event;
        s32 sourceX;
        s32 frame;
        s16 anger;
        s16 wantAnger;
        s16 wantSub;
    } cases[] = {
        {"a voice", kEventSpeaking, kX + 40, 1001, 0, static_cast<s16>(ByteAt(position) % 8 + 15), kSubWaking},
        {"a voice in the next cell", kEventSpeaking, kX + 300, 1001, 0, 0, kSubAsleep},
        {"a noise", kEventSuspiciousNoise, kX - 40, 1001, 0, 1, kSubAsleep},
        {"a noise at the threshold", kEventSuspiciousNoise, kX - 40, 1001, 5, 6, kSubWaking},
        {"nothing, on a sixteenth frame", -1, 0, 1008, 3, 2, kSubAsleep},
        {"nothing, on another frame", -1, 0, 1009, 3, 3, kSubAsleep},
        {"nothing, no anger to lose", -1, 0, 1008, 0, 0, kSubAsleep},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Durg* dog = Dog();
        dog->mDurgFlags |= Durg::kStartAsleep;
        dog->mWakeThreshold = 5;
        dog->mCurrentMotion = Durg::eSleeping_15;
        // The start is skipped, so the anger given below is not reset to 0.
        dog->mBrainSubState = kSubAsleep;
        dog->mAnger = c.anger;
        sDurgRandomIdx_BAF7F0 = position;
        // Frame 1008 is 63 * 16 and takes a point away, 1009 does not. The noise cases use 1001,
        // so calming does not mix with the point that a noise adds: 5 becomes 6, above the
        // threshold of 5.
        At(c.frame);
        // Drops the event of the case before, which the next dog would otherwise hear.
        Events_Reset_Active_422DA0();
        BaseGameObject* source = nullptr;
        // An event of -1 stands for silence, and then no source is made.
        if (c.event >= 0)
        {
            source = Source(c.sourceX);
            Heard(c.event, source);
        }
        EXPECT_EQ(ThinkNow(dog), c.wantSub);
        EXPECT_EQ(dog->mAnger, c.wantAnger);
        EXPECT_EQ(dog->mNextMotion, c.wantSub == kSubWaking ? Durg::eWakeUp_17 : -1);
        Destroy(dog);
        if (source)
        {
            Destroy(source);
        }
    }
}

TEST_F(DurgBrainsTest, WakingEndsAtTheWakeMotionWithTheScratchTimerDrawnBeforeTheGrowlTimer)
{
    Durg* dog = Dog();
    dog->mBrainSubState = kSubWaking;
    dog->mCurrentMotion = Durg::eSleeping_15;
    // With the old motion still playing nothing moves on, and no timer is drawn.
    EXPECT_EQ(Think(dog), kSubWaking);

    // The first byte leaves a remainder and the second none, so the timers would come out wrong if
    // the two draws changed places.
    const u8 seed = PositionOf([](u8 a) { return a % 32 != 0; }, [](u8 b) { return b % 32 == 0; });
    // The timers draw from the game's seed, not from the dog's own index.
    Mivo_SetRndSeed(seed);
    dog->mCurrentMotion = Durg::eWakeUp_17;
    EXPECT_EQ(Think(dog), kSubAwake);
    EXPECT_EQ(dog->mNextMotion, Durg::eMoveHeadUpwards_5);
    EXPECT_EQ(dog->mScratchTimer, Now() + 120 + ByteAt(seed) % 32);
    EXPECT_EQ(dog->mGrowlTimer, Now() + 60 + ByteAt(seed, 1) % 32);
}

TEST_F(DurgBrainsTest, AnAwakeDogBarksOnlyAboveTheBarkThresholdAndLiesDownBelowTheWakeThreshold)
{
    // Both limits are strict. The dog barks above 20, so 20 stays quiet and 21 barks; it lies down
    // below 10, so 10 stays awake and 9 lowers its head.
    const struct
    {
        s16 anger;
        s16 wantSub;
        s16 wantNext;
    } cases[] = {
        {20, kSubAwake, -1},
        {21, kSubAngry, Durg::eAngryBark_14},
        {10, kSubAwake, -1},
        {9, kSubGoingToSleep, Durg::eMoveHeadDownwards_16},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.anger);
        Durg* dog = AwakeDog();
        // Kept because thinking moves the index: the first byte decides about the head, and the
        // next one is used if the dog barks.
        const u8 position = sDurgRandomIdx_BAF7F0;
        dog->mAnger = c.anger;
        At(1001);
        EXPECT_EQ(Think(dog), c.wantSub);
        EXPECT_EQ(dog->mNextMotion, c.wantNext);
        // The bark adds the dog's second number of the frame.
        EXPECT_EQ(dog->mAnger, c.wantSub == kSubAngry ? c.anger + ByteAt(position, 1) % 8 : c.anger);
        // With a second byte of 13 the bark turns an anger of 21 into 21 + 5 = 26 and costs two
        // draws; a quiet frame costs one.
        EXPECT_EQ(sDurgRandomIdx_BAF7F0, static_cast<u8>(position + (c.wantSub == kSubAngry ? 2 : 1)));
        Destroy(dog);
    }
}

TEST_F(DurgBrainsTest, AnAwakeDogRaisesItsHeadOnItsOwnNumberAndDoesNothingElseThatFrame)
{
    Durg* dog = Dog();
    dog->mBrainSubState = kSubAwake;
    // An anger of 25 is enough to bark, so the missing bark shows that the head test comes first
    // and ends the frame.
    dog->mAnger = 25;
    const u8 position = PositionOf([](u8 b) { return b % 64 == 0; });
    sDurgRandomIdx_BAF7F0 = position;
    EXPECT_EQ(Think(dog), kSubAwake);
    // The raise is started as the current motion directly, without a request in mNextMotion.
    EXPECT_EQ(dog->mCurrentMotion, Durg::eMoveHeadUpwards_5);
    EXPECT_EQ(dog->mNextMotion, -1);
    EXPECT_EQ(dog->mAnger, 25);
    EXPECT_EQ(sDurgRandomIdx_BAF7F0, static_cast<u8>(position + 1));

    // One number in 64 raises it: those of the table that are multiples of 64.
    std::vector<u8> raising;
    for (s32 at = 0; at < 256; ++at)
    {
        // A think may start a bark, so sub-state and motions are put back before the next position
        // is tried.
        dog->mBrainSubState = kSubAwake;
        dog->mCurrentMotion = Durg::eIdle_0;
        dog->mNextMotion = -1;
        sDurgRandomIdx_BAF7F0 = static_cast<u8>(at);
        Think(dog);
        if (dog->mCurrentMotion == Durg::eMoveHeadUpwards_5)
        {
            raising.push_back(ByteAt(static_cast<u8>(at)));
        }
    }
    std::sort(raising.begin(), raising.end());
    // Four of the 256 positions raise the head, which is one in 64. Sorting makes the result
    // independent of where in the table those bytes stand.
    EXPECT_EQ(raising, (std::vector<u8>{0, 64, 128, 192}));
}

TEST_F(DurgBrainsTest, AnIdleDogGrowlsBeforeItScratches)
{
    const u8 seed = PositionOf([](u8) { return true; });
    const struct
    {
        const char* what;
        bool growlDue;
        bool scratchDue;
        s16 motion;
    } cases[] = {
        {"both due", true, true, Durg::eGrowl_23},
        {"the scratch due", false, true, Durg::eScratch_22},
        {"the growl due", true, false, Durg::eGrowl_23},
        {"neither", false, false, Durg::eIdle_0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Durg* dog = AwakeDog();
        // An anger of 15 lies between the wake threshold of 10 and the bark threshold of 20, so
        // neither lying down nor barking gets in the way.
        dog->mAnger = 15;
        // A timer is due once the frame count is past it: one set to the current frame still
        // waits, one set to the frame before is due.
        dog->mGrowlTimer = c.growlDue ? Now() - 1 : Now();
        dog->mScratchTimer = c.scratchDue ? Now() - 1 : Now();
        const s32 growlBefore = dog->mGrowlTimer;
        const s32 scratchBefore = dog->mScratchTimer;
        Mivo_SetRndSeed(seed);
        EXPECT_EQ(Think(dog), kSubAwake);
        EXPECT_EQ(dog->mCurrentMotion, c.motion);
        EXPECT_EQ(dog->mNextMotion, c.motion == Durg::eIdle_0 ? -1 : Durg::eIdle_0);
        // The timer of the motion that was started is drawn again and the other keeps its value.
        // With both due, the scratch therefore stays due after the growl.
        EXPECT_EQ(dog->mGrowlTimer, c.motion == Durg::eGrowl_23 ? Now() + 60 + ByteAt(seed) % 32 : growlBefore);
        EXPECT_EQ(dog->mScratchTimer, c.motion == Durg::eScratch_22 ? Now() + 120 + ByteAt(seed) % 32 : scratchBefore);
        Destroy(dog);
    }
}

TEST_F(DurgBrainsTest, AnAngryDogLosesAPointEveryOtherFrameAndCalmsBelowTheBarkThreshold)
{
    Durg* dog = Dog();
    dog->mBrainSubState = kSubAngry;
    dog->mCurrentMotion = Durg::eAngryBark_14;
    dog->mAnger = 22;
    // Even frames take the point: 1000 gives 21, 1002 gives 20, and the odd frames leave it. At
    // exactly 20 the dog is still angry.
    const std::vector<s16> wantAnger = {21, 21, 20, 20};
    for (s32 i = 0; i < 4; ++i)
    {
        At(1000 + i);
        EXPECT_EQ(Think(dog), kSubAngry) << i;
        EXPECT_EQ(dog->mAnger, wantAnger[static_cast<std::size_t>(i)]) << i;
    }
    const u8 seed = PositionOf([](u8) { return true; });
    Mivo_SetRndSeed(seed);
    At(1004);
    // Frame 1004 brings the anger to 19, below the bark threshold, and the dog stands at once.
    // Both timers are drawn anew in the same order as after waking.
    EXPECT_EQ(Think(dog), kSubAwake);
    EXPECT_EQ(dog->mAnger, 19);
    EXPECT_EQ(dog->mCurrentMotion, Durg::eIdle_0);
    EXPECT_EQ(dog->mScratchTimer, Now() + 120 + ByteAt(seed) % 32);
    EXPECT_EQ(dog->mGrowlTimer, Now() + 60 + ByteAt(seed, 1) % 32);
}

TEST_F(DurgBrainsTest, AnAngryDogAboveTheChaseThresholdChasesOnItsOwn)
{
    Durg* dog = Dog();
    dog->mBrainSubState = kSubAngry;
    // Set beforehand to show that a chase started by the dog's own anger clears the mark of having
    // been sent.
    dog->mDurgFlags |= Durg::kSentByGrox;
    dog->mAnger = 32;
    At(1001);
    // Changing the brain returns 0, the starting sub-state of the brain that takes over.
    EXPECT_EQ(Think(dog), 0);
    EXPECT_EQ(dog->mBrainIndex, Durg::eBrainChasingJex_2);
    EXPECT_FALSE(dog->mDurgFlags & Durg::kSentByGrox);

    Durg* atThreshold = Dog();
    atThreshold->mBrainSubState = kSubAngry;
    // The chase limit is strict as well: 30 goes on barking. The frame is still 1001, an odd one,
    // so no point is lost before the test.
    atThreshold->mAnger = 30;
    EXPECT_EQ(Think(atThreshold), kSubAngry);
    EXPECT_EQ(atThreshold->mBrainIndex, Durg::eBrainIdle_1);
}

TEST_F(DurgBrainsTest, TheHeroOrACrawlingGuardCloseByAngersAnAwakeDog)
{
    // Near means less than 100 across and less than 25 in height, on the dog's own plane. The
    // pairs 99 and 100, and 24 and 25, stand on either side of these limits.
    const struct
    {
        const char* what;
        MivoTypes type;
        s32 dx;
        s32 dy;
        FixedPoint scale;
        bool near;
    } cases[] = {
        {"hero 99 across", MivoTypes::eJex_69, 99, 0, FP(1), true},
        {"hero 100 across", MivoTypes::eJex_69, -100, 0, FP(1), false},
        {"hero 24 above", MivoTypes::eJex_69, 10, -24, FP(1), true},
        {"hero 25 above", MivoTypes::eJex_69, 10, -25, FP(1), false},
        {"hero in the background", MivoTypes::eJex_69, 10, 0, LivingWorld::Half(), false},
        {"crawling guard", MivoTypes::eCrawlingGrox_26, -50, 0, FP(1), true},
        {"crawling guard in the background", MivoTypes::eCrawlingGrox_26, -50, 0, LivingWorld::Half(), false},
        {"armed guard", MivoTypes::eGrox_125, -50, 0, FP(1), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Durg* dog = AwakeDog();
        // The near cases go from 15 to 17, still below the bark threshold, so the bark's own
        // addition cannot blur the result.
        dog->mAnger = 15;
        BaseGameObject* other = nullptr;
        if (c.type == MivoTypes::eJex_69)
        {
            other = Hero(kX + c.dx, kY + c.dy, c.scale);
        }
        else
        {
            other = Creature(c.type, kX + c.dx, kY + c.dy, c.scale);
        }
        // The test is asked directly first, so a wrong distance can be told from a wrong use of
        // the answer in the idle brain.
        EXPECT_EQ(dog->PlayerOrNakedGroxNear_4C26A0(), c.near ? 1 : 0);
        At(1001);
        Think(dog);
        EXPECT_EQ(dog->mAnger, c.near ? 17 : 15);
        Destroy(dog);
        Destroy(other);
        // The hero of this case has just been destroyed, so the global goes back to the standing
        // one.
        sActiveHero_5C1B68 = spJex_554D5C;
    }
}

TEST_F(DurgBrainsTest, WordHereBoyCallsAnIdleDogOnlyFromTheGuardThePlayerControls)
{
    // One guard serves all the cases; what changes is who is controlled and which word is said.
    LivingWorld::Living* guard = Creature(MivoTypes::eGrox_125, kX + 100);
    const struct
    {
        const char* what;
        BaseGameObject* controlled;
        s16 word;
        bool calls;
    } cases[] = {
        {"the controlled guard", guard, 28, true},
        {"a guard not controlled", nullptr, 28, false},
        {"the controlled guard's other word", guard, 29, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Durg* dog = AwakeDog();
        dog->mAnger = 15;
        dog->mTargetId = 1234;
        sControlledCharacter_5C1B8C = c.controlled;
        Say(c.word);
        Think(dog);
        EXPECT_EQ(dog->mBrainIndex, c.calls ? Durg::eBrainListeningToGrox_0 : Durg::eBrainIdle_1);
        EXPECT_EQ(dog->mListenedGroxId, c.calls ? guard->mObjectId : -1);
        // A called dog starts its new brain at 0, while one that was not called stays awake.
        EXPECT_EQ(dog->mBrainSubState, c.calls ? 0 : kSubAwake);
        // Heard once: the word is not taken again.
        if (!c.calls)
        {
            // The guard becomes the controlled one only after the word has been heard and passed
            // over, so a dog that kept old words would obey here.
            sControlledCharacter_5C1B8C = guard;
            Think(dog);
            EXPECT_EQ(dog->mBrainIndex, Durg::eBrainIdle_1);
        }
        Destroy(dog);
    }
}

TEST_F(DurgBrainsTest, TheAngerSwitchSendsAnIdleDogChasingAndADeadTargetIsForgotten)
{
    LivingWorld::Living* corpse = Creature(MivoTypes::eJex_69, kX + 30);
    // The target is still in the world but flagged dead, and that is enough for the dog to drop
    // it.
    corpse->mFlags.Set(BaseGameObject::kDead);
    Durg* dog = AwakeDog();
    dog->mAnger = 15;
    dog->mTargetId = corpse->mObjectId;
    dog->mAngerSwitchId = 7;
    dog->mDurgFlags |= Durg::kSentByGrox;
    // The switch is still off, so this think shows the forgotten target without a change of brain.
    EXPECT_EQ(Think(dog), kSubAwake);
    EXPECT_EQ(dog->mTargetId, -1);

    SwitchStates_Set_465FF0(7, 1);
    // The switch sends the dog off with an anger of 15, far below the chase threshold, and clears
    // the mark of having been sent.
    EXPECT_EQ(Think(dog), 0);
    EXPECT_EQ(dog->mBrainIndex, Durg::eBrainChasingJex_2);
    EXPECT_FALSE(dog->mDurgFlags & Durg::kSentByGrox);
}

TEST_F(DurgBrainsTest, ADogGoingToSleepLowersItsHeadThenSleeps)
{
    Durg* dog = Dog();
    dog->mBrainSubState = kSubGoingToSleep;
    EXPECT_EQ(Think(dog), kSubGoingToSleep);
    EXPECT_EQ(dog->mNextMotion, Durg::eMoveHeadDownwards_16);
    dog->mCurrentMotion = Durg::eMoveHeadDownwards_16;
    // Sleep follows once the head motion is the current one; until then the sub-state above
    // repeats its request.
    EXPECT_EQ(Think(dog), kSubAsleep);
    EXPECT_EQ(dog->mNextMotion, Durg::eSleeping_15);
}

// ---- listening to a guard ----

class DurgListeningTest : public DurgBrainsTest
{
protected:
    // A dog listening to a guard at the offset, both facing right unless said.
    Durg* Listening(s32 guardDx, bool guardLeft = false, bool dogLeft = false)
    {
        // The member is replaced at each call, so a test that calls this in a loop destroys the
        // old guard itself.
        mGuard = Creature(MivoTypes::eGrox_125, kX + guardDx);
        Face(mGuard, guardLeft);
        Durg* dog = Dog(FP(kX), dogLeft);
        dog->mBrainIndex = Durg::eBrainListeningToGrox_0;
        // The guard is kept by its id and not by a pointer, so a dog can find out that it is gone.
        dog->mListenedGroxId = mGuard->mObjectId;
        return dog;
    }

    LivingWorld::Living* mGuard = nullptr;
};

TEST_F(DurgListeningTest, AGuardGoneOrDeadSendsTheDogBackToIdleWithoutAnger)
{
    // A dead guard is flagged but still in the world, while a gone one can no longer be found by
    // its id. Both must lead to the same result.
    for (bool dies : {true, false})
    {
        SCOPED_TRACE(dies ? "dead" : "gone");
        Durg* dog = Listening(30);
        // With the asleep option set, the idle brain goes from its start into the sleeper's
        // sub-state at the second think.
        dog->mDurgFlags |= Durg::kStartAsleep;
        dog->mBrainSubState = kListening;
        dog->mAnger = 12;
        dog->mTargetId = 55;
        if (dies)
        {
            mGuard->mFlags.Set(BaseGameObject::kDead);
        }
        else
        {
            Destroy(mGuard);
        }
        EXPECT_EQ(Think(dog), 0);
        EXPECT_EQ(dog->mBrainIndex, Durg::eBrainIdle_1);
        EXPECT_EQ(dog->mAnger, 0);
        EXPECT_EQ(dog->mListenedGroxId, -1);
        EXPECT_EQ(dog->mTargetId, -1);
        // Standing, it counts its anger as a sleeper does.
        EXPECT_EQ(Think(dog), kSubAsleep);
        EXPECT_EQ(dog->mCurrentMotion, Durg::eIdle_0);
        Destroy(dog);
        // The guard that was only flagged is still there and has to be removed before the next
        // pass.
        if (dies)
        {
            Destroy(mGuard);
        }
    }
}

TEST_F(DurgListeningTest, TheDogTurnsToTheGuardAndRaisesItsHeadOnceTheTimerHasPassed)
{
    // The follow point lies one block in front of the guard. With the guard 60 to the left and
    // facing right, it is still to the left of a dog that looks right.
    Durg* dog = Listening(-60);
    EXPECT_EQ(Think(dog), kListenTurn);
    EXPECT_EQ(dog->mNextMotion, Durg::eIdle_0);
    EXPECT_EQ(dog->mAckCount, 0);
    EXPECT_EQ(dog->mTimer, Now() + 15);

    // The follow point lies behind it.
    EXPECT_EQ(Think(dog), kListenTurn);
    EXPECT_EQ(dog->mNextMotion, Durg::eTurnAround_3);

    // Turned by hand to stand for the finished turn motion, which these thinks do not play.
    Face(dog, true);
    dog->mNextMotion = -1;
    // A timer equal to the frame count has not passed yet; the head goes up one frame later.
    At(dog->mTimer);
    EXPECT_EQ(Think(dog), kListenTurn);
    EXPECT_EQ(dog->mNextMotion, -1);
    At(dog->mTimer + 1);
    EXPECT_EQ(Think(dog), kListening);
    EXPECT_EQ(dog->mNextMotion, Durg::eMoveHeadUpwards_5);
}

TEST_F(DurgListeningTest, TheWordsItAnswersWhileListening)
{
    // The second draw is the extra acknowledgement's, which must not add one.
    const u8 seed = PositionOf([](u8) { return true; }, [](u8 b) { return b % 128 != 0; }, [](u8) { return true; });
    const struct
    {
        const char* what;
        s16 word;
        s32 frame;
        s16 sub;
        s16 acks;
        s16 row;
    } cases[] = {
        {"look out", 6, 1000, kListenDelayed, 0, 2},
        {"all of you", 33, 1000, kListenDelayed, 0, 0},
        {"hi on an odd frame", 27, 1001, kListenAck, 3, -1},
        {"hi on an even frame", 27, 1000, kListenAck, 2, -1},
        {"here boy", 28, 1000, kListenAck, 1, -1},
        {"get him, no one in view", 29, 1000, kListenDelayed, 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Durg* dog = Listening(kBlock);
        dog->mBrainSubState = kListening;
        // Rows start at 0, so -1 shows whether a word chose a row at all.
        dog->mResponseIndex = -1;
        At(c.frame);
        // The seed and the frame are both fixed, because the answer to 27 depends on the frame's
        // parity: three acknowledgements on an odd frame, two on an even one.
        Mivo_SetRndSeed(seed);
        Say(c.word);
        EXPECT_EQ(Think(dog), c.sub);
        EXPECT_EQ(dog->mAckCount, c.acks);
        EXPECT_EQ(dog->mResponseIndex, c.row);
        if (c.sub == kListenDelayed)
        {
            EXPECT_EQ(dog->mResponseStep, 0);
            EXPECT_EQ(dog->mTimer, Now() + 10);
        }
        else
        {
            // The word's own draw, the extra acknowledgement's, then the spread.
            EXPECT_EQ(dog->mTimer, Now() - ByteAt(seed) % 8 + 15 + ByteAt(seed, 2) % 16);
        }
        Destroy(dog);
        Destroy(mGuard);
    }
}

TEST_F(DurgListeningTest, GetHimWithSomeoneInViewSendsTheDogAtThem)
{
    Durg* dog = Listening(kBlock);
    // The worker stands ahead of the dog in its line of sight, which turns the word into a chase
    // instead of a delayed response.
    LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX + 150);
    dog->mBrainSubState = kListening;
    Say(29);
    EXPECT_EQ(Think(dog), 0);
    EXPECT_EQ(dog->mBrainIndex, Durg::eBrainChasingJex_2);
    EXPECT_EQ(dog->mTargetId, worker->mObjectId);
    EXPECT_EQ(dog->mListenedGroxId, -1);
    // The mark tells this chase from one begun by the dog's own anger, which clears it.
    EXPECT_TRUE(dog->mDurgFlags & Durg::kSentByGrox);
}

TEST_F(DurgListeningTest, GetHimWithNoOneInViewAndAWallAheadOnlyFollows)
{
    // The follow point two blocks ahead, a wall between.
    World({LivingWorld::Wall(kX + 40, kY - 60, kY)});
    Durg* dog = Listening(kBlock);
    dog->mBrainSubState = kListening;
    dog->mResponseIndex = -1;
    // The byte is not divisible by 128, so the listening dog's chance reaction does not set a
    // motion that would spoil the check for -1.
    Mivo_SetRndSeed(PositionOf([](u8 b) { return b % 128 != 0; }));
    Say(29);
    EXPECT_EQ(Think(dog), kListening);
    EXPECT_EQ(dog->mResponseIndex, -1);
    EXPECT_EQ(dog->mNextMotion, -1);
    EXPECT_EQ(dog->mBrainIndex, Durg::eBrainListeningToGrox_0);

    // Without the wall it walks to the point.
    Durg* free = Listening(-kBlock, true, true);
    free->mBrainSubState = kListening;
    // The word for the first dog is still in the event system. Starting at the write position
    // keeps this dog from answering it.
    free->mLastVoiceCounter = mVoxcall->mWritePos;
    EXPECT_EQ(Think(free), kListenWalk);
    EXPECT_EQ(free->mNextMotion, Durg::eWalk_1);
}

TEST_F(DurgListeningTest, DelayedResponsesStepEveryTenFramesToTheEndOfTheirRow)
{
    const struct
    {
        s16 row;
        std::vector<s16> motions;
    } cases[] = {
        {0, {3, 2, 7, -1, 7, -1, 6}},
        {1, {12, 2, 6}},
        {2, {12}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        Durg* dog = Listening(kBlock);
        dog->DelayedResponse_4C3750(c.row);
        dog->mBrainSubState = kListenDelayed;
        std::vector<s16> seen;
        // The bound of 20 steps ends the loop even if a row does not.
        for (s32 step = 0; step < 20 && dog->mBrainSubState == kListenDelayed; ++step)
        {
            // Not before the timer has passed.
            At(dog->mTimer);
            EXPECT_EQ(Think(dog), kListenDelayed);
            At(dog->mTimer + 1);
            // The think that finds the end of the row returns to listening, so it adds nothing to
            // the list and asks for the idle motion instead.
            if (Think(dog) == kListenDelayed)
            {
                seen.push_back(dog->mNextMotion);
                EXPECT_EQ(dog->mTimer, Now() + 10);
            }
        }
        EXPECT_EQ(seen, c.motions);
        EXPECT_EQ(dog->mBrainSubState, kListening);
        EXPECT_EQ(dog->mNextMotion, Durg::eIdle_0);
        Destroy(dog);
        Destroy(mGuard);
    }
}

TEST_F(DurgListeningTest, AResponseFromASavedRecordOutsideTheTableEndsIt)
{
    Durg* dog = Listening(kBlock);
    dog->mBrainSubState = kListenDelayed;
    // The table has rows 0 to 2, so 3 lies just past it. The dog must go back to listening without
    // reading a motion from there.
    dog->mResponseIndex = 3;
    dog->mResponseStep = 0;
    dog->mTimer = Now() - 1;
    EXPECT_EQ(Think(dog), kListening);
    EXPECT_EQ(dog->mNextMotion, Durg::eIdle_0);

    dog->mBrainSubState = kListenDelayed;
    dog->mResponseIndex = 0;
    // Row 0 holds seven motions, in steps 0 to 6, so step 8 lies beyond the end that stops it
    // normally.
    dog->mResponseStep = 8;
    dog->mTimer = Now() - 1;
    EXPECT_EQ(Think(dog), kListening);
}

TEST_F(DurgListeningTest, AListeningDogKeepsToTheFollowPoint)
{
    const u8 seed = PositionOf([](u8 b) { return b % 128 != 0; });
    // Distances run to the follow point, one block before the guard: a guard 6 blocks ahead puts
    // it 7 away, one 6 behind puts it 5 behind. Within one block the dog counts as arrived and
    // then takes the guard's facing.
    const struct
    {
        const char* what;
        s32 guardDx;
        bool guardLeft;
        bool dogLeft;
        s16 sub;
        s16 next;
    } cases[] = {
        {"far ahead", 6 * kBlock, false, false, kListenRun, Durg::eRun_2},
        {"far behind", -6 * kBlock, false, false, kListening, Durg::eTurnAround_3},
        {"two blocks ahead", kBlock, false, false, kListenWalk, Durg::eWalk_1},
        {"two blocks behind", -3 * kBlock, false, false, kListening, Durg::eTurnAround_3},
        {"at the point, facing the other way", 2 * kBlock, true, false, kListening, Durg::eTurnAround_3},
        {"at the point, facing the same way", 0, false, false, kListening, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Durg* dog = Listening(c.guardDx, c.guardLeft, c.dogLeft);
        dog->mBrainSubState = kListening;
        // A fixed byte keeps the chance reaction out, so mNextMotion shows what following alone
        // asked for.
        Mivo_SetRndSeed(seed);
        EXPECT_EQ(Think(dog), c.sub);
        EXPECT_EQ(dog->mNextMotion, c.next);
        Destroy(dog);
        Destroy(mGuard);
    }
}

TEST_F(DurgListeningTest, WalkingAndRunningToTheGuardStopWithinThreeBlocks)
{
    // With the extra block the point is 6, 3.5 and 2 blocks away in the first three cases: run, go
    // on walking, stop. A runner stops at exactly 3 blocks. When the point is passed, a walker
    // stops and turns, while a runner slides round and keeps running.
    const struct
    {
        const char* what;
        s16 sub;
        s16 motion;
        s32 guardDx;
        s16 wantSub;
        s16 wantNext;
    } cases[] = {
        {"walking, far", kListenWalk, Durg::eWalk_1, 5 * kBlock, kListenRun, Durg::eRun_2},
        {"walking, 3.5 blocks", kListenWalk, Durg::eWalk_1, 5 * kBlock / 2, kListenWalk, -1},
        {"walking, near", kListenWalk, Durg::eWalk_1, kBlock, kListening, Durg::eIdle_0},
        {"walking, passed", kListenWalk, Durg::eWalk_1, -3 * kBlock, kListening, Durg::eTurnAround_3},
        {"walking, stood", kListenWalk, Durg::eIdle_0, 5 * kBlock, kListening, -1},
        {"running, near", kListenRun, Durg::eRun_2, 2 * kBlock, kListening, Durg::eIdle_0},
        {"running, far", kListenRun, Durg::eRun_2, 5 * kBlock, kListenRun, -1},
        {"running, passed", kListenRun, Durg::eRun_2, -3 * kBlock, kListenRun, Durg::eSlideTurn_7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Durg* dog = Listening(c.guardDx);
        dog->mBrainSubState = c.sub;
        // The motion matters too: a dog in the walking sub-state that already stands goes back to
        // listening, however far the guard is.
        dog->mCurrentMotion = c.motion;
        EXPECT_EQ(Think(dog), c.wantSub);
        EXPECT_EQ(dog->mNextMotion, c.wantNext);
        Destroy(dog);
        Destroy(mGuard);
    }
}

TEST_F(DurgListeningTest, EachAcknowledgementCostsAHeadRaise)
{
    Durg* dog = Listening(kBlock);
    dog->mBrainSubState = kListenAck;
    dog->mAckCount = 2;
    // At the timer's own frame the count stays at 2; the frame after spends one.
    dog->mTimer = Now();
    EXPECT_EQ(Think(dog), kListenAck);
    EXPECT_EQ(dog->mAckCount, 2);
    At(Now() + 1);
    // The dog returns to listening with one acknowledgement left, so the answers come one at a
    // time and not in a single run.
    EXPECT_EQ(Think(dog), kListening);
    EXPECT_EQ(dog->mAckCount, 1);
    EXPECT_EQ(dog->mNextMotion, Durg::eMoveHeadUpwards_5);
}

// ---- death ----

TEST_F(DurgBrainsTest, ADeadDogShrinksFromTheEleventhFrameAndIsGoneOnTheFiftyFourth)
{
    Durg* dog = Dog();
    const s32 killed = Now();
    dog->mBrainIndex = Durg::eBrainDeath_3;
    dog->mTimer = killed + 90;
    // Both ids are set so that the checks at the end can show that dying forgets them.
    dog->mTargetId = 5;
    dog->mListenedGroxId = 6;
    dog->SetRGB(127, 127, 127);
    s32 firstShrink = -1;
    s32 gone = -1;
    for (s32 frame = killed + 1; frame <= killed + 60 && gone < 0; ++frame)
    {
        At(frame);
        // Read before the think, so the difference is the shrink of a single frame.
        const FixedPoint before = dog->mSpriteScale;
        EXPECT_EQ(Think(dog), 100);
        if (firstShrink < 0 && dog->mSpriteScale != before)
        {
            // The offset is counted from the frame of the kill, whatever frame the fixture starts
            // at.
            firstShrink = frame - killed;
            EXPECT_EQ((before - dog->mSpriteScale).fpValue, 1507);
        }
        if (dog->mFlags.Get(BaseGameObject::kDead))
        {
            gone = frame - killed;
        }
    }
    EXPECT_EQ(firstShrink, 11);
    EXPECT_EQ(gone, 54);
    // Two points of colour go in each frame from the 11th to the 54th, which are 44 frames: 127 -
    // 88 = 39.
    EXPECT_EQ(dog->mRed, 127 - 2 * 44);
    EXPECT_EQ(dog->mBlue, 127 - 2 * 44);
    EXPECT_EQ(dog->mTargetId, -1);
    EXPECT_EQ(dog->mListenedGroxId, -1);
}

} // namespace

} // namespace DurgBrainsTests
