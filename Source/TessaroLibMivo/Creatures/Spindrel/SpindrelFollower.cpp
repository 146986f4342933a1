// The web spinner that follows the steered one: it faces its leader, answers each of its words with
// a call of its own a few frames apart from the others, and follows, stays, jumps up or greets as
// the word asks; it joins the leader's attack, and goes back to patrol once the leader is gone.
#include "Creatures/Spindrel/Spindrel.hpp"

#include "Creatures/Spindrel/SpindrelMind.hpp"

#include <array>

namespace {

using namespace SpindrelMind;

// Each state function returns the state for the next frame, which vUpdate_4871B0 stores in
// mBrainSubState. States 10 and 11 are a detour taken from listening or staying:
// mVoxcallReturnSubState holds the state to come back to once the call is over.
enum FollowerState : s16
{
    eFaceLeader_0 = 0,
    eListen_1 = 1,
    eFollowWalking_2 = 2,
    eHopping_3 = 3,
    eDelayBeforeWalking_4 = 4,
    eWalkAfter_5 = 5,
    eRunAfter_6 = 6,
    eStartJumpUp_7 = 7,
    eJumpUp_8 = 8,
    eStay_9 = 9,
    eAnswerDelay_10 = 10,
    eAnswering_11 = 11,
};

// The two distances make bands. With the leader 6 grids off a walking follower breaks into a run,
// at 5 it drops back to a walk, and at 3 it stands and listens.
constexpr s32 kFollowBeyondGrids = 3;
constexpr s32 kRunBeyondGrids = 5;
constexpr s32 kHopEdgeBlocks = 4;
constexpr s32 kWalkEdgeBlocks = 2;
// A runner looks one block further ahead for an edge than a walker does.
constexpr s32 kRunEdgeBlocks = 3;
// It joins the leader's standing attack this long after it began.
constexpr s32 kAttackAnswerDelay = 10;

struct Answer
{
    s16 mMotion;
    s16 mReturnTo;
};

// By word 48 to 52: what it answers while listening, and while staying.
constexpr s16 kFirstWord = static_cast<s16>(SpindrelWords::eGreeting_48);
// The row is the word minus 48, so the order of the rows must match the word numbers. Word 50
// gives row 2: motion 23, then following at a walk.
constexpr std::array<Answer, 5> kListenAnswers = {{
    {Spindrel::eEmpty_24, eListen_1},
    {Spindrel::eHiss1_22, eStay_9},
    {Spindrel::eHiss2_23, eFollowWalking_2},
    {Spindrel::eHiss3_26, eStartJumpUp_7},
    {Spindrel::eEmpty_24, eListen_1},
}};
// Word 50 only brings a staying follower back to listening, so it takes the word a second time to
// make it walk up.
constexpr std::array<Answer, 5> kStayAnswers = {{
    {Spindrel::eEmpty_24, eStay_9},
    {Spindrel::eHiss1_22, eStay_9},
    {Spindrel::eHiss2_23, eListen_1},
    {Spindrel::eHiss3_26, eStartJumpUp_7},
    {Spindrel::eEmpty_24, eStay_9},
}};

const Answer* AnswerTo(const std::array<Answer, 5>& answers, s16 word)
{
    // Words outside the table have no answer: 47 gives row -1 and 53 gives row 5, and both end in
    // a null pointer that callers must test.
    const s32 row = word - kFirstWord;
    if (row < 0 || row >= static_cast<s32>(answers.size()))
    {
        return nullptr;
    }
    return &answers[static_cast<std::size_t>(row)];
}

bool Is(s16 word, SpindrelWords which)
{
    return word == static_cast<s16>(which);
}

// The answer waits its turn: the shared delays stagger a pack's answers.
s16 AnswerLater(Spindrel& spindrel, const Answer& answer)
{
    // The motion is only stored here; eAnswerDelay_10 asks for it once the timer has passed.
    spindrel.mVoxcallAnswerMotion = answer.mMotion;
    spindrel.mBrainTimer = Now() + Spindrel::StableDelay_48DF80();
    spindrel.mVoxcallReturnSubState = answer.mReturnTo;
    return eAnswerDelay_10;
}

s16 TurnTowards(Spindrel& spindrel, s16 stay)
{
    // Asked only outside a turn, so that no second turn is queued behind the running one. The
    // caller keeps its state and tests the facing again on the next frame.
    if (spindrel.mCurrentMotion != Spindrel::eTurn_4)
    {
        spindrel.mNextMotion = Spindrel::eTurn_4;
    }
    return stay;
}

s16 StandAndListen(Spindrel& spindrel)
{
    spindrel.mNextMotion = Spindrel::eIdle_0;
    return eListen_1;
}

// Moving, with a wall a block ahead the way it moves or an edge within the blocks that way.
bool MoveBlocked(Spindrel& spindrel, s32 edgeBlocks)
{
    Side side = Side::eRight;
    // A spinner at rest has no moving side and counts as not blocked.
    if (!MovingSide(spindrel, &side))
    {
        return false;
    }
    return WallAheadAtVelocity(spindrel) || EdgeWithin(spindrel, side, edgeBlocks);
}

// A far leader: a walk after it a delay later, or a hop. Facing left a wall stops both; facing right
// a wall stops only the walk.
bool GoesAfter(Spindrel& spindrel, Spindrel& leader, s16* subState)
{
    const bool left = FacesLeft(spindrel);
    const Side side = left ? Side::eLeft : Side::eRight;
    const bool wall = WallAt(spindrel, left ? FP_Negate(GridBlock(spindrel)) : GridBlock(spindrel));
    if (left && wall)
    {
        return false;
    }
    // The walk needs a spinner already standing idle; in other motions only the hop below is left.
    if (!wall && !EdgeWithin(spindrel, side, 1) && spindrel.mCurrentMotion == Spindrel::eIdle_0)
    {
        spindrel.mBrainTimer = Now() + Spindrel::StableDelay_48DF80();
        *subState = eDelayBeforeWalking_4;
        return true;
    }
    // With no floor one block on but floor again four blocks on, it hops the gap, provided the
    // leader is on the same level.
    if (!EdgeWithin(spindrel, side, kHopEdgeBlocks) && OnItsFloor(spindrel, leader))
    {
        spindrel.mNextMotion = Spindrel::eHop_5;
        *subState = eHopping_3;
        return true;
    }
    return false;
}

s16 Listen(Spindrel& spindrel, Spindrel& leader)
{
    // Turning comes first: while the leader is behind it, no word is read or answered.
    if (!Faces(spindrel, leader))
    {
        return TurnTowards(spindrel, eListen_1);
    }
    // A Wurmel goes before words and skips the delay. eAnswering_11 then waits for the attack to
    // get back to idle before listening again.
    if (WurmelAhead(spindrel))
    {
        spindrel.mNextMotion = Spindrel::eAttack_43;
        spindrel.mVoxcallReturnSubState = eListen_1;
        return eAnswering_11;
    }
    const s16 word = spindrel.LastSpeak_489040();
    // The word to follow waits for the test of a far leader.
    if (!Is(word, SpindrelWords::eHiss2_50))
    {
        if (const Answer* answer = AnswerTo(kListenAnswers, word))
        {
            return AnswerLater(spindrel, *answer);
        }
    }
    if (!Within(spindrel, leader, kFollowBeyondGrids))
    {
        s16 subState = eListen_1;
        // A follower that sets off here leaves the word to follow without an answer, as the
        // leader's distance already has it moving.
        if (GoesAfter(spindrel, leader, &subState))
        {
            return subState;
        }
    }
    if (Is(word, SpindrelWords::eHiss2_50))
    {
        // The pointer cannot be null here, since word 50 is row 2 of the table.
        return AnswerLater(spindrel, *AnswerTo(kListenAnswers, word));
    }
    // Reached only when the leader said nothing that has an answer and the follower did not set
    // off after it.
    if (leader.mCurrentMotion == Spindrel::eAttack_43)
    {
        spindrel.mVoxcallAnswerMotion = Spindrel::eAttack_43;
        spindrel.mVoxcallReturnSubState = eListen_1;
        spindrel.mBrainTimer = Now() + kAttackAnswerDelay;
        return eAnswerDelay_10;
    }
    return eListen_1;
}

s16 FollowWalking(Spindrel& spindrel, Spindrel& leader)
{
    if (Faces(spindrel, leader))
    {
        // The walk is asked for until it has begun; walls and edges are tested only from then on.
        if (spindrel.mCurrentMotion != Spindrel::eWalking_2)
        {
            spindrel.mNextMotion = Spindrel::eWalking_2;
            return eFollowWalking_2;
        }
        if (MoveBlocked(spindrel, kWalkEdgeBlocks))
        {
            return StandAndListen(spindrel);
        }
        // The word to follow brings it within one grid. A leader 2 grids off would not move a
        // follower that only listens, because that starts beyond 3.
        if (!Within(spindrel, leader, 1))
        {
            return eFollowWalking_2;
        }
    }
    return StandAndListen(spindrel);
}

s16 WalkAfter(Spindrel& spindrel, Spindrel& leader)
{
    if (!Faces(spindrel, leader) || MoveBlocked(spindrel, kWalkEdgeBlocks) ||
        Within(spindrel, leader, kFollowBeyondGrids))
    {
        return StandAndListen(spindrel);
    }
    // The run needs floor three blocks ahead, the same reach RunAfter tests, or it would be
    // stopped as soon as it ran.
    if (!Within(spindrel, leader, kRunBeyondGrids) && !EdgeAhead(spindrel, kRunEdgeBlocks))
    {
        spindrel.mNextMotion = Spindrel::eRunning_3;
        return eRunAfter_6;
    }
    return eWalkAfter_5;
}

s16 RunAfter(Spindrel& spindrel, Spindrel& leader)
{
    if (!Faces(spindrel, leader) || MoveBlocked(spindrel, kRunEdgeBlocks) ||
        Within(spindrel, leader, kFollowBeyondGrids))
    {
        return StandAndListen(spindrel);
    }
    // Exactly 5 grids counts as within, so it walks there, and WalkAfter does not send it back to
    // running at that distance.
    if (Within(spindrel, leader, kRunBeyondGrids))
    {
        spindrel.mNextMotion = Spindrel::eWalking_2;
        return eWalkAfter_5;
    }
    return eRunAfter_6;
}

s16 Stay(Spindrel& spindrel, Spindrel& leader)
{
    if (!Faces(spindrel, leader))
    {
        return TurnTowards(spindrel, eStay_9);
    }
    // Distance is not tested here, so the leader can walk away from a staying follower. Only words
    // 50 and 51 lead out of this state, apart from the leader's prey or its loss.
    if (const Answer* answer = AnswerTo(kStayAnswers, spindrel.LastSpeak_489040()))
    {
        return AnswerLater(spindrel, *answer);
    }
    return eStay_9;
}

s16 Answering(Spindrel& spindrel)
{
    const s16 motion = spindrel.mCurrentMotion;
    // The three hisses are sent back to idle from here; for other motions, such as the attack, it
    // just waits until they reach idle.
    if (motion == Spindrel::eHiss1_22 || motion == Spindrel::eHiss2_23 || motion == Spindrel::eHiss3_26)
    {
        spindrel.mNextMotion = Spindrel::eIdle_0;
    }
    if (motion != Spindrel::eIdle_0)
    {
        return eAnswering_11;
    }
    // Idle is read as the end of the call, so the motion asked for must have begun before this
    // state is first run.
    return spindrel.mVoxcallReturnSubState;
}

} // namespace

