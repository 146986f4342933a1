/*
 * Runs the boss's brain functions one Think at a time on a hand-built boss and checks the
 * sub-state each call returns, together with the motion, speech word, timers, switches, sounds and
 * effects it leaves behind. A test builds its situation by writing straight into the boss and the
 * globals: brain and sub-state, frame counter, random seed, switch states, controlled character,
 * hero's health. Deadlines are absolute frame numbers that count as passed only on a later frame,
 * so many tests think once at the deadline and once a frame after it. Tests that loop over rows
 * destroy what a row made and clear the globals it touched before the next boss is built.
 */
#include "Creatures/Bostrel/Bostrel.hpp"

#include "Effects/DeathFadeOut.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/Particle.hpp"
#include "Effects/Spark.hpp"
#include "Game/GameRun.hpp"
#include "fixtures/Mivo/GibFiles.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"
#include "TessaroLibMivo/Creatures/Bostrel/HandBuiltBostrel.hpp"
#include "fixtures/Common/FatalErrors.hpp"

#include <gtest/gtest.h>

namespace BostrelBrainsTests {

namespace {

using namespace HandBuiltBostrel;
using MusicKind = MusicController::MusicTypes;

// Written into mNextMotion before a Think, so that finding it there afterwards shows the brain
// asked for no motion. Motion 0 cannot serve for that, since it is a real request.
constexpr s16 kNone = -1;
constexpr s32 kBostrelRemark = 17;

// The frame counter is unsigned while the boss's timers are signed. Converting it here lets the
// tests add to it and compare it with a timer without mixing the two.
s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

// The ground the brain tests share: a boss from the hand-built fixture, a controlled character for
// it to see, and a short way to read its speech word.
class BostrelBrainsTest : public HandBuiltBostrelTest
{
protected:
    // The hero, in the camera, where the boss sees it when it faces right.
    LivingWorld::Living* Hero(s16 x = kX + 60)
    {
        // The global is a bare pointer to this object, so a test that destroys the hero and then
        // lets another boss think has to null it first.
        LivingWorld::Living* hero = Make(FP(x), FP(kY));
        sControlledCharacter_5C1B8C = hero;
        return hero;
    }

