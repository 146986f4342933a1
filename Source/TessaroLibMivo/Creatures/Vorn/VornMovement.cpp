// The beast's movement steps: the brain's next motion made real, the knock-back, the running jump,
// and the steps through the air that its hops, jumps and falls share.
#include "Creatures/Vorn/VornSteps.hpp"

#include "Events/Events.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Collisions.hpp"
#include "Math/Math.hpp"

namespace {

using namespace VornSteps;

// Each half-size type is its full-size one plus 4: 0 and 4, 1 and 5, 2 and 6, 32 and 36.
constexpr u8 kFloor = 0;
constexpr u8 kWallLeft = 1;
constexpr u8 kWallRight = 2;
constexpr u8 kFloorHalf = 4;
constexpr u8 kWallLeftHalf = 5;
constexpr u8 kWallRightHalf = 6;
constexpr u8 kPlatformFloor = 32;
constexpr u8 kPlatformFloorHalf = 36;

constexpr FixedPoint kKnockBackDrag = FP_FromRaw(22937); // 0.35
constexpr s32 kKnockBackControlDelay = 10;
constexpr FixedPoint kJumpDropDrag = FP_FromRaw(81920); // 1.25
// A jump that has dropped this far below the line it left is a fall.
constexpr FixedPoint kJumpDropToFall = FP_FromInteger(5);
// The running jump's start: backwards (its first frame takes its own speed) and up.
constexpr FixedPoint kJumpBackSpeed = FP_FromRaw(371589); // 5.67
constexpr FixedPoint kJumpRise = FP_FromRaw(-629145);     // -9.6

constexpr s16 kGroundBump = 6;
constexpr s32 kGroundBumpVolume = 80;
constexpr s32 kGroundBumpPitch = 400;
constexpr s16 kFootstepVolumeMin = 40;
constexpr s16 kFootstepVolumeMax = 50;

bool IsFloorType(u8 type)
{
    return type == kFloor || type == kFloorHalf || type == kPlatformFloor || type == kPlatformFloorHalf;
}

bool IsWallType(u8 type)
{
    return type == kWallLeft || type == kWallRight || type == kWallLeftHalf || type == kWallRightHalf;
}

// The next motions that start as they are asked.
bool StartsAsAsked(s16 motion)
{
    // Walks, runs and hops are left out because they need a wall test and an opening motion. A
    // spin is in neither group, so ToNextMotion_4A7920 refuses it and M_Run_2 starts it.
    switch (motion)
    {
        case Vorn::eTurn_3:
        case Vorn::eStamp_21:
        case Vorn::eEmpty_25:
        case Vorn::eHowlBegin_26:
        case Vorn::eShriek_30:
        case Vorn::eVornBattleAnim_31:
        case Vorn::eStandToFeed_35:
        case Vorn::eAttackLunge_37:
        case Vorn::eLegKick_38:
            return true;
        default:
            return false;
    }
}

} // namespace

namespace VornSteps {

// Moves the body one step under gravity and reports what it met. A floor is only reported, and the
// caller must call Land to settle on it. A wall is dealt with here: a speed of 6 becomes -3.
AirStepResult AirStep(Vorn& vorn)
{
    AirStepResult result;
    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    const s16 hit = vorn.InAirCollision_408810(&pLine, &hitX, &hitY, kGravity);
    vorn.SetActiveCameraDelayedFromDir_408C40();
    // A hit without a line counts as nothing met.
    if (!hit || !pLine)
    {
        return result;
    }

    if (IsFloorType(pLine->mLineType))
    {
        result.mHit = AirHit::eFloor;
        result.mLine = pLine;
        result.mX = hitX;
        result.mY = hitY;
    }
    else if (IsWallType(pLine->mLineType))
    {
        // The walls of the half-size plane turn it back too: the air step meets only the lines of
        // the beast's own plane.
        vorn.mVelocityX = FP_Negate(FP_Divide(vorn.mVelocityX, FP_FromInteger(2)));
        result.mHit = AirHit::eWall;
    }
    return result;
}

void Land(Vorn& vorn, const AirStepResult& hit)
{
    // The line and position are set before PlatformCollide_4A7E50, so it runs with the body
    // already at the landing point.
    vorn.mCollisionLine = hit.mLine;
    vorn.mPosX = hit.mX;
    vorn.mPosY = hit.mY;
    vorn.PlatformCollide_4A7E50();
}

bool DropTest(Vorn& vorn)
{
    // Heights grow downwards: for a body that left its line at 400, 405 is still a jump and
    // anything beyond it a fall.
    if (!FP_Greater(FP_Subtract(vorn.mPosY, vorn.mLastLineY), kJumpDropToFall))
    {
        return false;
    }
    vorn.mFallDrag = kJumpDropDrag;
    vorn.mCurrentMotion = Vorn::eJumpToFall_8;
    return true;
}

bool FallStep(Vorn& vorn)
{
    // The drag is whatever began the fall, 0.35 after a knock-back or 1.25 after a long drop. At
    // scale 1 a knocked-back speed of 4 goes to 3.65 in one step.
    const FixedPoint drag = FP_Multiply(vorn.mFallDrag, vorn.mSpriteScale);
    vorn.mVelocityX = TowardsZero(vorn.mVelocityX, drag);

    const AirStepResult hit = AirStep(vorn);
    if (hit.mHit != AirHit::eFloor)
    {
        return false;
    }
    // Callers that need to keep their own motion must write it back after this, as DeadBodyFalls
    // does.
    vorn.mCurrentMotion = Vorn::eFall_20;
    Land(vorn, hit);
    vorn.MapFollowMe_408D10(1);
    return true;
}

void Footstep(Vorn& vorn)
{
    const s16 volume = Math_RandomRange_496AB0(kFootstepVolumeMin, kFootstepVolumeMax);
    vorn.Vorn_SFX_4AADB0(VornSounds::eFootstep_6, volume, kRowPitch, 1);
}

void Thud(Vorn& vorn)
{
    vorn.Vorn_SFX_4AADB0(VornSounds::eThud_4, 0, kRowPitch, 1);
}

void GroundBump(Vorn& vorn)
{
    Environment_SFX_457A40(kGroundBump, kGroundBumpVolume, kGroundBumpPitch, &vorn);
}

void LandingSound(Vorn& vorn)
{
    GroundBump(vorn);
    Thud(vorn);
}

void Noise(Vorn& vorn)
{
    Event_Broadcast_422BC0(kEventNoise, &vorn);
}

} // namespace VornSteps

