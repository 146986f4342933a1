/*
 * Moves the boss along collision lines at the speed of its current motion frame, starts a fall
 * when the line ends, and tests whether the way ahead is blocked. DoMovement_444190 takes the
 * speed from a table, gives way to a knock-back at a wall, and otherwise leaves the move to
 * FollowLine_443EB0. That method keeps mCollisionLine and mPlatformId in step with the position. A
 * platform that is left is told through vRemoveCount before mPlatformId goes back to -1, which
 * stands for no platform.
 */
#include "Creatures/Bostrel/Bostrel.hpp"

#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/StaticData.hpp"
#include "Core/SwitchStates.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Mechanisms/PlatformBase.hpp"

namespace {

constexpr u8 kPlatformLine = 32;
constexpr u8 kPlatformLineBackground = 36;
constexpr s32 kWallHeight = 50;
constexpr s16 kJumpMotion = 4;
constexpr s16 kWalkToFallMotion = 6;
constexpr s16 kJumpToFallMotion = 5;
constexpr s16 kFallMotion = 7;
constexpr s16 kKnockBackMotion = 3;
constexpr FixedPoint kPlatformFallDeceleration = FP_FromRaw(0x5999);
constexpr s32 kPlatformProbe = 5;

// The slam door's and the stopper's fields the boss reads.
constexpr s32 kSlamDoorStartClosed = 16;
constexpr s32 kSlamDoorSwitchId = 20;
constexpr s32 kStopperDirection = 16;
constexpr s32 kStopperSwitchId = 18;
constexpr s16 kStopperBothWays = 2;

bool IsPlatformLine(const PathLine* pLine)
{
    return pLine && (pLine->mLineType == kPlatformLine || pLine->mLineType == kPlatformLineBackground);
}

// Null comes back for -1 and also when the object found is not a platform, so callers need only
// one test.
PlatformBase* PlatformById(s32 id)
{
    if (id == -1)
    {
        return nullptr;
    }
    return dynamic_cast<PlatformBase*>(sObjectIds_5C1B70.Find_449CF0(id));
}

} // namespace

// One speed in raw 16.16 for each of the walk's 18 frames. The first nine add up to about 25 units
// before scaling; the fastest, 394378, is about 6.02 units.
const std::array<FixedPoint, 18> sBostrelWalkVelocity = {
    FP_FromRaw(0),      FP_FromRaw(138441), FP_FromRaw(257102), FP_FromRaw(138441), FP_FromRaw(53522),
    FP_FromRaw(326768), FP_FromRaw(394378), FP_FromRaw(191555), FP_FromRaw(138439), FP_FromRaw(257104),
    FP_FromRaw(138439), FP_FromRaw(53522),  FP_FromRaw(326770), FP_FromRaw(394377), FP_FromRaw(191555),
    FP_FromRaw(138439), FP_FromRaw(257104), FP_FromRaw(138439),
};

// The motion number is the index, so the order is fixed. Only motions 1 and 4 have speeds;
// DoMovement_444190 gives the others zero.
const BostrelMotionVelocity sBostrel_motion_velocity[Bostrel::kMotionCount] = {
    {nullptr, 0},
    {sBostrelWalkVelocity.data(), static_cast<s32>(sBostrelWalkVelocity.size())},
    {nullptr, 0},
    {nullptr, 0},
    {sBostrelJumpVelX.data(), static_cast<s32>(sBostrelJumpVelX.size())},
    {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0},
    {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0},
    {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0},
};

FixedPoint Bostrel::GridBlock() const
{
    return ScaleToGridSize_4498B0(mSpriteScale);
}