    // An empty word is eNone_255. The tests also write that value themselves, to stand for a
    // speech that is over.
    static BostrelSpeak Word(const Bostrel* boss) { return boss->mSpeechWord; }
};

TEST_F(BostrelBrainsTest, ABossSeesTheControlledCharacterOnlyWhenNothingHidesItAndItFacesIt)
{
    const struct
    {
        const char* what;
        s16 heroX;
        bool wall;
        u16 heroFlags;
        bool resetting;
        bool facingLeft;
        // Passed straight to ShouldPanic_440200: a nonzero value drops the need to face the target
        // and nothing else. The last row shows it: the hero at 370 is on the side the boss faces
        // and the argument is 1, yet the result is 0 because the camera test still applies.
        s16 evenIfNotFacing;
        s16 panics;
    } cases[] = {
        {"in sight, faced", kX + 60, false, 0, false, false, 0, 1},
        {"behind a wall", kX + 60, true, 0, false, false, 0, 0},
        {"invisible", kX + 60, false, BaseZaduzGameObject::kInvisible, false, false, 0, 0},
        {"while the level resets", kX + 60, false, 0, true, false, 0, 0},
        {"behind the boss", kX + 60, false, 0, false, true, 0, 0},
        {"behind the boss, facing not needed", kX + 60, false, 0, false, true, 1, 1},
        {"outside the current camera", 370, false, 0, false, true, 1, 0},
    };
    for (const auto& c : cases)
    {
        std::vector<Fixtures::PathLineDesc> walls;
        if (c.wall)
        {
            // Halfway between the boss and the hero, from 60 above the floor to 1 below it, so
            // that no gap is left at the bottom for the ray to slip through.
            walls.push_back(LivingWorld::Wall(kX + 30, kY - 60, kY + 1));
        }
        Bostrel* boss = Boss({}, walls);
        if (c.facingLeft)
        {
            // Facing is nothing but the animation's flip flag. Setting it puts the hero at kX + 60
            // behind the boss without moving either of them.
            boss->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        LivingWorld::Living* hero = Hero(c.heroX);
        hero->mLivingFlags |= c.heroFlags;
        if (c.resetting)
        {
            // The event is planted as one of the frame before, so a single call can see it without
            // the test stepping a frame.
            RaisedLastFrame(kEventResetting, hero);
        }
        EXPECT_EQ(boss->ShouldPanic_440200(c.evenIfNotFacing), c.panics) << c.what;
        // The resetting event of the fourth row must not outlive it: the sixth row expects a
        // panic, which a standing reset would hold back.
        Events_Reset_422D70();
        Destroy(hero);
        Destroy(boss);
        sControlledCharacter_5C1B8C = nullptr;
    }
}

TEST_F(BostrelBrainsTest, TheHerosChantTheAlarmAndTheControlledCharactersSpeechFrightenWithoutSight)
{
    const struct
    {
        const char* what;
        s32 event;
        bool sourceIsControlled;
        // Puts the source at x = 100, outside the boss's cell. The chant is bound to the cell and
        // fails from there, while the alarm row uses the same place and still frightens.
        bool sourceInOtherCell;
        s16 panics;
    } cases[] = {
        {"chant in the cell", kEventJexOhm, false, false, 1},
        {"chant in another cell", kEventJexOhm, false, true, 0},
        {"alarm anywhere", kEventAlarm, false, true, 1},
        {"speech of the controlled character", kEventSpeaking, true, false, 1},
        {"speech of someone else", kEventSpeaking, false, false, 0},
    };
    for (const auto& c : cases)
    {
        // A wall between them: only the events can frighten the boss.
        Bostrel* boss = Boss({}, {LivingWorld::Wall(kX + 30, kY - 60, kY + 1)});
        // Made in each row, even when it raises nothing, so that the two speech rows differ only
        // in who speaks.
        LivingWorld::Living* controlled = Hero();
        LivingWorld::Living* source = c.sourceIsControlled ? controlled : Make(FP(c.sourceInOtherCell ? 100 : kX + 80), FP(kY));
        RaisedLastFrame(c.event, source);
        EXPECT_EQ(boss->ShouldPanic_440200(0), c.panics) << c.what;
        Events_Reset_422D70();
        // In the controlled character's speech row both pointers name one object, which must be
        // destroyed only once.
        if (source != controlled)
        {
            Destroy(source);
        }
        Destroy(controlled);
        Destroy(boss);
        sControlledCharacter_5C1B8C = nullptr;
    }
}

TEST_F(BostrelBrainsTest, TheSightTestAimsAtTheMiddleOfTheTargetsBox)
{
    // The target's box spans 20 above its feet at x = kX + 60: the ray to its middle crosses x = kX + 30
    // 5 above the floor. Short walls there block a ray to the feet or to the top but not that one.
    const struct
    {
        const char* what;
        // Smaller y is higher. The ray passes x = kX + 30 at height 5: the first wall reaches up
        // to 3 and the second spans 8 to 14, so both miss it, while the third reaches from below
        // the floor up to 8 and cuts it.
        s16 wallTop;
        s16 wallBottom;
        s32 sight;
    } cases[] = {
        {"a wall low enough to hide the feet", kY - 3, kY + 5, 1},
        {"a wall high enough to hide the top", kY - 14, kY - 8, 1},
        {"a wall across the middle", kY - 8, kY + 5, 0},
    };
    for (const auto& c : cases)
    {
        Bostrel* boss = Boss({}, {LivingWorld::Wall(kX + 30, c.wallTop, c.wallBottom)});
        LivingWorld::Living* target = Make(FP(kX + 60), FP(kY));
        EXPECT_EQ(Bostrel::IsLineOfSightBetween_4403B0(boss, target), c.sight) << c.what;
        // A missing end on either side gives no sight, so a caller may pass a character pointer
        // that is null.
        EXPECT_EQ(Bostrel::IsLineOfSightBetween_4403B0(nullptr, target), 0);
        EXPECT_EQ(Bostrel::IsLineOfSightBetween_4403B0(boss, nullptr), 0);
        Destroy(target);
        Destroy(boss);
    }
}

TEST_F(BostrelBrainsTest, EachBrainAsksForItsMusicWhileTheBossIsNearTheCamera)
{
    const struct
    {
        Bostrel::TBostrelBrainFn brain;
        s16 subState;
        MusicKind music;
    } cases[] = {
        {&Bostrel::Brain_0_Calm_WalkAround_440B40, 2, MusicKind::ePatrol_4},
        {&Bostrel::Brain_1_Panic_4412F0, 3, MusicKind::eChase_8},
        {&Bostrel::Brain_2_Slapped_441720, 2, MusicKind::eChase_8},
        {&Bostrel::Brain_3_PlayerControlled_441A30, 0, MusicKind::ePossessed_9},
    };
    for (const auto& c : cases)
    {
        Bostrel* boss = Boss();
        boss->SetBrain(c.brain);
        boss->mBrainSubState = c.subState;
        // Keeps a sub-state that waits on the timer from running out during the two thinks of this
        // row.
        boss->mBrainTimer = Now() + 100;
        Think(boss);
        EXPECT_EQ(Music(), c.music) << static_cast<s32>(c.music);
        // Far from the camera nothing is asked for: the last request stays.
        boss->mPosX = FP(5000);
        // Overwrites the request made near the camera. If the far boss still asked for its music,
        // the value would change back and the check below would fail.
        MusicController::PlayMusic_47FD60(MusicKind::eNone_0, nullptr, 0, 0);
        Think(boss);
        EXPECT_EQ(Music(), MusicKind::eNone_0);
        Destroy(boss);
    }
}

TEST_F(BostrelBrainsTest, ACalmStandingBossTurnsAndMuttersOnlyOnLowBytesAndPassedTimers)
{
    // Behaviour 0 makes a boss that stands: its first decision goes to sub-state 1 with motion 0,
    // where a default boss would ask for the walking motion 14.
    Settings standing;
    standing.behaviour = 0;
    Bostrel* boss = Boss(standing);
    EXPECT_EQ(Think(boss), 1);
    EXPECT_EQ(boss->mNextMotion, 0);

    // The turn byte is drawn first, then (unless the boss turns) the speech byte: each whenever
    // reached.
    const struct
    {
        const char* what;
        // The bytes to find next in the random table: {true, 5} wants one below 5, {false, 5} one
        // of 5 or more. The turning row lists a single byte because a turn ends the decision
        // before the speech byte is drawn. A low turn byte whose timer has not passed does not end
        // it, so the second row lists two.
        std::initializer_list<WantedByte> bytes;
        bool turnTimerPassed;
        bool speakTimerPassed;
        bool evenFrame;
        s16 subState;
        s16 nextMotion;
        BostrelSpeak word;
    } cases[] = {
        {"turns", {{true, 5}}, true, true, true, 2, 2, BostrelSpeak::eNone_255},
        {"turn not due, nothing said", {{true, 5}, {false, 5}}, false, true, true, 1, kNone, BostrelSpeak::eNone_255},
        {"laughs on an even frame", {{false, 5}, {true, 5}}, true, true, true, 6, 13, BostrelSpeak::eLaugh_7},
        {"remarks on an odd frame", {{false, 5}, {true, 5}}, true, true, false, 6, 11, BostrelSpeak::eRemark_5},
        {"nothing due", {{false, 5}, {false, 5}}, true, true, true, 1, kNone, BostrelSpeak::eNone_255},
        {"speech not due", {{false, 5}, {true, 5}}, true, false, true, 1, kNone, BostrelSpeak::eNone_255},
    };
    for (const auto& c : cases)
    {
        // The frame's parity is what chooses between the two words: 1000 gives the laugh with
        // motion 13, 1001 the remark with motion 11.
        sGnFrame_5C1B84 = c.evenFrame ? 1000 : 1001;
        boss->mBrainSubState = 1;
        boss->mNextMotion = kNone;
        boss->mSpeechWord = BostrelSpeak::eNone_255;
        // A timer equal to the current frame is not yet passed, so Now() is the closest value that
        // must still hold the boss back and Now() - 1 the closest that lets it act.
        boss->mRandomTurnTimer = c.turnTimerPassed ? Now() - 1 : Now();
        boss->mRandomSpeakTimer = c.speakTimerPassed ? Now() - 1 : Now();
        sRandomSeed_5D1E10 = SeedOfBytes(c.bytes);
        const u8 seedBefore = sRandomSeed_5D1E10;
        EXPECT_EQ(Think(boss), c.subState) << c.what;
        EXPECT_EQ(boss->mNextMotion, c.nextMotion) << c.what;
        EXPECT_EQ(Word(boss), c.word) << c.what;
        const s32 draws = static_cast<s32>(c.bytes.size());
        // The seed is a byte that moves on by one for each draw and wraps at 256. Casting the
        // difference back to u8 keeps the count right across the wrap: from 254 to 0 is still 2
        // draws. A changed number of draws would shift every later random choice.
        EXPECT_EQ(static_cast<u8>(sRandomSeed_5D1E10 - seedBefore), draws) << c.what;
        // Each action pushes only its own timer 120 frames on. After a turn on frame 1000 the
        // timer is 1120, so the next turn can come on frame 1121 at the earliest.
        if (c.subState == 2)
        {
            EXPECT_EQ(boss->mRandomTurnTimer, Now() + 120) << c.what;
        }
        if (c.subState == 6)
        {
            EXPECT_EQ(boss->mRandomSpeakTimer, Now() + 120) << c.what;
        }
    }
}

TEST_F(BostrelBrainsTest, ACalmWalkerWalksToTheEndOfItsLineThenMuttersOrRestsAndTurns)
{
    // Facing right on a floor from 400 to 700: at 550 it walks, at 690 it is within a block of the end.
    Bostrel* boss = Boss();
    EXPECT_EQ(Think(boss), 1);
    EXPECT_EQ(boss->mNextMotion, 14);

    // Only 10 short of the end at 700. Sub-state 0 is where the boss decides anew, and here it
    // chooses the turn, motion 2, over walking.
    boss->mPosX = FP(690);
    boss->mBrainSubState = 0;
    boss->mNextMotion = kNone;
    EXPECT_EQ(Think(boss), 2);
    EXPECT_EQ(boss->mNextMotion, 2);

    // Arriving at the end while walking: a remark when one is due, else a rest of 30 to 120 frames.
    sGnFrame_5C1B84 = 501;
    boss->mBrainSubState = 1;
    // Frame 0 is long past at 501, so a remark is due.
    boss->mRandomSpeakTimer = 0;
    EXPECT_EQ(Think(boss), 3);
    EXPECT_EQ(Word(boss), BostrelSpeak::eRemark_5);
    EXPECT_EQ(boss->mRandomSpeakTimer, 501 + 120);
    // Emptied by hand, as after a finished remark, so that sub-state 3 can go on to the rest.
    boss->mSpeechWord = BostrelSpeak::eNone_255;
    // Fixes which byte the rest is drawn from. The remainder by 91 is 0 to 90, which gives 30 to
    // 120 frames with both ends possible.
    sRandomSeed_5D1E10 = 7;
    const s32 rest = 30 + sRandomBytes_546744[7] % 91;
    EXPECT_EQ(Think(boss), 4);
    EXPECT_EQ(boss->mBrainTimer, 501 + rest);

    // Arrives a second time on the same frame. The first remark moved the speech timer to 621, so
    // sub-state 3 is skipped.
    boss->mBrainSubState = 1;
    boss->mNextMotion = kNone;
    EXPECT_EQ(Think(boss), 4) << "no remark is due: it rests at once";
    EXPECT_EQ(boss->mNextMotion, 0);

    // On the deadline itself the boss still rests, and one frame later it turns.
    sGnFrame_5C1B84 = static_cast<u32>(boss->mBrainTimer);
    EXPECT_EQ(Think(boss), 4);
    ++sGnFrame_5C1B84;
    EXPECT_EQ(Think(boss), 2);
    EXPECT_EQ(boss->mNextMotion, 2);
}

TEST_F(BostrelBrainsTest, ASeenBossShoutsAtOnceAndCriesForHelpLater)
{
    const struct
    {
        const char* what;
        bool chant;
        // Frames from the shout to the cry for help. Being chanted at shortens the wait from 50 to
        // 10.
        s32 helpAfter;
    } cases[] = {{"seen", false, 50}, {"chanted at", true, 10}};
    for (const auto& c : cases)
    {
        sGnFrame_5C1B84 = 200;
        Bostrel* boss = Boss();
        LivingWorld::Living* hero = Hero();
        if (c.chant)
        {
            hero->mPosX = FP(kX - 60); // behind the boss: the chant alone frightens it
            RaisedLastFrame(kEventJexOhm, hero);
        }
        // The calm brain hands over within this one call: the panic brain is installed, the shout
        // and its motion 11 are requested and the deadline is set, all before sub-state 0 is
        // returned.
        EXPECT_EQ(Think(boss), 0) << c.what;
        EXPECT_TRUE(boss->BrainIs(&Bostrel::Brain_1_Panic_4412F0)) << c.what;
        EXPECT_EQ(Word(boss), BostrelSpeak::eHey_0) << c.what;
        EXPECT_EQ(boss->mNextMotion, 11) << c.what;
        EXPECT_EQ(boss->mBrainTimer, 200 + c.helpAfter) << c.what;

        sGnFrame_5C1B84 = static_cast<u32>(200 + c.helpAfter);
        EXPECT_EQ(Think(boss), 0) << c.what;
        ++sGnFrame_5C1B84;
        // The cry needs two things: the deadline passed and the speaking motion 11 over. The time
        // is already up here, so the motion alone holds the boss back.
        boss->mCurrentMotion = 11;
        EXPECT_EQ(Think(boss), 0) << c.what << ": still shouting";
        boss->mCurrentMotion = 0;
        EXPECT_EQ(Think(boss), 4) << c.what;
        EXPECT_EQ(Word(boss), BostrelSpeak::eHelp_6) << c.what;
        // The threat frame has moved on with the clock, to 251 for the seen boss and 211 for the
        // one chanted at, so the delay for calming down is counted from here and not from the
        // first fright.
        EXPECT_EQ(boss->mLastThreatFrame, Now()) << c.what;
        Events_Reset_422D70();
        Destroy(hero);
        Destroy(boss);
        sControlledCharacter_5C1B8C = nullptr;
    }
}

TEST_F(BostrelBrainsTest, APanickingBossCalmsDownAfterItsDelayWithoutAThreat)
{
    Bostrel* boss = Boss();
    boss->SetBrain(&Bostrel::Brain_1_Panic_4412F0);
    // The help switch is turned on first, so that the 0 read after the boss has calmed down is the
    // brain's doing and not the switch's starting state.
    SwitchStates_Set_465FF0(kHelpSwitch, 1);
    sGnFrame_5C1B84 = 1000;
    boss->mLastThreatFrame = 1000 - 100;
    boss->mBrainSubState = 1;
    EXPECT_EQ(Think(boss), 2) << "100 frames is not more than the delay";
    EXPECT_EQ(boss->mNextMotion, 14);
    EXPECT_EQ(SwitchStates_Get_466020(kHelpSwitch), 1);

    ++sGnFrame_5C1B84;
    // The first Think moved on to sub-state 2, so the boss is put back where the delay is tested.
    // The last threat was on frame 900: at 1000 the gap is 100 and it runs on, at 1001 the gap is
    // 101 and it calms down.
    boss->mBrainSubState = 1;
    EXPECT_EQ(Think(boss), 0);
    EXPECT_TRUE(boss->BrainIs(&Bostrel::Brain_0_Calm_WalkAround_440B40));
    EXPECT_EQ(SwitchStates_Get_466020(kHelpSwitch), 0);

    // A threat in view keeps it panicking.
    LivingWorld::Living* hero = Hero();
    boss->SetBrain(&Bostrel::Brain_1_Panic_4412F0);
    boss->mBrainSubState = 1;
    EXPECT_EQ(Think(boss), 2);
    // Seeing the hero renews the threat frame to 1001, which starts the whole delay again.
    EXPECT_EQ(boss->mLastThreatFrame, Now());
    Destroy(hero);
}

TEST_F(BostrelBrainsTest, APanickingBossRunsToAndFroCryingOrTurnsOnTheRandomRule)
{
    const struct
    {
        const char* what;
        s16 behaviour;
        s16 x;
        // Whether the first byte falls below 5, which matters only for behaviour 2: a walker turns
        // by its place on the line and never draws this byte.
        bool lowTurnByte;
        bool lowCryByte;
        s16 subState;
    } cases[] = {
        {"walker at the end", 1, 690, false, false, 5},
        {"walker on its way, no cry", 1, 550, false, false, 2},
        {"walker on its way, cries", 1, 550, false, true, 4},
        {"behaviour 2 at the end does not turn there", 2, 690, false, false, 2},
        {"behaviour 2 turns on a low byte", 2, 550, true, false, 5},
    };
    for (const auto& c : cases)
    {
        Settings s;
        s.behaviour = c.behaviour;
        Bostrel* boss = Boss(s);
        boss->SetBrain(&Bostrel::Brain_1_Panic_4412F0);
        boss->mBrainSubState = 2;
        boss->mPosX = FP(c.x);
        sGnFrame_5C1B84 = 100;
        // A walker draws only the cry byte (below 10); the others the turn byte (below 5) first.
        sRandomSeed_5D1E10 = c.behaviour == 1 ? SeedOfBytes({{c.lowCryByte, 10}})
                                              : SeedOfBytes({{c.lowTurnByte, 5}, {c.lowCryByte, 10}});
        EXPECT_EQ(Think(boss), c.subState) << c.what;
        // Turning round (5) and stopping to cry (4) both say the help word. Only running on (2)
        // leaves the word empty.
        EXPECT_EQ(Word(boss), c.subState == 2 ? BostrelSpeak::eNone_255 : BostrelSpeak::eHelp_6) << c.what;
        Destroy(boss);
    }
}

TEST_F(BostrelBrainsTest, AnotherBossesRemarkIsAnsweredTwentyFramesLaterWithABroadcast)
{
    Bostrel* boss = Boss();
    Bostrel* other = Boss();
    other->mPosX = FP(kX + 40);
    sGnFrame_5C1B84 = 300;
    // The boss is named as the source of its own event. It has to ignore that and go to sub-state
    // 1 as usual, or each remark would set off another from the same boss.
    RaisedLastFrame(kBostrelRemark, boss);
    EXPECT_EQ(Think(boss), 1) << "its own remark is not answered";

    // Back to the deciding sub-state, so that the second Think starts from the same place as the
    // first and only the event's source differs.
    boss->mBrainSubState = 0;
    boss->mNextMotion = kNone;
    RaisedLastFrame(kBostrelRemark, other);
    EXPECT_EQ(Think(boss), 9);
    EXPECT_EQ(boss->mBrainTimer, 320);
    // The wait of 20 frames runs from 300 to 320. At 320 the boss is still waiting, and on 321 it
    // answers.
    sGnFrame_5C1B84 = 320;
    EXPECT_EQ(Think(boss), 9);
    ++sGnFrame_5C1B84;
    EXPECT_EQ(Think(boss), 6);
    // The flag is raised together with the remark, so it marks this word as an answer to be
    // broadcast.
    EXPECT_EQ(boss->mBroadcastHelp, 1);
    EXPECT_EQ(Word(boss), BostrelSpeak::eRemark_5);
}

TEST_F(BostrelBrainsTest, EveryCalmPanickingOrSlappedBossLaughsOnceAtADeadHero)
{
    for (Bostrel::TBostrelBrainFn brain : {&Bostrel::Brain_0_Calm_WalkAround_440B40, &Bostrel::Brain_1_Panic_4412F0,
                                           &Bostrel::Brain_2_Slapped_441720})
    {
        sActiveHero_5C1B68->mHealth = FP(-1);
        Bostrel* boss = Boss();
        boss->SetBrain(brain);
        boss->mBrainSubState = 1;
        EXPECT_EQ(Think(boss), 6);
        EXPECT_TRUE(boss->BrainIs(&Bostrel::Brain_4_Death_442010));
        EXPECT_EQ(Word(boss), BostrelSpeak::eLaugh_7);
        EXPECT_EQ(boss->mNextMotion, 13);
        // Word and motion are emptied after the laugh, so any repeat in the ten thinks that follow
        // would show.
        boss->mSpeechWord = BostrelSpeak::eNone_255;
        boss->mNextMotion = kNone;
        for (s32 i = 0; i < 10; ++i)
        {
            EXPECT_EQ(Think(boss), 6);
        }
        EXPECT_EQ(Word(boss), BostrelSpeak::eNone_255) << "it laughs once";
        Destroy(boss);
    }
    // Health 0 is not below 0.
    sActiveHero_5C1B68->mHealth = FP(0);
    Bostrel* boss = Boss();
    EXPECT_NE(Think(boss), 6);
}

TEST_F(BostrelBrainsTest, ASlappedBossLeapsAwayUnlessNearTheEndOfItsLine)
{
    const struct
    {
        // 450 leaves 250 to the end at 700, and the boss leaps with motion 4. 610 leaves 90, which
        // already counts as near the end, so it turns with motion 2.
        s16 x;
        s16 nextMotion;
        s16 subState;
    } cases[] = {{450, 4, 1}, {610, 2, 2}};
    for (const auto& c : cases)
    {
        Bostrel* boss = Boss();
        boss->SetBrain(&Bostrel::Brain_2_Slapped_441720);
        boss->mPosX = FP(c.x);
        sGnFrame_5C1B84 = 50;
        // The threat is as old as the current frame, so the calming delay cannot end the brain
        // before it chooses between leaping and turning.
        boss->mLastThreatFrame = 50;
        EXPECT_EQ(Think(boss), c.subState) << c.x;
        EXPECT_EQ(boss->mNextMotion, c.nextMotion) << c.x;
        Destroy(boss);
    }
}

TEST_F(BostrelBrainsTest, ASlappedBossCalmsDownToTheStateThatFitsWhereItStandsAndFaces)
{
    // The record's left edge is 552: left of a boss at 562, right of one at 540 (or level with it).
    const struct
    {
        s16 x;
        bool facingLeft;
        // The state is 2 when the boss faces the record's left edge and 0 when it faces away. At
        // 562 the edge is to its left, so facing left gives 2 and facing right 0. At 540 it is the
        // other way round. At 552 the edge is level and counts as being on the right, so facing
        // right gives 2.
        s16 subState;
    } cases[] = {{562, false, 0}, {562, true, 2}, {540, false, 2}, {540, true, 0}, {552, false, 2}};
    for (const auto& c : cases)
    {
        Bostrel* boss = Boss();
        SwitchStates_Set_465FF0(kHelpSwitch, 1);
        boss->SetBrain(&Bostrel::Brain_2_Slapped_441720);
        boss->mPosX = FP(c.x);
        if (c.facingLeft)
        {
            boss->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        sGnFrame_5C1B84 = 500;
        // 101 frames before the current one, the smallest gap that is more than the delay of 100.
        boss->mLastThreatFrame = 399;
        EXPECT_EQ(Think(boss), c.subState) << c.x << " " << c.facingLeft;
        EXPECT_TRUE(boss->BrainIs(&Bostrel::Brain_0_Calm_WalkAround_440B40));
        // The change of brain leaves no motion requested, even where the sub-state is the turning
        // one.
        EXPECT_EQ(boss->mNextMotion, kNone);
        EXPECT_EQ(SwitchStates_Get_466020(kHelpSwitch), 0);
        Destroy(boss);
    }
}

TEST_F(BostrelBrainsTest, AFallingSlappedBossWaitsInItsFallingState)
{
    Bostrel* boss = Boss();
    boss->SetBrain(&Bostrel::Brain_2_Slapped_441720);
    // The motion number is all the test changes: 7 sends the brain to sub-state 3, and motion 0
    // brings it back to 0 to decide again.
    boss->mCurrentMotion = 7;
    EXPECT_EQ(Think(boss), 3);
    boss->mCurrentMotion = 0;
    EXPECT_EQ(Think(boss), 0);
}

// Adds what a player-controlled boss needs: the chant particles' animation in the heap, a boss
// already possessed, and a chant button to hold or release.
class BostrelPossessedTest : public BostrelBrainsTest
{
protected:
    void SetUp() override
    {
        // The base has to set the world up before anything is put in the heap. The orb animation
        // is stored under the resource id its record names, which is the id a particle looks it up
        // by.
        BostrelBrainsTest::SetUp();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kOrbParticleAnimId)).bytes,
                  static_cast<u32>(AnimRec_Mivo(kOrbParticleAnimId).mResourceId));
    }

