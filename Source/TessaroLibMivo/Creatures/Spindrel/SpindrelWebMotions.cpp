// The web spinner on its webs and ring ropes: the grab, the hang, the climb with the player's up and
// down, the steps off at either end, the surprise drop down its strand, and the ring rope it hangs
// from until the pull is done.
#include "Creatures/Spindrel/SpindrelSteps.hpp"

#include "Core/GameLists.hpp"
#include "Creatures/SpindrelWebLine.hpp"
#include "Hero/JexSounds.hpp"
#include "Input/InputCommands.hpp"
#include "Map/Collisions.hpp"
#include "Mechanisms/PullRingRope.hpp"

namespace {

using namespace SpindrelSteps;

constexpr u8 kWebLineType = 8;
constexpr u8 kPlatformFloorFull = 32;
constexpr u8 kPlatformFloorHalf = 36;
constexpr u32 kFloorMaskFull = 1u << 0;
constexpr u32 kFloorMaskHalf = 1u << 4;
constexpr u32 kWallMaskFull = (1u << 1) | (1u << 2);
constexpr u32 kWallMaskHalf = (1u << 5) | (1u << 6);

constexpr s32 kBoundingPoint = 1;
// A rope is caught when it hangs within this far above the body, at full size.
constexpr s32 kRopeReach = 40;

// Climbing speed, at full size.
constexpr s32 kClimbSpeed = 4;
constexpr s16 kClimbSoundFrame1 = 0;
constexpr s16 kClimbSoundFrame2 = 3;
// The climber's head: the top of the web is reached when it comes this far below its top.
constexpr s32 kClimberHead = 20;
// At the top the climber looks for walls and floors this far above its feet (unscaled).
constexpr s32 kTopLookAbove = 30;
constexpr s32 kTopLookBelow = 10;
constexpr s32 kTopWallReach = 10;
// At the bottom it looks this far below its feet for a floor, at full size.
constexpr s32 kBottomLookBelow = 50;
// Hanging, a floor must meet the web within this of its feet (unscaled).
constexpr s32 kFootReach = 10;
// Hanging, the floor is looked for this far to the side, at full size.
constexpr FixedPoint kFootSide = FP_FromRaw(0x8000); // 0.5

constexpr s16 kLeaveFrame = 2;
constexpr s16 kLeaveBump = 6;
constexpr s32 kLeaveBumpVolume = 50;
constexpr s32 kLeaveBumpPitch = 600;

u32 FloorMask(const Spindrel& spindrel)
{
    return spindrel.mScale ? kFloorMaskFull : kFloorMaskHalf;
}

u32 WallMask(const Spindrel& spindrel)
{
    return spindrel.mScale ? kWallMaskFull : kWallMaskHalf;
}

struct RayHit
{
    PathLine* mLine = nullptr;
    FixedPoint mX;
    FixedPoint mY;
};

bool Ray(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, u32 mask, RayHit* hit)
{
    if (!sCollisions_DArray_5C1128)
    {
        return false;
    }
    return sCollisions_DArray_5C1128->Raycast_417A60(x1, y1, x2, y2, &hit->mLine, &hit->mX, &hit->mY, mask) == 1;
}

// A floor crossing the column at x from y1 down to y2.
bool FloorInColumn(const Spindrel& spindrel, FixedPoint x, FixedPoint y1, FixedPoint y2, RayHit* hit)
{
    return Ray(x, y1, x, y2, FloorMask(spindrel), hit);
}

// A wall across the row at y from x1 to x2.
bool WallInRow(const Spindrel& spindrel, FixedPoint x1, FixedPoint x2, FixedPoint y)
{
    RayHit hit;
    return Ray(x1, y, x2, y, WallMask(spindrel), &hit);
}

void Face(Spindrel& spindrel, bool left)
{
    if (left)
    {
        spindrel.mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }
    else
    {
        spindrel.mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    }
}

void TurnAbout(Spindrel& spindrel)
{
    spindrel.mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
}

// Off the web onto the floor hit, in the motion that plays the step off.
void StepOnto(Spindrel& spindrel, const RayHit& hit, s16 motion)
{
    spindrel.mPosX = hit.mX;
    spindrel.mPosY = hit.mY;
    spindrel.mCollisionLine = hit.mLine;
    spindrel.mCurrentMotion = motion;
}

// The body is drawn where it stands again, not on the web's thread.
void PutBackDrawOffset(Spindrel& spindrel)
{
    spindrel.mDrawOffsetX = spindrel.mSavedXOffset;
}

bool OnAWebLine(const Spindrel& spindrel)
{
    return spindrel.mCollisionLine && spindrel.mCollisionLine->mLineType == kWebLineType;
}

// One frame of climbing by the y velocity: along the line, the camera following the steered one,
// and the climbing sound on two frames of the animation.
void ClimbStep(Spindrel& spindrel)
{
    if (spindrel.mCollisionLine)
    {
        spindrel.mCollisionLine =
            spindrel.mCollisionLine->MoveOnLine_418260(&spindrel.mPosX, &spindrel.mPosY, spindrel.mVelocityY);
    }
    if (IsControlled(spindrel))
    {
        spindrel.SetActiveCameraDelayedFromDir_408C40();
    }
    const s16 frame = spindrel.mAnimation.mCurrentFrame;
    if (frame == kClimbSoundFrame1 || frame == kClimbSoundFrame2)
    {
        spindrel.Sound_48F600(SpindrelSounds::eWebClimb_6, 0);
    }
}

// Hanging with a side held: a floor meeting the web at its feet on that side takes it off the web.
bool StepOffSideways(Spindrel& spindrel, bool left)
{
    const FixedPoint side = FP_Multiply(kFootSide, spindrel.mSpriteScale);
    const FixedPoint x = left ? FP_Subtract(spindrel.mPosX, side) : FP_Add(spindrel.mPosX, side);
    RayHit hit;
    if (!FloorInColumn(spindrel, x, FP_Subtract(spindrel.mPosY, FP_FromInteger(kFootReach)),
                       FP_Add(spindrel.mPosY, FP_FromInteger(kFootReach)), &hit))
    {
        return false;
    }
    WobbleWebLineHere(spindrel);
    Face(spindrel, left);
    StepOnto(spindrel, hit, Spindrel::eWebLeaveDown_34);
    return true;
}

// At the web's top, on one side: a wall at head height holds it on the web, a floor beside its head
// takes it off.
enum class TopExit
{
    eWallInTheWay,
    eSteppedOff,
    eNoFloor,
};

TopExit LeaveAtTop(Spindrel& spindrel, bool left)
{
    const FixedPoint head = FP_Subtract(spindrel.mPosY, FP_FromInteger(kTopLookAbove));
    const FixedPoint wallX = left ? FP_Subtract(spindrel.mPosX, FP_FromInteger(kTopWallReach))
                                  : FP_Add(spindrel.mPosX, FP_FromInteger(kTopWallReach));
    if (WallInRow(spindrel, wallX, spindrel.mPosX, head))
    {
        return TopExit::eWallInTheWay;
    }
    const FixedPoint halfBlock = FP_Divide(GridBlock(spindrel), FP_FromInteger(2));
    const FixedPoint x = left ? FP_Subtract(spindrel.mPosX, halfBlock) : FP_Add(spindrel.mPosX, halfBlock);
    RayHit hit;
    if (!FloorInColumn(spindrel, x, head, FP_Add(spindrel.mPosY, FP_FromInteger(kTopLookBelow)), &hit))
    {
        return TopExit::eNoFloor;
    }
    // It turns back toward the web as it climbs onto the floor.
    Face(spindrel, !left);
    StepOnto(spindrel, hit, Spindrel::eWebLeaveUp_39);
    return TopExit::eSteppedOff;
}

// At the web's bottom: a floor within reach below, one grid block to the side at offset.
bool FloorBelowAt(Spindrel& spindrel, FixedPoint offset, RayHit* hit)
{
    const FixedPoint x = FP_Add(spindrel.mPosX, offset);
    return FloorInColumn(spindrel, x, spindrel.mPosY, FP_Add(spindrel.mPosY, Scaled(spindrel, kBottomLookBelow)), hit);
}

} // namespace

