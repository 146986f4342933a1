// The web spinner going for thrown meat: it runs, walks the last stretch, hops gaps, turns to it and
// eats it, and gives up when the meat falls, goes or lies on another floor.
#include "Creatures/Spindrel/Spindrel.hpp"

#include "Core/Grid.hpp"
#include "Creatures/BeastFrame.hpp"
#include "Creatures/Spindrel/SpindrelMind.hpp"
#include "Hazards/Meat.hpp"

namespace {

using namespace SpindrelMind;

enum MeatState : s16
{
    eSpotted_0 = 0,
    eRunning_1 = 1,
    eWalking_2 = 2,
    eHopping_3 = 3,
    eTurning_4 = 4,
    eStandingNear_5 = 5,
    eEating_6 = 6,
};

// Not scaled: farther than this across, it turns to meat behind it.
constexpr s32 kFarOff = 5;
// It eats within this (times the sprite scale).
constexpr s32 kEatingReach = 40;
// Meat on a floor more than this above or below it is on another floor.
constexpr s32 kOtherFloor = 20;
// The hop test: this close to its grid column.
constexpr s32 kNearColumn = 6;
constexpr s32 kWalkWithinGrids = 3;

bool FarOff(const Spindrel& spindrel, const Meat& meat)
{
    return FP_Abs(meat.mPosX - spindrel.mPosX) > FP_FromInteger(kFarOff);
}

bool WithinReach(Spindrel& spindrel, Meat& meat)
{
    return WithinDistance(spindrel, meat, Scaled(spindrel, kEatingReach));
}

bool OnAFloor(const Meat& meat)
{
    return meat.mLine != nullptr;
}

// Turned away from meat that is not right under it: a disappointed call and a turn.
bool TurnsAway(Spindrel& spindrel, Meat& meat)
{
    if (Faces(spindrel, meat) || !FarOff(spindrel, meat))
    {
        return false;
    }
    PlaySound(spindrel, SpindrelSounds::eDisappointed_7);
    spindrel.mNextMotion = Spindrel::eTurn_4;
    return true;
}

s16 Hop(Spindrel& spindrel)
{
    spindrel.ToHop_489C20();
    return eHopping_3;
}

// On its grid column and moving towards an edge a block away.
bool HopsTheGap(Spindrel& spindrel)
{
    const s32 x = FP_GetExponent(spindrel.mPosX);
    const s32 column = SnapToXGrid_449930(spindrel.mSpriteScale, x);
    const s32 off = x > column ? x - column : column - x;
    if (off >= kNearColumn)
    {
        return false;
    }
    Side side = Side::eRight;
    return MovingSide(spindrel, &side) && EdgeWithin(spindrel, side, 1);
}

s16 StartEating(Spindrel& spindrel)
{
    spindrel.mNextMotion = Spindrel::eEating_40;
    spindrel.mBrainTimer = Now() + spindrel.mMeatEatingTime;
    return eEating_6;
}

s16 GiveUp(Spindrel& spindrel)
{
    spindrel.mMeatId = -1;
    spindrel.mNextMotion = Spindrel::eIdle_0;
    spindrel.SetBrain(&Spindrel::Brain_0_Patrol_4835B0);
    return kPatrolStart;
}

} // namespace

s16 Spindrel::Brain_5_SpottedMeat_486880()
{
    auto* meat = dynamic_cast<Meat*>(ObjectById(mMeatId));
    BeastFrame::DeathReset(*this);
    if (!meat || meat->vIsFalling())
    {
        PlaySound(*this, SpindrelSounds::eDisappointed_7);
        return GiveUp(*this);
    }
    if (OnAFloor(*meat) && FP_Abs(meat->mPosY - mPosY) > FP_FromInteger(kOtherFloor))
    {
        return GiveUp(*this);
    }
    MusicKind(*this, MusicTypes::ePatrol_4);

    switch (mBrainSubState)
    {
        case eSpotted_0:
            if (TurnsAway(*this, *meat))
            {
                return eTurning_4;
            }
            if (ComesNearer(*this, *meat))
            {
                mNextMotion = eIdle_0;
                return eStandingNear_5;
            }
            if (EdgeAhead(*this, 1))
            {
                return Hop(*this);
            }
            if (Within(*this, *meat, kWalkWithinGrids))
            {
                if (!WithinReach(*this, *meat) || meat->mPosX == mPosX)
                {
                    mNextMotion = eWalking_2;
                    return eWalking_2;
                }
                if (OnAFloor(*meat) && mCollisionLine)
                {
                    return StartEating(*this);
                }
                mNextMotion = eIdle_0;
                return eStandingNear_5;
            }
            mNextMotion = eRunning_3;
            return eRunning_1;

        case eRunning_1:
            if (HopsTheGap(*this))
            {
                return Hop(*this);
            }
            if (TurnsAway(*this, *meat))
            {
                return eTurning_4;
            }
            if (WithinReach(*this, *meat))
            {
                return OnAFloor(*meat) ? StartEating(*this) : static_cast<s16>(eRunning_1);
            }
            if (Within(*this, *meat, kWalkWithinGrids))
            {
                mNextMotion = eWalking_2;
                return eWalking_2;
            }
            return eRunning_1;

        case eWalking_2:
            if (HopsTheGap(*this))
            {
                return Hop(*this);
            }
            if (TurnsAway(*this, *meat))
            {
                return eTurning_4;
            }
            if (WithinReach(*this, *meat) && OnAFloor(*meat))
            {
                return StartEating(*this);
            }
            return eWalking_2;

        case eHopping_3:
            return mCurrentMotion == eIdle_0 ? eSpotted_0 : eHopping_3;

        case eTurning_4:
            if (!TurnEnds(*this))
            {
                return eTurning_4;
            }
            // The facing is still the one from before the turn: meat it faced is behind it now.
            if (Faces(*this, *meat) && FarOff(*this, *meat))
            {
                PlaySound(*this, SpindrelSounds::eDisappointed_7);
                mNextMotion = eTurn_4;
                return eTurning_4;
            }
            mNextMotion = eIdle_0;
            return eSpotted_0;

        case eStandingNear_5:
            if (!Faces(*this, *meat))
            {
                PlaySound(*this, SpindrelSounds::eDisappointed_7);
                mNextMotion = eTurn_4;
                return eTurning_4;
            }
            if (ComesNearer(*this, *meat))
            {
                return eStandingNear_5;
            }
            if (EdgeAhead(*this, 1))
            {
                return Hop(*this);
            }
            if (Within(*this, *meat, kWalkWithinGrids))
            {
                if (WithinReach(*this, *meat))
                {
                    return OnAFloor(*meat) && mCollisionLine ? StartEating(*this) : static_cast<s16>(eStandingNear_5);
                }
                mNextMotion = eWalking_2;
                return eWalking_2;
            }
            mNextMotion = eRunning_3;
            return eRunning_1;

        case eEating_6:
            if (!WithinReach(*this, *meat))
            {
                mNextMotion = eWalking_2;
                return eWalking_2;
            }
            if (TurnsAway(*this, *meat))
            {
                return eTurning_4;
            }
            if (TimerRunning(mBrainTimer))
            {
                return eEating_6;
            }
            meat->mFlags.Set(kDead);
            return GiveUp(*this);

        default:
            return static_cast<s16>(mBrainSubState);
    }
}
