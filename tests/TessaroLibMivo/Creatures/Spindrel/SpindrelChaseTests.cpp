// The web spinner's pack chase: holding on to a target, the hiss and the attack delay, the run, the
// leap and the strike, eating a dead target, and the chant.
#include "TessaroLibMivo/Creatures/Spindrel/SpindrelBrainWorld.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace SpindrelChaseTests {

namespace {

using namespace SpindrelBrainWorld;

// These are the numbers Think returns and the brain keeps in mBrainSubState. They have to match
// the chasing brain's own numbering, since Chasing writes them straight into a Spindrel to start a
// test in the middle of a chase.
constexpr s16 kEngage = 0;
constexpr s16 kLeap = 1;
constexpr s16 kWaitThenHiss = 2;
constexpr s16 kHissing = 3;
constexpr s16 kTurnToLiving = 4;
constexpr s16 kCloseIn = 5;
constexpr s16 kTurnThenCloseIn = 6;
constexpr s16 kRunning = 7;
constexpr s16 kHop = 8;
constexpr s16 kTurnBack = 9;
constexpr s16 kTurnToDead = 10;
constexpr s16 kWalkingToDead = 11;
constexpr s16 kHopToDead = 12;
constexpr s16 kEating = 13;
constexpr s16 kResting = 14;
constexpr s16 kChantHiss = 15;

// On a grid column near the floor's left end, so that a target may stand 10 blocks to its right; at
// kLeftEnd the floor ends within a block to the left.
constexpr s32 kX = 437;
constexpr s32 kLeftEnd = 412;
// Chasing gives this delay to every chaser. A hisser has to wait these 30 frames from its hiss
// before it runs, while a silent one gets the same timer and runs without waiting for it.
constexpr s16 kAttackDelay = 30;

// Builds chasers already set in a chosen sub-state, so that a single Think shows one transition of
// the chase without playing the frames that lead to it.
class SpindrelChaseTest : public SpindrelBrainTest
{
protected:
    // Puts a Spindrel directly into the chasing brain. The defaults give a silent one facing right
    // at kX. A hisser differs only by kHissBeforeAttack, set before the first Think because the
    // first decision already depends on it.
    Spindrel* Chasing(BaseGameObject* target, s16 subState, s32 x = kX, bool facingLeft = false,
                      bool hisses = false)
    {
        Spindrel* spindrel = SpindrelAt(x, facingLeft, &Spindrel::Brain_2_ChasingJex_4859D0, subState);
        spindrel->mAttackDelay = kAttackDelay;
        if (hisses)
        {
            spindrel->mSpindrelFlags |= Spindrel::kHissBeforeAttack;
        }
        // An id of -1 means no target, so a null target is allowed here.
        spindrel->mTargetId = target ? target->mObjectId : -1;
        // The timer counts as run out once the frame reaches it, so a chaser built here has no
        // frames in hand to hold a target that left its floor. Tests that need such a hold raise
        // the timer afterwards.
        spindrel->mGroupChaseTimer = Now();
        return spindrel;
    }

