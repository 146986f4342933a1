// The beast's chase: losing the target, the invisible target, the stand-off with its turn, lunge,
// kick and charge, the approach with its jump over a gap, the trampling and the meal, and the
// rousing howl at a possessed beast.
#include "Map/Path.hpp"
#include "TessaroLibMivo/Creatures/Vorn/HandBuiltVorn.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace VornChaseTests {

namespace {

using namespace HandBuiltVorn;

// Sub-states of the patrol, needed here because a chase that ends returns the sub-state the patrol
// is to begin with, not one of its own.
constexpr s16 kPatrolDecide = 0;
constexpr s16 kPatrolHowling = 4;
constexpr s16 kPatrolLostInvisible = 9;

// Sub-states of the chase itself. Several share a number with the patrol's, such as 0 for the
// start here and the decision there, so tests that leave the chase check the brain as well.
constexpr s16 kStart = 0;
constexpr s16 kStandOff = 1;
constexpr s16 kApproach = 2;
constexpr s16 kTurning = 3;
constexpr s16 kLiftOrChant = 4;
constexpr s16 kLanded = 5;
constexpr s16 kRunJump = 7;
constexpr s16 kAttack = 8;
constexpr s16 kToBody = 9;
constexpr s16 kTurnToBody = 10;
constexpr s16 kTrampling = 11;
constexpr s16 kEating = 12;
constexpr s16 kRousingHowl = 13;
constexpr s16 kShrieking = 14;
constexpr s16 kAnswering = 15;
constexpr s16 kSpinWait = 16;

class VornChaseTest : public HandBuiltVornTest
{
protected:
    // A beast chasing the creature in the sub-state.
    Vorn* Chasing(BaseZaduzGameObject* target, s16 sub, FixedPoint x = FP(kX), bool left = false)
    {
        Vorn* vorn = Beast(x, left);
        // The chase is entered by hand, without the patrol's own sighting. Brain, sub-state,
        // target and grace are written directly, so a test can begin at any point of the chase.
        vorn->SetBrain(&Vorn::Brain_1_ChasingEnemy_4A6470);
        vorn->mBrainSubState = sub;
        // Without a target the id is -1, the same value the beast keeps after it has given one up.
        vorn->mTargetId = target ? target->mObjectId : -1;
        // The number of frames the chase outlasts the last sight of the target.
        vorn->mLostSightGrace = 20;
        return vorn;
    }
};

TEST_F(VornChaseTest, ATargetGoneOrOutOfSightPastTheGraceEndsTheChase)
{
    LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX + 100);
    Vorn* vorn = Chasing(worker, kStandOff);
    // The charge is put 1000 frames off and the draw kept at 16 or more, so neither a run nor a
    // shriek can take the beast out of the stand-off.
    vorn->mChargeNotBefore = Now() + 1000;
    sRandomSeed_5D1E10 = PositionOf([](u8 b) { return b >= 16; });
    EXPECT_EQ(Think(vorn), kStandOff);
    // A thought that sees the target moves the deadline to the present frame plus the grace, here
    // 20.
    EXPECT_EQ(vorn->mLostSightUntil, Now() + 20);

    // Hidden behind a wall: the chase goes on through the grace, and ends after it.
    World({LivingWorld::Wall(kX + 50, 100, 200)});
    // The new world replaces the collision lines, so the beast must be put on the floor line
    // again; the one it held belonged to the old world.
    vorn->mCollisionLine = LineAt(0);
    // On the deadline itself the chase still holds. It is given up on the next frame, the
    // twenty-first without sight.
    At(Now() + 20);
    sRandomSeed_5D1E10 = PositionOf([](u8 b) { return b >= 16; });
    EXPECT_EQ(Think(vorn), kStandOff);
    EXPECT_TRUE(BrainIs(vorn, Vorn::eBrainChasingEnemy_1));
    At(Now() + 1);
    EXPECT_EQ(Think(vorn), kPatrolDecide);
    EXPECT_TRUE(BrainIs(vorn, Vorn::eBrainPatrol_0));
    EXPECT_EQ(vorn->mTargetId, -1);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eStand_0);

    // A target gone from the object ids ends it at once.
    Destroy(vorn);
    Vorn* other = Chasing(worker, kStandOff);
    Destroy(worker);
    EXPECT_EQ(Think(other), kPatrolDecide);
    EXPECT_TRUE(BrainIs(other, Vorn::eBrainPatrol_0));
}