namespace SpindrelSteps {

void WobbleWebLineHere(Spindrel& spindrel)
{
    const s32 y = FP_GetExponent(spindrel.mPosY);
    BaseGameObject* found =
        spindrel.FindObjectOfType_425180(MivoTypes::eSpindrelWebLine_146, spindrel.mPosX, FP_FromInteger(y));
    if (auto* web = dynamic_cast<SpindrelWebLine*>(found))
    {
        web->Wobble_4E29D0(static_cast<s16>(y));
    }
}

} // namespace SpindrelSteps

PullRingRope* Spindrel::FindPullRope_488F20()
{
    if (!gBaseGameObject_list_BB47C4)
    {
        return nullptr;
    }
    const FixedPoint lowest = FP_Subtract(mPosY, Scaled(*this, kRopeReach));
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* item = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!item)
        {
            break;
        }
        if (item->Type() != MivoTypes::ePullRingRope_103)
        {
            continue;
        }
        auto* rope = dynamic_cast<PullRingRope*>(item);
        if (!rope || !SameSpriteScale(*rope, *this) || FP_Less(rope->mPosY, lowest) || !FP_Less(rope->mPosY, mPosY))
        {
            continue;
        }
        PSX_RECT rect = {};
        rope->vGetBoundingRect(&rect, kBoundingPoint);
        if (FP_Greater(mPosX, FP_FromInteger(rect.x)) && FP_Less(mPosX, FP_FromInteger(rect.w)))
        {
            return rope;
        }
    }
    return nullptr;
}