    // The patrol begins at state 0, which is also the number of kEngage. The state alone can't
    // tell the two apart, so the brain has to be compared as well.
    static void ExpectPatrolStart(Spindrel* spindrel, s16 state)
    {
        EXPECT_EQ(state, 0);
        EXPECT_TRUE(BrainIs(spindrel, Spindrel::eBrainPatrol_0));
        EXPECT_EQ(spindrel->mNextMotion, Spindrel::eIdle_0);
    }
};

// With the timer 10 frames ahead, the thinks at frames 0 to 9 keep the chase and the one at frame
// 10 gives it up, so the frame equal to the timer is already too late.
TEST_F(SpindrelChaseTest, TheGroupChaseTimerHoldsATargetThatLeftItsFloorThenThePatrolTakesOver)
{
    Jex* hero = HeroAt(kX + 3 * kBlock);
    Spindrel* spindrel = Chasing(hero, kEngage);
    spindrel->mGroupChaseTimer = Now() + 10;
    // Lifting the target off the floor line makes the timer alone decide whether the chase goes
    // on.
    hero->mPosY = FP(100);
    for (s32 i = 0; i < 10; ++i)
    {
        ASSERT_EQ(Think(spindrel), kEngage);
        ASSERT_TRUE(BrainIs(spindrel, Spindrel::eBrainChasingJex_2));
        At(Now() + 1);
    }
    ExpectPatrolStart(spindrel, Think(spindrel));
    // Giving up the chase this way keeps the target's id, unlike the dead wurmel further down,
    // whose id is set back to -1.
    EXPECT_EQ(spindrel->mTargetId, hero->mObjectId);

    // On its floor, the chase goes on however long ago the timer ran out; of another scale it does not.
    hero->mPosY = FP(SpindrelWorld::kFloorY);
    Spindrel* onFloor = Chasing(hero, kEngage);
    Destroy(spindrel);
    // The timer was set to the frame of building, so by now it is 1000 frames old. The target on
    // the same floor keeps the chase going by itself.
    At(Now() + 1000);
    EXPECT_EQ(Think(onFloor), kCloseIn);
    EXPECT_TRUE(BrainIs(onFloor, Spindrel::eBrainChasingJex_2));
    // Only the scale changes here. The target still stands on the floor, yet with the timer long
    // past the chase ends.
    hero->mSpriteScale = LivingWorld::Half();
    ExpectPatrolStart(onFloor, Think(onFloor));
}

TEST_F(SpindrelChaseTest, AWallBetweenKeepsItEngagingFrameAfterFrame)
{
    // The wall stands 2 blocks ahead and the hero 3, so it crosses the way between them and
    // reaches down to the floor.
    UseLines({LivingWorld::Floor(SpindrelWorld::kFloorLeft, SpindrelWorld::kFloorRight, SpindrelWorld::kFloorY),
              LivingWorld::Wall(kX + 2 * kBlock, 150, SpindrelWorld::kFloorY)});
    Jex* hero = HeroAt(kX + 3 * kBlock);
    Spindrel* spindrel = Chasing(hero, kEngage);
    // The timer lies far beyond the 20 frames of the loop, so it can't run out and bring in the
    // patrol.
    spindrel->mGroupChaseTimer = Now() + 1000;
    for (s32 i = 0; i < 20; ++i)
    {
        ASSERT_EQ(Think(spindrel), kEngage);
        At(Now() + 1);
    }
    // A next motion of -1 means that nothing was asked for: behind the wall the chaser neither
    // turns, hisses nor runs.
    EXPECT_EQ(spindrel->mNextMotion, -1);
}

TEST_F(SpindrelChaseTest, AHissingSpindrelWaitsItsAttackDelayAfterTheHissASilentOneRunsAtOnce)
{
    // Ten blocks is beyond the reach of both the strike and the leap, so the run is the answer
    // once closing in is allowed to act.
    Jex* hero = HeroAt(kX + 10 * kBlock);

    Spindrel* silent = Chasing(hero, kEngage);
    EXPECT_EQ(Think(silent), kCloseIn);
    // The delay is set for the silent one too, but the next Think, in the same frame, runs anyway.
    // Only a hisser lets the timer hold it back.
    EXPECT_EQ(silent->mBrainTimer, Now() + kAttackDelay);
    EXPECT_EQ(Think(silent), kRunning);
    EXPECT_EQ(silent->mNextMotion, Spindrel::eRunning_3);
    Destroy(silent);

    Spindrel* hisser = Chasing(hero, kEngage, kX, false, true);
    // The wait before the hiss is a random byte modulo 7. The seed is placed on a byte that leaves
    // 4, so the hiss must come 4 frames later: still waiting at 3, hissing at 4.
    const u8 seed = PositionOf([](u8 b) { return b % 7 == 4; });
    sRandomSeed_5D1E10 = seed;
    EXPECT_EQ(Think(hisser), kWaitThenHiss);
    EXPECT_EQ(hisser->mBrainTimer, Now() + 4);
    At(Now() + 3);
    EXPECT_EQ(Think(hisser), kWaitThenHiss);
    At(Now() + 1);
    EXPECT_EQ(Think(hisser), kHissing);
    EXPECT_EQ(hisser->mNextMotion, Spindrel::eHiss1_22);
    // The attack delay counts from the frame the hiss is asked for, not from its end, so the time
    // the hiss itself takes is part of the 30 frames.
    const s32 runAt = Now() + kAttackDelay;
    EXPECT_EQ(hisser->mBrainTimer, runAt);
    // The hiss is only asked for and has not begun, so the brain stays. It goes on to closing in
    // once the hiss is the current motion.
    EXPECT_EQ(Think(hisser), kHissing);
    InMotion(hisser, Spindrel::eHiss1_22);
    EXPECT_EQ(Think(hisser), kCloseIn);
    // Clearing the request by hand lets the check below show that the waiting brain asked for
    // nothing new.
    hisser->mNextMotion = -1;
    // One frame before the delay is over the hisser still holds in kCloseIn. On the frame equal to
    // runAt it runs.
    At(runAt - 1);
    EXPECT_EQ(Think(hisser), kCloseIn);
    EXPECT_EQ(hisser->mNextMotion, -1);
    At(runAt);
    EXPECT_EQ(Think(hisser), kRunning);
    EXPECT_EQ(hisser->mNextMotion, Spindrel::eRunning_3);
}

TEST_F(SpindrelChaseTest, ClosingIn)
{
    const struct
    {
        const char* what;
        s32 heroDx;
        bool facingLeft;
        s16 state;
        s16 nextMotion;
    } cases[] = {
        {"within a grid: the strike, and engage again", kBlock, false, kEngage, Spindrel::eCloseAttack_16},
        {"within 4 grids: the leap", 4 * kBlock, false, kLeap, Spindrel::eRunningAttack_31},
        {"farther: the run", 5 * kBlock, false, kRunning, Spindrel::eRunning_3},
        {"looking away: a turn", 3 * kBlock, true, kTurnThenCloseIn, Spindrel::eTurn_4},
    };
    // Facing is judged before distance: 3 blocks lies within the leap, but a chaser looking away
    // turns first. The limits are inclusive, as 1 block still gives the strike and 4 blocks the
    // leap, and only at 5 does it run.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Jex* hero = HeroAt(kX + 2 * kBlock + c.heroDx);
        Spindrel* spindrel = Chasing(hero, kCloseIn, kX + 2 * kBlock, c.facingLeft);
        EXPECT_EQ(Think(spindrel), c.state);
        EXPECT_EQ(spindrel->mNextMotion, c.nextMotion);
        Destroy(spindrel);
        Destroy(hero);
    }