s16 Spindrel::Brain_8_ControlledByVoxcall_48DFC0()
{
    Spindrel* leader = SteeredSpindrelOfItsScale(*this);
    // vUpdate_4871B0 stores the returned value after SetBrain, so it has to be a sub-state of the
    // new brain and not one of FollowerState.
    if (!leader)
    {
        SetBrain(&Spindrel::Brain_0_Patrol_4835B0);
        return kPatrolStart;
    }
    // Tested ahead of the switch, so prey breaks off whatever state it is in, even an answer still
    // waiting for its timer.
    if (BaseZaduzGameObject* prey = SteeredOnesPrey(*this))
    {
        // StartChasing does not set a target itself, so it must be in place first.
        mTargetId = prey->mObjectId;
        return StartChasing(*this);
    }

    switch (mBrainSubState)
    {
        case eFaceLeader_0:
            mSpindrelFlags &= static_cast<u16>(~kAcceptedGreeting);
            if (Faces(*this, *leader))
            {
                mNextMotion = eEmpty_24;
                // After its greeting the follower stays; it does not follow until word 50 has
                // brought it to listening.
                mVoxcallReturnSubState = eStay_9;
                return eAnswering_11;
            }
            return TurnTowards(*this, eFaceLeader_0);

        case eListen_1:
            return Listen(*this, *leader);

        case eFollowWalking_2:
            return FollowWalking(*this, *leader);

        case eHopping_3:
            return mCurrentMotion == eIdle_0 ? static_cast<s16>(eListen_1) : static_cast<s16>(eHopping_3);

        case eDelayBeforeWalking_4:
            // The leader's distance is not looked at during the delay; WalkAfter does that on its
            // first frame.
            if (TimerPassed(mBrainTimer))
            {
                mNextMotion = eWalking_2;
                return eWalkAfter_5;
            }
            return eDelayBeforeWalking_4;

        case eWalkAfter_5:
            return WalkAfter(*this, *leader);

        case eRunAfter_6:
            return RunAfter(*this, *leader);

        case eStartJumpUp_7:
            // The jump must be seen to begin before moving on, because eJumpUp_8 takes idle as its
            // end and would otherwise finish before the jump.
            if (mCurrentMotion == eJumpUpBegin_12)
            {
                return eJumpUp_8;
            }
            mNextMotion = eJumpUpBegin_12;
            return eStartJumpUp_7;

        case eJumpUp_8:
            // A finished jump ends the following: it goes to patrol, not back to listening.
            if (mCurrentMotion == eIdle_0)
            {
                SetBrain(&Spindrel::Brain_0_Patrol_4835B0);
                return kPatrolStart;
            }
            // Only idle leads out of this state, so a rope pull is broken off into a fall.
            if (mCurrentMotion == eRopePull_15)
            {
                mNextMotion = eFalling_11;
            }
            return eJumpUp_8;

        case eStay_9:
            return Stay(*this, *leader);

        case eAnswerDelay_10:
            if (TimerPassed(mBrainTimer))
            {
                mNextMotion = mVoxcallAnswerMotion;
                mVoxcallAnswerMotion = -1;
                return eAnswering_11;
            }
            return eAnswerDelay_10;

        case eAnswering_11:
            return Answering(*this);

        default:
            return static_cast<s16>(mBrainSubState);
    }
}