void Spindrel::M_RopePull_15_48D930()
{
    auto* rope = dynamic_cast<PullRingRope*>(ObjectById(mPullRopeId));
    if (rope && !rope->vIsNotBeingPulled_49BC90())
    {
        // Still on its way down: never let go.
        return;
    }
    if (rope && !IsControlled(*this) && mNextMotion != eFalling_11)
    {
        return;
    }
    if (rope)
    {
        rope->vMarkAsPulled_49B610();
    }
    mPullRopeId = -1;
    mVelocityY = FixedPoint{};
    mCurrentMotion = eJumpUpMidair_13;
    mNextMotion = -1;
    TurnAbout(*this);
}

void Spindrel::M_SurpriseWeb_33_48D760()
{
    RayHit hit;
    if (Ray(mPosX, mPosY, mPosX, FP_Add(mPosY, mVelocityY), FloorMask(*this), &hit))
    {
        mPosY = hit.mY;
        mLastLineY = hit.mY;
        mCollisionLine = hit.mLine;
        mCurrentMotion = eWebLeaveDown_34;
        const u8 type = hit.mLine->mLineType;
        if (type == kPlatformFloorFull || type == kPlatformFloorHalf)
        {
            CheckForPlatform_489EA0();
        }
    }
    else
    {
        mPosY = FP_Add(mPosY, mVelocityY);
    }
    const s16 frame = mAnimation.mCurrentFrame;
    if (frame == kClimbSoundFrame1 || frame == kClimbSoundFrame2)
    {
        Sound_48F600(SpindrelSounds::eWebClimb_6, 0);
    }
}

void Spindrel::M_WebLeaveDown_34_48D870()
{
    if (mAnimation.mCurrentFrame == kLeaveFrame)
    {
        Environment_SFX_457A40(kLeaveBump, kLeaveBumpVolume, kLeaveBumpPitch, nullptr);
        PutBackDrawOffset(*this);
    }
    if (AtLastFrame(*this))
    {
        ToIdle_489B70();
    }
}

