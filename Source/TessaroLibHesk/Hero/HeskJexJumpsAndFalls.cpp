/*
 * Carries the hero through the air: the hop, the run jump, the fall that either can turn into, and
 * the landings. Each motion handler does one frame's work and hands over by writing
 * mCurrentMotion. A take-off stores the height in mLastLineY, sets the speeds and drops
 * mCurrentLine; the mid-air motions then end on a floor, at a wall, on a ledge or, when their
 * animation runs out, in a motion built on Motion_3_Fall_42E7F0. That fall brakes mSpeedX by
 * mVelXDecay, so the decay is set before it starts, and its landing weighs the drop from
 * mLastLineY.
 */
#include "Hero/HeskJex.hpp"

#include "Core/HeskEvents.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Effects/HeskScreenShake.hpp"
#include "Effects/HeskShadow.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Hero/HeskJexSounds.hpp"
#include "Input/HeskInputKeys.hpp"
#include "Input/HeskInputObject.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskPathEdge.hpp"
#include "Map/HeskPathHoist.hpp"
#include "Map/HeskPathLine.hpp"
#include "Map/HeskPathRecordField.hpp"
#include "Map/HeskTlvTypes.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/HeskPlatformBase.hpp"
#include "Sound/HeskSfx.hpp"
#include "Sound/HeskSound.hpp"

