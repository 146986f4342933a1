// Two beasts that meet on one floor in the camera fight: they square up, back away, turn, howl and
// shriek, and charge once both are ready. The first to find the other still shown at the meeting
// vanishes into the winner's battle and dies; the winner tramples, howls and patrols again.
#include "Creatures/Vorn/VornMind.hpp"

#include "Core/GameLists.hpp"
#include "Events/Events.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Map.hpp"
#include "Sound/GameSound.hpp"

namespace {

using namespace VornMind;
using BeastBody::MusicTypes;

// The numbers matter as well as the names: Brain_2_Fighting tests ranges, 10 to 13 for the states
// that can do without an opponent and 11 to 13 for the winner's, so a new state must not break up
// those runs. The order of play is not numeric, as howling 6 leads to waiting 5, then shrieking 7
// and ready 8.
enum FightState : s16
{
    eFightSquaringUp_0 = 0,
    eFightTurningToIt_1 = 1,
    eFightTurningAway_2 = 2,
    eFightWalkingAway_3 = 3,
    eFightTurningBack_4 = 4,
    eFightWaiting_5 = 5,
    eFightHowling_6 = 6,
    eFightShrieking_7 = 7,
    eFightReady_8 = 8,
    eFightCharging_9 = 9,
    eFightBattle_10 = 10,
    eFightWinnerPause_11 = 11,
    eFightTrampling_12 = 12,
    eFightVictoryHowl_13 = 13,
    eFightChantPause_14 = 14,
    eFightWaitingForOpponent_15 = 15,
};

// Must stay below kWalkAwayBlocks: a beast within 8 blocks turns away and walks until it is more
// than 10 away. With equal values the retreat could end almost as it began.
constexpr s32 kSquareUpBlocks = 8;
constexpr s32 kWalkAwayBlocks = 10;
constexpr s32 kWalkAwayFloorBlocks = 2;
constexpr s32 kWalkAwayLookAhead = 50;
constexpr s32 kBeforeShriek = 20;
constexpr s32 kBattleFrames = 40;
constexpr s32 kWinnerPause = 5;
// A count of stamps, not a time, though it is loaded into mTimer like the delays around it.
constexpr s32 kStamps = 5;
constexpr s32 kDeathFrames = 90;

constexpr s16 kBattleEndPitch = -1571;
constexpr s16 kEnvironmentThud = 6;
constexpr s32 kBattleEndThudPitch = -383;

// The render bit also carries the result of the bout: the loser clears its own at the meeting, and
// EndBattle reads it to tell winner from loser.
bool Rendered(const Vorn& vorn)
{
    return (vorn.mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0;
}

// Raised after the shriek and lowered at the next squaring up; the opponent polls it while waiting
// to charge.
bool ReadyToCharge(const Vorn& vorn)
{
    return (vorn.mVornFlags & Vorn::kReadyToCharge) != 0;
}

// The returned number is a patrol sub-state, not a FightState, so callers must return it at once
// from the brain.
s16 EndFight(Vorn& vorn, s16 nextMotion, s16 subState)
{
    vorn.mNextMotion = nextMotion;
    vorn.ToPatrol_4AA600();
    return subState;
}

// Its opponent is busy with a third beast.
bool FightsAnother(const Vorn& vorn, const Vorn& opponent)
{
    // An opponent with no target yet (-1) does not count as busy, so one beast can pick another
    // before being picked in turn.
    return opponent.mFightTargetId != -1 && opponent.mFightTargetId != vorn.mObjectId;
}

// The bout's end: the battle sound stops and its end sounds; the one still shown wins.
s16 EndBattle(Vorn& vorn, const Vorn* opponent)
{
    SND_Stop_Channels_Mask_4CA810(vorn.mBattleSoundChannels);
    // Zeroed so that a later stop cannot hit channels that have since gone to other sounds.
    vorn.mBattleSoundChannels = 0;
    vorn.Vorn_SFX_4AADB0(VornSounds::eBattleEnd_1, 0, kBattleEndPitch, 1);
    vorn.Vorn_SFX_4AADB0(VornSounds::eHowl_8, 0, kBattleEndPitch, 1);
    Environment_SFX_457A40(kEnvironmentThud, 0, kBattleEndThudPitch, nullptr);
    if (Rendered(vorn))
    {
        vorn.mCurrentMotion = Vorn::eStand_0;
        vorn.mTimer = Now() + kWinnerPause;
        return eFightWinnerPause_11;
    }
    // The hidden beast lost. From here the death brain drives it, with mTimer holding the death
    // delay.
    vorn.SetBrain(&Vorn::Brain_3_Death_4A62B0);
    // The winner may be gone by now, in which case the body appears at the loser's own position.
    if (opponent)
    {
        vorn.mPosX = opponent->mPosX;
    }
    vorn.mCurrentMotion = Vorn::eDeathBegin_39;
    // Undoes the hiding done at the meeting; without it the death would play unseen.
    vorn.mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    vorn.mTimer = Now() + kDeathFrames;
    return eFightBattle_10;
}

} // namespace

// Picks by rank, not distance: a beast already targeting this one, then one with no target, then
// one busy with a third. Within a rank the last in the list wins. Returns null when the list is
// missing or nobody qualifies, and changes no target itself.
Vorn* Vorn::FindVornToFight_4A4E20()
{
    if (!gBaseGameObject_list_BB47C4)
    {
        return nullptr;
    }
    Vorn* challenger = nullptr;
    Vorn* free = nullptr;
    Vorn* busy = nullptr;
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* item = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!item)
        {
            break;
        }
        if (item == this || item->Type() != MivoTypes::eVorn_112)
        {
            continue;
        }
        auto* other = dynamic_cast<Vorn*>(item);
        // The ray for a wall goes last: the other tests cost next to nothing.
        if (!other || IsPossessed(*other) || other->BrainIs(&Vorn::Brain_3_Death_4A62B0) ||
            !(InCamera(*other) && InCamera(*this)) || !vOnSameYLevel(other) || WallToward(*this, *other))
        {
            continue;
        }
        if (other->mFightTargetId == mObjectId)
        {
            challenger = other;
        }
        else if (other->mFightTargetId == -1)
        {
            free = other;
        }
        else
        {
            busy = other;
        }
    }
    if (challenger)
    {
        return challenger;
    }
    // A busy beast is still returned; squaring up then drops it and howls until the next search.
    return free ? free : busy;
}

