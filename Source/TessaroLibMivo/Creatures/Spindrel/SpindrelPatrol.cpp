// The web spinner's patrol: alone it keeps its distance from its target, backing away, crouching and
// at last leaping; with another of its kind near, or a dead target, the pack chase starts. Without a
// target it idles, calls, turns, and answers noises, prey ahead and the steered one's calls.
#include "Creatures/Spindrel/SpindrelMind.hpp"

#include "Game/GameLoop.hpp"
#include "Hazards/Meat.hpp"

#include <array>

namespace {

using namespace SpindrelMind;

// The sub-states.
constexpr s16 eStart_0 = 0;
constexpr s16 eWatch_1 = 1;
constexpr s16 eBackAwayWalking_2 = 2;
constexpr s16 eBackAwayRunning_3 = 3;
constexpr s16 eApproachWalking_4 = 4;
constexpr s16 eApproachRunning_5 = 5;
constexpr s16 eTurnThenWatch_6 = 6;
constexpr s16 eTurnThenMenace_7 = 7;
constexpr s16 eMenace_8 = 8;
constexpr s16 eLeapAttack_9 = 9;
constexpr s16 eTargetLostWait_10 = 10;
constexpr s16 eWaitThenWatch_11 = 11;
constexpr s16 eIdle_12 = 12;
constexpr s16 eIdleCalling_13 = 13;
constexpr s16 eIdleTurning_14 = 14;
constexpr s16 eReactThenIdle_15 = 15;
constexpr s16 eChantHiss_16 = 16;
// Ties this number to the one shared through SpindrelMind, so renumbering the sub-states stops the
// build instead of breaking code that uses the shared name.
static_assert(eTargetLostWait_10 == kPatrolTargetLost);

// In grids. Backing away starts within 6 and goes on until beyond 7; approaching starts beyond 8
// and ends within 8. In between, the body stands and watches, and the gap from 6 to 7 keeps it
// from starting and stopping at a single border.
constexpr s32 kBackAwayGrids = 6;
constexpr s32 kRunAwayGrids = 4;
constexpr s32 kFarGrids = 8;
constexpr s32 kKeepAwayGrids = 7;
constexpr s32 kRunToGrids = 10;
constexpr s32 kLeapGrids = 3;
constexpr s32 kEdgeBlocksWalking = 2;
constexpr s32 kEdgeBlocksRunning = 3;
constexpr s32 kStopperBlocks = 2;
constexpr s16 kIdleWaitMin = 45;
constexpr s16 kIdleWaitMax = 135;
// A random byte below this hisses (from the menace crouch) or calls (from idle).
constexpr u8 kHissChance = 6;
// Six of 256 bytes pass, about 2.3 percent. Idle draws once when its wait is over; the menace
// crouch draws on each update of the pre-hiss, so the same chance comes up far more often there.
constexpr u8 kCallChance = 6;
constexpr auto kWordGreeting = static_cast<s16>(SpindrelWords::eGreeting_48);
constexpr auto kWordCallToAll = static_cast<s16>(SpindrelWords::eCallToAll_52);

// What an invisible hero's noise makes it do, by a draw of 0 to 4.
constexpr std::array<s16, 5> kNoiseReactions = {Spindrel::eHiss1_22, Spindrel::eTurn_4, Spindrel::eHiss1_22,
                                                Spindrel::eHiss1_22, Spindrel::eTurn_4};

void StartIdleWait(Spindrel& spindrel)
{
    const s16 wait = RandomBetween(kIdleWaitMin, kIdleWaitMax);
    spindrel.mPatrolTimer = Now() + wait;
}

// A target it can keep: there, on its floor and of its scale.
bool Keeps(Spindrel& spindrel, BaseZaduzGameObject* target)
{
    return target && OnItsFloorAtItsScale(spindrel, *target);
}

// The way it moves is blocked by a wall a block away or by an edge the blocks away.
bool WayBlocked(Spindrel& spindrel, s32 edgeBlocks)
{
    // The initial side is a placeholder; when MovingSide reports no direction, the way counts as
    // free and the value goes unused.
    Side side = Side::eRight;
    if (!MovingSide(spindrel, &side))
    {
        return false;
    }
    return WallAheadAtVelocity(spindrel) || EdgeWithin(spindrel, side, edgeBlocks);
}

// An approach stops at a stopper, a wall or an edge the way it moves.
bool ApproachBlocked(Spindrel& spindrel, s32 edgeBlocks)
{
    Side side = Side::eRight;
    if (!MovingSide(spindrel, &side))
    {
        return false;
    }
    // Signed by direction: moving left probes at -2 blocks, moving right at 2.
    const s32 stopper = side == Side::eLeft ? -kStopperBlocks : kStopperBlocks;
    return StopperAt(spindrel, stopper) || WallAheadAtVelocity(spindrel) || EdgeWithin(spindrel, side, edgeBlocks);
}

s16 Watch(Spindrel& spindrel, BaseZaduzGameObject* target)
{
    // The order of the tests ranks them: meat, then a target worth keeping, invisibility, the
    // chant, a stopper underfoot, the pack chase, and last the distances. Moving a test changes
    // which behaviour wins.
    if (Meat* meat = spindrel.FindMeat_488930())
    {
        return TakeMeat(spindrel, *meat);
    }
    if (!Keeps(spindrel, target))
    {
        if (!spindrel.FindTarget_488C30())
        {
            StartIdleWait(spindrel);
            return eIdle_12;
        }
        // FindTarget_488C30 leaves its find in mTargetId, so the local pointer, null or refused by
        // Keeps, is looked up again. If that fails, the id is dropped and the watch starts over on
        // the next update.
        target = LivingById(spindrel.mTargetId);
        if (!target)
        {
            spindrel.mTargetId = -1;
            return eWatch_1;
        }
    }
    if (IsInvisible(*target))
    {
        return DropInvisibleTarget(spindrel);
    }
    const bool facing = Faces(spindrel, *target);
    if (ChantBroadcast() && facing)
    {
        return AskThen(spindrel, Spindrel::eHiss1_22, eChantHiss_16);
    }
    // Standing on a stopper it holds its place, even with its target near or its kind beside it.
    if (StopperAt(spindrel, 0))
    {
        return eWatch_1;
    }
    if ((spindrel.AnotherSpindrelNear_4886E0() || !Alive(*target)) && SameSpriteScale(spindrel, *target))
    {
        return StartChasing(spindrel);
    }
    // Too near. Facing the target it must turn before it can leave: at 5 grids with room behind,
    // it calls and turns, comes back to this sub-state facing away, and walks off; at 3 it would
    // run. With an edge in the way of its retreat it ends up in the menace crouch instead.
    if (Within(spindrel, *target, kBackAwayGrids))
    {
        if (facing)
        {
            if (EdgeBehind(spindrel, kEdgeBlocksWalking))
            {
                return AskThen(spindrel, Spindrel::eVoxcallBegin_20, eMenace_8);
            }
            PlaySound(spindrel, SpindrelSounds::eCall_5);
            return AskThen(spindrel, Spindrel::eTurn_4, eTurnThenWatch_6);
        }
        if (EdgeAhead(spindrel, kEdgeBlocksWalking))
        {
            return AskThen(spindrel, Spindrel::eTurn_4, eTurnThenMenace_7);
        }
        if (Within(spindrel, *target, kRunAwayGrids))
        {
            return AskThen(spindrel, Spindrel::eRunning_3, eBackAwayRunning_3);
        }
        return AskThen(spindrel, Spindrel::eWalking_2, eBackAwayWalking_2);
    }
    if (!Within(spindrel, *target, kFarGrids))
    {
        if (facing && !EdgeAhead(spindrel, kEdgeBlocksWalking))
        {
            return AskThen(spindrel, Spindrel::eWalking_2, eApproachWalking_4);
        }
        if (!facing && !EdgeBehind(spindrel, kEdgeBlocksWalking))
        {
            return AskThen(spindrel, Spindrel::eTurn_4, eTurnThenWatch_6);
        }
    }
    // At a fitting distance, or with an edge in the way of an approach, it stands and keeps facing
    // the target.
    if (facing)
    {
        return eWatch_1;
    }
    return AskThen(spindrel, Spindrel::eTurn_4, eTurnThenWatch_6);
}

s16 BackAway(Spindrel& spindrel, BaseZaduzGameObject* target, bool running)
{
    if (!Keeps(spindrel, target))
    {
        return AskThen(spindrel, Spindrel::eIdle_0, eWatch_1);
    }
    if (IsInvisible(*target))
    {
        return DropInvisibleTarget(spindrel);
    }
    // Tested before the pack: a blocked retreat becomes a turn and the crouch even when another of
    // its kind is near.
    if (WayBlocked(spindrel, running ? kEdgeBlocksRunning : kEdgeBlocksWalking))
    {
        return AskThen(spindrel, Spindrel::eTurn_4, eTurnThenMenace_7);
    }
    if (spindrel.AnotherSpindrelNear_4886E0())
    {
        return StartChasing(spindrel);
    }
    const s16 stay = running ? eBackAwayRunning_3 : eBackAwayWalking_2;
    const bool nearer = ComesNearer(spindrel, *target);
    // The retreat speeds up from walk to run when the target nears within 4 grids. It slows down
    // in stages, running to walking and walking to idle, once the target no longer nears and is
    // beyond 7.
    if (!running && nearer && Within(spindrel, *target, kRunAwayGrids))
    {
        return AskThen(spindrel, Spindrel::eRunning_3, eBackAwayRunning_3);
    }
    if (nearer || Within(spindrel, *target, kKeepAwayGrids))
    {
        return stay;
    }
    if (running)
    {
        return AskThen(spindrel, Spindrel::eWalking_2, eBackAwayWalking_2);
    }
    return AskThen(spindrel, Spindrel::eIdle_0, eWatch_1);
}

s16 Approach(Spindrel& spindrel, BaseZaduzGameObject* target, bool running)
{
    if (!Keeps(spindrel, target))
    {
        return AskThen(spindrel, Spindrel::eIdle_0, eWatch_1);
    }
    if (IsInvisible(*target))
    {
        return DropInvisibleTarget(spindrel);
    }
    if (spindrel.AnotherSpindrelNear_4886E0())
    {
        return StartChasing(spindrel);
    }
    if (ApproachBlocked(spindrel, running ? kEdgeBlocksRunning : kEdgeBlocksWalking))
    {
        return AskThen(spindrel, Spindrel::eIdle_0, eWatch_1);
    }
    const bool nearer = ComesNearer(spindrel, *target);
    if (running)
    {
        if (nearer)
        {
            // Within 8 grids is tested before within 10, because a near target satisfies both: at
            // 7 it stops, at 9 it slows to a walk. While ComesNearer is false it runs on, whatever
            // the distance.
            if (Within(spindrel, *target, kFarGrids))
            {
                return AskThen(spindrel, Spindrel::eIdle_0, eWatch_1);
            }
            if (Within(spindrel, *target, kRunToGrids))
            {
                return AskThen(spindrel, Spindrel::eWalking_2, eApproachWalking_4);
            }
        }
        return eApproachRunning_5;
    }
    if (!nearer)
    {
        // Beyond 10 grids, with the target not nearing, the walk becomes a run; at 9 it stays a
        // walk.
        if (!Within(spindrel, *target, kRunToGrids))
        {
            return AskThen(spindrel, Spindrel::eRunning_3, eApproachRunning_5);
        }
        return eApproachWalking_4;
    }
    if (!Within(spindrel, *target, kFarGrids))
    {
        return eApproachWalking_4;
    }
    return AskThen(spindrel, Spindrel::eIdle_0, eWatch_1);
}

s16 Menace(Spindrel& spindrel, BaseZaduzGameObject* target)
{
    if (Meat* meat = spindrel.FindMeat_488930())
    {
        return TakeMeat(spindrel, *meat);
    }
    if (!Keeps(spindrel, target))
    {
        return AskThen(spindrel, Spindrel::eIdle_0, eWatch_1);
    }
    if (IsInvisible(*target))
    {
        return DropInvisibleTarget(spindrel);
    }
    // Within 3 grids the crouch ends in a leap; further off, a target that comes nearer gets a
    // hiss and the sub-state stays.
    if (Within(spindrel, *target, kLeapGrids))
    {
        return AskThen(spindrel, Spindrel::eRunningAttack_31, eLeapAttack_9);
    }
    if (ComesNearer(spindrel, *target))
    {
        spindrel.mNextMotion = Spindrel::eHiss1_22;
    }
    else if (!Within(spindrel, *target, kFarGrids))
    {
        return AskThen(spindrel, Spindrel::eWalking_2, eApproachWalking_4);
    }
    // The motion is asked before the byte is drawn: no draw outside the pre-hiss.
    if (spindrel.mCurrentMotion == Spindrel::ePreHiss_21)
    {
        const u8 chance = RandomByte();
        if (chance < kHissChance)
        {
            spindrel.mNextMotion = Spindrel::eHiss1_22;
        }
    }
    return eMenace_8;
}

s16 LeapAttack(Spindrel& spindrel, BaseZaduzGameObject* target)
{
    if (!MotionEnded(spindrel, Spindrel::eRunningAttack_31))
    {
        return eLeapAttack_9;
    }
    spindrel.mNextMotion = Spindrel::eIdle_0;
    // A target gone as the leap ends is let go of: back to watching.
    if (!target || Alive(*target))
    {
        return eWatch_1;
    }
    // A dead target is handed to the chase. The returned value is a sub-state of the brain just
    // set, not of this one, so the two must change together.
    spindrel.SetBrain(&Spindrel::Brain_2_ChasingJex_4859D0);
    return kChaseEngage;
}

bool HeroHeardUnseen(const Spindrel& spindrel)
{
    Jex* hero = sActiveHero_5C1B68;
    if (!hero || !IsInvisible(*hero))
    {
        return false;
    }
    // The event search gives back who made the sound; comparing it with the hero keeps the sounds
    // of others from counting.
    return Event_Is_Event_In_Range_422C30(kEventNoise, spindrel.mPosX, spindrel.mPosY, spindrel.mScale) == hero ||
           Event_Is_Event_In_Range_422C30(kEventSpeaking, spindrel.mPosX, spindrel.mPosY, spindrel.mScale) == hero;
}

// The steered one's greeting or call to all: the Voxcall brain, or nothing.
bool AnswersTheSteeredOne(Spindrel& spindrel)
{
    const s16 word = spindrel.LastSpeak_489040();
    if (word != kWordGreeting && word != kWordCallToAll)
    {
        return false;
    }
    if (!SteeredSpindrelOfItsScale(spindrel))
    {
        return false;
    }
    if (word == kWordGreeting)
    {
        // A greeting needs this one's consent and is marked in the flags; a call to all takes over
        // without either.
        if (!spindrel.CanIAcceptAVoxcallCommand_489160())
        {
            return false;
        }
        spindrel.mSpindrelFlags |= Spindrel::kAcceptedGreeting;
    }
    spindrel.SetBrain(&Spindrel::Brain_8_ControlledByVoxcall_48DFC0);
    return true;
}

s16 Idle(Spindrel& spindrel, BaseZaduzGameObject* target)
{
    if (Meat* meat = spindrel.FindMeat_488930())
    {
        return TakeMeat(spindrel, *meat);
    }
    if (target || spindrel.FindTarget_488C30())
    {
        return eWatch_1;
    }
    if (ChantBroadcast())
    {
        return AskThen(spindrel, Spindrel::eHiss1_22, eChantHiss_16);
    }
    if (HeroHeardUnseen(spindrel))
    {
        // Three of the five entries hiss and two turn, so a hiss is the likelier answer.
        const s16 pick = RandomBetween(0, static_cast<s16>(kNoiseReactions.size() - 1));
        return AskThen(spindrel, kNoiseReactions[static_cast<std::size_t>(pick)], eReactThenIdle_15);
    }
    if (WurmelAhead(spindrel))
    {
        return AskThen(spindrel, Spindrel::eAttack_43, eReactThenIdle_15);
    }
    if (AnswersTheSteeredOne(spindrel))
    {
        return kVoxcallStart;
    }
    if (BaseZaduzGameObject* prey = SteeredOnesPrey(spindrel))
    {
        spindrel.mTargetId = prey->mObjectId;
        return StartChasing(spindrel);
    }
    // While the wait runs nothing more is decided, save that one flagged kAppeared is given up
    // once it is outside the active camera. When the wait is over one byte picks: 0 to 5 calls, 6
    // to 255 turns.
    if (TimerRunning(spindrel.mPatrolTimer))
    {
        if ((spindrel.mSpindrelFlags & Spindrel::kAppeared) && !InActiveCamera(spindrel))
        {
            spindrel.mFlags.Set(BaseGameObject::kDead);
        }
        return eIdle_12;
    }
    const u8 chance = RandomByte();
    if (chance < kCallChance)
    {
        return AskThen(spindrel, Spindrel::eVoxcallBegin_20, eIdleCalling_13);
    }
    return AskThen(spindrel, Spindrel::eTurn_4, eIdleTurning_14);
}

} // namespace