namespace Hesk {

namespace {

namespace Keys = InputKeys;

// The decimals of the take-offs and slow-downs, cut to 16.16 as the hero's tables have them.
constexpr FixedPoint Truncated(double value)
{
    // The cast drops the fraction toward zero for either sign: 1.8 gives 117964 and -2.7 gives
    // -176947, where rounding down would give -176948.
    return FP_FromRaw(static_cast<s32>(value * 65536.0));
}

constexpr FixedPoint kAirGravity = Truncated(1.8);
// Added to mPosX once, on frame 9 of the hop's take-off; kHopSpeedX takes over as the speed when
// that take-off ends.
constexpr s32 kHopStep = 17;
constexpr FixedPoint kHopSpeedX = Truncated(13.57);
// Negative is upward, since y grows down the screen.
constexpr FixedPoint kHopSpeedY = Truncated(-2.7);
constexpr FixedPoint kRunJumpSpeedX = Truncated(7.6);
constexpr FixedPoint kRunJumpSpeedY = Truncated(-9.6);
// This and the next become mVelXDecay when a jump turns into a fall; the fall scales them by the
// sprite before braking.
constexpr FixedPoint kHopSlowDown = Truncated(0.55);
constexpr FixedPoint kRunJumpSlowDown = Truncated(0.75);

constexpr s32 kWallHeight = 50;
constexpr s32 kHopStepBack = 5;
// Measured from mLastLineY and scaled by the sprite, so at half scale a drop of 90 is already
// deadly.
constexpr s32 kDeadlyDrop = 180;
// A longer drop is remembered as this much shorter, once.
constexpr s32 kDropCap = 240;
constexpr s32 kFallPlatformReach = 25;
constexpr s32 kLandingDieFrames = 30;
constexpr s32 kHealthRegenAfterFrames = 900;
constexpr s32 kEdgeSearch = 80;
constexpr s32 kFallHoistSearch = 20;
constexpr s32 kLedgeRay = 100;
constexpr s32 kPlatformBelowFeet = 5;

constexpr u32 kFullScaleFloorMask = 1u << 0;
constexpr u32 kHalfScaleFloorMask = 1u << 4;

constexpr SoundEffect kCreatureStartWallSound = 9;
constexpr SoundEffect kDeadlyLandingSound = 78;
constexpr s16 kDeadlyLandingVolume = 85;
constexpr SeqId kDeadlyLandingSequence = 10;
constexpr s16 kDeadlyLandingSequenceVolume = 95;
constexpr u32 kShadowHanging = 0x1;

// A line that is neither of these kinds nor a floor ends the fall's frame with no landing and no
// knockback.
bool IsWallKind(const PathLine* line)
{
    const u8 t = line->mLineType;
    return t == 1 || t == 2 || t == 5 || t == 6;
}

bool IsPlatformKind(const PathLine* line)
{
    return line->mLineType == PlatformBase::kFullScaleLineType || line->mLineType == PlatformBase::kHalfScaleLineType;
}

s16 Pixel(FixedPoint v)
{
    return static_cast<s16>(FP_GetExponent(v));
}

// The halving drops any remainder: edges at 100 and 125 give 112.
s16 RecordMiddleX(const Path_TLV* tlv)
{
    return static_cast<s16>((tlv->mTopLeft.x + tlv->mBottomRight.x) / 2);
}

} // namespace

// Speeds are written for a hero facing right and mirrored for one facing left, so 7.6 becomes
// -7.6.
FixedPoint Jex::ByFacing(FixedPoint speed) const
{
    return FacingLeft() ? -speed : speed;
}

// The line is not tested for null, so callers ask only after a hit was reported.
bool Jex::IsFloorLine(const PathLine* line)
{
    const u8 t = line->mLineType;
    return t == 0 || t == 4 || t == PlatformBase::kFullScaleLineType || t == PlatformBase::kHalfScaleLineType;
}

void Jex::CatchPlatformIn(PSX_Point topLeft, PSX_Point bottomRight)
{
    VOnCollisionWith(topLeft, bottomRight, ObjListPlatforms_50766C, 1,
                     static_cast<TCollisionCallBack>(&Jex::OnPlatformTouched));
}

// Moves the whole bounding box down by 5 so that a platform just under the feet overlaps it. The w
// and h of the box are used as its bottom right corner, not as a size.
void Jex::CatchPlatformBelowFeet()
{
    PSX_RECT box = {};
    VGetBoundingRect(&box, 1);
    CatchPlatformIn({box.x, static_cast<s16>(box.y + kPlatformBelowFeet)},
                    {box.w, static_cast<s16>(box.h + kPlatformBelowFeet)});
}

// A platform already held is kept, and a plain floor line needs no search.
void Jex::CatchPlatformOfLedge(const PathLine* line)
{
    if (!mPlatform && IsPlatformKind(line))
    {
        CatchPlatformBelowFeet();
    }
}

// Only the one bit changes, so the shadow's other flags survive; without a shadow nothing happens.
void Jex::SetHanging(bool on)
{
    if (mShadow)
    {
        mShadow->mFlags = on ? (mShadow->mFlags | kShadowHanging) : (mShadow->mFlags & ~kShadowHanging);
    }
}

// The outcome depends on the state before, so a second call undoes the first.
void Jex::FlipHanging()
{
    if (mShadow)
    {
        mShadow->mFlags ^= kShadowHanging;
    }
}

// Casts straight down from the given height above the hero to his own position, so what it finds
// is a floor he can be raised to. With mPosY at 500 and a height of 100 it searches from 400 to
// 500. The ray is vertical, so its hit x is dropped. Without a collision table it reports no
// floor.
bool Jex::LedgeFloorBelow(FixedPoint height, PathLine** line, FixedPoint* hitY)
{
    if (!sCollisions_DArray_504C6C)
    {
        return false;
    }
    FixedPoint hitX;
    // Only a scale of exactly 1 searches the full-scale floors; any other value takes the
    // half-scale mask.
    const u32 mask = mSpriteScale == FP(1) ? kFullScaleFloorMask : kHalfScaleFloorMask;
    return sCollisions_DArray_504C6C->RayCast_40C410(mPosX, mPosY - height, mPosX, mPosY, line, &hitX, hitY, mask) !=
           0;
}

// mSpeedX is the distance probed, so it must hold the coming step, sign included, before this is
// called.
bool Jex::AirborneWallAhead()
{
    return WallHit_401930(Scaled(mSpriteScale, kWallHeight), mSpeedX) != 0;
}

// The record is looked up one step ahead at wall height, so mSpeedX must still hold the blocked
// step when this runs.
void Jex::AirborneIntoWall()
{
    MovementNoise();
    const s16 x = Pixel(mPosX + mSpeedX);
    const s16 y = Pixel(mPosY - Scaled(mSpriteScale, kWallHeight));
    if (gMap_507BA8.TLV_Get_At_446260(x, y, x, y, TlvTypes::YarbStart_38))
    {
        SFX_Play_43AD70(kCreatureStartWallSound, 0, nullptr);
    }
    mNextMotion = 0;
    ToKnockback_422D90(1, 1);
}

// Stays on the ground, following a lift, until the animation ends. Frame 9 makes a first short
// step, and the last frame launches the hero and hands over to motion 30.
void Jex::Motion_29_HopBegin_4267B0()
{
    FollowLift_42EE90();
    if (mAnimation.mCurrentFrame == 9)
    {
        // Set before the wall test, which reads mSpeedX as its reach.
        mSpeedX = ByFacing(Scaled(mSpriteScale, kHopStep));
        // A hop into a chosen portal goes on through whatever is in front of it.
        if (!mBirdPortal && AirborneWallAhead())
        {
            MovementNoise();
            mSpeedX = {};
            ToKnockback_422D90(1, 1);
            return;
        }
        mPosX += mSpeedX;
    }
    if (!IsAnimationAtEnd())
    {
        return;
    }
    // Taken before the hero moves, so that a later fall measures its drop from the ground he left.
    mLastLineY = mPosY;
    mSpeedX = ByFacing(Scaled(mSpriteScale, kHopSpeedX));
    mPosX += mSpeedX;
    mSpeedY = Scaled(mSpriteScale, kHopSpeedY);
    mPosY += mSpeedY;
    VOnTrapDoorOpen_42EED0();
    mCurrentMotion = 30;
    mCurrentLine = nullptr;
    // A portal chosen earlier is kept; only a hop without one searches, 2 grid blocks ahead.
    if (!mBirdPortal)
    {
        BirdPortalCheck(2);
    }
}

// The airborne step shared by hop and run jump: portal first, then wall, then gravity and
// collision. On false the frame is already dealt with and the hit values are not filled in, so the
// caller must return at once.
bool Jex::HopOrJumpAirStep(PathLine** line, FixedPoint* hitX, FixedPoint* hitY, s16* hit)
{
    if (mBirdPortal)
    {
        IntoPortalStates_4262A0();
        return false;
    }
    if (AirborneWallAhead())
    {
        AirborneIntoWall();
        return false;
    }
    *hit = InAirCollision_4019C0(line, hitX, hitY, kAirGravity);
    SetActiveCameraDelayedFromDir_401C90();
    return true;
}

void Jex::Motion_30_HopMid_4264D0()
{
    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    s16 hit = 0;
    if (!HopOrJumpAirStep(&line, &hitX, &hitY, &hit))
    {
        return;
    }
    // A hit on anything but a floor is passed over here, and the hop flies on.
    if (hit && IsFloorLine(line))
    {
        MovementNoise();
        Environment_SFX_42A220(EnvironmentSfx::eLanding_6, 0, 0x7FFF, this);
        mCurrentLine = line;
        mSpeedY = {};
        mCurrentMotion = 31;
        CatchPlatformBelowFeet();
        mPosX = hitX;
        mPosY = hitY;
        mSpeedX = {};
        MapFollowMe_401D30(1);
        mNextMotion = 0;
        return;
    }
    // The hop ran out of animation in the air. At full scale 13.57 is halved to about 6.78, and
    // the hero is set 5 back and 2 down before motion 96 goes on with the fall. The test on
    // mCurrentMotion keeps a motion chosen earlier in the frame from being overwritten.
    if (IsAnimationAtEnd() && mCurrentMotion == 30)
    {
        mSpeedX = mSpeedX / FP(2);
        const FixedPoint back = Scaled(mSpriteScale, kHopStepBack);
        mPosX = FacingLeft() ? mPosX + back : mPosX - back;
        mVelXDecay = kHopSlowDown;
        mPosY += Scaled(mSpriteScale, 2);
        mCurrentMotion = 96;
        mNextMotion = 0;
    }
}

// Hop held on frame 2 chains straight into another hop. Frame 5 lies before the take-off's frame
// 9, so the chained hop still makes its first step.
void Jex::Motion_31_HopLand_426940()
{
    FollowLift_42EE90();
    if (mAnimation.mCurrentFrame == 2 && Input().IsAnyHeld(Keys::kHop))
    {
        // Hops on from the take-off's frame 5.
        mJexFlags1.Set(eResumePreviousMotion);
        mQueuedMotion = 29;
        mQueuedMotionFrame = 5;
        return;
    }
    if (IsAnimationAtEnd() && !ToLeftRightMovement_422AA0())
    {
        ToIdle_422D50();
    }
}

// Keeps moving at the speed the run left in mSpeedX, and looks for a wall on every frame, not just
// one. No portal is searched for here: that has to happen before this motion is chosen.
void Jex::Motion_32_RunJumpBegin_427440()
{
    MovementNoise();
    if (AirborneWallAhead())
    {
        ToKnockback_422D90(1, 1);
        return;
    }
    FollowLift_42EE90();
    mPosX += mSpeedX;
    if (mAnimation.mCurrentFrame == 0)
    {
        Environment_SFX_42A220(EnvironmentSfx::eGrabOrLeap_11, 0, 0x7FFF, this);
    }
    if (!IsAnimationAtEnd())
    {
        return;
    }
    mLastLineY = mPosY;
    mSpeedX = ByFacing(Scaled(mSpriteScale, kRunJumpSpeedX));
    mSpeedY = Scaled(mSpriteScale, kRunJumpSpeedY);
    mPosY += mSpeedY;
    VOnTrapDoorOpen_42EED0();
    mCurrentMotion = 33;
    mCurrentLine = nullptr;
}

// Tries a floor first, then a ledge if nothing at all was hit, and turns into motion 97 when the
// animation runs out.
void Jex::Motion_33_RunJumpMid_426FA0()
{
    MovementNoise();
    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    s16 hit = 0;
    if (!HopOrJumpAirStep(&line, &hitX, &hitY, &hit))
    {
        return;
    }
    if (hit && IsFloorLine(line))
    {
        mCurrentLine = line;
        mCurrentMotion = 34;
        // mSpeedX is left alone, unlike in the hop's landing, because Motion_34_RunJumpLand_427560
        // can slide on with it.
        mPosX = hitX;
        mPosY = hitY;
        if (line->mLineType == PlatformBase::kFullScaleLineType)
        {
            CatchPlatformBelowFeet();
        }
        mNextMotion = 0;
        return;
    }
    if (!hit && CatchLedgeInJump())
    {
        return;
    }
    if (IsAnimationAtEnd() && mCurrentMotion == 33)
    {
        mVelXDecay = kRunJumpSlowDown;
        mCurrentMotion = 97;
        mNextMotion = 0;
    }
}

// A hoist record is looked for before an edge, and a hoist that is found but does not suit him
// means no edge is tried. On success the hero's position is the ledge's floor itself, although he
// is seen hanging from it; the letting go adds the hanging height back.
bool Jex::CatchLedgeInJump()
{
    // Where the hands were before this frame's step.
    const s16 x = Pixel(mPosX - mSpeedX);
    const s16 y = Pixel(mPosY);
    bool caught = false;
    if (Path_TLV* hoist = gMap_507BA8.TLV_Get_At_446260(x, y, x, y, TlvTypes::Hoist_3))
    {
        // Stored before the tests because the centring below reads the ledge from mCurrentTlv.
        mCurrentTlv = hoist;
        const auto* ledge = static_cast<const Path_Hoist*>(hoist);
        // Three conditions must hold: the width suits his scale, he faces the right way, and the
        // hoist does not lead to another screen.
        caught = ledge->IsWidthForScale(this) && ledge->IsFacingGrabDirection(this) &&
                 ledge->HoistType() != Path_Hoist::kOffScreen;
    }
    else if (Path_TLV* edge = gMap_507BA8.TLV_Get_At_446260(x, y, x, y, TlvTypes::Edge_4))
    {
        mCurrentTlv = edge;
        const auto* ledge = static_cast<const Path_Edge*>(edge);
        caught = ledge->CanGrab() && ledge->IsFacingGrabDirection(this);
    }
    if (!caught)
    {
        // Puts back the record at his own position, as the refused ledge may have replaced it.
        mCurrentTlv = gMap_507BA8.TLV_Get_At_446060(nullptr, mPosX, mPosY, mPosX, mPosY);
        return false;
    }

    PathLine* line = nullptr;
    FixedPoint hitY;
    if (!LedgeFloorBelow(Scaled(mSpriteScale, kLedgeRay), &line, &hitY))
    {
        return false;
    }
    mPosX = FP_FromInteger(RecordMiddleX(mCurrentTlv));
    MapFollowMe_401D30(1);
    mPosY = hitY;
    mCurrentMotion = 68;
    SetHanging(true);
    mCurrentLine = line;
    mSpeedX = {};
    mSpeedY = {};
    mNextMotion = 0;
    CatchPlatformOfLedge(line);
    return true;
}

// Waits for the animation to end, then picks the next motion from the input. Left is tested before
// right, so left wins when both are held, and in each case a buffered hop beats turning, running
// and walking.
void Jex::Motion_34_RunJumpLand_427560()
{
    MovementNoise();
    if (!IsAnimationAtEnd())
    {
        return;
    }
    Environment_SFX_42A220(EnvironmentSfx::eLanding_6, 0, 0x7FFF, this);
    MapFollowMe_401D30(1);

    const InputObject& input = Input();
    const FixedPoint grid = GridSize();
    const bool hopBuffered = (mInputBuffer & Keys::kHop) != 0;
    const auto skid = [this] { Environment_SFX_42A220(EnvironmentSfx::eRunSlide_4, 0, 0x7FFF, this); };
    // The portal is searched for before the take-off starts, and the buffer is emptied so that one
    // press gives one jump.
    const auto hopOn = [this](s16 motion) {
        BirdPortalCheck(3);
        mCurrentMotion = motion;
        mInputBuffer = 0;
    };

    if (input.IsAnyHeld(Keys::kLeft))
    {
        if (hopBuffered)
        {
            hopOn(32);
        }
        else if (!FacingLeft())
        {
            mCurrentMotion = 28;
            // Positive although left is held: he still slides to the right while he turns.
            mSpeedX = grid / FP(4);
            skid();
        }
        else if (input.IsAnyHeld(Keys::kRun))
        {
            mCurrentMotion = 56;
            mSpeedX = -(grid / FP(4));
        }
        else if (!WallHit_401930(Scaled(mSpriteScale, kWallHeight), -grid))
        {
            // Only the walk needs a free grid block ahead; otherwise he slides to a stop. With a
            // grid of 36 the walk starts at 4 and the run or slide at 9.
            mCurrentMotion = 57;
            mSpeedX = -(grid / FP(9));
        }
        else
        {
            mCurrentMotion = 27;
            mSpeedX = -(grid / FP(4));
        }
        return;
    }
    if (input.IsAnyHeld(Keys::kRight))
    {
        if (hopBuffered)
        {
            hopOn(32);
        }
        else if (FacingLeft())
        {
            // The turn slides on at the jump's own speed.
            mCurrentMotion = 28;
            skid();
        }
        else if (input.IsAnyHeld(Keys::kRun))
        {
            mCurrentMotion = 56;
            mSpeedX = grid / FP(4);
        }
        else if (WallHit_401930(Scaled(mSpriteScale, kWallHeight), grid))
        {
            mCurrentMotion = 27;
            mSpeedX = grid / FP(4);
        }
        else
        {
            mCurrentMotion = 57;
            mSpeedX = grid / FP(9);
        }
        return;
    }
    if (hopBuffered)
    {
        hopOn(29);
        return;
    }
    // No direction held and no hop buffered: he slides to a stop the way he faces.
    mCurrentMotion = 27;
    mSpeedX = ByFacing(grid / FP(4));
    skid();
}

// Plays a landing out while moving, then goes on to the given motion. The motion is compared again
// after the move, so a change made by it is not overwritten.
void Jex::RunJumpLandingInto(s16 landing, s16 next)
{
    MovementNoise();
    if (AirborneWallAhead())
    {
        ToIdle_422D50();
        return;
    }
    MoveForward_422FC0();
    if (mCurrentMotion == landing && IsAnimationAtEnd())
    {
        mCurrentMotion = next;
    }
}

void Jex::Motion_56_RunJumpLandRun_4278E0()
{
    RunJumpLandingInto(56, 35);
}

void Jex::Motion_57_RunJumpLand_Walk_427980()
{
    RunJumpLandingInto(57, 1);
}

// One frame of falling, also run by the other falling motions after they have set their own
// motion. In order it brakes, moves, enters a well, handles a hit and only then tries for a ledge,
// so a well wins over the floor in the same frame. A hero without health takes neither wells nor
// ledges.
void Jex::Motion_3_Fall_42E7F0()
{
    // The decay is scaled too, so a half-scale hero loses speed in proportion to his size.
    mSpeedX = Math_BrakeTowardZero(mSpeedX, FP_Multiply(mSpriteScale, mVelXDecay));

    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    const s16 hit = InAirCollision_4019C0(&line, &hitX, &hitY, kAirGravity);
    SetActiveCameraDelayedFromDir_401C90();
    mCurrentTlv = gMap_507BA8.TLV_Get_At_446060(nullptr, mPosX, mPosY, mPosX, mPosY);

    if (mCurrentTlv && mHealth > FixedPoint{})
    {
        const auto type = static_cast<TlvTypes>(mCurrentTlv->mTlvType);
        if (type == TlvTypes::WellLocal_11 || type == TlvTypes::WellExpress_45)
        {
            if (WellFitsScale(mCurrentTlv))
            {
                mJexFlags1.Set(eInWell);
                mCurrentMotion = 74;
                return;
            }
        }
    }

    if (hit)
    {
        if (IsFloorLine(line))
        {
            LandFromFall(line, hitX, hitY);
        }
        else if (IsWallKind(line))
        {
            mPosX = hitX;
            mPosY = hitY;
            ToKnockback_422D90(1, 1);
        }
        return;
    }
    if (mHealth > FixedPoint{})
    {
        CatchLedgeInFall();
    }
}

void Jex::LandFromFall(PathLine* line, FixedPoint hitX, FixedPoint hitY)
{
    mPosX = hitX;
    mPosY = hitY;
    mCurrentLine = line;
    MapFollowMe_401D30(1);
    // The earliest frame at which Motion_86_FallLandDie_42EDD0 may finish.
    mStateTimer = gnFrameCount_507670 + kLandingDieFrames;

    // At full scale a drop of 200 stays as it is and is deadly, while one of 300 is counted as 60.
    if (mPosY - mLastLineY > FP(kDropCap))
    {
        mLastLineY += FP(kDropCap);
    }
    const bool alive = mHealth > FixedPoint{};
    const s16 x = Pixel(mPosX);
    const s16 y = Pixel(mPosY);
    const bool softRecord = gMap_507BA8.TLV_Get_At_446260(x, y, x, y, TlvTypes::SoftLanding_114) != nullptr;
    const bool shortDrop = mPosY - mLastLineY < Scaled(mSpriteScale, kDeadlyDrop);
    // The soft landing flag spares him whatever the drop or his health; a soft landing record
    // needs him alive; a short drop needs him alive or the cheat on. The drop test is strict, so
    // exactly 180 at full scale is deadly.
    if (mJexFlags1.Get(eSoftLanding) || (softRecord && alive) ||
        (shortDrop && (alive || gJexInvulnerableCheat_5076E4)))
    {
        mCurrentMotion = 98;
    }
    else
    {
        mHealth = {};
        mCurrentMotion = 86;
        mHealthRegenFrame = gnFrameCount_507670 + kHealthRegenAfterFrames;
    }
    // Motion_98_LandSoft_42ED40 reads this 3 as a landing from a fall and plays the heavy sound.
    mQueuedMotion = 3;
    // A square reaching 25 to each side of the landing point, not scaled by the sprite.
    CatchPlatformIn({static_cast<s16>(x - kFallPlatformReach), static_cast<s16>(y - kFallPlatformReach)},
                    {static_cast<s16>(x + kFallPlatformReach), static_cast<s16>(y + kFallPlatformReach)});
}

// Searches for an edge over the strip from 80 above the feet down to them, then for a hoist at the
// single point 20 above. A found edge he cannot grab still keeps the hoist from being tried.
void Jex::CatchLedgeInFall()
{
    const s16 x = Pixel(mPosX);
    const s16 y = Pixel(mPosY);
    Path_TLV* found = nullptr;
    bool caught = false;
    if (Path_TLV* edge =
            gMap_507BA8.TLV_Get_At_446260(x, Pixel(mPosY - Scaled(mSpriteScale, kEdgeSearch)), x, y, TlvTypes::Edge_4))
    {
        found = edge;
        const auto* ledge = static_cast<const Path_Edge*>(edge);
        caught = ledge->CanGrab() && ledge->IsFacingGrabDirection(this);
    }
    else
    {
        const s16 hands = Pixel(mPosY - Scaled(mSpriteScale, kFallHoistSearch));
        if (Path_TLV* hoist = gMap_507BA8.TLV_Get_At_446260(x, hands, x, hands, TlvTypes::Hoist_3))
        {
            found = hoist;
            caught = static_cast<const Path_Hoist*>(hoist)->IsFacingGrabDirection(this);
        }
    }
    if (found)
    {
        mCurrentTlv = found;
    }
    // Falling straight down passes every ledge.
    if (!caught || mSpeedX == FixedPoint{})
    {
        return;
    }
    // Centred before the ray is cast, because the ray goes down through mPosX.
    mPosX = FP_FromInteger(RecordMiddleX(found));
    MapFollowMe_401D30(1);
    PathLine* line = nullptr;
    FixedPoint hitY;
    if (LedgeFloorBelow(Scaled(mSpriteScale, kLedgeRay), &line, &hitY))
    {
        mSpeedX = {};
        mSpeedY = {};
        mPosY = hitY;
        mCurrentLine = line;
        mCurrentMotion = 68;
        SetHanging(true);
    }
}

void Jex::Motion_87_ToFall_428FA0()
{
    Motion_3_Fall_42E7F0();
}

// Motion 87 is set before the fall runs, so that a landing, well or ledge found in the same frame
// wins. The other way round, 87 would overwrite it.
void Jex::Motion_93_WalkOffEdge_429840()
{
    if (IsAnimationAtEnd())
    {
        mCurrentMotion = 87;
    }
    Motion_3_Fall_42E7F0();
}

void Jex::Motion_94_RunOffEdge_429860()
{
    Motion_93_WalkOffEdge_429840();
}

void Jex::Motion_95_SneakOffEdge_429880()
{
    Motion_93_WalkOffEdge_429840();
}

// Repeats the 5 back and adds 4 to the downward speed on every frame, on top of the gravity, so a
// failed hop drops steeply.
void Jex::Motion_96_HopToFall_4298A0()
{
    const FixedPoint back = Scaled(mSpriteScale, kHopStepBack);
    mPosX = FacingLeft() ? mPosX + back : mPosX - back;
    mSpeedY += Scaled(mSpriteScale, 4);
    Motion_93_WalkOffEdge_429840();
}

void Jex::Motion_97_RunJumpToFall_429930()
{
    Motion_93_WalkOffEdge_429840();
}

void Jex::Motion_100_RollOffLedge_429950()
{
    Motion_93_WalkOffEdge_429840();
}

void Jex::Motion_86_FallLandDie_42EDD0()
{
    MovementNoise();
    if (mAnimation.mCurrentFrame == 0)
    {
        SFX_Play_43AD70(kDeadlyLandingSound, kDeadlyLandingVolume, this);
        SND_SEQ_Play_477760(kDeadlyLandingSequence, 1, kDeadlyLandingSequenceVolume, kDeadlyLandingSequenceVolume);
        // The shake is skipped when the allocation fails; the death goes on without it.
        if (auto* shake = hesk_new<ScreenShake>())
        {
            shake->ctor_4624D0(1);
        }
    }
    // Both must hold: the animation is over and at least 30 frames have passed since the landing.
    if (IsAnimationAtEnd() && gnFrameCount_507670 >= mStateTimer)
    {
        ToDieFinal_42C400();
    }
}

void Jex::Motion_98_LandSoft_42ED40()
{
    FollowLift_42EE90();
    if (mAnimation.mCurrentFrame == 2)
    {
        // The flag silences this one landing and is then cleared, so the next fall is judged
        // normally.
        if (!mJexFlags1.Get(eSoftLanding))
        {
            MovementNoise();
        }
        mJexFlags1.Clear(eSoftLanding);
        Environment_SFX_42A220(mQueuedMotion == 3 ? EnvironmentSfx::eHeavyLanding_5 : EnvironmentSfx::eLanding_6, 0,
                               0x7FFF, this);
        if (Input().IsAnyHeld(Keys::kLeftOrRight))
        {
            ToLeftRightMovement_422AA0();
        }
    }
    // The movement chosen on frame 2 may have replaced motion 98, and must not be turned into
    // idling.
    if (mCurrentMotion == 98 && IsAnimationAtEnd())
    {
        ToIdle_422D50();
    }
}

} // namespace Hesk