    // With an edge a block ahead it hops instead of running.
    Jex* hero = HeroAt(kLeftEnd - 7 * kBlock);
    // At 7 blocks the target is too far to leap at, so it would run. The floor ends ahead on the
    // left, and the hop takes the run's place.
    Spindrel* spindrel = Chasing(hero, kCloseIn, kLeftEnd, true);
    EXPECT_EQ(Think(spindrel), kHop);
    EXPECT_EQ(spindrel->mNextMotion, Spindrel::eHop_5);
    InMotion(spindrel, Spindrel::eHop_5);
    EXPECT_EQ(Think(spindrel), kHop);
    // The hop counts as over when the current motion is no longer the hop. The brain then goes
    // back to closing in and judges the distance anew.
    InMotion(spindrel, Spindrel::eIdle_0);
    EXPECT_EQ(Think(spindrel), kCloseIn);
}

TEST_F(SpindrelChaseTest, TheEndOfALeap)
{
    const struct
    {
        const char* what;
        s32 heroDx;
        bool facingLeft;
        bool wall;
        s16 state;
        s16 nextMotion;
    } cases[] = {
        {"within 4: another leap", 4 * kBlock, false, false, kLeap, Spindrel::eRunningAttack_31},
        {"within 4 behind a wall: it stops", 4 * kBlock, false, true, kCloseIn, Spindrel::eIdle_0},
        {"farther: a run", 5 * kBlock, false, false, kRunning, Spindrel::eRunning_3},
        {"past it: a turn", -2 * kBlock, false, false, kTurnThenCloseIn, Spindrel::eTurn_4},
    };
    // A finished leap is judged like closing in, with one more check: the way must be clear before
    // it leaps again. A target 2 blocks behind was overshot and needs a turn.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<Fixtures::PathLineDesc> lines = SpindrelWorld::Floors();
        if (c.wall)
        {
            // The wall stands 3 blocks ahead of the Spindrel and 1 short of the target, so the
            // distance still allows a leap and only the wall forbids it.
            lines.push_back(LivingWorld::Wall(kX + 4 * kBlock + 3 * kBlock, 150, SpindrelWorld::kFloorY));
        }
        UseLines(lines);
        Jex* hero = HeroAt(kX + 4 * kBlock + c.heroDx);
        Spindrel* spindrel = Chasing(hero, kLeap, kX + 4 * kBlock, c.facingLeft);
        // The last argument puts the motion at its end. With false, as at the end of this test,
        // the brain has to wait for the leap to finish.
        InMotion(spindrel, Spindrel::eRunningAttack_31, true);
        EXPECT_EQ(Think(spindrel), c.state);
        EXPECT_EQ(spindrel->mNextMotion, c.nextMotion);
        Destroy(spindrel);
        Destroy(hero);
    }

    // Before it: the leap only asked waits, anything else closes in.
    Jex* hero = HeroAt(kX + 3 * kBlock);
    Spindrel* spindrel = Chasing(hero, kLeap);
    spindrel->mNextMotion = Spindrel::eRunningAttack_31;
    EXPECT_EQ(Think(spindrel), kLeap);
    // With the leap neither asked for nor current, the brain would wait for an end that can't
    // come, so it falls back to closing in.
    spindrel->mNextMotion = -1;
    EXPECT_EQ(Think(spindrel), kCloseIn);
    InMotion(spindrel, Spindrel::eRunningAttack_31, false);
    // The Think before moved the state on to kCloseIn, so it is put back to test a leap in
    // progress.
    spindrel->mBrainSubState = kLeap;
    EXPECT_EQ(Think(spindrel), kLeap);
}

