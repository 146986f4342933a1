// The possessed beast: taken over by the hero's chant, started by the player from a stand, and
// given back by the depossession chant or the hero's death; and the two ways it dies.
#include "Creatures/Vorn/VornMind.hpp"

#include "Hero/Jex.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Map/Map.hpp"

namespace {

using namespace VornMind;
using BeastBody::MusicTypes;
using namespace InputCommands;

enum PossessedState : s16
{
    ePossessedTakingOver_0 = 0,
    ePossessedControlled_1 = 1,
};

constexpr s32 kTakeOverFrames = 35;

// The normal death: full size for its first 10 frames, then it shrinks and darkens; the smoke stops
// 24 frames before the end.
constexpr s32 kDeathShrinkAfter = 80;
constexpr s32 kDeathSmokeUntil = 24;
constexpr s16 kDeathDarken = 2;
const FixedPoint kDeathShrink = FP_FromDouble(0.008);
// A Wurmel's kill shrinks it much faster.
const FixedPoint kShrinkDeathFull = FP_FromDouble(0.06);
const FixedPoint kShrinkDeathHalf = FP_FromDouble(0.03);

bool Held(u32 bits)
{
    return sInputObject_5BD4E0.IsHeld(bits);
}

bool HeroAlive()
{
    return sActiveHero_5C1B68 && sActiveHero_5C1B68->mHealth > FixedPoint{};
}

FixedPoint WalkSpeed(const Vorn& vorn)
{
    return GridBlock(vorn) / FP_FromInteger(7);
}

FixedPoint RunSpeed(const Vorn& vorn)
{
    return GridBlock(vorn) / FP_FromDouble(3.5);
}

// Smaller, never smaller than nothing: a sprite scale below 0 would draw the beast mirrored and
// growing again.
void Shrink(Vorn& vorn, FixedPoint by)
{
    vorn.mSpriteScale = vorn.mSpriteScale > by ? vorn.mSpriteScale - by : FixedPoint{};
}

} // namespace

void Vorn::vPossesed_4A5620()
{
    mLivingFlags |= kPossessed;
    mChantHeld = 1;
    mRoused = 0;
    mCurrentMotion = eGetPossessed_22;
    mNextMotion = -1;
    vUpdateAnim_4A34F0();
    SetBrain(&Vorn::Brain_5_Possessed_4A6180);
    mBrainSubState = ePossessedTakingOver_0;
    mTargetId = -1;
    mFightTargetId = -1;
    mTimer = Now() + kTakeOverFrames;
    mReturnLevel = gMap_5C3030.currentLevel;
    mReturnPath = gMap_5C3030.currentPath;
    mReturnCamera = gMap_5C3030.currentCamera;
}

void Vorn::Depossess()
{
    sControlledCharacter_5C1B8C = sActiveHero_5C1B68;
    mLivingFlags &= static_cast<u16>(~kPossessed);
    mResponses = 0;
    BeastBody::RequestMusic(*this, MusicTypes::eNone_0);
    ToPatrol_4AA600();
    mBrainSubState = kPatrolStart;
    gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(mReturnLevel), mReturnPath, mReturnCamera,
                                    CameraSwapEffects::eInstantChange_0, 0, 0);
    // A depossession chant left half way would leave the beast in it with no one to finish it.
    if (mCurrentMotion == eGetDepossessedBegin_28)
    {
        mCurrentMotion = eGetDepossessedEnd_29;
    }
}

s16 Vorn::Brain_5_Possessed_4A6180()
{
    if (!HeroAlive())
    {
        Depossess();
        return kPatrolStart;
    }
    if (mBrainSubState == ePossessedTakingOver_0 && mTimer < Now())
    {
        mNextMotion = eStand_0;
        return ePossessedControlled_1;
    }
    if (mBrainSubState == ePossessedControlled_1)
    {
        BeastBody::RequestMusicNearby(*this, MusicTypes::ePossessed_9);
    }
    return mBrainSubState;
}

bool Vorn::PlayerControlled_4A76A0()
{
    const auto walkOrRun = [this](bool towardLeft) {
        if (FacesLeft(*this) != towardLeft)
        {
            mCurrentMotion = eTurn_3;
            return true;
        }
        if (WallAhead(*this, 1))
        {
            return false;
        }
        const FixedPoint speed = Held(eRun) ? RunSpeed(*this) : WalkSpeed(*this);
        mVelocityX = towardLeft ? -speed : speed;
        mCurrentMotion = Held(eRun) ? eStandToRun_10 : eStandToWalk_9;
        return true;
    };

    if (Held(eRight))
    {
        return walkOrRun(false);
    }
    if (Held(eLeft))
    {
        return walkOrRun(true);
    }
    if (Held(eUp))
    {
        mCurrentMotion = eStandToFeed_35;
        return true;
    }
    if (Held(eDown))
    {
        mCurrentMotion = eStamp_21;
        return true;
    }
    return false;
}

s16 Vorn::Brain_3_Death_4A62B0()
{
    if (mTimer < Now() + kDeathShrinkAfter)
    {
        Shrink(*this, kDeathShrink);
        mRed = static_cast<s16>(mRed - kDeathDarken);
        mGreen = static_cast<s16>(mGreen - kDeathDarken);
        mBlue = static_cast<s16>(mBlue - kDeathDarken);
    }
    if (Now() < WrappingDifference(mTimer, kDeathSmokeUntil))
    {
        DeathSmokeEffect(true);
    }
    if (mTimer < Now())
    {
        mFlags.Set(BaseGameObject::kDead);
    }
    return 0;
}

s16 Vorn::Brain_4_ShrinkDeath_4A6420()
{
    Shrink(*this, mScale == 1 ? kShrinkDeathFull : kShrinkDeathHalf);
    if (mTimer < Now())
    {
        mFlags.Set(BaseGameObject::kDead);
    }
    return 0;
}