TEST_F(VornChaseTest, AnInvisibleTargetGivesAHowlAndThePatrolsStamping)
{
    Jex* hero = Hero(kX + 100);
    Vorn* vorn = Chasing(hero, kApproach);
    // The hero stays in plain view 100 ahead, so it is the flag that ends the chase, and it does
    // so in one thought, without using the grace.
    hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
    EXPECT_EQ(Think(vorn), kPatrolLostInvisible);
    EXPECT_TRUE(BrainIs(vorn, Vorn::eBrainPatrol_0));
    EXPECT_EQ(vorn->mTargetId, -1);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eHowlBegin_26);
    sActiveHero_5C1B68 = spJex_554D5C;
}

TEST_F(VornChaseTest, TheStandOff)
{
    const struct
    {
        const char* what;
        s32 dx;
        bool facingLeft;
        // Frames until the charge is due, where 0 means it is due now. Facing away goes first:
        // that row is due as well and still turns.
        s32 chargeIn;
        s16 state;
        // A value of -1 means no motion was asked for. With a block of 25, the kick reaches 25 and
        // the lunge a block and a half, 37.5: at 37 it lunges, at 38 it goes on waiting.
        s16 nextMotion;
    } cases[] = {
        {"facing away", 100, true, 0, kTurning, Vorn::eTurn_3},
        {"within a block", 25, false, 1000, kAttack, Vorn::eLegKick_38},
        {"within a block and a half", 37, false, 1000, kAttack, Vorn::eAttackLunge_37},
        {"beyond a block and a half, waiting", 38, false, 1000, kStandOff, -1},
        {"seen, time to charge", 100, false, 0, kApproach, Vorn::eRun_2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX + c.dx);
        Vorn* vorn = Chasing(worker, kStandOff, FP(kX), c.facingLeft);
        vorn->mChargeNotBefore = Now() + c.chargeIn;
        sRandomSeed_5D1E10 = PositionOf([](u8 b) { return b >= 16; });
        EXPECT_EQ(Think(vorn), c.state);
        EXPECT_EQ(vorn->mNextMotion, c.nextMotion);
        Destroy(vorn);
        Destroy(worker);
    }
}

TEST_F(VornChaseTest, AStoppedChargeWaitsAndAWaitingBeastShrieksNowAndThen)
{
    World({}, {{}, {[] {
                        Fixtures::PathRecordDesc stopper;
                        stopper.kind = 47;
                        stopper.left = 560;
                        stopper.top = 170;
                        stopper.right = 570;
                        stopper.bottom = 200;
                        // Two 16-bit fields, low byte first: 2 stops both directions, 40 is the
                        // switch turned on below.
                        stopper.payload = {2, 0, 40, 0};
                        return stopper;
                    }()}});
    SwitchStates_Set_465FF0(40, 1);
    LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX + 100);
    Vorn* vorn = Chasing(worker, kStandOff);
    vorn->mChargeNotBefore = Now();
    // The charge is due but the stopper holds it, and no random byte is used. The draw for a
    // shriek belongs to the time before the charge is due.
    const u8 before = sRandomSeed_5D1E10;
    EXPECT_EQ(Think(vorn), kStandOff);
    EXPECT_EQ(vorn->mNextMotion, -1);
    EXPECT_EQ(sRandomSeed_5D1E10, before);

    // Waiting to charge: a draw below 16 long after the last cry shrieks.
    vorn->mChargeNotBefore = Now() + 100;
    // 61 frames since the last cry and a byte below 16 are enough here. The patrol asks for more
    // than 150 frames and a byte below 3, so a beast in the chase cries more readily.
    vorn->mLastCallTime = Now() - 61;
    sRandomSeed_5D1E10 = PositionOf([](u8 b) { return b == 16; });
    EXPECT_EQ(Think(vorn), kStandOff);
    EXPECT_EQ(vorn->mNextMotion, -1);
    sRandomSeed_5D1E10 = PositionOf([](u8 b) { return b == 15; });
    EXPECT_EQ(Think(vorn), kShrieking);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eShriek_30);
    EXPECT_EQ(vorn->mLastCallTime, Now());
    InMotion(vorn, Vorn::eShriek_30, true);
    EXPECT_EQ(Think(vorn), kStandOff);
}