bool Vorn::ToNextMotion_4A7920()
{
    // True means a motion was started; false leaves mCurrentMotion as it was, and the caller
    // decides whether to stand. This holds for the brain's requests below.
    MapFollowMe_408D10(1);

    // In sub-state 0 even a steered beast takes its request from mNextMotion rather than the pad.
    if (PlayerSteers(*this) && mBrainSubState != 0)
    {
        return PlayerControlled_4A76A0();
    }

    if (StartsAsAsked(mNextMotion))
    {
        mCurrentMotion = mNextMotion;
    }
    else if (mNextMotion == eRun_2 || mNextMotion == eWalk_1)
    {
        if (WallAhead(*this, FP_FromInteger(1)))
        {
            // The request is not cleared, so it can succeed later once the way is free.
            return false;
        }
        const bool run = mNextMotion == eRun_2;
        // The starting speed is a fraction of a grid block, so it grows with the beast's scale.
        mVelocityX = Ahead(*this, FP_Divide(GridBlock(*this), run ? kRunDivisor : kWalkDivisor));
        mCurrentMotion = run ? eStandToRun_10 : eStandToWalk_9;
    }
    else if (mNextMotion == eStand_0)
    {
        // The brain's stand stays asked for.
        ToStand_4A75A0();
        return true;
    }
    else if (mNextMotion == eHopMidair_6)
    {
        if (WallAhead(*this, FP_FromInteger(1)))
        {
            return false;
        }
        // A request for the flight itself starts with the take-off, which leads to eHopMidair_6.
        mCurrentMotion = eHopBegin_5;
    }
    else
    {
        return false;
    }
    // Only a started motion uses up its request; the stand has returned before this.
    mNextMotion = -1;
    return true;
}

void Vorn::TryMoveOrStand_4A7570()
{
    if (!ToNextMotion_4A7920())
    {
        ToStand_4A75A0();
    }
}

void Vorn::KnockBack_4AA530()
{
    mFallDrag = kKnockBackDrag;
    // Thrown back at half the running speed, against the way it faces.
    const FixedPoint back = FP_Divide(FP_Divide(GridBlock(*this), kRunDivisor), FP_FromInteger(2));
    mVelocityX = Ahead(*this, FP_Negate(back));
    MapFollowMe_408D10(1);
    // A rise is cut off so the body does not go on climbing, while a downward speed is kept.
    if (FP_Less(mVelocityY, FixedPoint{}))
    {
        mVelocityY = FixedPoint{};
    }
    mCurrentMotion = eKnockback_18;
    mControlTimer = Now() + kKnockBackControlDelay;
}

void Vorn::ToJump_4A75E0()
{
    // Noted before the body is raised, as DropTest measures from it: at scale 0.5, a jump from 400
    // keeps 400 here and moves the body to 395.2.
    mLastLineY = mPosY;
    mVelocityX = Ahead(*this, FP_Negate(FP_Multiply(kJumpBackSpeed, mSpriteScale)));
    mVelocityY = FP_Multiply(kJumpRise, mSpriteScale);
    mPosY = FP_Add(mPosY, mVelocityY);
    vOnTrapDoorOpen_4A7ED0();
    mCurrentMotion = eRunJumpBegin_12;
    // Cleared last, after vOnTrapDoorOpen_4A7ED0 has run; from here the body is in the air.
    mCollisionLine = nullptr;
}
