#include "Creatures/Grox/Grox.hpp"

#include "Core/ObjectIds.hpp"
#include "Hero/Jex.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Mechanisms/LiftPoint.hpp"

namespace {

constexpr s16 kBlurghMotion = 31;
constexpr s16 kLiftUngripMotion = 47;
constexpr s16 kLiftGrippingMotion = 48;
constexpr s16 kLiftUpMotion = 49;
constexpr s16 kLiftDownMotion = 50;

constexpr s16 kTeleportWord = 11;
constexpr s32 kLiftSpeed = 4;
// Besides the last frame, the ride is decided at this frame of its animation.
constexpr s16 kRideDecisionFrame = 5;

bool HeldNow(u32 bits)
{
    return Input().IsHeld(bits);
}

u32 HeldWord()
{
    return Input().mPads[sCurrentControllerIndex_5C1BBE].mHeld;
}

} // namespace

LiftPoint* Grox::GrippedLift() const
{
    return dynamic_cast<LiftPoint*>(StoodOnPlatform());
}

void Grox::M_PullLever_45_4B8950()
{
    if (!OnLastFrame())
    {
        return;
    }
    if (mLivingFlags & kTeleporting)
    {
        SayWord(kTeleportWord);
        mCurrentMotion = kBlurghMotion;
    }
    else
    {
        ToStand_4B4A20();
    }
}

void Grox::M_LiftGrip_46_4B3700()
{
    LiftPoint* pLift = GrippedLift();
    if (!pLift)
    {
        return;
    }
    pLift->vMove_4626A0(FixedPoint{}, FixedPoint{}, 0);
    mVelocityY = FixedPoint{};
    if (!OnLastFrame())
    {
        return;
    }

    if (this == sControlledCharacter_5C1B8C)
    {
        if (HeldNow(InputCommands::eUp))
        {
            mCurrentMotion = pLift->vOnTopFloor_461890() ? kLiftGrippingMotion : kLiftUpMotion;
        }
        else if (HeldNow(InputCommands::eDown))
        {
            mCurrentMotion = pLift->vOnBottomFloor_4618F0() ? kLiftGrippingMotion : kLiftDownMotion;
        }
        else
        {
            mCurrentMotion = kLiftGrippingMotion;
        }
        return;
    }

    // Off to the other end; between floors the guard keeps its grip.
    if (pLift->vOnTopFloor_461890())
    {
        mCurrentMotion = kLiftDownMotion;
    }
    if (pLift->vOnBottomFloor_4618F0())
    {
        mCurrentMotion = kLiftUpMotion;
    }
}

void Grox::M_LiftUngrip_47_4B3820()
{
    mVelocityY = FixedPoint{};
    if (OnLastFrame())
    {
        ToStand_4B4A20();
    }
}

void Grox::M_LiftGripping_48_4B3850()
{
    LiftPoint* pLift = GrippedLift();
    if (!pLift)
    {
        return;
    }
    CheckPlatformVanished_4B3640();
    pLift->vMove_4626A0(FixedPoint{}, FixedPoint{}, 0);
    mVelocityY = FixedPoint{};

    // The pad decides for any guard, steered or not.
    if (HeldNow(InputCommands::eUp))
    {
        if (!pLift->vOnTopFloor_461890())
        {
            mCurrentMotion = kLiftUpMotion;
        }
    }
    else if (HeldNow(InputCommands::eDown))
    {
        if (!pLift->vOnBottomFloor_4618F0())
        {
            mCurrentMotion = kLiftDownMotion;
        }
    }
    else if (pLift->vOnAnyFloor_461920())
    {
        mCurrentMotion = kLiftUngripMotion;
    }
}

void Grox::M_LiftUp_49_4B3930()
{
    mCurrentMotion = MoveLift_4B3990(FP(-kLiftSpeed));
}

void Grox::M_LiftDown_50_4B3960()
{
    mCurrentMotion = MoveLift_4B3990(FP(kLiftSpeed));
}

s16 Grox::MoveLift_4B3990(FixedPoint ySpeed)
{
    LiftPoint* pLift = GrippedLift();
    if (!pLift)
    {
        return kLiftGrippingMotion;
    }
    pLift->vMove_4626A0(FixedPoint{}, ySpeed, 0);
    CheckPlatformVanished_4B3640();
    mVelocityY = pLift->mVelocityY;

    if (!OnLastFrame() && mAnimation.mCurrentFrame != kRideDecisionFrame)
    {
        return mCurrentMotion;
    }

    const bool controlled = this == sControlledCharacter_5C1B8C;
    if (FP_Less(ySpeed, FixedPoint{}))
    {
        if (pLift->vOnTopFloor_461890())
        {
            return kLiftGrippingMotion;
        }
        if (!controlled)
        {
            return mCurrentMotion;
        }
        if (HeldNow(InputCommands::eUp))
        {
            return kLiftUpMotion;
        }
        if (HeldNow(InputCommands::eDown))
        {
            return kLiftDownMotion;
        }
    }
    else if (FP_Greater(ySpeed, FixedPoint{}))
    {
        if (pLift->vOnBottomFloor_4618F0())
        {
            return kLiftGrippingMotion;
        }
        if (!controlled)
        {
            return mCurrentMotion;
        }
        if (HeldNow(InputCommands::eDown))
        {
            return kLiftDownMotion;
        }
        if (HeldNow(InputCommands::eUp))
        {
            return kLiftUpMotion;
        }
    }

    // Any other button lets go where the lift stands at a floor; otherwise it stops where it is.
    if (HeldWord() != 0 && pLift->vOnAnyFloor_461920())
    {
        return kLiftUngripMotion;
    }
    pLift->vMove_4626A0(FixedPoint{}, FixedPoint{}, 0);
    return kLiftGrippingMotion;
}