    Bostrel* Possessed(const Settings& s = {})
    {
        Bostrel* boss = Boss(s);
        // Enters the possessed brain directly at sub-state 1, waiting for input. The possessed
        // flag is set by hand because no possession takes place here, and the chant test checks
        // that it is cleared at the end.
        boss->SetBrain(&Bostrel::Brain_3_PlayerControlled_441A30);
        boss->mBrainSubState = 1;
        boss->mLivingFlags |= BaseZaduzGameObject::kPossessed;
        return boss;
    }

    // Replaces everything held on the first pad, so passing false releases all buttons and not
    // just the chant.
    static void Chant(bool held) { sInputObject_5BD4E0.mPads[0].mHeld = held ? static_cast<u32>(InputCommands::eChant) : 0u; }
};

TEST_F(BostrelPossessedTest, ThirtyFramesOfChantBurstTheBossAndFewerLetItStand)
{
    Bostrel* boss = Possessed();
    boss->mPossessedDuringChant = 1;
    Chant(true);
    EXPECT_EQ(Think(boss), 1) << "the chant that possessed it is still held";

    // The button has been held all along. With the flag off, the same hold starts a countdown of
    // 30 frames, 100 to 130.
    boss->mPossessedDuringChant = 0;
    sGnFrame_5C1B84 = 100;
    // Drops the sounds made so far, so that the single sound counted below belongs to the start of
    // the chant.
    PlayedSounds().clear();
    EXPECT_EQ(Think(boss), 2);
    EXPECT_EQ(boss->mBrainTimer, 130);
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_EQ(Sounds()[0].def, &sSfxEntries_55C2A0[17]);

    // Released before the end: it stands again.
    NextFrame();
    Chant(false);
    EXPECT_EQ(Think(boss), 1);

    sGnFrame_5C1B84 = 200;
    Chant(true);
    EXPECT_EQ(Think(boss), 2);
    s32 particles = 0;
    // Started on frame 200, the deadline is 230. The loop thinks on frames 201 to 230 and the boss
    // stays under control on all of them. The Think on 231 bursts it.
    for (s32 frame = 0; frame < 30; ++frame)
    {
        NextFrame();
        // Particles of earlier frames may still be listed, so the difference across one Think is
        // counted rather than the total.
        const std::size_t before = LivingWorld::ListedOf<Particle>().size();
        EXPECT_EQ(Think(boss), 2);
        particles += static_cast<s32>(LivingWorld::ListedOf<Particle>().size() - before);
        EXPECT_TRUE(boss->BrainIs(&Bostrel::Brain_3_PlayerControlled_441A30)) << frame;
    }
    EXPECT_EQ(particles, 7) << "on the frames 204 to 228 that are multiples of 4";
    NextFrame();
    EXPECT_EQ(Think(boss), 2);
    EXPECT_TRUE(boss->BrainIs(&Bostrel::Brain_4_Death_442010));
    // The burst also ends the possession: the flag is cleared and the music request goes back to
    // none.
    EXPECT_EQ(boss->mLivingFlags & BaseZaduzGameObject::kPossessed, 0);
    EXPECT_EQ(Music(), MusicKind::eNone_0);
}

TEST_F(BostrelPossessedTest, TheChantParticleTakesItsXDrawFirst)
{
    Bostrel* boss = Possessed();
    boss->mBrainSubState = 2;
    boss->mBrainTimer = 1000;
    Chant(true);
    // A multiple of 4, the frames on which a chanting boss gives off a particle. The deadline of
    // 1000 is far enough away not to interfere.
    sGnFrame_5C1B84 = 400;
    sRandomSeed_5D1E10 = 30;
    // Byte 30 sets x, from -20 to 20 about the boss, and byte 31 sets the height, 20 to 50 above
    // its feet. C++ does not fix the order in which a call's arguments are evaluated, so the two
    // draws must not be written as arguments of one call, where they could swap.
    const s32 dx = -20 + sRandomBytes_546744[30] % 41;
    const s32 dy = 20 + sRandomBytes_546744[31] % 31;
    Think(boss);
    const std::vector<Particle*> particles = LivingWorld::ListedOf<Particle>();
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0]->mPosX, FP(kX + dx));
    EXPECT_EQ(particles[0]->mPosY, boss->mPosY - FP(dy));
}