bool Bostrel::FacingLeft() const
{
    return (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

// The push is a sixth of a block against the facing. With a block of 24 units, a boss facing left
// gets 4 and one facing right gets -4.
FixedPoint Bostrel::AwayFromWall() const
{
    const FixedPoint push = FP_Divide(GridBlock(), FP_FromInteger(6));
    return FacingLeft() ? push : FP_Negate(push);
}

// A result of 1 means the boss is still on a line. On 0 a knock-back or a fall has been started,
// and M_Walk_1_442D30 leaves its own frame checks out.
s16 Bostrel::DoMovement_444190()
{
    FixedPoint vx{};
    if (mCurrentMotion >= 0 && mCurrentMotion < kMotionCount)
    {
        const BostrelMotionVelocity& table = sBostrel_motion_velocity[mCurrentMotion];
        const s32 frame = mAnimation.mCurrentFrame;
        // A frame past the table (or before the first step) has no velocity.
        if (table.mValues && frame >= 0 && frame < table.mCount)
        {
            vx = table.mValues[frame];
        }
    }
    if (FacingLeft())
    {
        // The tables hold the speeds for facing right. A value of 2 at half scale becomes -1 when
        // the boss faces left.
        vx = FP_Negate(vx);
    }
    mVelocityX = FP_Multiply(vx, mSpriteScale);

    // The wall is tested before the move, so the boss is pushed back from where it stands and does
    // not step in first.
    if (WallHit_408750(Scaled(mSpriteScale, kWallHeight), mVelocityX))
    {
        mFallDeceleration = FixedPoint{};
        mVelocityY = FixedPoint{};
        mVelocityX = AwayFromWall();
        MapFollowMe_408D10(1);
        SetAnim_43F9C0(kKnockBackMotion, 1);
        return 0;
    }

    FollowLine_443EB0();
    return mCollisionLine ? 1 : 0;
}

void Bostrel::FollowLine_443EB0()
{
    PlatformBase* pPlatform = PlatformById(mPlatformId);
    const FixedPoint xBefore = mPosX;

    if (!mCollisionLine)
    {
        mLastLineY = mPosY;
        SetAnim_43F9C0(kFallMotion, 1);
        return;
    }

    mCollisionLine = mCollisionLine->MoveOnLine_418260(&mPosX, &mPosY, mVelocityX);
    if (!mCollisionLine)
    {
        // The drop counts from this edge. The call after it gives up the platform, if there is
        // one, and returns at once if there is none.
        mLastLineY = mPosY;
        vOnTrapDoorOpen_444120();
        // Walking motions fall by way of 6 and jumping ones by way of 5, which both lead on to 7;
        // other motions go straight to 7.
        s16 fall = kFallMotion;
        switch (mCurrentMotion)
        {
            case 1:
            case 14:
            case 15:
            case 18:
                fall = kWalkToFallMotion;
                break;
            case 4:
            case 16:
            case 17:
            case 19:
                fall = kJumpToFallMotion;
                break;
            default:
                break;
        }
        SetAnim_43F9C0(fall, 1);
        // Counted from the x before the move, so the whole step carries over the edge: from 100 at
        // speed 6 the boss is at 106, wherever the line ended.
        mPosX = xBefore + mVelocityX;
        mFallDeceleration = FP_FromInteger(1);
        return;
    }

    // The platform held so far is compared with the type of the new line. Only a mismatch,
    // stepping off or stepping on, changes anything.
    if (pPlatform && !IsPlatformLine(mCollisionLine))
    {
        pPlatform->vRemoveCount(this);
        mPlatformId = -1;
        mFallDeceleration = kPlatformFallDeceleration;
    }
    else if (!pPlatform && IsPlatformLine(mCollisionLine))
    {
        GetOnPlatforms_444060();
    }
}

void Bostrel::GetOnPlatforms_444060()
{
    if (!ObjList_5C1B78)
    {
        return;
    }
    // The search box reaches 5 whole units to each side: at 100, 200 it runs from 95, 195 to 105,
    // 205.
    const s16 x = static_cast<s16>(FP_GetExponent(mPosX));
    const s16 y = static_cast<s16>(FP_GetExponent(mPosY));
    vOnCollisionWith(PSX_Point{static_cast<s16>(x - kPlatformProbe), static_cast<s16>(y - kPlatformProbe)},
                     PSX_Point{static_cast<s16>(x + kPlatformProbe), static_cast<s16>(y + kPlatformProbe)},
                     ObjList_5C1B78, 1, static_cast<TCollisionCallBack>(&Bostrel::OnPlatformTouched));
}

s16 Bostrel::PathBlocked_4442F0(FixedPoint /*unused*/, s16 checkBounds)
{
    const FixedPoint block = GridBlock();
    // A jump looks four blocks ahead and other motions one, so an obstacle further along the leap
    // is seen before take-off or in flight.
    FixedPoint d = mCurrentMotion == kJumpMotion ? FP_Multiply(block, FP_FromInteger(4)) : block;
    TlvTypes boundType = TlvTypes::VornRightBound_44;
    s16 direction = 1;
    if (FacingLeft())
    {
        d = FP_Negate(d);
        boundType = TlvTypes::VornLeftBound_43;
        direction = 0;
    }

    if (WallHit_408750(Scaled(mSpriteScale, kWallHeight), d))
    {
        return 1;
    }
    // Doors, stoppers and bounds are path records, so without a path only a wall can block the
    // way.
    if (!sPath_dword_BB47C0)
    {
        return 0;
    }

    const s16 x1 = static_cast<s16>(FP_GetExponent(mPosX));
    const s16 y1 = static_cast<s16>(FP_GetExponent(mPosY));
    const s16 x2 = static_cast<s16>(FP_GetExponent(mPosX + d));
    const s16 y2 = static_cast<s16>(FP_GetExponent(mPosY - block));

    if (Path_TLV* pDoor = sPath_dword_BB47C0->TLV_Get_At_4DB4B0(x1, y1, x2, y2, TlvTypes::SlamDoor_85))
    {
        mPathRecord = pDoor;
        const s16 startClosed = ReadRecordField<s16>(pDoor, kSlamDoorStartClosed);
        const bool switchOn = SwitchStates_Get_466020(ReadRecordField<u16>(pDoor, kSlamDoorSwitchId)) != 0;
        // The switch turns the door's starting state round. A door that starts closed is shut
        // while the switch is off, one that starts open while it is on.
        if ((startClosed == 1 && !switchOn) || (startClosed == 0 && switchOn))
        {
            return 1;
        }
    }

    if (Path_TLV* pStopper = sPath_dword_BB47C0->TLV_Get_At_4DB4B0(x1, y1, x2, y2, TlvTypes::EnemyStopper_47))
    {
        mPathRecord = pStopper;
        const s16 stops = ReadRecordField<s16>(pStopper, kStopperDirection);
        // A stopper's direction is 0 for left, 1 for right and 2 for both, and it stops the boss
        // only while its switch is on.
        if ((stops == direction || stops == kStopperBothWays) &&
            SwitchStates_Get_466020(ReadRecordField<u16>(pStopper, kStopperSwitchId)))
        {
            return 1;
        }
    }

    if (checkBounds)
    {
        return sPath_dword_BB47C0->TLV_Get_At_4DB4B0(x1, y1, x2, y2, boundType) ? 1 : 0;
    }
    return 0;
}

void Bostrel::SlowDown_444700(FixedPoint amount)
{
    // A speed without a whole unit neither moves the boss nor shrinks further, so 0.9 stays 0.9.
    // At 4 and full scale, an amount of 0.35 first moves it by 4 and then leaves 3.65.
    if (FP_GetExponent(mVelocityX) == 0)
    {
        return;
    }
    FollowLine_443EB0();
    const FixedPoint step = FP_Multiply(amount, mSpriteScale);
    if (mVelocityX > FixedPoint{})
    {
        mVelocityX -= step;
        if (mVelocityX < FixedPoint{})
        {
            mVelocityX = FixedPoint{};
        }
    }
    else if (mVelocityX < FixedPoint{})
    {
        mVelocityX += step;
        if (mVelocityX > FixedPoint{})
        {
            mVelocityX = FixedPoint{};
        }
    }
}

void Bostrel::ToStand_443B70()
{
    // The speeds and the fall friction are cleared so that nothing from the last motion carries
    // over into standing.
    mFallDeceleration = FixedPoint{};
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    SetAnim_43F9C0(0, 0);
    MapFollowMe_408D10(1);
}
