// The web spinner's patrol: keeping its distance from a lone target, the crouch and the leap, the
// pack chase it starts, losing an invisible target, and the idle with its calls, turns and reactions.
#include "TessaroLibMivo/Creatures/Spindrel/SpindrelBrainWorld.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace SpindrelPatrolTests {

namespace {

using namespace SpindrelBrainWorld;

// These are sub-states of the patrol brain: the tests start a Spindrel in one and compare what
// Think returns with another. kStart shares its 0 with the plain 0 the tests expect after a switch
// to the chase or to following, so a returned 0 doesn't say which brain is running and those tests
// check BrainIs as well.
constexpr s16 kStart = 0;
constexpr s16 kWatch = 1;
constexpr s16 kBackAwayWalking = 2;
constexpr s16 kBackAwayRunning = 3;
constexpr s16 kApproachWalking = 4;
constexpr s16 kApproachRunning = 5;
constexpr s16 kTurnThenWatch = 6;
constexpr s16 kTurnThenMenace = 7;
constexpr s16 kMenace = 8;
constexpr s16 kLeapAttack = 9;
constexpr s16 kTargetLost = 10;
constexpr s16 kWaitThenWatch = 11;
constexpr s16 kIdle = 12;
constexpr s16 kIdleCalling = 13;
constexpr s16 kIdleTurning = 14;
constexpr s16 kReact = 15;
constexpr s16 kChantHiss = 16;

// On a grid column, with floor two blocks either side; at kNearLeftEnd the floor ends within two
// blocks to the left.
constexpr s32 kX = 537;
// The facing decides what the edge means here. A Spindrel looking right at a hero on its right has
// the edge behind it and can't back off; one looking left has the edge ahead and can't walk on.
constexpr s32 kNearLeftEnd = 437;

class SpindrelPatrolTest : public SpindrelBrainTest
{
protected:
    // Puts the Spindrel straight into the given sub-state, so a test can begin in the middle of
    // the patrol without playing the steps that lead there. Velocity, target and timers aren't
    // arguments; a test that depends on them sets them afterwards.
    Spindrel* Patrolling(s32 x, bool facingLeft, s16 subState, const Fixtures::SpindrelFields& fields = {})
    {
        return SpindrelAt(x, facingLeft, &Spindrel::Brain_0_Patrol_4835B0, subState, fields);
    }
};

// Each row gives one Think from kWatch with a single Spindrel and a single hero. Distance, facing
// and the floor in the way of a retreat together pick the next state.
TEST_F(SpindrelPatrolTest, ALoneSpindrelKeepsItsDistance)
{
    const struct
    {
        const char* what;
        s32 x;
        bool facingLeft;
        // A signed offset from x: all rows here are positive, so the hero stands to the right and
        // facingLeft true means looking away from it.
        s32 heroDx;
        s16 state;
        // -1 stands for no new motion asked for, as in the first row, where the Spindrel just
        // keeps watching.
        s16 nextMotion;
        bool call;
    } cases[] = {
        {"7 grids away, facing it: nothing", kX, false, 7 * kBlock, kWatch, -1, false},
        {"7 grids away, looking away: a turn", kX, true, 7 * kBlock, kTurnThenWatch, Spindrel::eTurn_4, false},
        {"3 grids, facing, floor behind: a call and a turn away", kX, false, 3 * kBlock, kTurnThenWatch,
         Spindrel::eTurn_4, true},
        {"3 grids, facing, an edge 2 behind: a crouch", kNearLeftEnd, false, 3 * kBlock, kMenace,
         Spindrel::eVoxcallBegin_20, false},
        {"4 grids, looking away: it runs", kX, true, 4 * kBlock, kBackAwayRunning, Spindrel::eRunning_3, false},
        {"5 grids, looking away: it walks", kX, true, 5 * kBlock, kBackAwayWalking, Spindrel::eWalking_2, false},
        {"5 grids, looking away at an edge: it turns to menace", kNearLeftEnd, true, 5 * kBlock, kTurnThenMenace,
         Spindrel::eTurn_4, false},
        {"9 grids, facing it: it walks up", kX - 4 * kBlock, false, 9 * kBlock, kApproachWalking,
         Spindrel::eWalking_2, false},
        {"9 grids, looking away: it turns", kX - 4 * kBlock, true, 9 * kBlock, kTurnThenWatch, Spindrel::eTurn_4,
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spindrel* spindrel = Patrolling(c.x, c.facingLeft, kWatch);
        Jex* hero = HeroAt(c.x + c.heroDx);
        // Cleared after the setup, so RowsPlayed below holds just what this one Think played.
        mSounds->Clear();
        EXPECT_EQ(Think(spindrel), c.state);
        EXPECT_EQ(spindrel->mNextMotion, c.nextMotion);
        // Nothing in this test hands the Spindrel its target, so the watch itself has to find the
        // hero and store its id.
        EXPECT_EQ(spindrel->mTargetId, hero->mObjectId);
        EXPECT_EQ(RowsPlayed(), c.call ? std::vector<s32>{5} : std::vector<s32>{});
        EXPECT_TRUE(BrainIs(spindrel, Spindrel::eBrainPatrol_0));
        // Both must go before the next row. A Spindrel left over would count as a second one, and
        // the next row's would start the pack chase instead of keeping its distance.
        Destroy(spindrel);
        Destroy(hero);
    }
}

// One Spindrel is carried through crouch, hiss, leap and back to watching. Every step starts from
// the state the previous one left, so the order of the blocks matters.
TEST_F(SpindrelPatrolTest, TheCrouchedSpindrelHissesAndLeapsWhenTheTargetComesWithinThreeGrids)
{
    Spindrel* spindrel = Patrolling(kNearLeftEnd, false, kWatch);
    Jex* hero = HeroAt(kNearLeftEnd + 3 * kBlock);
    EXPECT_EQ(Think(spindrel), kMenace);
    EXPECT_EQ(spindrel->mNextMotion, Spindrel::eVoxcallBegin_20);

    // Coming nearer from 5 grids: a hiss.
    hero->mPosX = FP(kNearLeftEnd + 5 * kBlock);
    // The hero stands to the right, so a negative speed brings it nearer. At the same 5 grids with
    // speed 0, tested next, a hiss depends on the motion and on a random byte.
    hero->mVelocityX = FP(-2);
    // Set back to -1 so that the hiss found below must have been asked for by this Think and can't
    // be left from an earlier one.
    spindrel->mNextMotion = -1;
    EXPECT_EQ(Think(spindrel), kMenace);
    EXPECT_EQ(spindrel->mNextMotion, Spindrel::eHiss1_22);

    // Standing still there: in the pre-hiss a byte below 6 hisses, another does not; in other motions
    // nothing is drawn.
    hero->mVelocityX = FP(0);
    InMotion(spindrel, Spindrel::ePreHiss_21);
    for (const bool low : {true, false})
    {
        SCOPED_TRACE(low ? "a low byte" : "a high byte");
        spindrel->mNextMotion = -1;
        // With low true the condition matches bytes 0 to 5, with low false 6 to 255. The seed is
        // placed on such a byte, so the outcome of the draw is fixed in advance.
        sRandomSeed_5D1E10 = PositionOf([low](u8 b) { return (b < 6) == low; });
        EXPECT_EQ(Think(spindrel), kMenace);
        EXPECT_EQ(spindrel->mNextMotion, low ? Spindrel::eHiss1_22 : -1);
    }
    InMotion(spindrel, Spindrel::eVoxcallBegin_20);
    // A draw moves the seed on, so finding it unchanged after the Think proves that no random byte
    // was used in this motion.
    const u8 seed = sRandomSeed_5D1E10;
    EXPECT_EQ(Think(spindrel), kMenace);
    EXPECT_EQ(sRandomSeed_5D1E10, seed);

    // The same 3 grids that led from kWatch to the crouch now lead from kMenace to the leap: the
    // distance alone doesn't decide, the state does.
    hero->mPosX = FP(kNearLeftEnd + 3 * kBlock);
    EXPECT_EQ(Think(spindrel), kLeapAttack);
    EXPECT_EQ(spindrel->mNextMotion, Spindrel::eRunningAttack_31);
    // With false as the last argument the leap is still under way and the state holds; with true,
    // below, it has ended and the state moves on.
    InMotion(spindrel, Spindrel::eRunningAttack_31, false);
    EXPECT_EQ(Think(spindrel), kLeapAttack);

    // The leap's end: a living target is watched again.
    InMotion(spindrel, Spindrel::eRunningAttack_31, true);
    EXPECT_EQ(Think(spindrel), kWatch);
    EXPECT_EQ(spindrel->mNextMotion, Spindrel::eIdle_0);
    EXPECT_TRUE(BrainIs(spindrel, Spindrel::eBrainPatrol_0));
}

// How the leap ends depends on the target at that moment: alive or gone leads back to the watch,
// dead leads to the chase brain.
TEST_F(SpindrelPatrolTest, TheLeapsEndByTheTarget)
{
    const struct
    {
        const char* what;
        bool dead;
        bool gone;
        Spindrel::Brain brain;
        // The 0 in the killed row is a sub-state of the chase brain, not kStart, which is why the
        // brain is compared too.
        s16 state;
    } cases[] = {
        {"alive", false, false, Spindrel::eBrainPatrol_0, kWatch},
        {"killed: the chase, to eat", true, false, Spindrel::eBrainChasingJex_2, 0},
        {"gone: watching again", false, true, Spindrel::eBrainPatrol_0, kWatch},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spindrel* spindrel = Patrolling(kX, false, kLeapAttack);
        Jex* hero = HeroAt(kX + kBlock);
        Hunts(spindrel, hero);
        // A value to recognise afterwards. A chase begun from the watch sets this timer to Now() +
        // 60, but one begun at the end of a leap must leave the 77 alone.
        spindrel->mGroupChaseTimer = 77;
        hero->mHealth = c.dead ? FP(0) : FP(1);
        if (c.gone)
        {
            // Destroyed after Hunts, so the Spindrel still holds the id of an object that no
            // longer exists. The pointer is cleared because the end of the loop destroys the hero
            // only if it is set.
            Destroy(hero);
            hero = nullptr;
        }
        InMotion(spindrel, Spindrel::eRunningAttack_31, true);
        EXPECT_EQ(Think(spindrel), c.state);
        EXPECT_TRUE(BrainIs(spindrel, c.brain));
        EXPECT_EQ(spindrel->mNextMotion, Spindrel::eIdle_0);
        // The chase's timer is left as it was.
        EXPECT_EQ(spindrel->mGroupChaseTimer, 77);
        Destroy(spindrel);
        if (hero)
        {
            Destroy(hero);
        }
    }
}

// Either condition is enough to leave the lone patrol. The hero is 7 grids away and faced, which
// for a single Spindrel with a living target would mean staying in kWatch.
TEST_F(SpindrelPatrolTest, ASecondSpindrelOrADeadTargetStartsThePackChase)
{
    Spindrel* first = Patrolling(kX, false, kWatch);
    Spindrel* second = Patrolling(kX - 2 * kBlock, false, kWatch);
    Jex* hero = HeroAt(kX + 7 * kBlock);
    mSounds->Clear();
    EXPECT_EQ(Think(first), 0);
    EXPECT_TRUE(BrainIs(first, Spindrel::eBrainChasingJex_2));
    EXPECT_EQ(first->mNextMotion, Spindrel::eIdle_0);
    EXPECT_EQ(first->mGroupChaseTimer, Now() + 60);
    // The chasing one still counts for the other.
    EXPECT_EQ(ThinkAgain(second), 0);
    EXPECT_TRUE(BrainIs(second, Spindrel::eBrainChasingJex_2));
    // Row 5 appears twice because each of the two plays it on starting its own chase.
    EXPECT_EQ(RowsPlayed(), (std::vector<s32>{5, 5}));
    // Both are removed so that the last part has a single Spindrel, and the dead hero is the one
    // thing left that can start the chase.
    Destroy(second);
    Destroy(first);

    // Alone, a dead target is enough.
    hero->mHealth = FP(0);
    Spindrel* lone = Patrolling(kX, false, kWatch);
    EXPECT_EQ(Think(lone), 0);
    EXPECT_TRUE(BrainIs(lone, Spindrel::eBrainChasingJex_2));
    Destroy(lone);
}

// While the count of camera swaps is above zero the patrol stays in kStart and asks for no motion.
// Fifty Thinks in a row show that it doesn't give up after a few frames.
TEST_F(SpindrelPatrolTest, TheStartWaitsForEveryCameraSwap)
{
    Spindrel* spindrel = Patrolling(kX, false, kStart);
    sNum_CamSwappers_5C1B66 = 1;
    for (s32 i = 0; i < 50; ++i)
    {
        ASSERT_EQ(Think(spindrel), kStart);
    }
    EXPECT_EQ(spindrel->mNextMotion, -1);
    sNum_CamSwappers_5C1B66 = 0;
    EXPECT_EQ(Think(spindrel), kWatch);
    EXPECT_EQ(spindrel->mNextMotion, Spindrel::eIdle_0);
}

TEST_F(SpindrelPatrolTest, AnInvisibleTargetIsDroppedWithATurnAndAWait)
{
    Spindrel* spindrel = Patrolling(kX, false, kWatch);
    Jex* hero = HeroAt(kX + 3 * kBlock);
    Hunts(spindrel, hero);
    // Without this flag a faced hero at 3 grids would get a call and a turn away towards
    // kTurnThenWatch, so kTargetLost here comes from the invisibility.
    hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
    // The condition accepts every byte. What matters is that the position is known, so ByteAt can
    // look up the byte the Think will draw.
    const u8 seed = PositionOf([](u8) { return true; });
    sRandomSeed_5D1E10 = seed;
    EXPECT_EQ(Think(spindrel), kTargetLost);
    EXPECT_EQ(spindrel->mTargetId, -1);
    EXPECT_EQ(spindrel->mNextMotion, Spindrel::eTurn_4);
    // The wait is 45 to 60 frames. A byte of 200, for example, gives 200 % 16 = 8 and so 45 + 8 =
    // 53.
    EXPECT_EQ(spindrel->mBrainTimer, Now() + 45 + ByteAt(seed) % 16);

    // The wait, a turn, then a watch once the same timer has passed.
    At(spindrel->mBrainTimer - 1);
    EXPECT_EQ(Think(spindrel), kTargetLost);
    At(spindrel->mBrainTimer);
    EXPECT_EQ(Think(spindrel), kWaitThenWatch);
    EXPECT_EQ(spindrel->mNextMotion, Spindrel::eTurn_4);
    EXPECT_EQ(Think(spindrel), kWatch);
}

TEST_F(SpindrelPatrolTest, TheChantMakesItHissAtATargetItFacesUntilTheChantStops)
{
    Spindrel* spindrel = Patrolling(kX, false, kWatch);
    Jex* hero = HeroAt(kX + 7 * kBlock);
    Event_Broadcast_422BC0(kEventJexOhm, hero);
    EXPECT_EQ(Think(spindrel), kChantHiss);
    EXPECT_EQ(spindrel->mNextMotion, Spindrel::eHiss1_22);
    // The chant has to be sent anew before the second Think, because the hiss goes on only while
    // there is a fresh one. The third Think has none and drops to kIdle, although the hero is
    // still in front.
    Event_Broadcast_422BC0(kEventJexOhm, hero);
    spindrel->mNextMotion = -1;
    EXPECT_EQ(Think(spindrel), kChantHiss);
    EXPECT_EQ(spindrel->mNextMotion, Spindrel::eHiss1_22);
    EXPECT_EQ(Think(spindrel), kIdle);
    EXPECT_EQ(spindrel->mNextMotion, Spindrel::eIdle_0);

    // Looking away from it, the chant does not stop the turn to it.
    Destroy(spindrel);
    Spindrel* away = Patrolling(kX, true, kWatch);
    Event_Broadcast_422BC0(kEventJexOhm, hero);
    EXPECT_EQ(Think(away), kTurnThenWatch);
}

// Each row is a single Think from a walking or running state. Beside distance and floor, these
// states look at whether the gap is closing.
TEST_F(SpindrelPatrolTest, BackingAwayAndApproaching)
{
    // Several rows sit on both sides of a limit. Walking away goes on at 7 blocks and stops at 8;
    // walking up with the gap closing goes on at 9 and stops at 8.
    const struct
    {
        const char* what;
        s16 from;
        s32 x;
        bool facingLeft;
        FixedPoint velocity;
        s32 heroDx;
        // The two speeds count together. Walking away at -2 from a hero at -3, the gap shrinks by
        // 1 a frame and the Spindrel runs; with both at -2 it stays equal and the walk goes on.
        // Walking up at 2 towards a hero moving off at 2 is likewise not closing.
        FixedPoint heroVelocity;
        s16 state;
        s16 nextMotion;
    } cases[] = {
        {"walking away, it comes on within 4: a run", kBackAwayWalking, kX, true, FP(-2), 4 * kBlock, FP(-3),
         kBackAwayRunning, Spindrel::eRunning_3},
        {"walking away, within 4, it keeps its distance", kBackAwayWalking, kX, true, FP(-2), 4 * kBlock, FP(-2),
         kBackAwayWalking, -1},
        {"walking away, it comes on farther", kBackAwayWalking, kX, true, FP(-2), 6 * kBlock, FP(-3),
         kBackAwayWalking, -1},
        {"walking away, within 7", kBackAwayWalking, kX, true, FP(-2), 7 * kBlock, FP(0), kBackAwayWalking, -1},
        {"walking away, far enough", kBackAwayWalking, kX, true, FP(-2), 8 * kBlock, FP(0), kWatch,
         Spindrel::eIdle_0},
        {"walking away to an edge: a turn to menace", kBackAwayWalking, kNearLeftEnd, true, FP(-2), 5 * kBlock,
         FP(0), kTurnThenMenace, Spindrel::eTurn_4},
        {"running away, far enough: it walks", kBackAwayRunning, kX, true, FP(-4), 8 * kBlock, FP(0),
         kBackAwayWalking, Spindrel::eWalking_2},
        {"running away to an edge 3 blocks off", kBackAwayRunning, kNearLeftEnd + kBlock, true, FP(-4), 5 * kBlock,
         FP(0), kTurnThenMenace, Spindrel::eTurn_4},
        {"walking up, far and not coming: a run", kApproachWalking, kX - 4 * kBlock, false, FP(2), 11 * kBlock,
         FP(2), kApproachRunning, Spindrel::eRunning_3},
        {"walking up, within 10, not coming", kApproachWalking, kX - 4 * kBlock, false, FP(2), 9 * kBlock, FP(2),
         kApproachWalking, -1},
        {"walking up, it comes on, still beyond 8", kApproachWalking, kX - 4 * kBlock, false, FP(2), 9 * kBlock,
         FP(0), kApproachWalking, -1},
        {"walking up, it comes within 8", kApproachWalking, kX - 4 * kBlock, false, FP(2), 8 * kBlock, FP(-3),
         kWatch, Spindrel::eIdle_0},
        {"walking up to the edge on the left", kApproachWalking, kNearLeftEnd, true, FP(-2), -9 * kBlock, FP(0),
         kWatch, Spindrel::eIdle_0},
        {"running up, it comes within 10", kApproachRunning, kX - 4 * kBlock, false, FP(4), 10 * kBlock, FP(-3),
         kApproachWalking, Spindrel::eWalking_2},
        {"running up, it comes within 8", kApproachRunning, kX - 4 * kBlock, false, FP(4), 8 * kBlock, FP(-3),
         kWatch, Spindrel::eIdle_0},
        {"running up, not coming", kApproachRunning, kX - 4 * kBlock, false, FP(4), 8 * kBlock, FP(4),
         kApproachRunning, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spindrel* spindrel = Patrolling(c.x, c.facingLeft, c.from);
        spindrel->mVelocityX = c.velocity;
        Jex* hero = HeroAt(c.x + c.heroDx);
        hero->mVelocityX = c.heroVelocity;
        // The target is given here because these rows start past the watch that would have found
        // it.
        Hunts(spindrel, hero);
        EXPECT_EQ(Think(spindrel), c.state);
        EXPECT_EQ(spindrel->mNextMotion, c.nextMotion);
        Destroy(spindrel);
        Destroy(hero);
    }
}

TEST_F(SpindrelPatrolTest, WithoutATargetItIdlesCallsAndTurns)
{
    Spindrel* spindrel = Patrolling(kX, false, kWatch);
    const u8 seed = PositionOf([](u8) { return true; });
    sRandomSeed_5D1E10 = seed;
    EXPECT_EQ(Think(spindrel), kIdle);
    // The idle lasts 45 to 135 frames. A byte of 200 gives 200 % 91 = 18, so 45 + 18 = 63.
    EXPECT_EQ(spindrel->mPatrolTimer, Now() + 45 + ByteAt(seed) % 91);
    EXPECT_EQ(spindrel->mTargetId, -1);

    // Waiting, then a call on a byte below 6, else a turn.
    At(spindrel->mPatrolTimer - 1);
    EXPECT_EQ(Think(spindrel), kIdle);
    At(spindrel->mPatrolTimer);
    sRandomSeed_5D1E10 = PositionOf([](u8 b) { return b < 6; });
    EXPECT_EQ(Think(spindrel), kIdleCalling);
    EXPECT_EQ(spindrel->mNextMotion, Spindrel::eVoxcallBegin_20);
    InMotion(spindrel, Spindrel::ePreHiss_21, false);
    EXPECT_EQ(Think(spindrel), kIdleCalling);
    InMotion(spindrel, Spindrel::ePreHiss_21, true);
    // Read before the Think, since the end of the call draws the next idle time from this position
    // and moves the seed on.
    const u8 callSeed = sRandomSeed_5D1E10;
    EXPECT_EQ(Think(spindrel), kIdle);
    EXPECT_EQ(spindrel->mNextMotion, Spindrel::eIdle_0);
    EXPECT_EQ(spindrel->mPatrolTimer, Now() + 45 + ByteAt(callSeed) % 91);

    At(spindrel->mPatrolTimer);
    sRandomSeed_5D1E10 = PositionOf([](u8 b) { return b >= 6; });
    EXPECT_EQ(Think(spindrel), kIdleTurning);
    EXPECT_EQ(spindrel->mNextMotion, Spindrel::eTurn_4);
    InMotion(spindrel, Spindrel::eTurn_4, true);
    EXPECT_EQ(Think(spindrel), kIdle);

    // A target that turns up is watched.
    HeroAt(kX + 7 * kBlock);
    EXPECT_EQ(Think(spindrel), kWatch);
}

TEST_F(SpindrelPatrolTest, AnAppearedSpindrelWaitingOutOfViewGoes)
{
    for (const bool appeared : {false, true})
    {
        SCOPED_TRACE(appeared ? "appeared" : "from its record");
        Spindrel* spindrel = Patrolling(kX, false, kIdle);
        // The timer lies ahead, so no call or turn is due and the Think stays in the waiting part
        // of the idle.
        spindrel->mPatrolTimer = Now() + 10;
        spindrel->mPosX = FP(800);
        if (appeared)
        {
            spindrel->mSpindrelFlags |= Spindrel::kAppeared;
        }
        EXPECT_EQ(Think(spindrel), kIdle);
        // The state is kIdle in both passes, so the dead flag is what tells them apart. It only
        // marks the object, which the test still destroys itself.
        EXPECT_EQ(spindrel->mFlags.Get(BaseGameObject::kDead), appeared);
        Destroy(spindrel);
    }
}

TEST_F(SpindrelPatrolTest, AnInvisibleHerosNoiseMakesAnIdleOneHissOrTurn)
{
    // The hero on a ledge above, in the Spindrel's cell: not on its floor, so never its target.
    const s16 expected[] = {Spindrel::eHiss1_22, Spindrel::eTurn_4, Spindrel::eHiss1_22, Spindrel::eHiss1_22,
                            Spindrel::eTurn_4};
    for (const s16 kind : {kEventNoise, kEventSpeaking})
    {
        for (s32 pick = 0; pick < 5; ++pick)
        {
            SCOPED_TRACE(testing::Message() << "event " << kind << ", entry " << pick);
            Spindrel* spindrel = Patrolling(kX, false, kIdle);
            // Kept well ahead, because an idle that runs out can also ask for a turn and would be
            // mistaken for a reaction to the noise.
            spindrel->mPatrolTimer = Now() + 100;
            Jex* hero = HeroAt(kX + kBlock);
            hero->mPosY = FP(100);
            hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
            Event_Broadcast_422BC0(kind, hero);
            // The byte's remainder by 5 is the index into expected: a byte of 7 gives 7 % 5 = 2,
            // the third entry, a hiss.
            sRandomSeed_5D1E10 = PositionOf([pick](u8 b) { return b % 5 == pick; });
            EXPECT_EQ(Think(spindrel), kReact);
            EXPECT_EQ(spindrel->mNextMotion, expected[pick]);

            // It idles again once standing.
            InMotion(spindrel, expected[pick]);
            EXPECT_EQ(Think(spindrel), kReact);
            EXPECT_EQ(spindrel->mNextMotion, Spindrel::eIdle_0);
            InMotion(spindrel, Spindrel::eIdle_0);
            EXPECT_EQ(Think(spindrel), kIdle);
            Destroy(spindrel);
            Destroy(hero);
        }
    }

    // A visible hero's noise changes nothing.
    Spindrel* spindrel = Patrolling(kX, false, kIdle);
    spindrel->mPatrolTimer = Now() + 100;
    Jex* hero = HeroAt(kX + kBlock);
    hero->mPosY = FP(100);
    Event_Broadcast_422BC0(kEventNoise, hero);
    EXPECT_EQ(Think(spindrel), kIdle);
    EXPECT_EQ(spindrel->mNextMotion, -1);
}

TEST_F(SpindrelPatrolTest, AnIdleSpindrelBitesAWurmelRightAheadThatItFaces)
{
    for (const bool facingLeft : {false, true})
    {
        SCOPED_TRACE(facingLeft ? "looking away" : "facing it");
        Spindrel* spindrel = Patrolling(kX, facingLeft, kIdle);
        spindrel->mPatrolTimer = Now() + 100;
        LivingWorld::Living* wurmel = CreatureAt(MivoTypes::eWurmel_50, kX + kBlock);
        // Y grows downwards, so the Wurmel is 5 units below the floor line: the bite must not
        // demand exactly equal heights.
        wurmel->mPosY = FP(SpindrelWorld::kFloorY + 5);
        EXPECT_EQ(Think(spindrel), facingLeft ? kIdle : kReact);
        EXPECT_EQ(spindrel->mNextMotion, facingLeft ? -1 : Spindrel::eAttack_43);
        Destroy(spindrel);
        Destroy(wurmel);
    }
}

TEST_F(SpindrelPatrolTest, AnIdleSpindrelAnswersTheSteeredOnesGreetingAndCall)
{
    const struct
    {
        const char* what;
        SpindrelWords word;
        bool halfSizeLeader;
        bool follows;
        // Following and accepting differ: the call to all makes the Spindrel follow without
        // setting kAcceptedGreeting, which the greeting does set.
        bool accepted;
    } cases[] = {
        {"the greeting", SpindrelWords::eGreeting_48, false, true, true},
        {"the call to all", SpindrelWords::eCallToAll_52, false, true, false},
        {"a hiss", SpindrelWords::eHiss2_50, false, false, false},
        {"the greeting of one of another size", SpindrelWords::eGreeting_48, true, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spindrel* spindrel = Patrolling(kX, false, kIdle);
        spindrel->mPatrolTimer = Now() + 100;
        Spindrel* leader = LeaderAt(kX + 2 * kBlock, true);
        if (c.halfSizeLeader)
        {
            leader->mSpriteScale = LivingWorld::Half();
        }
        // It has heard every word so far: it idles on.
        spindrel->mLastVoxcallCounter = mVoxcall->mWritePos;
        // The leader's presence alone must change nothing, so the switch after Say can be put down
        // to the word.
        EXPECT_EQ(Think(spindrel), kIdle);
        Say(c.word);
        EXPECT_EQ(Think(spindrel), c.follows ? 0 : kIdle);
        EXPECT_EQ(BrainIs(spindrel, Spindrel::eBrainControlledByVoxcall_8), c.follows);
        EXPECT_EQ((spindrel->mSpindrelFlags & Spindrel::kAcceptedGreeting) != 0, c.accepted);
        // Cleared before the leader is destroyed, so the global doesn't keep pointing at a deleted
        // object.
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(leader);
        Destroy(spindrel);
    }
}

TEST_F(SpindrelPatrolTest, AnIdleSpindrelJoinsTheSteeredOnesAttackOnItsPrey)
{
    for (const s16 motion : {Spindrel::eAttack_43, Spindrel::eRunningAttack_31, Spindrel::eIdle_0})
    {
        SCOPED_TRACE(motion);
        Spindrel* spindrel = Patrolling(kX, false, kIdle);
        spindrel->mPatrolTimer = Now() + 100;
        // The three stand in a row, with the leader between the Spindrel and the prey and facing
        // the prey, so its attack motion is aimed at it.
        Spindrel* leader = LeaderAt(kX + 2 * kBlock, false);
        InMotion(leader, motion);
        LivingWorld::Living* prey = CreatureAt(MivoTypes::eGrox_125, kX + 4 * kBlock);
        mSounds->Clear();
        const bool joins = motion != Spindrel::eIdle_0;
        EXPECT_EQ(Think(spindrel), joins ? 0 : kIdle);
        EXPECT_EQ(BrainIs(spindrel, Spindrel::eBrainChasingJex_2), joins);
        // The target taken over is the leader's prey, not the leader. In the eIdle_0 pass the same
        // prey is present and is left alone.
        EXPECT_EQ(spindrel->mTargetId, joins ? prey->mObjectId : -1);
        EXPECT_EQ(RowsPlayed(), joins ? std::vector<s32>{5} : std::vector<s32>{});
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(prey);
        Destroy(leader);
        Destroy(spindrel);
    }
}

TEST_F(SpindrelPatrolTest, ThePatrolAndTheChaseAskForTheirMusicInOrBesideTheCamera)
{
    using Music = MusicController::MusicTypes;
    const struct
    {
        const char* what;
        bool chasing;
        s32 y;
        Music music;
    } cases[] = {
        {"patrolling in view", false, SpindrelWorld::kFloorY, Music::ePatrol_4},
        {"chasing in view", true, SpindrelWorld::kFloorY, Music::eChase_8},
        {"patrolling in the camera below", false, SpindrelWorld::kFloorY + LivingWorld::kCellHeight, Music::ePatrol_4},
        {"chasing two cameras below", true, SpindrelWorld::kFloorY + 2 * LivingWorld::kCellHeight, Music::eNone_0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spindrel* spindrel = Patrolling(kX, false, kStart);
        Jex* hero = HeroAt(kX + 7 * kBlock);
        if (c.chasing)
        {
            spindrel->SetBrain(&Spindrel::Brain_2_ChasingJex_4859D0);
            Hunts(spindrel, hero);
            spindrel->mGroupChaseTimer = Now() + 100;
        }
        // One kCellHeight lower is the neighbouring camera, which still asks for music; two lower
        // is too far and the kind stays eNone_0.
        spindrel->mPosY = FP(c.y);
        // A pending camera swap holds the patrol in kStart, so the rows also show that the music
        // is asked for while the brain is still waiting.
        sNum_CamSwappers_5C1B66 = 1;
        // Reset for each row, otherwise the music of the row before could pass for this one's.
        pMusicController_5C3020->mKind = Music::eNone_0;
        Think(spindrel);
        EXPECT_EQ(pMusicController_5C3020->mKind, c.music);
        Destroy(spindrel);
        Destroy(hero);
    }
}

} // namespace

} // namespace SpindrelPatrolTests
