/*
 * Moves the dog frame by frame in two states: on a line, with mCollisionLine set, or in the air,
 * with it null. MoveOnLine_4C5DA0 carries it along lines and starts a fall when there is none,
 * while ToJump_4C5C60 drops the line to begin a leap. Fall and leap add gravity, cast a ray over
 * the step and set mCollisionLine again when a floor stops them. mLastLineY and mFallSlowdown hand
 * the take-off height and the braking to the steps in the air. Motions queue through mNextMotion,
 * where -1 means none.
 */
#include "Creatures/Durg/DurgBody.hpp"

#include "Core/GameLists.hpp"
#include "Core/ObjectIds.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Mechanisms/PlatformBase.hpp"

// The dog's movement steps: along its line, off it, through the air and back onto a line or a
// platform.

namespace {

using namespace DurgBody;

constexpr u8 kFloor = 0;
// A half-size type is its full-size one plus 4: 0 and 4, 1 and 5, 2 and 6, 32 and 36. Tests on a
// hit line's type have to name both.
constexpr u8 kFloorHalf = 4;
constexpr u8 kWallLeft = 1;
constexpr u8 kWallRight = 2;
constexpr u8 kWallLeftHalf = 5;
constexpr u8 kWallRightHalf = 6;
constexpr u8 kPlatformFloor = 32;
constexpr u8 kPlatformFloorHalf = 36;

// The dog's line searches take the full-size plane's types at either sprite scale, as its base
// scale field (always 1) has it: walls 1 and 2; floors, walls and ceilings 0 to 3.
constexpr u32 kWallsMask = 0x6;
constexpr u32 kFloorsWallsCeilingsMask = 0xF;
// Bit 3 alone, so the upward jump is turned back by type 3 and not by walls or floors.
constexpr u32 kCeilingsMask = 0x8;

// At full size; the sprite scale shrinks them.
constexpr s32 kFallRayAbove = 20;
constexpr s32 kMaxFallSpeed = 20;
constexpr s32 kMaxFallDrift = 8;
constexpr s32 kLeapRise = -8;
constexpr s32 kPlatformProbe = 5;

constexpr FixedPoint kGravity = FP_FromRaw(117964);   // 1.8
// With kLeapRise and kGravity this gives the leap its arc. At full size the rise slows from -8 to
// -6.2, -4.4, -2.6 and -0.8, peaking 14 above take-off. In the eighth frame the dog is 0.8 below
// the take-off line, about 81 units further on.
constexpr FixedPoint kLeapSpeed = FP_FromRaw(667156); // 10.18
// A leap that has dropped this far below its take-off line is a fall.
constexpr FixedPoint kLeapDropToFall = FP_FromInteger(2);

constexpr s16 kJumpUpSoundFrame = 5;
constexpr s16 kJumpUpTurnsBefore = 12;
constexpr s16 kJumpUpMirror = 24;

// The hero holding a throwable ready, standing or crouching.
constexpr s16 kHeroThrowHoldStanding = 104;
constexpr s16 kHeroThrowHoldCrouching = 107;

bool IsFloor(u8 type)
{
    return type == kFloor || type == kFloorHalf || type == kPlatformFloor || type == kPlatformFloorHalf;
}

bool IsPlatformFloor(const PathLine* pLine)
{
    return pLine && (pLine->mLineType == kPlatformFloor || pLine->mLineType == kPlatformFloorHalf);
}

// Null for a dog on no platform (id -1) and, through the dynamic_cast, for an id whose object is
// of another class.
PlatformBase* PlatformOf(const Durg& dog)
{
    if (dog.mPlatformId == -1)
    {
        return nullptr;
    }
    return dynamic_cast<PlatformBase*>(sObjectIds_5C1B70.Find_449CF0(dog.mPlatformId));
}

} // namespace

// A motion that ends here hands over to the next motion the brain set.
bool Durg::TakeNextMotionAtLastFrame()
{
    if (mNextMotion == -1 || !AtLastFrame(*this))
    {
        return false;
    }
    // The queued motion is cleared as it is taken, so it starts once; true tells the caller that
    // the motion has changed.
    mCurrentMotion = mNextMotion;
    mNextMotion = -1;
    return true;
}