TEST_F(VornChaseTest, TurningInAndOutOfTheCamera)
{
    LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX - 100);
    Vorn* vorn = Chasing(worker, kStandOff);
    EXPECT_EQ(Think(vorn), kTurning);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eTurn_3);
    // Within the camera the turn is only asked for through mNextMotion, and the current motion
    // stays until the animation takes it up.
    EXPECT_EQ(vorn->mCurrentMotion, Vorn::eStand_0);
    // Still standing: it asks again; the turn's end stands it off.
    EXPECT_EQ(Think(vorn), kTurning);
    InMotion(vorn, Vorn::eTurn_3, true);
    EXPECT_EQ(Think(vorn), kStandOff);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eStand_0);

    // Out of the camera it turns at once, unseen.
    LivingWorld::Living* far = Creature(MivoTypes::eTallek_110, 180);
    // The target at 180 lies behind a beast that stands at 300 and faces right. Here the turn is
    // written straight into mCurrentMotion, so nothing is left waiting in mNextMotion.
    Vorn* away = Chasing(far, kStandOff, FP(300));
    EXPECT_EQ(Think(away), kTurning);
    EXPECT_EQ(away->mCurrentMotion, Vorn::eTurn_3);
    EXPECT_EQ(away->mNextMotion, -1);
}

TEST_F(VornChaseTest, ALungeOnTheRunUnlessAWallStandsBetween)
{
    for (const bool wall : {false, true})
    {
        SCOPED_TRACE(wall ? "a wall between" : "open floor");
        World(wall ? std::vector<Fixtures::PathLineDesc>{LivingWorld::Wall(kX + 60, 100, 170)}
                   : std::vector<Fixtures::PathLineDesc>{});
        // 75 is three blocks, the farthest a running beast lunges from; the loop's end shows that
        // 76 is too far. The standing lunge reaches only 37.
        LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX + 75);
        Vorn* vorn = Chasing(worker, kApproach);
        vorn->mCurrentMotion = Vorn::eRun_2;
        vorn->mVelocityX = FP(2);
        EXPECT_EQ(Think(vorn), wall ? kStandOff : kAttack);
        // The wall turns the lunge into a stop: the beast asks to stand and goes back to the
        // stand-off.
        EXPECT_EQ(vorn->mNextMotion, wall ? Vorn::eStand_0 : Vorn::eAttackLunge_37);
        Destroy(vorn);
        Destroy(worker);
    }

    // Farther than three blocks the run goes on; standing with nothing asked, it starts to run.
    LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX + 76);
    Vorn* runner = Chasing(worker, kApproach);
    runner->mCurrentMotion = Vorn::eRun_2;
    runner->mVelocityX = FP(2);
    EXPECT_EQ(Think(runner), kApproach);
    EXPECT_NE(runner->mNextMotion, Vorn::eAttackLunge_37);
    Destroy(runner);
    Vorn* vorn = Chasing(worker, kApproach);
    EXPECT_EQ(Think(vorn), kApproach);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eRun_2);
    // Losing the floor during the approach sends it to the landed state, and once it stands it
    // takes up the stand-off, not the run.
    vorn->mCurrentMotion = Vorn::eJumpToFall_8;
    EXPECT_EQ(Think(vorn), kLanded);
    vorn->mCurrentMotion = Vorn::eStand_0;
    EXPECT_EQ(Think(vorn), kStandOff);
}

TEST_F(VornChaseTest, AKillOnLevelGroundIsTrampledAndEatenWithoutEnd)
{
    LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX + 40);
    Vorn* vorn = Chasing(worker, kAttack);
    // The attack is judged only at its last frame; until then the state holds whether or not the
    // victim lives.
    InMotion(vorn, Vorn::eAttackLunge_37, false);
    EXPECT_EQ(Think(vorn), kAttack);

    // Alive after the lunge: back to the stand-off.
    InMotion(vorn, Vorn::eAttackLunge_37, true);
    EXPECT_EQ(Think(vorn), kStandOff);

    // Dead: it walks up to the body, tramples it 30 frames and eats.
    worker->mHealth = FixedPoint{};
    vorn->mBrainSubState = kAttack;
    EXPECT_EQ(Think(vorn), kToBody);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eWalk_1);
    vorn->mCurrentMotion = Vorn::eWalk_1;
    EXPECT_EQ(Think(vorn), kToBody);
    // The body is at 40, so from 15 it is 25 away, exactly one block. That is near enough to stop
    // walking and start trampling.
    vorn->mPosX = FP(kX + 15);
    EXPECT_EQ(Think(vorn), kTrampling);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eStamp_21);
    const s32 end = Now() + 30;
    EXPECT_EQ(vorn->mTimer, end);
    // On the timer's own frame it still tramples; the meal starts on the frame after.
    At(end);
    EXPECT_EQ(Think(vorn), kTrampling);
    At(end + 1);
    EXPECT_EQ(Think(vorn), kEating);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eStandToFeed_35);

    for (s32 gulp = 0; gulp < 3; ++gulp)
    {
        // Cleared so that the next checks show whether this thought asked for a motion, not what
        // an earlier one left behind.
        vorn->mNextMotion = -1;
        InMotion(vorn, Vorn::eFeedToGulp_33, false);
        EXPECT_EQ(Think(vorn), kEating);
        EXPECT_EQ(vorn->mNextMotion, -1);
        InMotion(vorn, Vorn::eFeedToGulp_33, true);
        EXPECT_EQ(Think(vorn), kEating);
        // At the end of each gulp the feeding is asked for again and the state stays the same, so
        // the meal has no end of its own.
        EXPECT_EQ(vorn->mNextMotion, Vorn::eStandToFeed_35);
    }
}

