/*
 * Handles the upward jump at a ledge or ring rope, and the hanging, climbing and letting go that
 * follow. A take-off leads to motion 17, which looks for a rope on the way and for a ledge once
 * the rise is spent, and otherwise comes down into motion 18. While he hangs, mPosY and
 * mCurrentLine already lie on the ledge's floor, so climbing needs no move, while letting go must
 * first lower him by the hanging height. The ways down from a ledge or rope run the shared fall,
 * Motion_3_Fall_42E7F0.
 */
#include "Hero/HeskJex.hpp"

#include "Core/HeskEvents.hpp"
#include "Core/HeskPsx.hpp"
#include "Hero/HeskJexSounds.hpp"
#include "Input/HeskInputKeys.hpp"
#include "Input/HeskInputObject.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskPathHoist.hpp"
#include "Map/HeskTlvTypes.hpp"
#include "Mechanisms/HeskPullRingRope.hpp"

namespace Hesk {

namespace {

namespace Keys = InputKeys;

constexpr FixedPoint kHoistGravity = FP_FromRaw(static_cast<s32>(1.8 * 65536.0));
constexpr s32 kHoistSpeed = -8;
// Raises the take-off speed at full scale from -8 to about -10.4.
constexpr FixedPoint kLongHoistFactor = FP_FromRaw(static_cast<s32>(1.3 * 65536.0));
constexpr s32 kLedgeHeight = 80;
// Unscaled: the hero lets go just below the ledge's floor line.
constexpr s32 kLetGoBelowLedge = 3;
constexpr s16 kHangSoundPitch = 127;
constexpr s16 kHangVoiceVolume = 45;
constexpr s16 kHangVoicePitch = -200;

} // namespace

// Nothing moves until the animation ends. mLastLineY is then taken before the step up, so it holds
// the height of the ground he left.
void Jex::HoistTakeOff(FixedPoint speedY)
{
    FollowLift_42EE90();
    if (!IsAnimationAtEnd())
    {
        return;
    }
    mLastLineY = mPosY;
    mSpeedY = speedY;
    mPosY += mSpeedY;
    VOnTrapDoorOpen_42EED0();
    mCurrentMotion = 17;
    mCurrentLine = nullptr;
}

void Jex::Motion_16_HoistBegin_426E40()
{
    HoistTakeOff(Scaled(mSpriteScale, kHoistSpeed));
}

void Jex::Motion_99_HoistBeginLong_426DC0()
{
    HoistTakeOff(FP_Multiply(Scaled(mSpriteScale, kHoistSpeed), kLongHoistFactor));
}

// A hit ends the frame before ropes and ledges are looked at, and a hit on anything but a floor
// changes nothing more.
void Jex::Motion_17_HoistIdle_4269E0()
{
    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    const s16 hit = InAirCollision_4019C0(&line, &hitX, &hitY, kHoistGravity);
    SetActiveCameraDelayedFromDir_401C90();
    if (hit)
    {
        if (IsFloorLine(line))
        {
            mPosX = hitX;
            mPosY = hitY;
            MapFollowMe_401D30(1);
            mCurrentLine = line;
            mCurrentMotion = 18;
            // Any value but 3 gives motion 18 the light landing sound.
            mQueuedMotion = 17;
            CatchPlatformBelowFeet();
        }
        return;
    }

    // A ring within reach is taken before any ledge.
    if (PullRingRope* rope = GetPullRope_422580(); rope && rope->Pull_454CB0(this))
    {
        mPullRingRope = rope;
        // Counted while he holds the rope; Motion_69_RingRopePullHang_4299B0 gives the count back.
        ++rope->mRefCount;
        mCurrentMotion = 69;
        mNextMotion = 0;
        return;
    }
    mPullRingRope = nullptr;

    // Speed has reached zero or turned downward, so he is at the top of the jump or past it.
    if (mSpeedY >= FixedPoint{})
    {
        HoistAtTop();
    }
}

// When no ledge suits him he stays in motion 17 and comes back down. An off-screen hoist hands
// over to motion 67 if there is a camera above.
void Jex::HoistAtTop()
{
    const s16 x = static_cast<s16>(FP_GetExponent(mPosX));
    const s16 y = static_cast<s16>(FP_GetExponent(mPosY));
    auto* hoist = static_cast<Path_Hoist*>(gMap_507BA8.TLV_Get_At_446260(x, y, x, y, TlvTypes::Hoist_3));
    if (!hoist || !hoist->IsWidthForScale(this))
    {
        mCurrentTlv = gMap_507BA8.TLV_Get_At_446060(nullptr, mPosX, mPosY, mPosX, mPosY);
        return;
    }
    if (!hoist->IsFacingGrabDirection(this))
    {
        return;
    }
    if (hoist->HoistType() == Path_Hoist::kOffScreen)
    {
        if (gMap_507BA8.SetActiveCameraDelayed_444CA0(Map::MapDirections::eMapTop_2, this, -1))
        {
            PSX_Prevent_Rendering_44FFB0();
            mCurrentMotion = 67;
            return;
        }
        // No camera above: the ledge is caught in this one.
        mPosY -= Scaled(mSpriteScale, kLedgeHeight);
        SetHanging(true);
    }
    // Set before the floor is searched for, because a failed search puts motion 17 back. Setting
    // 66 afterwards would leave him hanging on nothing.
    mCurrentMotion = 66;
    Environment_SFX_42A220(EnvironmentSfx::eWalkingFootstep_1, 0, kHangSoundPitch, this);
    HangOnLedgeFloor();
}

// Lifts him onto a floor at most 80 above, scaled by the sprite, or sends him back to motion 17
// with his position unchanged.
bool Jex::StandOnLedgeFloorBelow()
{
    PathLine* line = nullptr;
    FixedPoint hitY;
    if (!LedgeFloorBelow(Scaled(mSpriteScale, kLedgeHeight), &line, &hitY))
    {
        mCurrentMotion = 17;
        return false;
    }
    mPosY = hitY;
    mCurrentLine = line;
    mSpeedY = {};
    CatchPlatformOfLedge(line);
    return true;
}

void Jex::HangOnLedgeFloor()
{
    if (StandOnLedgeFloorBelow())
    {
        SetHanging(true);
    }
}

void Jex::Motion_18_HoistLand_426EB0()
{
    FollowLift_42EE90();
    MovementNoise();
    if (mAnimation.mCurrentFrame == 2)
    {
        Environment_SFX_42A220(mQueuedMotion == 3 ? EnvironmentSfx::eHeavyLanding_5 : EnvironmentSfx::eLanding_6, 0,
                               0x7FFF, this);
        const InputObject& input = Input();
        // Hop still held on frame 2 jumps again: straight up with up held, otherwise forward, with
        // a portal search first.
        if (input.IsAnyHeld(Keys::kHop))
        {
            if (input.IsAnyHeld(Keys::kUp))
            {
                mCurrentMotion = 16;
            }
            else
            {
                mCurrentMotion = 29;
                BirdPortalCheck(2);
            }
        }
    }
    if (mCurrentMotion == 18 && IsAnimationAtEnd())
    {
        ToIdle_422D50();
    }
}

void Jex::Motion_67_ToOffScreenHoist_428C50()
{
    // The shift comes first, so the ray covers the next 80 as well: from mPosY 40 he moves to -40,
    // and the search runs from -120 to -40.
    mPosY -= Scaled(mSpriteScale, kLedgeHeight);
    FlipHanging();
    if (StandOnLedgeFloorBelow())
    {
        mCurrentMotion = 66;
    }
}

void Jex::LetGoOfLedge()
{
    VOnTrapDoorOpen_42EED0();
    mCurrentLine = nullptr;
    mCurrentMotion = 91;
    // At half scale this is 40 + 3 = 43. mLastLineY is taken after the move, so the drop counts
    // from below the ledge and not from its floor.
    mPosY += Scaled(mSpriteScale, kLedgeHeight) + FP(kLetGoBelowLedge);
    mLastLineY = mPosY;
    SetHanging(false);
}

void Jex::Motion_66_LedgeHang_428D90()
{
    FollowLift_42EE90();
    SetHanging(true);
    const InputObject& input = Input();
    // Up is tested first, so he climbs when both are held.
    if (input.IsAnyHeld(Keys::kUp))
    {
        mCurrentMotion = 64;
    }
    else if (input.IsAnyHeld(Keys::kDown))
    {
        LetGoOfLedge();
    }
}

void Jex::Motion_68_LedgeHangWobble_428E50()
{
    // Each of the two sounds plays once on its frame.
    const s16 frame = mAnimation.mCurrentFrame;
    // A frame can last several updates, and the flag stops its sound from repeating. Frame 1
    // clears it again, which lets frame 2 play its own.
    if (frame == 0 || frame == 2)
    {
        if (!mJexFlags2.Get(eMountOneShot))
        {
            mJexFlags2.Set(eMountOneShot);
            if (frame == 0)
            {
                Environment_SFX_42A220(EnvironmentSfx::eWalkingFootstep_1, 0, kHangSoundPitch, this);
            }
            else
            {
                Tallek_SFX_42A4D0(QelSounds::eYelp_18, kHangVoiceVolume, kHangVoicePitch, this);
            }
        }
    }
    else
    {
        mJexFlags2.Clear(eMountOneShot);
    }

    MovementNoise();
    FollowLift_42EE90();
    const InputObject& input = Input();
    if (input.IsAnyHeld(Keys::kUp))
    {
        mCurrentMotion = 64;
    }
    else if (input.IsAnyHeld(Keys::kDown))
    {
        LetGoOfLedge();
    }
    else if (IsAnimationAtEnd())
    {
        mCurrentMotion = 66;
    }
    // Leaves the flag clear when the wobble ends on a frame that had set it.
    if (mCurrentMotion != 68)
    {
        mJexFlags2.Clear(eMountOneShot);
    }
}

void Jex::Motion_64_LedgeAscend_428B60()
{
    FollowLift_42EE90();
    if (mAnimation.mCurrentFrame == 0)
    {
        Environment_SFX_42A220(EnvironmentSfx::ePushWall_10, 0, 0x7FFF, this);
    }
    else if (mAnimation.mCurrentFrame == 4)
    {
        Environment_SFX_42A220(EnvironmentSfx::eGrabOrLeap_11, 0, 0x7FFF, this);
        // He is over the ledge from here on, so the shadow stops being treated as hanging.
        SetHanging(false);
    }
    if (IsAnimationAtEnd())
    {
        MapFollowMe_401D30(1);
        ToIdle_422D50();
    }
}

void Jex::Motion_65_LedgeDescend_428C00()
{
    FollowLift_42EE90();
    if (mAnimation.mCurrentFrame == 2)
    {
        Environment_SFX_42A220(EnvironmentSfx::eGrabOrLeap_11, 0, 0x7FFF, this);
        FlipHanging();
    }
    if (IsAnimationAtEnd())
    {
        mCurrentMotion = 66;
    }
}

void Jex::Motion_69_RingRopePullHang_4299B0()
{
    auto* rope = static_cast<PullRingRope*>(mPullRingRope);
    // Without a rope (a load took it) he lets go as from a rope no longer pulled.
    if (rope && !rope->vIsNotBeingPulled_454D60())
    {
        return;
    }
    mCurrentMotion = 91;
    if (rope)
    {
        // Matches the count taken when he caught the rope, so it must happen exactly once, before
        // the pointer is dropped.
        --rope->mRefCount;
    }
    mPullRingRope = nullptr;
    mSpeedY = {};
}

void Jex::Motion_91_FallingFromGrab_429780()
{
    // Set before the fall runs, so that a landing in the same frame replaces it.
    if (IsAnimationAtEnd())
    {
        mCurrentMotion = 87;
    }
    Motion_3_Fall_42E7F0();
    // Letting go never kills: a landing the fall found deadly is a soft one, with the health the
    // fall took given back, since the refill only restores a hero whose health is above 0 (he
    // would otherwise live on at none and die of the next short drop).
    if (mCurrentMotion == 86)
    {
        mHealth = FP_FromInteger(1);
        mCurrentMotion = 98;
    }
    // Replaces the 3 a landing has just stored, so motion 98 plays the light sound.
    mQueuedMotion = 91;
}

void Jex::Motion_92_ForceDownFromHoist_4297C0()
{
    // Runs once, and needs mStateTimer to be 0 when the motion starts. It lowers him from the
    // ledge's floor to where his feet hang before the first step of the fall.
    if (mStateTimer == 0)
    {
        mPosY += Scaled(mSpriteScale, kLedgeHeight);
        SetHanging(false);
        VOnTrapDoorOpen_42EED0();
        mCurrentLine = nullptr;
        mLastLineY = mPosY;
        ++mStateTimer;
    }
    Motion_3_Fall_42E7F0();
}

} // namespace Hesk
