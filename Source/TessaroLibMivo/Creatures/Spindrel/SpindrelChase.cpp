// The web spinner's pack chase: each member turns to its target, hisses first when its record says
// so, runs in, leaps within four blocks and strikes within one, until the target dies; then it eats,
// 28 frames at a time with 15 of rest, for as long as the chase lasts.
#include "Creatures/Spindrel/SpindrelMind.hpp"

#include "Core/Grid.hpp"

namespace {

using namespace SpindrelMind;

// The sub-states.
constexpr s16 eEngage_0 = 0;
constexpr s16 eLeapUnderWay_1 = 1;
constexpr s16 eWaitThenHiss_2 = 2;
constexpr s16 eHissing_3 = 3;
constexpr s16 eTurnToLiving_4 = 4;
constexpr s16 eCloseIn_5 = 5;
constexpr s16 eTurnThenCloseIn_6 = 6;
constexpr s16 eRunningAt_7 = 7;
constexpr s16 eHopThenCloseIn_8 = 8;
constexpr s16 eTurnBackThenCloseIn_9 = 9;
constexpr s16 eTurnToDead_10 = 10;
constexpr s16 eWalkingToDead_11 = 11;
constexpr s16 eHopToDead_12 = 12;
constexpr s16 eEating_13 = 13;
constexpr s16 eResting_14 = 14;
constexpr s16 eChantHiss_15 = 15;
// Ties the local number to the shared kChaseEngage, so that changing only one of them stops the
// build.
static_assert(eEngage_0 == kChaseEngage);

constexpr s32 kStrikeGrids = 1;
constexpr s32 kLeapGrids = 4;
constexpr s32 kEdgeBlocks = 1;
constexpr s32 kStopperBlocks = 2;
constexpr s32 kEatingFrames = 28;
constexpr s32 kRestFrames = 15;
constexpr s16 kHissDelayMax = 6;
// A hop over an edge is taken only this near a grid column.
constexpr FixedPoint kHopColumnSlack = FP_FromInteger(6);

// Reached on arrival at the body and again after each rest; every call starts the eating time
// afresh. Called at frame 100, it sets the timer to 128.
s16 Eat(Spindrel& spindrel)
{
    spindrel.mBrainTimer = Now() + kEatingFrames;
    return AskThen(spindrel, Spindrel::eEating_40, eEating_13);
}

// Facing a living target: the hisser waits 0 to 6 frames to hiss, the others hold back for their
// attack delay.
s16 HissOrCloseIn(Spindrel& spindrel)
{
    if (spindrel.mSpindrelFlags & Spindrel::kHissBeforeAttack)
    {
        // The wait is drawn anew each time, so pack members that engage on the same frame need not
        // hiss together.
        const s16 wait = RandomBetween(0, kHissDelayMax);
        spindrel.mBrainTimer = Now() + wait;
        return eWaitThenHiss_2;
    }
    spindrel.mBrainTimer = Now() + spindrel.mAttackDelay;
    return eCloseIn_5;
}

// Facing a dead target: eat within a block, else hop an edge ahead or walk to it.
s16 ToDeadAhead(Spindrel& spindrel, BaseZaduzGameObject& target)
{
    if (Within(spindrel, target, kStrikeGrids))
    {
        return Eat(spindrel);
    }
    if (EdgeAhead(spindrel, kEdgeBlocks))
    {
        return AskThen(spindrel, Spindrel::eHop_5, eHopThenCloseIn_8);
    }
    return AskThen(spindrel, Spindrel::eWalking_2, eWalkingToDead_11);
}

s16 ToDead(Spindrel& spindrel, BaseZaduzGameObject& target)
{
    // The turn comes first because ToDeadAhead looks for an edge on the side it faces;
    // eTurnToDead_10 goes on to the same function when the turn ends.
    if (!Faces(spindrel, target))
    {
        return AskThen(spindrel, Spindrel::eTurn_4, eTurnToDead_10);
    }
    return ToDeadAhead(spindrel, target);
}

// Within four blocks: a leap, unless a wall stands between. False when farther.
bool LeapIfNear(Spindrel& spindrel, BaseZaduzGameObject& target, s16* subState)
{
    // The sub-state is written only when the answer is true. RunningAt ignores the answer and
    // relies on the value it put there beforehand.
    if (!Within(spindrel, target, kLeapGrids))
    {
        return false;
    }
    // With a wall between them it stands idle and tries again through CloseIn.
    if (WallTowards(spindrel, target))
    {
        *subState = AskThen(spindrel, Spindrel::eIdle_0, eCloseIn_5);
    }
    else
    {
        *subState = AskThen(spindrel, Spindrel::eRunningAttack_31, eLeapUnderWay_1);
    }
    return true;
}

// Farther than a leap: hop an edge ahead, else run.
s16 RunOrHop(Spindrel& spindrel)
{
    if (EdgeAhead(spindrel, kEdgeBlocks))
    {
        return AskThen(spindrel, Spindrel::eHop_5, eHopThenCloseIn_8);
    }
    return AskThen(spindrel, Spindrel::eRunning_3, eRunningAt_7);
}

// Near a grid column with an edge a block away the way it moves: the hop is started at once.
bool HopAtEdge(Spindrel& spindrel, Side side)
{
    // The slack is measured from the snapped column: with the column at 200, an x of 205 may hop
    // and an x of 206 may not. Away from a column the caller keeps moving and asks again on a
    // later frame.
    const FixedPoint column = FP_FromInteger(SnapToXGrid_449930(spindrel.mSpriteScale, FP_GetExponent(spindrel.mPosX)));
    if (FP_Abs(spindrel.mPosX - column) < kHopColumnSlack && EdgeWithin(spindrel, side, kEdgeBlocks))
    {
        spindrel.ToHop_489C20();
        return true;
    }
    return false;
}

// Start of the chase, and the state it falls back to. Until the target is on its floor with no
// wall between them, it stays here and asks for no motion.
s16 Engage(Spindrel& spindrel, BaseZaduzGameObject& target)
{
    if (!OnItsFloor(spindrel, target) || WallTowards(spindrel, target))
    {
        return eEngage_0;
    }
    // A strike from CloseIn returns here, so this test is what sends the spinner on to the body
    // after a kill.
    if (!Alive(target))
    {
        return ToDead(spindrel, target);
    }
    if (Faces(spindrel, target))
    {
        return HissOrCloseIn(spindrel);
    }
    return AskThen(spindrel, Spindrel::eTurn_4, eTurnToLiving_4);
}

s16 LeapUnderWay(Spindrel& spindrel, BaseZaduzGameObject& target)
{
    if (spindrel.mCurrentMotion != Spindrel::eRunningAttack_31)
    {
        // The leap may still be waiting in mNextMotion. If it is neither current nor waiting, it
        // is over or was replaced, and the chase closes in again.
        return spindrel.mNextMotion == Spindrel::eRunningAttack_31 ? eLeapUnderWay_1 : eCloseIn_5;
    }
    // Nothing is decided before the last frame, so a leap is not cut short even when its bite has
    // already killed.
    if (!AtLastFrame(spindrel))
    {
        return eLeapUnderWay_1;
    }
    if (!Alive(target))
    {
        return ToDead(spindrel, target);
    }
    // The leap can carry it past the target, which then lies behind it.
    if (!Faces(spindrel, target))
    {
        return AskThen(spindrel, Spindrel::eTurn_4, eTurnThenCloseIn_6);
    }
    s16 subState = eLeapUnderWay_1;
    if (LeapIfNear(spindrel, target, &subState))
    {
        return subState;
    }
    return RunOrHop(spindrel);
}

// Picks the next approach for a target it faces, nearest first: strike within one block, leap
// within four, else hop or run. Life is not tested here; the strike leads back to Engage, which
// does that.
s16 CloseIn(Spindrel& spindrel, BaseZaduzGameObject& target)
{
    if (!OnItsFloor(spindrel, target))
    {
        return eEngage_0;
    }
    if (!Faces(spindrel, target))
    {
        return AskThen(spindrel, Spindrel::eTurn_4, eTurnThenCloseIn_6);
    }
    // The distance is signed, negative to the left. With a stopper ahead it holds its place and
    // looks again next frame, even when the target is in reach.
    if (StopperAt(spindrel, FacesLeft(spindrel) ? -kStopperBlocks : kStopperBlocks))
    {
        return eCloseIn_5;
    }
    if (Within(spindrel, target, kStrikeGrids))
    {
        return AskThen(spindrel, Spindrel::eCloseAttack_16, eEngage_0);
    }
    s16 subState = eCloseIn_5;
    if (LeapIfNear(spindrel, target, &subState))
    {
        return subState;
    }
    // Only a hisser waits out mBrainTimer here. The strike and the leap are decided above without
    // reading the timer, so a near target is attacked at once.
    if (TimerRunning(spindrel.mBrainTimer) && (spindrel.mSpindrelFlags & Spindrel::kHissBeforeAttack))
    {
        return eCloseIn_5;
    }
    return RunOrHop(spindrel);
}

s16 RunningAt(Spindrel& spindrel, BaseZaduzGameObject& target)
{
    if (!OnItsFloor(spindrel, target) || WallTowards(spindrel, target))
    {
        return AskThen(spindrel, Spindrel::eIdle_0, eEngage_0);
    }
    if (!Faces(spindrel, target))
    {
        return AskThen(spindrel, Spindrel::eTurn_4, eTurnBackThenCloseIn_9);
    }
    Side side = Side::eRight;
    // MovingSide fills in the side only when it answers true, and the two tests below go by the
    // movement, not by the facing.
    if (MovingSide(spindrel, &side))
    {
        // Comes before the hop, so an edge with a stopper within two blocks brings it to a stand
        // instead of a jump.
        if (StopperAt(spindrel, side == Side::eLeft ? -kStopperBlocks : kStopperBlocks))
        {
            return AskThen(spindrel, Spindrel::eIdle_0, eCloseIn_5);
        }
        if (HopAtEdge(spindrel, side))
        {
            return eHopThenCloseIn_8;
        }
    }
    s16 subState = eRunningAt_7;
    // Beyond four blocks subState stays eRunningAt_7 and the run goes on.
    LeapIfNear(spindrel, target, &subState);
    return subState;
}

s16 WalkingToDead(Spindrel& spindrel, BaseZaduzGameObject& target)
{
    if (!Faces(spindrel, target))
    {
        return AskThen(spindrel, Spindrel::eTurn_4, eTurnToDead_10);
    }
    if (!OnItsFloor(spindrel, target))
    {
        return AskThen(spindrel, Spindrel::eIdle_0, eWalkingToDead_11);
    }
    if (Within(spindrel, target, kStrikeGrids))
    {
        return Eat(spindrel);
    }
    Side side = Side::eRight;
    if (MovingSide(spindrel, &side) && HopAtEdge(spindrel, side))
    {
        return eHopToDead_12;
    }
    return eWalkingToDead_11;
}

s16 HopToDead(Spindrel& spindrel, BaseZaduzGameObject& target)
{
    // Idle marks the end of the hop; until then neither facing nor distance is looked at.
    if (spindrel.mCurrentMotion != Spindrel::eIdle_0)
    {
        return eHopToDead_12;
    }
    if (!Faces(spindrel, target))
    {
        return AskThen(spindrel, Spindrel::eTurn_4, eTurnToDead_10);
    }
    if (Within(spindrel, target, kStrikeGrids))
    {
        return Eat(spindrel);
    }
    return AskThen(spindrel, Spindrel::eWalking_2, eWalkingToDead_11);
}

// Runs the current sub-state and answers the next one. A living target leads through the turn, the
// hiss, CloseIn and then a run, hop or leap; a dead one leads through 10 to 12 into the loop of 13
// and 14. An unknown number is answered unchanged.
s16 ChaseStep(Spindrel& spindrel, BaseZaduzGameObject& target)
{
    switch (spindrel.mBrainSubState)
    {
        case eEngage_0:
            return Engage(spindrel, target);
        case eLeapUnderWay_1:
            return LeapUnderWay(spindrel, target);
        case eWaitThenHiss_2:
            if (TimerPassed(spindrel.mBrainTimer))
            {
                // The attack delay counts from the moment the hiss is asked for, not from its end.
                spindrel.mBrainTimer = Now() + spindrel.mAttackDelay;
                return AskThen(spindrel, Spindrel::eHiss1_22, eHissing_3);
            }
            return eWaitThenHiss_2;
        case eHissing_3:
            // Leaves as soon as the hiss has begun; CloseIn then runs while it still plays, held
            // by the attack delay unless the target is near.
            return spindrel.mCurrentMotion == Spindrel::eHiss1_22 ? eCloseIn_5 : eHissing_3;
        case eTurnToLiving_4:
            return TurnEnds(spindrel) ? HissOrCloseIn(spindrel) : eTurnToLiving_4;
        case eCloseIn_5:
            return CloseIn(spindrel, target);
        case eTurnThenCloseIn_6:
            if (!TurnEnds(spindrel))
            {
                return eTurnThenCloseIn_6;
            }
            if (spindrel.mSpindrelFlags & Spindrel::kHissBeforeAttack)
            {
                spindrel.mNextMotion = Spindrel::eHiss1_22;
            }
            return eCloseIn_5;
        case eRunningAt_7:
            return RunningAt(spindrel, target);
        case eHopThenCloseIn_8:
            return spindrel.mCurrentMotion == Spindrel::eIdle_0 ? eCloseIn_5 : eHopThenCloseIn_8;
        case eTurnBackThenCloseIn_9:
            return TurnEnds(spindrel) ? AskThen(spindrel, Spindrel::eIdle_0, eCloseIn_5) : eTurnBackThenCloseIn_9;
        case eTurnToDead_10:
            return TurnEnds(spindrel) ? ToDeadAhead(spindrel, target) : eTurnToDead_10;
        case eWalkingToDead_11:
            return WalkingToDead(spindrel, target);
        case eHopToDead_12:
            return HopToDead(spindrel, target);
        case eEating_13:
            if (TimerPassed(spindrel.mBrainTimer))
            {
                spindrel.mBrainTimer = Now() + kRestFrames;
                return AskThen(spindrel, Spindrel::eIdle_0, eResting_14);
            }
            return eEating_13;
        case eResting_14:
            // Eat sets the timer again, so eating and resting alternate with no count of their
            // own; the brain ends the loop when it drops the target.
            return TimerPassed(spindrel.mBrainTimer) ? Eat(spindrel) : eResting_14;
        case eChantHiss_15:
            return ChantBroadcast() ? eChantHiss_15 : AskThen(spindrel, Spindrel::eIdle_0, eEngage_0);
        default:
            return static_cast<s16>(spindrel.mBrainSubState);
    }
}

// A target it goes on chasing: there, visible, and no dead Wurmel.
bool StillHunted(const BaseZaduzGameObject* target)
{
    // The null test must stay first. A dead target of any other type is still hunted, because
    // eating it is part of the chase.
    return target && !IsInvisible(*target) && !(target->Type() == MivoTypes::eWurmel_50 && !Alive(*target));
}

} // namespace

s16 Spindrel::Brain_2_ChasingJex_4859D0()
{
    BaseZaduzGameObject* target = LivingById(mTargetId);
    BeastFrame::DeathReset(*this);
    if (!StillHunted(target))
    {
        // Both ways out of the chase reach the patrol below, but only this one forgets the target.
        // One that merely left the floor after the group timer ran out keeps its id.
        mTargetId = -1;
    }
    else if (TimerRunning(mGroupChaseTimer) || OnItsFloorAtItsScale(*this, *target))
    {
        MusicKind(*this, MusicTypes::eChase_8);
        // Stands before ChaseStep, so a chant interrupts any sub-state. Once it is over,
        // eChantHiss_15 goes back to idle and engages anew.
        if (ChantBroadcast())
        {
            return AskThen(*this, eHiss1_22, eChantHiss_15);
        }
        return ChaseStep(*this, *target);
    }
    mNextMotion = eIdle_0;
    SetBrain(&Spindrel::Brain_0_Patrol_4835B0);
    // The answer becomes the sub-state of the brain just set, so it must be one of the patrol's
    // numbers.
    return kPatrolStart;
}