TEST_F(BostrelPossessedTest, ADeadHeroEndsTheChantAtOnce)
{
    Bostrel* boss = Possessed();
    boss->mBrainSubState = 2;
    boss->mBrainTimer = Now() + 30;
    Chant(true);
    // Health 0 is enough to end the chant, 30 frames before its deadline. The calm brain differs:
    // it laughs only when the health is below 0.
    sActiveHero_5C1B68->mHealth = FP(0);
    EXPECT_EQ(Think(boss), 2);
    EXPECT_TRUE(boss->BrainIs(&Bostrel::Brain_4_Death_442010));
}

TEST_F(BostrelPossessedTest, AKindTwoBossWithItsMovieSwitchOnPlaysTheEndingThenBursts)
{
    Settings s;
    s.kind = 2;
    s.playMovieSwitchId = kMovieSwitch;
    s.movieId = 999; // no movie record of that id in the level
    Bostrel* boss = Possessed(s);
    // Two bystanders that differ in type: the Grox is marked dead once the fade is done, the one
    // without a type is left alone.
    LivingWorld::Living* guard = Make(FP(kX + 100), FP(kY), FP(1), MivoTypes::eGrox_125);
    LivingWorld::Living* other = Make(FP(kX + 120), FP(kY), FP(1), MivoTypes::eNone_0);
    // This global outlives the test, so its value is kept and put back at the end for the tests
    // that run after it.
    const s16 savedFlag = sVisitedBarracks_5C1C04;
    sVisitedBarracks_5C1C04 = 0;

    Chant(false);
    EXPECT_EQ(Think(boss), 1) << "without the switch the boss waits for the chant";
    SwitchStates_Set_465FF0(kMovieSwitch, 1);
    EXPECT_EQ(Think(boss), 3);
    EXPECT_EQ(sVisitedBarracks_5C1C04, 1);
    // The boss holds the fade by id, so it is looked up among the live objects. The cast also
    // confirms that the object found is of the right type.
    auto* fade = dynamic_cast<DeathFadeOut*>(sObjectIds_5C1B70.Find_449CF0(boss->mFadeId));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(static_cast<s16>(fade->mEffectLayer), 40);

    EXPECT_EQ(Think(boss), 3) << "the fade is not done";
    // Nothing updates the fade in this test, so it is marked as finished by hand. Until then the
    // boss stays in sub-state 3.
    fade->mDone = 1;
    EXPECT_EQ(Think(boss), 4);
    EXPECT_TRUE(guard->mFlags.Get(BaseGameObject::kDead));
    EXPECT_FALSE(other->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(boss->mUpdateDelay, 2);

    EXPECT_EQ(Think(boss), 5) << "a missing movie record plays nothing";
    EXPECT_EQ(Think(boss), 6);
    EXPECT_EQ(fade->mDirection, 0) << "the fade comes back in";
    // After the movie steps the boss joins the sub-state used by the chant, with the same 30
    // frames: 700 to 730, bursting on 731. The button was released before the ending began and
    // stays so, which is how the loop shows that this countdown ignores it.
    sGnFrame_5C1B84 = 700;
    EXPECT_EQ(Think(boss), 2);
    EXPECT_EQ(boss->mBrainTimer, 730);
    for (u32 frame = 701; frame <= 730; ++frame)
    {
        sGnFrame_5C1B84 = frame;
        EXPECT_EQ(Think(boss), 2) << "the chant need not be held";
        EXPECT_TRUE(boss->BrainIs(&Bostrel::Brain_3_PlayerControlled_441A30)) << frame;
    }
    sGnFrame_5C1B84 = 731;
    Think(boss);
    EXPECT_TRUE(boss->BrainIs(&Bostrel::Brain_4_Death_442010));
    sVisitedBarracks_5C1C04 = savedFlag;
}

TEST_F(BostrelBrainsTest, AFatalFallLiesNinetyFramesThenShrinksAndDarkensForNinety)
{
    Settings half;
    // Half size, so the shrinking starts from 0x8000, which is 0.5 in 16.16 fixed point.
    half.scale = 1;
    Bostrel* boss = Boss(half);
    boss->SetBrain(&Bostrel::Brain_4_Death_442010);
    boss->mCurrentMotion = 8;
    boss->mAnimation.mAnimFlags &= ~static_cast<u32>(AnimationBase::eBit18_IsLastFrame);
    boss->mRed = boss->mGreen = boss->mBlue = 137;
    EXPECT_EQ(Think(boss), 0) << "the fall's animation has not ended";
    boss->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
    sGnFrame_5C1B84 = 1000;
    EXPECT_EQ(Think(boss), 1);
    EXPECT_EQ(boss->mHealth, FP(0));
    EXPECT_EQ(boss->mBrainTimer, 1090);
    // Begins on the frame of death itself, and the deadline 1090 still counts, so there are 91
    // steps and not 90.
    for (u32 frame = 1000; frame <= 1090; ++frame)
    {
        sGnFrame_5C1B84 = frame;
        EXPECT_EQ(Think(boss), 1);
    }
    // 91 frames up to and including the deadline: 0.5 - 91 x 0.008, below 0, as the respawn reads it.
    EXPECT_EQ(boss->mSpriteScale.fpValue, 0x8000 - 91 * 0x20C);
    EXPECT_LT(boss->mSpriteScale.fpValue, 0);
    // Each step takes 2 from the colour: 137 - 182 is -45, so the colours too run below zero
    // without being clamped.
    EXPECT_EQ(boss->mRed, 137 - 2 * 91);
    EXPECT_EQ(boss->mBlue, 137 - 2 * 91);
}

TEST_F(BostrelBrainsTest, ABurstLeavesTheKindsGibsBloodAndTwoSounds)
{
    // Each kind's gibs come from their own file: the file the burst's head animation shows tells
    // the kind.
    const struct
    {
        s16 kind;
        // Kinds outside the listed ones, such as 6 and -3, take the same file as kind 0.
        s32 gibsFile;
    } cases[] = {{0, 801}, {1, 803}, {2, 805}, {3, 807}, {6, 801}, {-3, 801}};
    const struct
    {
        s32 file;
        std::initializer_list<s32> anims;
    } files[] = {{801, {7, 8, 9}}, {803, {10, 11, 12}}, {805, {13, 14, 15}}, {807, {16, 17, 18}}};
    // All four files are in the heap before the first boss is built, each with its own handle.
    // Comparing handles is then enough to tell which file the gibs were made from.
    std::vector<std::pair<s32, u8**>> handles;
    for (const auto& f : files)
    {
        handles.push_back({f.file, PutInHeap(Fixtures::WriteAnimResource(Fixtures::GibPieces(f.anims)).bytes,
                                             static_cast<u32>(f.file))});
    }
    for (const auto& c : cases)
    {
        Settings s;
        s.kind = c.kind;
        Bostrel* boss = Boss(s);
        boss->SetBrain(&Bostrel::Brain_4_Death_442010);
        boss->mBrainSubState = 2;
        // Set so that the stop can be seen: a boss already at rest would pass the velocity check
        // without it.
        boss->mVelocityX = FP(3);
        sGnFrame_5C1B84 = 10;
        PlayedSounds().clear();
        EXPECT_EQ(Think(boss), 3) << c.kind;
        const std::vector<Gibs*> gibs = LivingWorld::ListedOf<Gibs>();
        ASSERT_EQ(gibs.size(), 1u) << c.kind;
        u8** expected = nullptr;
        for (const auto& [file, handle] : handles)
        {
            if (file == c.gibsFile)
            {
                expected = handle;
            }
        }
        EXPECT_EQ(gibs[0]->mAnimation.mAnimRes, expected) << c.kind;
        EXPECT_EQ(boss->mBrainTimer, 50);
        EXPECT_EQ(boss->mHealth, FP(0));
        EXPECT_EQ(boss->mVelocityX, FP(0));
        // The boss itself remains, neither animated nor drawn, while its gibs fly. It waits in
        // sub-state 3 until the deadline, 10 + 40 = 50, has passed.
        EXPECT_EQ(boss->mAnimation.mAnimFlags & (AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render), 0u);
        ASSERT_EQ(Sounds().size(), 2u);
        EXPECT_EQ(Sounds()[0].def, &sSfxEntries_55C2A0[64]);
        EXPECT_EQ(Sounds()[0].left, 128);
        EXPECT_EQ(Sounds()[1].def, &sSfxEntries_55C2A0[47]);
        EXPECT_EQ(Sounds()[1].left, 90);
        sGnFrame_5C1B84 = 50;
        EXPECT_EQ(Think(boss), 3);
        // Removed so that the next kind's list again holds exactly one, the gibs of its own burst.
        for (Gibs* g : gibs)
        {
            Destroy(g);
        }
        Destroy(boss);
    }
}

TEST_F(BostrelBrainsTest, KindsFourAndFiveCannotBurst)
{
    // A gap among the accepted kinds: 4 and 5 end in a fatal error that names the kind, whereas 6
    // and -3 burst with the gibs of kind 0.
    for (s16 kind : {4, 5})
    {
        Settings s;
        s.kind = kind;
        Bostrel* boss = Boss(s);
        boss->SetBrain(&Bostrel::Brain_4_Death_442010);
        boss->mBrainSubState = 2;
        EXPECT_EQ(Fixtures::FatalOf([&] { Think(boss); }),
                  "Didn't expect bostrel type " + std::to_string(kind) + " for gibs!");
        Destroy(boss);
    }
}

TEST_F(BostrelBrainsTest, AShotBossLiesNinetyFramesOnceItsKnockbackEnds)
{
    // Both sub-states wait for the same thing, the last frame of the knockback's animation, and go
    // on to the same 90 frames: 60 + 90 = 150.
    for (s16 subState : {4, 5})
    {
        Bostrel* boss = Boss();
        boss->SetBrain(&Bostrel::Brain_4_Death_442010);
        boss->mBrainSubState = subState;
        boss->mCurrentMotion = 3;
        boss->mAnimation.mAnimFlags &= ~static_cast<u32>(AnimationBase::eBit18_IsLastFrame);
        EXPECT_EQ(Think(boss), subState);
        boss->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
        sGnFrame_5C1B84 = 60;
        EXPECT_EQ(Think(boss), 1);
        EXPECT_EQ(boss->mBrainTimer, 150);
        Destroy(boss);
    }
}

TEST_F(BostrelBrainsTest, AWaitingBossAppearsAfterItsSwitchAndDelayAndSpeaks)
{
    const struct
    {
        s16 spawnType;
        bool sparks;
    } cases[] = {{0, false}, {3, true}};
    for (const auto& c : cases)
    {
        Settings s;
        s.spawnSwitchId = kSpawnSwitch;
        s.spawnType = c.spawnType;
        s.spawnDelay = 15;
        Bostrel* boss = Boss(s);
        // The waiting state is set up by hand: the brain, not drawn, not possessable and of no
        // type, so that other code searching by type passes it over. The checks after frame 116
        // show that all three are given back on appearing.
        boss->SetBrain(&Bostrel::Brain_5_WaitToSpawn_442490);
        boss->mFlags.Clear(BaseGameObject::kDrawable);
        boss->mLivingFlags &= static_cast<u16>(~BaseZaduzGameObject::kCanBePossessed);
        boss->SetType(MivoTypes::eNone_0);
        SwitchStates_Set_465FF0(kSpawnSwitch, 0);
        sGnFrame_5C1B84 = 100;
        EXPECT_EQ(Think(boss), 0);
        SwitchStates_Set_465FF0(kSpawnSwitch, 1);
        // The delay starts when the switch is seen on, not when the boss is made: 100 + 15 = 115.
        // The boss is still hidden on 115 and appears on 116.
        EXPECT_EQ(Think(boss), 1);
        EXPECT_EQ(boss->mBrainTimer, 115);
        sGnFrame_5C1B84 = 115;
        EXPECT_EQ(Think(boss), 1);
        EXPECT_FALSE(boss->mFlags.Get(BaseGameObject::kDrawable));
        sGnFrame_5C1B84 = 116;
        PlayedSounds().clear();
        EXPECT_EQ(Think(boss), 2);
        EXPECT_TRUE(boss->mFlags.Get(BaseGameObject::kDrawable));
        EXPECT_NE(boss->mLivingFlags & BaseZaduzGameObject::kCanBePossessed, 0);
        EXPECT_EQ(boss->Type(), MivoTypes::eBostrel_67);
        EXPECT_EQ(Word(boss), BostrelSpeak::eRemark_5);
        EXPECT_EQ(LivingWorld::ListedOf<Spark>().size(), c.sparks ? 8u : 0u) << c.spawnType;
        ASSERT_FALSE(Sounds().empty());
        EXPECT_EQ(Sounds()[0].def, &sSfxEntries_55C2A0[c.sparks ? 49 : 112]) << c.spawnType;
        if (c.sparks)
        {
            // The sparks' effect 49 at 60 and pitch -300.
            EXPECT_EQ(Sounds()[0].left, 60);
            EXPECT_EQ(Sounds()[0].pitchMin, -300);
        }

        // Two things keep the boss in sub-state 2: the speaking motion 11 and a word not yet
        // spoken. They are lifted one after the other, and only with both gone does the calm brain
        // take over.
        boss->mCurrentMotion = 11;
        EXPECT_EQ(Think(boss), 2);
        boss->mCurrentMotion = 0;
        EXPECT_EQ(Think(boss), 2) << "the remark is not spoken yet";
        boss->mSpeechWord = BostrelSpeak::eNone_255;
        EXPECT_EQ(Think(boss), 0);
        EXPECT_TRUE(boss->BrainIs(&Bostrel::Brain_0_Calm_WalkAround_440B40));
        for (Spark* spark : LivingWorld::ListedOf<Spark>())
        {
            Destroy(spark);
        }
        Destroy(boss);
    }
}

TEST_F(BostrelBrainsTest, ACalmBossWhoseLiftIsGoneDecidesAgainAndOneWithoutALineWaits)
{
    Bostrel* boss = Boss();
    boss->mBrainSubState = 7;
    // An id that belongs to no object here. The brain has to notice the failed lookup, forget the
    // id by setting -1 and return to deciding, or it would wait forever for a lift that cannot
    // come.
    boss->mPlatformId = 12345;
    EXPECT_EQ(Think(boss), 0);
    EXPECT_EQ(boss->mPlatformId, -1);
    // Without a line there is no floor to walk or stand on, so the deciding sub-state goes to 8
    // and waits there.
    boss->mCollisionLine = nullptr;
    EXPECT_EQ(Think(boss), 8);
}

} // namespace

} // namespace BostrelBrainsTests