TEST_F(SpindrelChaseTest, RunningAtTheTarget)
{
    // Two floors at one height with a gap 2 blocks wide give the runner something to hop over on
    // its way to a target at 880.
    UseLines({LivingWorld::Floor(SpindrelWorld::kFloorLeft, SpindrelWorld::kFloorRight, SpindrelWorld::kFloorY),
              LivingWorld::Floor(SpindrelWorld::kFloorRight + 2 * kBlock, 900, SpindrelWorld::kFloorY)});
    const struct
    {
        const char* what;
        s32 x;
        s32 heroX;
        FixedPoint velocity;
        s16 state;
        s16 nextMotion;
        s16 motion;
    } cases[] = {
        {"within 4: the leap", kX, kX + 4 * kBlock, FP(4), kLeap, Spindrel::eRunningAttack_31, Spindrel::eRunning_3},
        {"farther: on", kX, kX + 5 * kBlock, FP(4), kRunning, -1, Spindrel::eRunning_3},
        {"on a column before the gap: a hop at once", SpindrelWorld::kFloorRight - 13, 880, FP(4), kHop, -1,
         Spindrel::eHop_5},
        {"off the column before the gap: on", SpindrelWorld::kFloorRight - 13 - 6, 880, FP(4), kRunning, -1,
         Spindrel::eRunning_3},
        {"the target behind: a turn", kX, kX - kBlock, FP(4), kTurnBack, Spindrel::eTurn_4, Spindrel::eRunning_3},
    };
    // The leap and the turn are asked for through mNextMotion and leave the run current. The hop
    // is written into mCurrentMotion at once. It starts only from a grid column: 6 units before
    // that column the runner keeps going.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Jex* hero = HeroAt(c.heroX);
        Spindrel* spindrel = Chasing(hero, kRunning, c.x);
        InMotion(spindrel, Spindrel::eRunning_3);
        // The speed is positive, so the runner moves right, towards the gap and towards each
        // target but the one behind.
        spindrel->mVelocityX = c.velocity;
        EXPECT_EQ(Think(spindrel), c.state);
        EXPECT_EQ(spindrel->mNextMotion, c.nextMotion);
        EXPECT_EQ(spindrel->mCurrentMotion, c.motion);
        Destroy(spindrel);
        Destroy(hero);
    }
}

TEST_F(SpindrelChaseTest, ADeadWurmelIsDroppedADeadHeroIsEatenInCyclesOf28And15Frames)
{
    LivingWorld::Living* wurmel = CreatureAt(MivoTypes::eWurmel_50, kX + kBlock);
    wurmel->mHealth = FP(0);
    // The Spindrel is already eating, beside its prey, with 1000 frames left on the timer, and
    // still lets go. None of these holds a dead wurmel the way a dead hero is held.
    Spindrel* spindrel = Chasing(wurmel, kEating);
    spindrel->mGroupChaseTimer = Now() + 1000;
    ExpectPatrolStart(spindrel, Think(spindrel));
    EXPECT_EQ(spindrel->mTargetId, -1);
    Destroy(spindrel);
    Destroy(wurmel);

    Jex* hero = HeroAt(kX + 3 * kBlock);
    hero->mHealth = FP(0);
    Spindrel* eater = Chasing(hero, kEngage);
    EXPECT_EQ(Think(eater), kWalkingToDead);
    EXPECT_EQ(eater->mNextMotion, Spindrel::eWalking_2);
    EXPECT_EQ(Think(eater), kWalkingToDead);
    // Moving it by hand to 1 block from the body ends the walk, because eating starts within a
    // grid.
    eater->mPosX = FP(kX + 2 * kBlock);
    EXPECT_EQ(Think(eater), kEating);
    EXPECT_EQ(eater->mNextMotion, Spindrel::eEating_40);
    // A full cycle is 28 frames of eating and 15 of rest, 43 in all. Bites that start at frame t
    // therefore start again at t + 43 and t + 86.
    for (s32 cycle = 0; cycle < 3; ++cycle)
    {
        SCOPED_TRACE(cycle);
        // On later rounds this is the frame the last round ended on, when eating was asked for
        // again, so the cycles join without a frame between them.
        const s32 bitten = Now();
        eater->mNextMotion = -1;
        At(bitten + 27);
        EXPECT_EQ(Think(eater), kEating);
        At(bitten + 28);
        EXPECT_EQ(Think(eater), kResting);
        EXPECT_EQ(eater->mNextMotion, Spindrel::eIdle_0);
        At(bitten + 28 + 14);
        EXPECT_EQ(Think(eater), kResting);
        At(bitten + 28 + 15);
        EXPECT_EQ(Think(eater), kEating);
        EXPECT_EQ(eater->mNextMotion, Spindrel::eEating_40);
        EXPECT_EQ(eater->mBrainTimer, Now() + 28);
    }
}