void Spindrel::M_WebIdle_35_48D400()
{
    if (PadHeld(InputCommands::eUp))
    {
        mCurrentMotion = eWebGoingUp_36;
    }
    else if (PadHeld(InputCommands::eDown))
    {
        mCurrentMotion = eWebGoingDown_37;
    }

    if (PadHeld(InputCommands::eLeft))
    {
        StepOffSideways(*this, true);
    }
    else if (PadHeld(InputCommands::eRight))
    {
        StepOffSideways(*this, false);
    }
}

void Spindrel::M_WebGoingUp_36_48D000()
{
    if (PadHeld(InputCommands::eUp))
    {
        mVelocityY = FP_Negate(Scaled(*this, kClimbSpeed));
    }
    else
    {
        mVelocityY = FixedPoint{};
        mCurrentMotion = eWebIdle_35;
    }

    const FixedPoint oldY = mPosY;
    PathLine* const oldLine = mCollisionLine;
    ClimbStep(*this);
    if (OnAWebLine(*this) &&
        FP_GetExponent(FP_Subtract(mPosY, Scaled(*this, kClimberHead))) >= mCollisionLine->mRect.y)
    {
        return;
    }

    // The top, or the line ran out.
    mCollisionLine = nullptr;
    for (const bool left : {true, false})
    {
        switch (LeaveAtTop(*this, left))
        {
            case TopExit::eWallInTheWay:
                // It cannot climb out here: it holds on where it was.
                mPosY = oldY;
                mCollisionLine = oldLine;
                return;
            case TopExit::eSteppedOff:
                WobbleWebLineHere(*this);
                return;
            case TopExit::eNoFloor:
                break;
        }
    }
    mCurrentMotion = eFalling_11;
    mLastLineY = mPosY;
    PutBackDrawOffset(*this);
    WobbleWebLineHere(*this);
}

void Spindrel::M_WebGoingDown_37_48CC60()
{
    if (PadHeld(InputCommands::eDown))
    {
        mVelocityY = Scaled(*this, kClimbSpeed);
    }
    else
    {
        mVelocityY = FixedPoint{};
        mCurrentMotion = eWebIdle_35;
    }

    ClimbStep(*this);
    if (OnAWebLine(*this))
    {
        return;
    }

    // The bottom.
    WobbleWebLineHere(*this);
    mCollisionLine = nullptr;
    mLastLineY = mPosY;
    mCurrentMotion = eFalling_11;
    const FixedPoint back = FacesLeft(*this) ? GridBlock(*this) : FP_Negate(GridBlock(*this));
    const FixedPoint halfBack = FP_Divide(back, FP_FromInteger(2));
    RayHit hit;
    if (FloorBelowAt(*this, back, &hit))
    {
        mPosX = FP_Add(mPosX, halfBack);
        mPosY = hit.mY;
        mCollisionLine = hit.mLine;
        mCurrentMotion = eWebLeaveDown_34;
        TurnAbout(*this);
    }
    else if (FloorBelowAt(*this, FP_Negate(back), &hit))
    {
        mPosX = FP_Subtract(mPosX, halfBack);
        mPosY = hit.mY;
        mCollisionLine = hit.mLine;
        mCurrentMotion = eWebLeaveDown_34;
    }
    else
    {
        TurnAbout(*this);
        mPosX = FP_Add(mPosX, halfBack);
        PutBackDrawOffset(*this);
    }
}

void Spindrel::M_WebGrab_38_48D6C0()
{
    if (AtLastFrame(*this))
    {
        mDrawOffsetX = 0;
        mCurrentMotion = eWebIdle_35;
        WobbleWebLineHere(*this);
    }
}

void Spindrel::M_WebLeaveUp_39_48D8C0()
{
    M_WebLeaveDown_34_48D870();
}
