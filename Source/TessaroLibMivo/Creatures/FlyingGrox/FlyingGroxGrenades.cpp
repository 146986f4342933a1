#include "Creatures/FlyingGrox/FlyingGrox.hpp"

#include "Animation/AnimationBase.hpp"
#include "Game/GameLoop.hpp"
#include "Sound/MusicController.hpp"

#include "Math/FixedPoint.hpp"

// Only from a hover and from straight flight: never while turning, bumping, speaking, shaking or
// pulling a lever, nor while rising out of sideways flight.
s16 FlyingGrox::CanThrowGrenade_43A490()
{
    switch (mCurrentMotion)
    {
        case 0:
        case 1:
        case 3:
        case 5:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 16:
        case 17:
        case 18:
            return 1;
        default:
            return 0;
    }
}

// Not built yet: no grenade is thrown and the grenade timer stays as it was.
void FlyingGrox::ThrowGrenade_43A1E0()
{
}

// Not built yet: no lever is ever found.
s16 FlyingGrox::TryPullLever_439DB0()
{
    return 0;
}

void FlyingGrox::PullLever_436450()
{
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    mMoveDirX = FixedPoint{};
    mMoveDirY = FixedPoint{};
    if (FP_Abs(mPosX - mLeverPointX) < FP_FromInteger(1) && FP_Abs(mPosY - mLeverPointY) < FP_FromInteger(1))
    {
        vSetMotion_43B1B0(7);
    }
    SetBrain(&FlyingGrox::Brain_15_FlyingGroxSpawn_4362C0);
}

// Not built yet in full: the guard vanishes and the death brain ends it, without body parts,
// blood, smoke or sounds.
void FlyingGrox::BlowUp_436510()
{
    MusicController::PlayMusic_47FD60(MusicController::MusicTypes::eNone_0, this, 0, 0);
    mAnimation.mAnimFlags &= ~(AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render);
    mPathSpeed = FixedPoint{};
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    mPathAcceleration = FixedPoint{};
    mMoveDirY = FixedPoint{};
    mMoveDirX = FixedPoint{};
    mHealth = FixedPoint{};
    SetBrain(&FlyingGrox::Brain_1_Death_4364E0);
    mBrainTimer = static_cast<s32>(sGnFrame_5C1B84) + 40;
}

// Not built yet in full: the lever is not pulled; the motion only plays out back to the hover.
void FlyingGrox::M_LeverPull_7_439150()
{
    if (mAnimation.mCurrentFrame != 0 && (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame))
    {
        vSetMotion_43B1B0(0);
    }
}