TEST_F(SpindrelChaseTest, GoingToADeadTarget)
{
    // A hop begun from engaging enters kHop, which leads back to closing in, even with a dead
    // target. kHopToDead is entered from the walk, and at its end the brain chooses between
    // eating, walking and turning.
    const struct
    {
        const char* what;
        s16 from;
        s32 x;
        bool facingLeft;
        s32 heroX;
        s16 state;
        s16 nextMotion;
    } cases[] = {
        {"engage, facing, within a grid: eat", kEngage, kX, false, kX + kBlock, kEating, Spindrel::eEating_40},
        {"engage, looking away: a turn", kEngage, kX, true, kX + 3 * kBlock, kTurnToDead, Spindrel::eTurn_4},
        {"engage, an edge ahead: a hop", kEngage, kLeftEnd, true, kLeftEnd - 3 * kBlock, kHop, Spindrel::eHop_5},
        {"a turn's end, farther: a walk", kTurnToDead, kX, false, kX + 3 * kBlock, kWalkingToDead,
         Spindrel::eWalking_2},
        {"a hop's end, within a grid: eat", kHopToDead, kX, false, kX + kBlock, kEating, Spindrel::eEating_40},
        {"a hop's end, farther: a walk", kHopToDead, kX, false, kX + 3 * kBlock, kWalkingToDead,
         Spindrel::eWalking_2},
        {"a hop's end, behind: a turn", kHopToDead, kX, false, kX - 3 * kBlock, kTurnToDead, Spindrel::eTurn_4},
        {"walking, behind: a turn", kWalkingToDead, kX, false, kX - 3 * kBlock, kTurnToDead, Spindrel::eTurn_4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Jex* hero = HeroAt(c.heroX);
        hero->mHealth = FP(0);
        Spindrel* spindrel = Chasing(hero, c.from, c.x, c.facingLeft);
        // Coming from a turn, the turn has to be at its last frame before the brain moves on. The
        // other starts stand idle, which for kHopToDead means the hop is over.
        InMotion(spindrel, c.from == kTurnToDead ? Spindrel::eTurn_4 : Spindrel::eIdle_0, true);
        EXPECT_EQ(Think(spindrel), c.state);
        EXPECT_EQ(spindrel->mNextMotion, c.nextMotion);
        Destroy(spindrel);
        Destroy(hero);
    }

    // Walking left off a column at the floor's end: the hop is started at once.
    Jex* hero = HeroAt(kLeftEnd - 3 * kBlock);
    hero->mHealth = FP(0);
    Spindrel* spindrel = Chasing(hero, kWalkingToDead, kLeftEnd, true);
    InMotion(spindrel, Spindrel::eWalking_2);
    // The leftward speed matches its facing, so the floor's end lies on its way.
    spindrel->mVelocityX = FP(-2);
    EXPECT_EQ(Think(spindrel), kHopToDead);
    // As in the run, the hop is set as the current motion instead of being asked for.
    EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eHop_5);
    // The hop is now current, so the brain stays until it is over.
    EXPECT_EQ(Think(spindrel), kHopToDead);
}

