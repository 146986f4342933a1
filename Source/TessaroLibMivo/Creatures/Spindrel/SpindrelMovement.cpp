// The web spinner's movement steps: the brain's next motion made real, the stand, the knock-back
// and the hop, the walk along its line with the platforms and web lines it meets there, and the
// search for a web line across a step.
#include "Creatures/Spindrel/SpindrelSteps.hpp"

#include "Core/GameLists.hpp"
#include "Map/Collisions.hpp"
#include "Mechanisms/PlatformBase.hpp"

namespace {

using namespace SpindrelSteps;

constexpr u8 kWebLineType = 8;
constexpr u32 kWebLineMask = 1u << kWebLineType;

// Where a web line taken on foot holds the body: this far below its top, at full size.
constexpr s32 kWebHoldBelowTop = 20;
// A body that walks off its line's end looks this far below its feet for a web line.
constexpr s32 kWebBelowFeet = 20;
constexpr FixedPoint kWalkOffFallFactor = FP_FromRaw(19660); // 0.3

// The platform box around the feet: 5 units each way.
constexpr s16 kPlatformProbe = 5;

// The hop's take-off speed upwards, at full size.
constexpr FixedPoint kHopRise = FP_FromRaw(-412876); // -6.3

} // namespace

void Spindrel::ToIdle_489B70()
{
    mFallXVelocityFactor = FixedPoint{};
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    mCurrentMotion = eIdle_0;
    MapFollowMe_408D10(1);
    mInputCommands = 0;
}

void Spindrel::ToKnockBack_489BB0()
{
    // This frame's step is undone.
    mPosX = FP_Subtract(mPosX, mVelocityX);
    mInputCommands = 0;
    MapFollowMe_408D10(1);
    if (FP_Less(mVelocityY, FixedPoint{}))
    {
        mVelocityY = FixedPoint{};
    }
    mCurrentMotion = eKnockback_19;
}

void Spindrel::ToHop_489C20()
{
    vOnTrapDoorOpen_489F60();
    mCurrentMotion = eHop_5;
    mNextMotion = -1;
    mLastLineY = mPosY;
    mVelocityY = FP_Multiply(kHopRise, mSpriteScale);
    mPosY = FP_Add(mPosY, mVelocityY);
    mCollisionLine = nullptr;
}

void Spindrel::MoveOnLine_489CA0()
{
    if (!mCollisionLine)
    {
        mLastLineY = mPosY;
        mCurrentMotion = eFalling_11;
        return;
    }

    const FixedPoint oldX = mPosX;
    mCollisionLine = mCollisionLine->MoveOnLine_418260(&mPosX, &mPosY, mVelocityX);
    if (mCollisionLine)
    {
        if (mCollisionLine->mLineType == kWebLineType)
        {
            // Walked onto a web line: it takes hold near its top.
            mVelocityX = FixedPoint{};
            mPosX = FP_FromInteger(mCollisionLine->mRect.x);
            mPosY = FP_Add(FP_FromInteger(mCollisionLine->mRect.y), Scaled(*this, kWebHoldBelowTop));
            mCurrentMotion = eWebGrab_38;
        }
        else if (mPlatformId != -1)
        {
            if (!PlatformBase::IsPlatformLine(mCollisionLine))
            {
                // Off the platform's line: it leaves the platform but keeps its motion.
                const s16 motion = mCurrentMotion;
                vOnTrapDoorOpen_489F60();
                mCurrentMotion = motion;
            }
        }
        else if (PlatformBase::IsPlatformLine(mCollisionLine))
        {
            CheckForPlatform_489EA0();
        }
        return;
    }

    // It walked off the end of its line. The controlled one catches a web line just below.
    PathLine* web = IsControlled(*this) ? WebCollision_4888A0(Scaled(*this, kWebBelowFeet), mVelocityX) : nullptr;
    if (web)
    {
        mCollisionLine = web;
        mVelocityX = FixedPoint{};
        mCurrentMotion = eWebGrab_38;
        return;
    }
    vOnTrapDoorOpen_489F60();
    mCurrentMotion = eFalling_11;
    mLastLineY = mPosY;
    mFallXVelocityFactor = kWalkOffFallFactor;
    mPosX = FP_Add(oldX, mVelocityX);
}

void Spindrel::CheckForPlatform_489EA0()
{
    if (!ObjList_5C1B78)
    {
        return;
    }
    const s16 x = static_cast<s16>(FP_GetExponent(mPosX));
    const s16 y = static_cast<s16>(FP_GetExponent(mPosY));
    vOnCollisionWith(PSX_Point{static_cast<s16>(x - kPlatformProbe), static_cast<s16>(y - kPlatformProbe)},
                     PSX_Point{static_cast<s16>(x + kPlatformProbe), static_cast<s16>(y + kPlatformProbe)},
                     ObjList_5C1B78, 1, static_cast<TCollisionCallBack>(&Spindrel::OnPlatformTouched));
}

s16 Spindrel::ToNextMotion_4898A0()
{
    if (PlayerDrives(*this))
    {
        return NextPlayerInputMotion_4894C0();
    }

    switch (mNextMotion)
    {
        case eWalking_2:
            StartWalking(*this);
            mNextMotion = -1;
            return 1;
        case eRunning_3:
            StartRunning(*this);
            mNextMotion = -1;
            return 1;
        case eTurn_4:
        case eJumpUpBegin_12:
        case eCloseAttack_16:
        case eVoxcallBegin_20:
        case eEating_40:
        case eSquawk_42:
        case eAttack_43:
        case eAllOYaVoxcallBegin_25:
            mCurrentMotion = mNextMotion;
            mNextMotion = -1;
            return 1;
        case eHop_5:
            ToHop_489C20();
            return 1;
        case eHiss1_22:
        case eHiss2_23:
        case eEmpty_24:
        case eHiss3_26:
            // The hiss itself follows the voice's start.
            mCurrentMotion = eVoxcallBegin_20;
            return 1;
        case eRunningAttack_31:
            StartRunningAttack(*this);
            return 1;
        default:
            return 0;
    }
}

PathLine* Spindrel::WebCollision_4888A0(FixedPoint dy, FixedPoint dx)
{
    if (!sCollisions_DArray_5C1128)
    {
        return nullptr;
    }
    const FixedPoint y = FP_Add(mPosY, dy);
    PathLine* line = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    if (!sCollisions_DArray_5C1128->Raycast_417A60(mPosX, y, FP_Add(mPosX, dx), y, &line, &hitX, &hitY,
                                                   kWebLineMask))
    {
        return nullptr;
    }
    mPosX = hitX;
    mPosY = hitY;
    return line;
}