// Offers the objects in ObjList_5C1B78 to OnPlatformTouched over a box as wide as the dog, between
// the given heights. The rectangle holds corners, not sizes: rect.w is used as the right edge.
void Durg::JoinPlatformUnder(s16 top, s16 bottom)
{
    if (!ObjList_5C1B78)
    {
        return;
    }
    PSX_RECT rect{};
    vGetBoundingRect(&rect, 1);
    vOnCollisionWith(PSX_Point{rect.x, top}, PSX_Point{rect.w, bottom}, ObjList_5C1B78, 1,
                     static_cast<TCollisionCallBack>(&Durg::OnPlatformTouched));
}

// Clears the queued motion together with both speeds and the fall's braking, so a caller that
// wants a motion to follow must set mNextMotion afterwards.
void Durg::ToIdle_4C5C10()
{
    MapFollowMe_408D10(0);
    mFallSlowdown = FixedPoint{};
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    mCurrentMotion = eIdle_0;
    mNextMotion = -1;
}

void Durg::ToJump_4C5C60()
{
    mVelocityX = Ahead(*this, FP_Multiply(kLeapSpeed, mSpriteScale));
    mVelocityY = Scaled(mSpriteScale, kLeapRise);
    // M_JumpForwards_18_4C7210 measures its drop from this height, so it is stored before the dog
    // moves.
    mLastLineY = mPosY;
    // Leaving a platform can put the dog in motion 4; the leap's motion is therefore set after
    // this call.
    vOn_TrapDoor_Open_4C5D50();
    mCurrentMotion = eJumpForwards_18;
    mCollisionLine = nullptr;
    // A new leap may bite again.
    mBitten = 0;
    Sfx_4C7D30(DurgSound::eLeap_8);
    RequestMusicNearby(*this, MusicTypes::eCreatureChase_7);
}

// Casts a level ray from the dog, raised by height, and returns 1 if a wall lies within distance.
// The sign of distance gives the direction, so callers pass a multiple of their signed speed.
s32 Durg::CollisionCheck_4C5480(FixedPoint height, FixedPoint distance)
{
    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    const FixedPoint y = FP_Subtract(mPosY, height);
    return RaycastCurrentPath(mPosX, y, FP_Add(mPosX, distance), y, &pLine, &hitX, &hitY, kWallsMask) ? 1 : 0;
}

// Starts the queued walk, run or turn and returns 1. If a wall lies ahead, the dog goes idle,
// which also drops the speed just set and the queue, and the result is 0. For other motions it
// returns 0 and leaves mNextMotion queued.
s16 Durg::ToNextMotion_4C5A30()
{
    const FixedPoint height = Scaled(mSpriteScale, kWallProbeHeight);
    switch (mNextMotion)
    {
        case eWalk_1:
            mVelocityX = Ahead(*this, FP_Divide(GridBlock(*this), FP_FromInteger(kWalkSpeedDivisor)));
            if (CollisionCheck_4C5480(height, FP_Multiply(FP_FromInteger(kWalkLookAhead), mVelocityX)))
            {
                ToIdle_4C5C10();
                return 0;
            }
            // A walk goes through its starting motion first; a run begins directly.
            mCurrentMotion = eStartWalking_8;
            break;

        case eRun_2:
            mVelocityX = Ahead(*this, FP_Divide(GridBlock(*this), FP_FromInteger(kRunSpeedDivisor)));
            if (CollisionCheck_4C5480(height, FP_Multiply(FP_FromInteger(kLookAhead), mVelocityX)))
            {
                ToIdle_4C5C10();
                return 0;
            }
            mCurrentMotion = eRun_2;
            break;

        case eTurnAround_3:
            mCurrentMotion = eTurnAround_3;
            break;

        default:
            return 0;
    }
    mNextMotion = -1;
    return 1;
}