// One chaser runs and the other eats, so the chant has to break into quite different states.
// Afterwards neither goes back to what it was doing: both start from kEngage with the stand asked
// for.
TEST_F(SpindrelChaseTest, TheChantMakesEveryChaserHissAndStartAgainWhenItEnds)
{
    Jex* hero = HeroAt(kX + 6 * kBlock);
    Spindrel* first = Chasing(hero, kRunning);
    Spindrel* second = Chasing(hero, kEating, kX + kBlock);
    Event_Broadcast_422BC0(kEventJexOhm, hero);
    Events_Reset_Active_422DA0();
    for (Spindrel* spindrel : {first, second})
    {
        EXPECT_EQ(ThinkAgain(spindrel), kChantHiss);
        EXPECT_EQ(spindrel->mNextMotion, Spindrel::eHiss1_22);
    }
    Event_Broadcast_422BC0(kEventJexOhm, hero);
    EXPECT_EQ(Think(first), kChantHiss);
    Events_Reset_Active_422DA0();
    for (Spindrel* spindrel : {first, second})
    {
        EXPECT_EQ(ThinkAgain(spindrel), kEngage);
        EXPECT_EQ(spindrel->mNextMotion, Spindrel::eIdle_0);
    }
}

TEST_F(SpindrelChaseTest, TurningToALivingTarget)
{
    for (const bool hisses : {false, true})
    {
        SCOPED_TRACE(hisses ? "a hisser" : "silent");
        Jex* hero = HeroAt(kX + 3 * kBlock);
        Spindrel* spindrel = Chasing(hero, kEngage, kX, true, hisses);
        EXPECT_EQ(Think(spindrel), kTurnToLiving);
        EXPECT_EQ(spindrel->mNextMotion, Spindrel::eTurn_4);
        // The turn has been asked for but has not run, so the brain waits in place.
        EXPECT_EQ(Think(spindrel), kTurnToLiving);
        InMotion(spindrel, Spindrel::eTurn_4, true);
        // A byte that leaves 6 modulo 7 gives the hisser a wait of 6 frames. The silent one takes
        // no random wait and gets the 30 frames of the attack delay.
        sRandomSeed_5D1E10 = PositionOf([](u8 b) { return b % 7 == 6; });
        EXPECT_EQ(Think(spindrel), hisses ? kWaitThenHiss : kCloseIn);
        EXPECT_EQ(spindrel->mBrainTimer, Now() + (hisses ? 6 : kAttackDelay));

        // The turn on the way in: a hisser hisses as it comes out of it.
        spindrel->mBrainSubState = kTurnThenCloseIn;
        spindrel->mNextMotion = -1;
        EXPECT_EQ(Think(spindrel), kCloseIn);
        // This hiss is asked for without passing through kWaitThenHiss, and the state goes to
        // kCloseIn directly.
        EXPECT_EQ(spindrel->mNextMotion, hisses ? Spindrel::eHiss1_22 : -1);
        Destroy(spindrel);
        Destroy(hero);
    }
}

TEST_F(SpindrelChaseTest, FrameByFrameAChaserRunsInAndBitesItsPrey)
{
    auto* prey = mivo_new<LivingWorld::Victim>();
    prey->Make(mAnim, FP(kX + 8 * kBlock), FP(SpindrelWorld::kFloorY), FP(1), MivoTypes::eTallek_110);
    prey->mHealth = FP(1);
    prey->mScale = 1;
    prey->mAnswer = 0;
    Spindrel* spindrel = Chasing(prey, kEngage);
    std::vector<s16> states;
    // The loop stops at the first hit. The limit of 300 frames only keeps a chaser that never
    // bites from running forever.
    for (s32 frame = 0; frame < 300 && prey->mHits == 0; ++frame)
    {
        Step({spindrel});
        // Only changes are recorded, so a state held for many frames appears once.
        if (states.empty() || states.back() != static_cast<s16>(spindrel->mBrainSubState))
        {
            states.push_back(static_cast<s16>(spindrel->mBrainSubState));
        }
    }
    EXPECT_EQ(prey->mHits, 1);
    EXPECT_EQ(prey->mFrom, spindrel);
    EXPECT_TRUE(BrainIs(spindrel, Spindrel::eBrainChasingJex_2));
    // Closing in, the run, and the leap on the way.
    ASSERT_GE(states.size(), 3u);
    // Recording happens after each step, so the starting kEngage doesn't appear. States after the
    // third are left open, as the chaser may leap again before it hits.
    EXPECT_EQ(states[0], kCloseIn);
    EXPECT_EQ(states[1], kRunning);
    EXPECT_EQ(states[2], kLeap);
}

} // namespace

} // namespace SpindrelChaseTests