// Runs one step of the bout and returns the next sub-state. Checks that can end the bout come
// first, then the state switch. The opponent is looked up by id on each call, so no pointer is
// kept to a beast that may have been deleted.
s16 Vorn::Brain_2_Fighting_4A5840()
{
    Vorn* opponent = VornById(mFightTargetId);
    const s16 state = mBrainSubState;
    // After the bout the opponent may be gone; a beast waiting for an opponent has none.
    const bool needsOpponent =
        !(state >= eFightBattle_10 && state <= eFightVictoryHowl_13) && state != eFightWaitingForOpponent_15;

    // Past this test, states 0 to 9 can dereference opponent without a null check.
    if (needsOpponent && (!opponent || opponent->mFlags.Get(BaseGameObject::kDead) || WallToward(*this, *opponent) ||
                      !vOnSameYLevel(opponent)))
    {
        return EndFight(*this, eStand_0, kPatrolStart);
    }
    // A possessed opponent becomes prey instead of a rival. The health tests keep out a beast that
    // has already lost, whose health is zero from the meeting on.
    if (opponent && IsPossessed(*opponent) && mHealth > FixedPoint{} && opponent->mHealth > FixedPoint{})
    {
        // Copied before the next line clears it, or the chase would start without a target.
        mTargetId = mFightTargetId;
        mFightTargetId = -1;
        SetBrain(&Vorn::Brain_1_ChasingEnemy_4A6470);
        mChargeNotBefore = Now() + kPossessedChargeDelay;
        mNextMotion = eHowlBegin_26;
        return kChaseStandOff;
    }
    // Chanting does not interrupt a charge or the battle itself. A winner pauses with a howl if no
    // other motion is pending and carries on with its state otherwise.
    if (Event_Get_422C00(kEventJexOhm) && state != eFightCharging_9 && state != eFightBattle_10)
    {
        if (state >= eFightWinnerPause_11 && state <= eFightVictoryHowl_13)
        {
            const bool opponentCharging = opponent && opponent->mBrainSubState == eFightCharging_9;
            if (!opponentCharging && mNextMotion == -1)
            {
                mNextMotion = eHowlBegin_26;
                return eFightChantPause_14;
            }
        }
        else
        {
            return EndFight(*this, eHowlBegin_26, kPatrolHowling);
        }
    }
    BeastBody::RequestMusicNearby(*this, MusicTypes::eChase_8);

    // False for a missing opponent, so it can be called in any state.
    const auto within = [&](s32 blocks) { return opponent && vIsObjNearby(Blocks(*this, blocks), opponent) != 0; };

    switch (state)
    {
    case eFightSquaringUp_0:
        if (!Standing(*this))
        {
            if (mNextMotion != eStand_0)
            {
                mNextMotion = eStand_0;
            }
            return eFightSquaringUp_0;
        }
        // Lowers a flag left from an earlier bout, which would let the opponent charge before this
        // beast has shrieked.
        mVornFlags &= static_cast<u16>(~kReadyToCharge);
        mNextMotion = -1;
        if (FightsAnother(*this, *opponent))
        {
            mFightTargetId = -1;
            mNextMotion = eHowlBegin_26;
            return eFightWaitingForOpponent_15;
        }
        if (vIsFacingMe(opponent))
        {
            if (within(kSquareUpBlocks))
            {
                mNextMotion = eTurn_3;
                return eFightTurningAway_2;
            }
            // Holds back while the opponent is howling, so the two do not howl over each other at
            // long range.
            if (opponent->mCurrentMotion == eHowlBegin_26)
            {
                return eFightSquaringUp_0;
            }
            mNextMotion = eHowlBegin_26;
            return eFightHowling_6;
        }
        mNextMotion = eTurn_3;
        return eFightTurningToIt_1;

    case eFightTurningToIt_1:
        if (MotionEnded(*this, eTurn_3))
        {
            if (!within(kSquareUpBlocks))
            {
                mNextMotion = eHowlBegin_26;
                return eFightHowling_6;
            }
            mNextMotion = eTurn_3;
            return eFightTurningAway_2;
        }
        return eFightTurningToIt_1;

    case eFightTurningAway_2:
        if (MotionEnded(*this, eTurn_3))
        {
            mNextMotion = eWalk_1;
            return eFightWalkingAway_3;
        }
        return eFightTurningAway_2;

    case eFightWalkingAway_3:
        {
        // The look-ahead is an offset added to mPosX, so the walk stops before the beast leaves
        // the current camera's view.
        const FixedPoint lookAhead = BeastBody::Ahead(*this, FP_FromInteger(kWalkAwayLookAhead));
        // The retreat ends at the first of four limits: a door or stopper, the end of the floor
        // within 2 blocks, more than 10 blocks between the two, or the edge of the camera.
        const bool goOn = !Handle_SlamDoor_or_EnemyStopper_4A4830(mVelocityX, 0) &&
                          !Check_IsOnEndOfLine_408E90(FacingDirection(*this), kWalkAwayFloorBlocks) &&
                          within(kWalkAwayBlocks) &&
                          gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX + lookAhead, mPosY, 0);
        if (goOn)
        {
            return eFightWalkingAway_3;
        }
        mNextMotion = eTurn_3;
        return eFightTurningBack_4;
    }

    case eFightTurningBack_4:
        if (MotionEnded(*this, eTurn_3))
        {
            mNextMotion = eHowlBegin_26;
            return eFightHowling_6;
        }
        return eFightTurningBack_4;

    case eFightWaiting_5:
        // The test is strict: a howl ending at 1000 sets mTimer to 1020, and the shriek is asked
        // for at 1021.
        if (Now() > mTimer)
        {
            mNextMotion = eShriek_30;
            return eFightShrieking_7;
        }
        return eFightWaiting_5;

    case eFightHowling_6:
        if (MotionEnded(*this, eHowlBegin_26))
        {
            mNextMotion = eStand_0;
            mTimer = Now() + kBeforeShriek;
            return eFightWaiting_5;
        }
        return eFightHowling_6;

    case eFightShrieking_7:
        if (MotionEnded(*this, eShriek_30))
        {
            // Stays up through the charge, so the slower beast still sees it after the faster one
            // has begun to run.
            mVornFlags |= kReadyToCharge;
            mNextMotion = eStand_0;
            return eFightReady_8;
        }
        return eFightShrieking_7;

    case eFightReady_8:
        // Each beast tests the other's flag, so neither runs until both have shrieked.
        if (ReadyToCharge(*opponent))
        {
            mNextMotion = eRun_2;
            return eFightCharging_9;
        }
        return eFightReady_8;

    case eFightCharging_9:
        // Both must stand on a collision line; if either is off the floor, the charge goes on even
        // at one block.
        if (within(1) && mCollisionLine && opponent->mCollisionLine)
        {
            // Say A updates first: B is shown, so A hides and its health goes to zero. When B gets
            // here A is hidden, so B stays shown and wins. Both then spend the battle time in
            // state 10.
            if (Rendered(*opponent))
            {
                // The first to find the other still shown hides inside the other's battle and loses.
                mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
                mHealth = FixedPoint{};
            }
            MapFollowMe_408D10(1);
            // Set directly instead of through mNextMotion, so the battle starts at once and does
            // not wait for the run to finish.
            mCurrentMotion = eVornBattleAnim_31;
            mTimer = Now() + kBattleFrames;
            return eFightBattle_10;
        }
        return eFightCharging_9;

    case eFightBattle_10:
        if (mTimer < Now())
        {
            return EndBattle(*this, opponent);
        }
        return eFightBattle_10;

    case eFightWinnerPause_11:
        if (mTimer < Now())
        {
            // From here mTimer counts stamps and must not be compared with Now(). It goes 5, 4, 3,
            // 2, 1, and the fifth finished stamp brings it to 0 and starts the howl.
            mTimer = kStamps;
            mNextMotion = eStamp_21;
            return eFightTrampling_12;
        }
        return eFightWinnerPause_11;

    case eFightTrampling_12:
        if (MotionEnded(*this, eStamp_21))
        {
            --mTimer;
            if (mTimer < 1)
            {
                mNextMotion = eHowlBegin_26;
                return eFightVictoryHowl_13;
            }
        }
        return eFightTrampling_12;

    case eFightVictoryHowl_13:
        if (MotionEnded(*this, eHowlBegin_26))
        {
            // With the target cleared, a later search by another beast finds this one free, not
            // busy.
            mFightTargetId = -1;
            return EndFight(*this, eStand_0, kPatrolStart);
        }
        return eFightVictoryHowl_13;

    case eFightChantPause_14:
        if (Event_Get_422C00(kEventJexOhm))
        {
            return eFightChantPause_14;
        }
        mNextMotion = eStand_0;
        return eFightSquaringUp_0;

    case eFightWaitingForOpponent_15:
        // The search waits for the end of the howl, which spaces out the attempts when the
        // opponent found is still busy.
        if (MotionEnded(*this, eHowlBegin_26))
        {
            if (Vorn* other = FindVornToFight_4A4E20())
            {
                mNextMotion = eStand_0;
                mFightTargetId = other->mObjectId;
                return eFightSquaringUp_0;
            }
        }
        return eFightWaitingForOpponent_15;

    default:
        return state;
    }
}