void Durg::MoveOnLine_4C5DA0()
{
    PlatformBase* pPlatform = PlatformOf(*this);
    // MoveOnLine_418260 writes to mPosX, so the old value is kept to work out the step past the
    // line's end.
    const FixedPoint oldX = mPosX;

    if (!mCollisionLine)
    {
        mFallSlowdown = kFallSlowdown;
        mLastLineY = mPosY;
        mCurrentMotion = eFall_4;
        return;
    }

    mCollisionLine = mCollisionLine->MoveOnLine_418260(&mPosX, &mPosY, mVelocityX);
    if (mCollisionLine)
    {
        if (pPlatform)
        {
            if (!IsPlatformFloor(mCollisionLine))
            {
                // The platform's count and the dog's id change together; clearing the id alone
                // would leave the dog counted on a platform it has left.
                pPlatform->vRemoveCount(this);
                mPlatformId = -1;
            }
        }
        else if (IsPlatformFloor(mCollisionLine))
        {
            JoinPlatformBelow();
        }
        return;
    }

    // Past the line's end: a platform left drops the dog at once (to motion 4); off a plain line
    // the fall starts next frame, when there is no line to move on.
    vOn_TrapDoor_Open_4C5D50();
    mFallSlowdown = kFallSlowdown;
    mLastLineY = mPosY;
    mPosX = FP_Add(oldX, mVelocityX);
}

// The first frame of a footfall in this step moves the camera with the dog; later game frames
// that hold the same animation frame do not.
void Durg::Footfall()
{
    if (!(mDurgFlags & kStepDone))
    {
        mDurgFlags |= kStepDone;
        MapFollowMe_408D10(0);
    }
}

// Falls one frame, with both speeds limited. From rest at full size the speed grows by 1.8 a frame
// and is held at 20 from the twelfth frame. The sideways speed is first limited to 8 and then
// braked by mFallSlowdown; a zero slowdown leaves the drift unbraked.
void Durg::M_Fall_4_4C6930()
{
    mVelocityY = FP_Add(mVelocityY, FP_Multiply(mSpriteScale, kGravity));
    const FixedPoint maxFall = Scaled(mSpriteScale, kMaxFallSpeed);
    if (FP_Greater(mVelocityY, maxFall))
    {
        mVelocityY = maxFall;
    }

    const FixedPoint maxDrift = Scaled(mSpriteScale, kMaxFallDrift);
    if (FP_Greater(mVelocityX, maxDrift))
    {
        mVelocityX = maxDrift;
    }
    else if (FP_Less(mVelocityX, FP_Negate(maxDrift)))
    {
        mVelocityX = FP_Negate(maxDrift);
    }

    const FixedPoint slowdown = FP_Multiply(mFallSlowdown, mSpriteScale);
    mVelocityX = BeastBody::TowardsZero(mVelocityX, slowdown);

    const FixedPoint oldX = mPosX;
    const FixedPoint oldY = mPosY;
    mPosX = FP_Add(mPosX, mVelocityX);
    mPosY = FP_Add(mPosY, mVelocityY);

    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    // The ray starts 20 scaled units above the old position and ends at the new one, so a line
    // level with the dog or slightly above it is still met.
    if (!RaycastCurrentPath(oldX, FP_Subtract(oldY, Scaled(mSpriteScale, kFallRayAbove)), mPosX, mPosY, &pLine, &hitX,
                            &hitY, kFloorsWallsCeilingsMask))
    {
        return;
    }

    switch (pLine->mLineType)
    {
        case kFloor:
        case kFloorHalf:
        case kPlatformFloor:
        case kPlatformFloorHalf:
            mCollisionLine = pLine;
            mPosX = hitX;
            mPosY = hitY;
            MapFollowMe_408D10(0);
            if (IsPlatformFloor(pLine))
            {
                PSX_RECT rect{};
                vGetBoundingRect(&rect, 1);
                JoinPlatformUnder(static_cast<s16>(rect.y + kPlatformProbe),
                                  static_cast<s16>(FP_GetExponent(mPosY) + kPlatformProbe));
            }
            mCurrentMotion = eLand_10;
            break;

        case kWallLeft:
        case kWallRight:
        case kWallLeftHalf:
        case kWallRightHalf:
            mPosY = hitY;
            // The dog is set one step back from the wall, which needs the speed before it is
            // zeroed: a hit at 100 with speed 5 leaves it at 95. It then drops straight down.
            mPosX = FP_Subtract(hitX, mVelocityX);
            MapFollowMe_408D10(0);
            mVelocityX = FixedPoint{};
            break;

        // A ceiling does not stop a falling dog; the position already moved to stands.
        default:
            break;
    }
}

