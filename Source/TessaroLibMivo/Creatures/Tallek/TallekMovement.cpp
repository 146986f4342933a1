// The worker's body on its floor and in the air: speeds, moving along lines and platforms, slowing,
// knockback, losing the floor and the falling step with its landing rule.
#include "Creatures/Tallek/Tallek.hpp"

#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/ObjectIds.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Hero/Jex.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Mechanisms/PlatformBase.hpp"
#include "Mechanisms/WorkWheel.hpp"

namespace {

// Divisors of one grid cell, so a smaller number means a faster worker: running covers a quarter
// of a cell per step, walking a ninth and sneaking a tenth.
constexpr s32 kWalkDivisor = 9;
constexpr s32 kRunDivisor = 4;
constexpr s32 kSneakDivisor = 10;
constexpr s32 kWallHeight = 50;
constexpr FixedPoint kEdgeSlowBy = FP_FromRaw(0x4CCC);
constexpr FixedPoint kGravity = FP_FromRaw(0x1CCCC);
constexpr s32 kFatalFall = 180;
constexpr s16 kLandingProbe = 10;

constexpr s16 kWalkOffEdgeMotion = 48;
constexpr s16 kFallMotion = 49;
constexpr s16 kLandMotion = 42;
constexpr s16 kKnockForwardMotion = 45;
constexpr u16 kShrivelDeathBrain = 5;
constexpr s32 kDeathBrainDelay = 90;
constexpr s16 kKnockSound = 13;

constexpr s32 kFootstepVolume = 0;
constexpr s32 kFootstepPitch = 32767;

// The hero's sneaking motions, which the listening brain answers in kind.
constexpr s16 kHeroFirstSneakMotion = 40;
constexpr s16 kHeroLastSneakMotion = 45;

// A null line counts as no platform, so callers may ask straight after a move that ran off the
// end. The two tests below read the type at once and need a real line.
bool IsPlatformLine(const PathLine* pLine)
{
    return pLine && (pLine->mLineType == 32 || pLine->mLineType == 36);
}

bool IsFloorLine(const PathLine* pLine)
{
    const u8 type = pLine->mLineType;
    return type == 0 || type == 4 || type == 32 || type == 36;
}

bool IsWallOrCeilingLine(const PathLine* pLine)
{
    const u8 type = pLine->mLineType;
    return type == 1 || type == 2 || type == 5 || type == 6;
}

// An id of -1 means the worker rides nothing. An id whose object is gone, or is not a platform,
// also gives null, so callers need just the one null test.
PlatformBase* PlatformById(s32 id)
{
    if (id == -1)
    {
        return nullptr;
    }
    return dynamic_cast<PlatformBase*>(sObjectIds_5C1B70.Find_449CF0(id));
}

// The grid size is taken at the sprite's scale first, so a worker drawn smaller also takes shorter
// steps.
FixedPoint Fraction(FixedPoint scale, s32 divisor)
{
    return FP_Divide(ScaleToGridSize_4498B0(scale), FP(divisor));
}

} // namespace