s16 Spindrel::Brain_0_Patrol_4835B0()
{
    // The id is what lasts between updates; the pointer is looked up anew on each one and may be
    // null, which the helpers below must accept.
    BaseZaduzGameObject* target = LivingById(mTargetId);
    BeastFrame::DeathReset(*this);
    if (!target)
    {
        mTargetId = -1;
    }
    MusicKind(*this, MusicTypes::ePatrol_4);

    switch (mBrainSubState)
    {
        case eStart_0:
            // Waits out a camera change: nothing is watched until no swapper is left.
            if (sNum_CamSwappers_5C1B66 <= 0)
            {
                return AskThen(*this, eIdle_0, eWatch_1);
            }
            return eStart_0;
        case eWatch_1:
            return Watch(*this, target);
        case eBackAwayWalking_2:
            return BackAway(*this, target, false);
        case eBackAwayRunning_3:
            return BackAway(*this, target, true);
        case eApproachWalking_4:
            return Approach(*this, target, false);
        case eApproachRunning_5:
            return Approach(*this, target, true);
        case eTurnThenWatch_6:
            return TurnEnds(*this) ? AskThen(*this, eIdle_0, eWatch_1) : eTurnThenWatch_6;
        case eTurnThenMenace_7:
            return TurnEnds(*this) ? AskThen(*this, eVoxcallBegin_20, eMenace_8) : eTurnThenMenace_7;
        case eMenace_8:
            return Menace(*this, target);
        case eLeapAttack_9:
            return LeapAttack(*this, target);
        case eTargetLostWait_10:
            return TimerPassed(mBrainTimer) ? AskThen(*this, eTurn_4, eWaitThenWatch_11) : eTargetLostWait_10;
        case eWaitThenWatch_11:
            return TimerPassed(mBrainTimer) ? eWatch_1 : eWaitThenWatch_11;
        case eIdle_12:
            return Idle(*this, target);
        case eIdleCalling_13:
            // The call is asked for as eVoxcallBegin_20 but counts as over when the pre-hiss ends,
            // so that is the motion waited for.
            if (MotionEnded(*this, ePreHiss_21))
            {
                mNextMotion = eIdle_0;
                StartIdleWait(*this);
                return eIdle_12;
            }
            return eIdleCalling_13;
        case eIdleTurning_14:
            if (TurnEnds(*this))
            {
                // Without a new wait the old, expired timer would make idle draw again at once.
                StartIdleWait(*this);
                return eIdle_12;
            }
            return eIdleTurning_14;
        case eReactThenIdle_15:
            mNextMotion = eIdle_0;
            return mCurrentMotion == eIdle_0 ? eIdle_12 : eReactThenIdle_15;
        case eChantHiss_16:
            // The hiss is asked for again as long as the chant is on. Afterwards idle gets its
            // timer back as it was, so the old wait runs on or is already over.
            if (ChantBroadcast())
            {
                return AskThen(*this, eHiss1_22, eChantHiss_16);
            }
            return AskThen(*this, eIdle_0, eIdle_12);
        default:
            return static_cast<s16>(mBrainSubState);
    }
}