void Durg::M_JumpForwards_18_4C7210()
{
    mVelocityY = FP_Add(mVelocityY, FP_Multiply(mSpriteScale, kGravity));
    const FixedPoint maxFall = Scaled(mSpriteScale, kMaxFallSpeed);
    if (FP_Greater(mVelocityY, maxFall))
    {
        mVelocityY = maxFall;
    }

    const FixedPoint oldX = mPosX;
    const FixedPoint oldY = mPosY;
    mPosX = FP_Add(mPosX, mVelocityX);
    mPosY = FP_Add(mPosY, mVelocityY);

    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    if (RaycastCurrentPath(oldX, FP_Subtract(oldY, Scaled(mSpriteScale, kFallRayAbove)), mPosX, mPosY, &pLine, &hitX,
                           &hitY, kFloorsWallsCeilingsMask))
    {
        const u8 type = pLine->mLineType;
        const bool movingLeft = FP_Less(mVelocityX, FixedPoint{});
        const bool movingRight = FP_Greater(mVelocityX, FixedPoint{});
        if (IsFloor(type))
        {
            // Floors count only on the way down, so a rising dog passes through one it meets from
            // below.
            if (FP_Greater(mVelocityY, FixedPoint{}))
            {
                // It lands running.
                mCollisionLine = pLine;
                mNextMotion = -1;
                mCurrentMotion = eRun_2;
                mPosY = hitY;
                mVelocityY = FixedPoint{};
            }
        }
        else if (((type == kWallLeft || type == kWallLeftHalf) && movingLeft) ||
                 ((type == kWallRight || type == kWallRightHalf) && movingRight))
        {
            // It bounces back at half speed.
            mVelocityX = FP_Negate(FP_Divide(mVelocityX, FP_FromInteger(2)));
        }
    }

    if (FP_Greater(FP_Subtract(mPosY, mLastLineY), kLeapDropToFall))
    {
        mFallSlowdown = kFallSlowdown;
        mLastLineY = mPosY;
        mCurrentMotion = eFall_4;
    }
}

void Durg::M_JumpUpwards_19_4C7470()
{
    PSX_RECT rect{};
    vGetBoundingRect(&rect, 1);
    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    if (RaycastCurrentPath(FP_FromInteger(rect.x), FP_FromInteger(rect.y), FP_FromInteger(rect.w),
                           FP_FromInteger(rect.h), &pLine, &hitX, &hitY, kCeilingsMask))
    {
        const s16 frame = mAnimation.mCurrentFrame;
        // Frame 5 becomes 19, for example. From frame 12 on the dog is already coming down and the
        // frame is left alone; mirroring it would send the jump up again.
        if (frame < kJumpUpTurnsBefore)
        {
            // The jump turns back down: the frames mirror around the top.
            mAnimation.SetFrame_409D50(static_cast<s16>(kJumpUpMirror - frame));
        }
    }

    RequestMusicNearby(*this, MusicTypes::eCreatureAlert_6);

    if (mAnimation.mCurrentFrame == kJumpUpSoundFrame)
    {
        const Jex* pHero = sActiveHero_5C1B68;
        // The other sound needs a hero who is the dog's target, at the same scale and holding a
        // throw, besides the dog's own wary flag. With no hero the usual one plays.
        const bool heroReadyToThrow = pHero && pHero->mObjectId == mTargetId &&
                                      FP_Equal(pHero->mSpriteScale, mSpriteScale) &&
                                      (pHero->mCurrentMotion == kHeroThrowHoldStanding ||
                                       pHero->mCurrentMotion == kHeroThrowHoldCrouching);
        if ((mDurgFlags & kWaryOfThrows) && heroReadyToThrow)
        {
            Sfx_4C7D30(DurgSound::eJumpUpAtThrower_13);
        }
        else
        {
            Sfx_4C7D30(DurgSound::eJumpUp_6);
        }
    }

    if (AtLastFrame(*this))
    {
        mCurrentMotion = eIdle_0;
        mNextMotion = -1;
    }
}

void Durg::M_Dying_21_4C77F0()
{
    if (!mCollisionLine)
    {
        M_Fall_4_4C6930();
        // The fall step may have switched to landing, so the dying motion is put back. Once a
        // floor sets mCollisionLine, the body stays where it lies.
        mCurrentMotion = eDying_21;
    }
}