bool Tallek::FacingLeft() const
{
    return (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

bool Tallek::AtLastFrame() const
{
    return (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame) != 0;
}

// The sign comes from the facing, negative to the left. Turning round does not change a velocity
// already stored; it has to be computed again after the flip.
FixedPoint Tallek::WalkSpeed() const
{
    const FixedPoint speed = Fraction(mSpriteScale, kWalkDivisor);
    return FacingLeft() ? FP_Negate(speed) : speed;
}

FixedPoint Tallek::RunSpeed() const
{
    const FixedPoint speed = Fraction(mSpriteScale, kRunDivisor);
    return FacingLeft() ? FP_Negate(speed) : speed;
}

FixedPoint Tallek::SneakSpeed() const
{
    const FixedPoint speed = Fraction(mSpriteScale, kSneakDivisor);
    return FacingLeft() ? FP_Negate(speed) : speed;
}

// The probe takes the current mVelocityX, so the velocity must be set before this is asked.
bool Tallek::WallAhead()
{
    return WallHit_408750(Scaled(mSpriteScale, kWallHeight), mVelocityX) != 0;
}

void Tallek::StandAtWallElseMoveOnLine()
{
    if (WallAhead())
    {
        ToStand_4724A0();
    }
    else
    {
        MoveOnLine_4720D0();
    }
}

void Tallek::Noise()
{
    Event_Broadcast_422BC0(kEventNoise, this);
}

void Tallek::Footstep(s16 sound)
{
    Environment_SFX_457A40(sound, kFootstepVolume, kFootstepPitch, this);
}

void Tallek::ToggleFacing()
{
    mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
}

// Runs a motion's starter now but delays the motion itself. If the starter picked the expected
// motion, the old one is put back and the new one is stored with its frame as pending. If it
// picked something else, such as standing at a wall, that takes effect at once. Whatever else the
// starter changed, velocity included, stays changed.
void Tallek::StartLater(void (Tallek::*handler)(), s16 motion, s16 frame)
{
    const s16 self = mCurrentMotion;
    (this->*handler)();
    if (mCurrentMotion == motion)
    {
        mCurrentMotion = self;
        mSavedMotion = motion;
        mSavedMotionFrame = frame;
        mApplyPendingMotion = 1;
    }
}

void Tallek::ToStand_4724A0()
{
    mXVelocitySlowBy = FixedPoint{};
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    mCurrentMotion = 0;
}

// Lets go of the platform underfoot. Without one nothing changes, not even the motion. A pending
// hit keeps the motion it has already chosen, but the platform is still released.
void Tallek::vOnTrapDoorOpen_472350()
{
    PlatformBase* pPlatform = PlatformById(mPlatformId);
    if (!pPlatform)
    {
        return;
    }
    if (!(mLivingFlags & kHitPending))
    {
        vSetMotion(kWalkOffEdgeMotion);
    }
    pPlatform->vRemoveCount(this);
    mPlatformId = -1;
}

// The fall motion is set after the platform is released, because the release may itself set the
// walk-off motion.
void Tallek::CheckFloorGone_472320()
{
    if (!mCollisionLine)
    {
        vOnTrapDoorOpen_472350();
        mCurrentMotion = kFallMotion;
    }
}

void Tallek::MoveOnLine_4720D0()
{
    // Looked up before the floor check, which may reset mPlatformId to -1.
    PlatformBase* pPlatform = PlatformById(mPlatformId);
    // Kept because the move along the line rewrites mPosX, even when the line ends partway through
    // the step.
    const FixedPoint xBefore = mPosX;
    CheckFloorGone_472320();

    if (mCollisionLine)
    {
        mCollisionLine = mCollisionLine->MoveOnLine_418260(&mPosX, &mPosY, mVelocityX);
    }

    // The floor check above may have let go of it already: a platform counts each rider once.
    if (pPlatform && mPlatformId != -1)
    {
        // The rider is taken off on every step and attached again below only if the new line is a
        // platform's, so stepping from a platform to plain floor needs no case of its own.
        pPlatform->vRemoveCount(this);
        mPlatformId = -1;
    }

    if (mCollisionLine)
    {
        if (IsPlatformLine(mCollisionLine))
        {
            AttachToPlatformBelow();
        }
        return;
    }
    mXVelocitySlowBy = kEdgeSlowBy;
    // The height at which the floor was lost; FallStep measures the fall from here.
    mLastLineY = mPosY;
    mCurrentMotion = kWalkOffEdgeMotion;
    // Past the end of the line the whole step still counts: from X 100 at velocity 5 the worker is
    // at 105, wherever the line stopped.
    mPosX = xBefore + mVelocityX;
}

// Slows first, then moves at the lowered speed. With a step of 1, a velocity of 3 becomes 2 and
// the worker moves by 2; at 0.5 to the right there is no whole unit left, so it stays put while
// the speed runs out.
void Tallek::ReduceXVelocityBy_472260(FixedPoint amount)
{
    const FixedPoint step = FP_Multiply(amount, mSpriteScale);
    if (FP_Greater(mVelocityX, FixedPoint{}))
    {
        mVelocityX -= step;
        if (FP_Less(mVelocityX, FixedPoint{}))
        {
            mVelocityX = FixedPoint{};
        }
        else if (FP_GetExponent(mVelocityX) != 0)
        {
            MoveOnLine_4720D0();
        }
    }
    else if (FP_Less(mVelocityX, FixedPoint{}))
    {
        // An overshoot to the right is left as it is: the next call stops it.
        mVelocityX += step;
        if (FP_LessEqual(mVelocityX, FixedPoint{}) && FP_GetExponent(mVelocityX) != 0)
        {
            MoveOnLine_4720D0();
        }
    }
}

// The wheel is stopped and its id dropped first, so a worker knocked away no longer holds it. The
// knockback motion is set last; a caller wanting another one must set it after this call.
void Tallek::ToKnockback_473190()
{
    if (mWorkWheelId != -1)
    {
        if (auto* pWheel = dynamic_cast<WorkWheel*>(sObjectIds_5C1B70.Find_449CF0(mWorkWheelId)))
        {
            pWheel->vStopTurning_4E3A60(1);
        }
        mWorkWheelId = -1;
    }

    Footstep(kKnockSound);

    if (FP_Greater(mVelocityX, FixedPoint{}))
    {
        const FixedPoint halfBlock = FP_Divide(ScaleToGridSize_4498B0(mSpriteScale), FP(2));
        if (FacingLeft())
        {
            mPosX += halfBlock + mVelocityX;
        }
        else
        {
            mPosX -= halfBlock - mVelocityX;
        }
    }

    MapFollowMe_408D10(1);
    mVelocityX = FixedPoint{};
    // Y grows downwards, so this cancels a rise but lets a fall carry on.
    if (FP_Less(mVelocityY, FixedPoint{}))
    {
        mVelocityY = FixedPoint{};
    }

    Footstep(kKnockSound);
    mCurrentMotion = kKnockbackMotion;
}

// Gives 1 while the hero's motion is 40 to 45, both included, and 0 when there is no hero.
s16 Tallek::IsMotionUnknown_4730F0()
{
    if (!sActiveHero_5C1B68)
    {
        return 0;
    }
    const s16 motion = sActiveHero_5C1B68->mCurrentMotion;
    return motion >= kHeroFirstSneakMotion && motion <= kHeroLastSneakMotion ? 1 : 0;
}

// The given motion is written after the platform is released, since the release may choose the
// walk-off motion. The line is cleared here whether or not there was a platform.
void Tallek::LeaveFloor(s16 motion)
{
    vOnTrapDoorOpen_472350();
    mCurrentMotion = motion;
    mCollisionLine = nullptr;
}

void Tallek::FallStep()
{
    const FixedPoint drag = FP_Multiply(mXVelocitySlowBy, mSpriteScale);
    if (FP_Greater(mVelocityX, FixedPoint{}))
    {
        mVelocityX -= drag;
        if (FP_Less(mVelocityX, FixedPoint{}))
        {
            mVelocityX = FixedPoint{};
        }
    }
    else if (FP_Less(mVelocityX, FixedPoint{}))
    {
        mVelocityX += drag;
        if (FP_Greater(mVelocityX, FixedPoint{}))
        {
            mVelocityX = FixedPoint{};
        }
    }

    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    if (!InAirCollision_408810(&pLine, &hitX, &hitY, kGravity) || !pLine)
    {
        return;
    }

    if (IsFloorLine(pLine))
    {
        mPosX = hitX;
        mPosY = hitY;
        mCollisionLine = pLine;
        MapFollowMe_408D10(1);

        const bool alive = FP_Greater(mHealth, FixedPoint{});
        // Taken before a fatal landing can shift mPosX in the knockback, so the platform search
        // below stays around the real landing point.
        const s16 x = static_cast<s16>(FP_GetExponent(mPosX));
        const s16 y = static_cast<s16>(FP_GetExponent(mPosY));
        const bool softRecord =
            sPath_dword_BB47C0 && sPath_dword_BB47C0->TLV_Get_At_4DB4B0(x, y, x, y, TlvTypes::SoftLanding_75);
        // At full scale a fall of 179 is short and one of 180 is not; the limit shrinks with the
        // sprite.
        const bool shortFall = FP_Less(mPosY - mLastLineY, Scaled(mSpriteScale, kFatalFall));
        // A soft landing record saves a living worker from any height. The bulletproof flag does
        // not help with a long fall; it only lets a worker already without health land normally
        // from a short one.
        if ((softRecord && alive) || (shortFall && (alive || gJexBulletProof_5C1BDA)))
        {
            mCurrentMotion = kLandMotion;
        }
        else
        {
            mHealth = FixedPoint{};
            ToKnockback_473190();
            mBrainFlags &= static_cast<u16>(~kPersistsOffscreen);
            mBrainIndex = kShrivelDeathBrain;
            // Replaces the knockback motion that the call above has just set.
            mCurrentMotion = kKnockForwardMotion;
            // A deadline in global frames, 90 after the landing, not a countdown.
            mBrainTimer = static_cast<s32>(sGnFrame_5C1B84) + kDeathBrainDelay;
        }
        mSavedMotion = kFallMotion;

        if (ObjList_5C1B78)
        {
            // Searches 10 units to each side of the landing point: at 200, 300 the box runs from
            // 190, 290 to 210, 310.
            vOnCollisionWith(PSX_Point{static_cast<s16>(x - kLandingProbe), static_cast<s16>(y - kLandingProbe)},
                             PSX_Point{static_cast<s16>(x + kLandingProbe), static_cast<s16>(y + kLandingProbe)},
                             ObjList_5C1B78, 1, static_cast<TCollisionCallBack>(&Tallek::OnPlatformTouched));
        }
        return;
    }

    // The worker gets no line to stand on here, so it keeps any downward speed and goes on
    // falling. Line types in neither group are ignored.
    if (IsWallOrCeilingLine(pLine))
    {
        mPosX = hitX;
        mPosY = hitY;
        ToKnockback_473190();
    }
}
