/*
 * Moves the hero along collision lines, chooses the motion that follows from the keys held, and
 * works the lift under him. A frame's step goes through MoveForward_422FC0, which follows the
 * platform, slides along mCurrentLine and, when no walkable line is left, switches to an off-edge
 * motion; MoveWithVelocity_4257F0 brakes first and then uses the same step. mCurrentLine and
 * mPlatform are shared state that must agree: a step drops the platform once the line is not a
 * platform line. Since a step can change mCurrentMotion, a caller that writes a motion afterwards
 * would cancel the fall.
 */
#include "Hero/HeskJex.hpp"

#include "Core/HeskGameLists.hpp"
#include "Core/HeskGrid.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hazards/HeskBeeSwarm.hpp"
#include "Hero/HeskJexSounds.hpp"
#include "Input/HeskInputKeys.hpp"
#include "Input/HeskInputObject.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskPathLine.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/HeskLiftPoint.hpp"
#include "Mechanisms/HeskPlatformBase.hpp"

namespace Hesk {

namespace {

namespace Keys = InputKeys;

constexpr u32 kFullScaleFloorMask = 1u << 0;
constexpr u32 kHalfScaleFloorMask = 1u << 4;
constexpr u32 kFullScaleCeilingMask = 1u << 3;
constexpr u32 kHalfScaleCeilingMask = 1u << 7;

// A knocked-back hero who slides off a ledge keeps sliding, slowed by this each frame.
constexpr FixedPoint kKnockbackFallSlowDown = FP_Rounded(0.67);

bool IsPlatformLine(const PathLine* line)
{
    return line->mLineType == PlatformBase::kFullScaleLineType || line->mLineType == PlatformBase::kHalfScaleLineType;
}

// The motion in which the hero leaves a line he walked off, by the motion he was in.
s16 OffEdgeMotion(s16 motion)
{
    // Walking motions give 93, running 94 and rolling 100; the rest, sneaking and knockback 70 and
    // 128 among them, give 95.
    switch (motion)
    {
    case 1:
    case 4:
    case 5:
    case 6:
        return 93;
    case 24:
    case 25:
    case 26:
    case 40:
        return 100;
    case 35:
    case 41:
        return 94;
    default:
        return 95;
    }
}

} // namespace

FixedPoint Jex::GridSize() const
{
    return ScaleToGridSize(mSpriteScale);
}

bool Jex::FacingLeft() const
{
    return (mAnimation.mFlags & AnimationBase::eBit5_FlipX) != 0;
}

bool Jex::IsWalkableLine(const PathLine* line) const
{
    const u32 mask = mSpriteScale == FP(1) ? kFullScaleFloorMask : kHalfScaleFloorMask;
    // The remainder keeps the shift below 32, the width of the mask, where a larger shift would be
    // undefined. Types 32 apart thus share a bit: at full scale types 0 and 32 both pass, at half
    // scale 4 and 36.
    return ((1u << (line->mLineType % 32)) & mask) != 0;
}

void Jex::CatchPlatformUnderFeet()
{
    PSX_RECT box = {};
    VGetBoundingRect(&box, 1);
    // w and h serve as the right and bottom edges here, not as sizes. The box moves 5 down so that
    // it reaches a platform just below the feet.
    const PSX_Point topLeft = {box.x, static_cast<s16>(box.y + 5)};
    const PSX_Point bottomRight = {static_cast<s16>(box.w + 5), static_cast<s16>(box.h + 5)};
    VOnCollisionWith(topLeft, bottomRight, ObjListPlatforms_50766C, 1,
                     static_cast<TCollisionCallBack>(&Jex::OnPlatformTouched));
}

void Jex::MoveForward_422FC0()
{
    FollowLift_42EE90();
    // Taken after the lift has been followed and before MoveOnLine_40CA20 can change mPosX, for
    // the step off an edge below.
    const FixedPoint oldX = mPosX;

    if (mCurrentLine)
    {
        mCurrentLine = mCurrentLine->MoveOnLine_40CA20(&mPosX, &mPosY, mSpeedX);
    }

    if (mCurrentLine && IsWalkableLine(mCurrentLine))
    {
        if (mPlatform && !IsPlatformLine(mCurrentLine))
        {
            LeavePlatform();
        }
        else if (!mPlatform && IsPlatformLine(mCurrentLine))
        {
            CatchPlatformUnderFeet();
        }
        return;
    }

    mCurrentLine = nullptr;
    if (mPlatform)
    {
        LeavePlatform();
    }
    mInputBuffer = 0;
    // The old motion is kept because the knockback test below comes after mCurrentMotion has been
    // replaced.
    const s16 left = mCurrentMotion;
    mCurrentMotion = OffEdgeMotion(left);
    if (left == 70 || left == 128)
    {
        mVelXDecay = kKnockbackFallSlowDown;
    }
    // The full step is counted from the old position, whatever MoveOnLine_40CA20 did to mPosX at
    // the line's end.
    mPosX = oldX + mSpeedX;
    mLastLineY = mPosY;
}

void Jex::MoveWithVelocity_4257F0(FixedPoint slowDown)
{
    mSpeedX = Math_BrakeTowardZero(mSpeedX, FP_Multiply(slowDown, mSpriteScale));
    // Less than a whole pixel a frame no longer moves him, though the speed is not yet 0.
    if (FP_GetExponent(mSpeedX) != 0)
    {
        MoveForward_422FC0();
    }
}

// Returns 1 when a turn, a step or a crouch was chosen. A 0 does not mean that nothing changed: a
// push against a wall sets motion 72 and also returns 0.
s16 Jex::ToLeftRightMovement_422AA0()
{
    mSpeedY = {};
    if (sControlledCharacter_50767C != this)
    {
        return 0;
    }

    const InputObject& input = Input();
    const bool right = input.IsAnyHeld(Keys::kRight);
    const bool left = input.IsAnyHeld(Keys::kLeft);
    // With both keys held one of them opposes the facing, so the hero turns; past this test at
    // most one direction is held.
    if ((right && FacingLeft()) || (left && !FacingLeft()))
    {
        mCurrentMotion = 2;
        return 1;
    }
    if (!right && !left)
    {
        return 0;
    }

    // The divisors below are the number of frames per grid step: with a grid of 18, walking gives
    // 2 a frame. Run wins over sneak.
    const FixedPoint grid = GridSize();
    const FixedPoint ahead = right ? grid : -grid;
    if (input.IsAnyHeld(Keys::kRun))
    {
        mSpeedX = ahead / FP(4);
        mCurrentMotion = 41;
    }
    else if (input.IsAnyHeld(Keys::kSneak))
    {
        mSpeedX = ahead / FP(10);
        mCurrentMotion = 47;
    }
    else
    {
        mSpeedX = ahead / FP(9);
        mCurrentMotion = 6;
    }

    const bool wallHigh = WallHit_401930(Scaled(mSpriteScale, 50), ahead) != 0;
    const bool wallLow = WallHit_401930(Scaled(mSpriteScale, 20), ahead) != 0;
    if (!wallHigh && !wallLow)
    {
        return 1;
    }
    if (wallLow)
    {
        mSpeedX = {};
        mCurrentMotion = 72;
        Environment_SFX_42A220(EnvironmentSfx::eTurnOrPushStart_9, 0, 0x7FFF, this);
        return 0;
    }
    // Only the upper ray met a wall: a low passage to crouch through.
    mCurrentMotion = 21;
    return 1;
}

void Jex::ToIdle_422D50()
{
    mVelXDecay = {};
    mSpeedX = {};
    mSpeedY = {};
    mStateTimer = gnFrameCount_507670;
    mCurrentMotion = 0;
    mInputBuffer = 0;
    mReleasedBuffer = 0;
}

s32 Jex::IsStanding_41FC10() const
{
    const s16 m = mCurrentMotion;
    const bool standing = m == 0 || m == 1 || m == 2 || m == 4 || m == 5 || m == 6 || (m >= 7 && m <= 14) ||
                          m == 27 || m == 28 || (m >= 35 && m <= 38) || (m >= 41 && m <= 55) || m == 58 ||
                          m == 101 || m == 140 || m == 142 || m == 143 || m == 144 || m == 150 || m == 151 ||
                          (m >= 159 && m <= 161) || m == 164;
    return standing ? 1 : 0;
}

void Jex::FollowLift_42EE90()
{
    if (!mPlatform)
    {
        return;
    }
    mSpeedY = mPlatform->mSpeedY;
    if (mPlatform->IsDead())
    {
        mPlatform->VOnPickUpOrSlapped();
    }
    SetActiveCameraDelayedFromDir_401C90();
}

// Moves the lift one step and returns the motion to take next. A positive ySpeed goes down. Bees
// come before everything else, then an unfinished animation, then the end of the shaft, then the
// keys.
s16 Jex::MoveLiftUpOrDown_42F190(FixedPoint ySpeed)
{
    // Only the lift motions work a lift; one that has gone (or a platform of another kind) leaves
    // the hero standing rather than working something that is not a lift.
    if (!mPlatform || mPlatform->mTypeId != Types::eLiftPoint_51)
    {
        return 0;
    }
    auto* lift = static_cast<LiftPoint*>(mPlatform);
    lift->Move_435740(FixedPoint{}, ySpeed, 0);
    FollowLift_42EE90();

    if (gBeeInstanceCount_5076B0 && gBeesNearJex_5076AC)
    {
        return 141;
    }
    if (sControlledCharacter_50767C == this && !(mAnimation.mFlags & AnimationBase::eBit18_IsLastFrame) &&
        mAnimation.mCurrentFrame != 5)
    {
        return mCurrentMotion;
    }

    const InputObject& input = Input();
    if (ySpeed > FixedPoint{})
    {
        if (lift->IsStoppedAtBottom())
        {
            return 135;
        }
        if (input.IsAnyHeld(Keys::kDown))
        {
            return 132;
        }
        if (input.IsAnyHeld(Keys::kUp))
        {
            return 131;
        }
    }
    else if (ySpeed < FixedPoint{})
    {
        if (lift->IsStoppedAtTop())
        {
            return 135;
        }
        if (input.IsAnyHeld(Keys::kUp))
        {
            return 131;
        }
        if (input.IsAnyHeld(Keys::kDown))
        {
            return 132;
        }
    }

    if (input.GetHeld() && lift->IsStoppedAtAnyFloor() && !(lift->mMovingWord & LiftPoint::kMovingBit))
    {
        return 134;
    }
    lift->Move_435740(FixedPoint{}, FixedPoint{}, 0);
    return 135;
}

// Without collision data the answer is 0, the same as open space overhead.
s16 Jex::Is_Ceiling_Above()
{
    if (!sCollisions_DArray_504C6C)
    {
        return 0;
    }
    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    const u32 mask = mSpriteScale == FP(1) ? kFullScaleCeilingMask : kHalfScaleCeilingMask;
    return sCollisions_DArray_504C6C->RayCast_40C410(mPosX, mPosY, mPosX, mPosY - Scaled(mSpriteScale, 60), &line,
                                                     &hitX, &hitY, mask)
               ? 1
               : 0;
}

} // namespace Hesk