TEST_F(VornChaseTest, AVictimFiveOrMoreAboveOrBelowIsShriekedAt)
{
    const struct
    {
        s32 dy;
        s16 state;
    } cases[] = {{4, kEating}, {-4, kEating}, {5, kShrieking}, {-5, kShrieking}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dy);
        LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX + 10, kY + c.dy);
        worker->mHealth = FixedPoint{};
        Vorn* vorn = Chasing(worker, kTrampling);
        // The timer lies one frame back, so trampling ends in the first thought and the height
        // alone decides what follows: 4 up or down is eaten, 5 is shrieked at.
        vorn->mTimer = Now() - 1;
        EXPECT_EQ(Think(vorn), c.state);
        EXPECT_EQ(vorn->mNextMotion, c.state == kEating ? Vorn::eStandToFeed_35 : Vorn::eShriek_30);
        Destroy(vorn);
        Destroy(worker);
    }
}

TEST_F(VornChaseTest, ADeadVictimBehindIsTurnedToFirst)
{
    LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX - 60);
    worker->mHealth = FixedPoint{};
    Vorn* vorn = Chasing(worker, kAttack);
    InMotion(vorn, Vorn::eLegKick_38, true);
    EXPECT_EQ(Think(vorn), kTurnToBody);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eTurn_3);
    InMotion(vorn, Vorn::eTurn_3, true);
    // The beast is faced left by hand, because the test only sets the turn's motion and does not
    // play it. Without this the body at 60 to the left would still be behind it.
    Face(vorn, true);
    EXPECT_EQ(Think(vorn), kToBody);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eWalk_1);
}

TEST_F(VornChaseTest, ChantAndWordsInterruptTheChase)
{
    // The chanting hero is of the background's size, and the worker is the target, so the chant is
    // heard without the chase changing its prey.
    Jex* hero = Hero(kX + 100, kY, LivingWorld::Half());
    LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX + 100);
    Vorn* vorn = Chasing(worker, kApproach);
    RaisedLastFrame(kEventJexOhm, hero);
    EXPECT_EQ(ThinkNow(vorn), kLiftOrChant);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eHowlBegin_26);
    // The chant over, with no lift it stands off again.
    EXPECT_EQ(Think(vorn), kStandOff);

    // A possessed beast's shriek on the approach; answered once standing.
    vorn->mBrainSubState = kApproach;
    Say(54);
    EXPECT_EQ(Think(vorn), kAnswering);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eStand_0);
    EXPECT_EQ(Think(vorn), kShrieking);
    EXPECT_EQ(vorn->mResponses, 1);
    // The answering state is planted with a howl as the kept word. In the chase a howl is answered
    // by the rousing howl, where the patrol uses its ordinary one.
    vorn->mBrainSubState = kAnswering;
    vorn->mLastWordHeard = 53;
    EXPECT_EQ(Think(vorn), kRousingHowl);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eHowlBegin_26);
    sActiveHero_5C1B68 = spJex_554D5C;
}

TEST_F(VornChaseTest, APossessedBeastCloseByIsHowledAtAndOnlyARousedOneMaySpin)
{
    Vorn* possessed = Beast(FP(kX + 3), true);
    possessed->mLivingFlags |= BaseZaduzGameObject::kPossessed;
    Vorn* vorn = Chasing(possessed, kApproach);
    vorn->mRoused = 0;
    // A beast not yet roused howls without a draw; the chance of a spin is considered only after
    // it is roused.
    const u8 before = sRandomSeed_5D1E10;
    EXPECT_EQ(Think(vorn), kRousingHowl);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eHowlBegin_26);
    EXPECT_EQ(sRandomSeed_5D1E10, before);

    // The rousing howl goes on while no chant is heard.
    vorn->mCurrentMotion = Vorn::eHowlEnd_27;
    EXPECT_EQ(Think(vorn), kRousingHowl);
    // The howl begins again by a direct write to the current motion, so it goes on without passing
    // through standing.
    EXPECT_EQ(vorn->mCurrentMotion, Vorn::eHowlBegin_26);

    // Roused: a zero draw spins, any other goes on.
    vorn->mRoused = 1;
    vorn->mBrainSubState = kApproach;
    vorn->mNextMotion = -1;
    // Only a byte of 0 starts the spin; any other leaves the approach and its motion as they were.
    sRandomSeed_5D1E10 = PositionOf([](u8 b) { return b != 0; });
    EXPECT_EQ(Think(vorn), kApproach);
    EXPECT_EQ(vorn->mNextMotion, -1);
    sRandomSeed_5D1E10 = PositionOf([](u8 b) { return b == 0; });
    EXPECT_EQ(Think(vorn), kSpinWait);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eAttackSpin_32);
    vorn->mCurrentMotion = Vorn::eAttackSpin_32;
    EXPECT_EQ(Think(vorn), kSpinWait);
    // The spin can end in two ways: a fall leads to the landed state, and another motion, here the
    // run, leads to the stand-off.
    vorn->mCurrentMotion = Vorn::eJumpToFall_8;
    EXPECT_EQ(Think(vorn), kLanded);
    vorn->mBrainSubState = kSpinWait;
    vorn->mCurrentMotion = Vorn::eRun_2;
    EXPECT_EQ(Think(vorn), kStandOff);
}

TEST_F(VornChaseTest, AGapIsJumpedWhenFloorLiesBeyondIt)
{
    // Floors 400..575 and 650..700: a gap of three blocks after the column at 562.
    // A target well below is jumped toward only over an electric wall's record under the gap.
    const struct
    {
        const char* what;
        // Three blocks on from 562 is 637. A far floor that begins at 630 lies under that point;
        // one that begins at 640 does not, so there is nothing to land on.
        s16 farFloorLeft;
        s32 targetDy;
        bool electricWall;
        bool jumps;
    } cases[] = {
        {"floor three blocks on, target level", 630, 0, false, true},
        {"no floor three blocks on", 640, 0, false, false},
        {"target well below", 630, 40, false, false},
        {"target well below, over an electric wall", 630, 40, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross *
                                                                   LivingWorld::kCellsDown);
        if (c.electricWall)
        {
            Fixtures::PathRecordDesc wall;
            wall.kind = 38;
            // The record lies past the near floor's end at 575 and just below floor level at 200,
            // so it is under the gap itself.
            wall.left = 580;
            wall.top = 205;
            wall.right = 600;
            wall.bottom = 240;
            wall.payload.assign(8, 0);
            records[1].push_back(wall);
        }
        BareWorld({LivingWorld::Floor(400, 575, kY), LivingWorld::Floor(c.farFloorLeft, 700, kY)}, records);
        LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, 690, kY + c.targetDy);
        auto* vorn = Chasing(worker, kApproach, FP(562));
        vorn->mCollisionLine = LineAt(0);
        vorn->mCurrentMotion = Vorn::eRun_2;
        vorn->mVelocityX = FP(2);
        const s16 state = Think(vorn);
        EXPECT_EQ(state, c.jumps ? kRunJump : kApproach);
        if (c.jumps)
        {
            // The jump is written as the current motion at once and nothing is asked for next, so
            // the beast does not run on into the gap while a request waits.
            EXPECT_EQ(vorn->mCurrentMotion, Vorn::eRunJumpBegin_12);
            EXPECT_EQ(vorn->mNextMotion, -1);
            vorn->mCurrentMotion = Vorn::eRunJumpEnd_13;
            EXPECT_EQ(Think(vorn), kStandOff);
        }
        Destroy(vorn);
        Destroy(worker);
    }
}

} // namespace

} // namespace VornChaseTests
