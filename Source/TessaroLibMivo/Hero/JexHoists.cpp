// The hero's straight jump upwards: to a ledge above, to a ring rope over him, or to the camera above.
#include "Hero/Jex.hpp"

#include "Effects/Shadow.hpp"
#include "Hero/JexMotionSupport.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Map.hpp"
#include "Map/PathRecordField.hpp"
#include "Mechanisms/PullRingRope.hpp"
#include "Psx/PsxDisplayEnv.hpp"

using namespace JexMotionSupport;

namespace {

constexpr s16 kSoundCatch = 1;
constexpr s32 kCatchPitch = 127;
constexpr s16 kSoundLandAfterFall = 5;
constexpr s16 kSoundLandAfterHoist = 6;
constexpr s32 kAnyPitch = 0x7FFF;

constexpr s32 kTakeOffSpeed = 8;
// Rising, only a record this tall or shorter is caught; one shorter than the hang height is
// climbed at once.
constexpr s32 kTallestCaughtRising = 90;
constexpr s32 kHangHeight = 70;
// An off-screen hoist that finds no camera above lifts the hero this far before he catches it.
constexpr s32 kOffScreenLift = 75;
constexpr s32 kLedgeReach = 10;

s32 RecordHeight(const Path_TLV* record)
{
    return record->mBottomRight.y - record->mTopLeft.y;
}

} // namespace

void Jex::Motion_13_HoistBegin_452B20()
{
    if (!AtLastFrame())
    {
        return;
    }
    mLastLineY = mPosY;
    mVelocityY = FP_Negate(Scaled(mSpriteScale, kTakeOffSpeed));
    mPosY = FP_Add(mPosY, mVelocityY);
    vOnTrapDoorOpen_45A570();
    mCurrentMotion = 14;
    mCollisionLine = nullptr;
}

void Jex::Motion_14_HoistIdle_452440()
{
    BaseGameObject* platform = FindById(mPlatformId);

    if (Is_Celling_Above_44E8D0())
    {
        ToKnockback_44E700(1, 1);
        return;
    }

    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    const s16 hit = InAirCollision_408810(&line, &hitX, &hitY, FP_FromDouble(1.8));
    SetActiveCameraDelayedFromDir_408C40();

    if (hit)
    {
        if (line && IsFloorType(line->mLineType))
        {
            LandOnFloor(line, hitX, hitY);
            MapFollowMe_408D10(1);
            mCurrentMotion = 15;
            mSavedMotion = 14;
            const s16 x = static_cast<s16>(FP_GetExponent(mPosX));
            const s16 y = static_cast<s16>(FP_GetExponent(mPosY));
            AttachToPlatformUnder(x, y, x, static_cast<s16>(y + 5));
        }
        return;
    }

    // A ring rope over him wins over any record.
    if (PullRingRope* rope = GetPullRope_44D120())
    {
        if (rope->VPull(this))
        {
            mCurrentMotion = 70;
            mNextMotion = 0;
            mPullRopeId = rope->mObjectId;
            return;
        }
        mPullRopeId = -1;
    }

    mPathRecord = RecordAt(mPosX, mPosY, static_cast<s32>(TlvTypes::Hoist_2));
    if (FP_Less(mVelocityY, FixedPoint{}))
    {
        if (!mPathRecord || mAnimation.mCurrentFrame != 0 ||
            FP_Greater(FP(RecordHeight(mPathRecord)), Scaled(mSpriteScale, kTallestCaughtRising)))
        {
            return;
        }
    }

    if (!mPathRecord)
    {
        mPathRecord = TlvAfter(nullptr, mPosX, mPosY);
        return;
    }

    Path_TLV* hoist = mPathRecord;
    if (!HoistRecordScaleMatches(hoist) ||
        !(ReadRecordField<s16>(hoist, kHoistGrabOffset) == kGrabEither || HoistRecordFacingMatches(hoist)))
    {
        return;
    }

    const bool offScreen = ReadRecordField<s16>(hoist, kHoistKindOffset) == kHoistOffScreen;
    if (offScreen && gMap_5C3030.SetActiveCameraDelayed_4814A0(Map::MapDirections::eMapTop_2, this, -1))
    {
        PSX_Prevent_Rendering_4945B0();
        mCurrentMotion = 68;
        return;
    }

    // The call's arguments are sound, volume and minimum pitch: the catch plays at its own volume.
    Environment_SFX_457A40(kSoundCatch, 0, kCatchPitch, this);
    if (FP_GreaterEqual(FP(RecordHeight(hoist)), Scaled(mSpriteScale, kHangHeight)))
    {
        mCurrentMotion = 67;
    }
    else
    {
        SwitchLater(65, 12);
    }

    if (offScreen)
    {
        // No camera above: the ledge is caught here, as an on-screen one.
        mPosY = FP_Subtract(mPosY, Scaled(mSpriteScale, kOffScreenLift));
        if (mShadow)
        {
            mShadow->mFlags |= Shadow::kFromFrameBottom;
        }
    }

    const s32 top = hoist->mTopLeft.y;
    PathLine* ledge = nullptr;
    if (!Raycast(mPosX, FP(top - kLedgeReach), mPosX, FP(top + kLedgeReach), &ledge, &hitX, &hitY, FloorMask()))
    {
        // Still in the air; a deferred switch made above takes effect anyway.
        mCurrentMotion = 14;
        return;
    }
    mCollisionLine = ledge;
    mPosY = FP_Floor(FP_Add(hitY, FP_FromDouble(0.5)));
    mVelocityY = FixedPoint{};
    if (platform &&
        (ledge->mLineType == PlatformBase::kFullScaleLineType || ledge->mLineType == PlatformBase::kHalfScaleLineType))
    {
        const s16 x = static_cast<s16>(FP_GetExponent(mPosX));
        const s16 y = static_cast<s16>(FP_GetExponent(mPosY));
        AttachToPlatformUnder(x, y, x, static_cast<s16>(y + 5));
    }
    if (mShadow)
    {
        mShadow->mFlags |= Shadow::kFromFrameBottom;
    }
}

void Jex::Motion_15_HoistLand_452BA0()
{
    MovementNoise();
    if (mAnimation.mCurrentFrame == 2)
    {
        Environment_SFX_457A40(mSavedMotion == 3 ? kSoundLandAfterFall : kSoundLandAfterHoist, 0, kAnyPitch, this);
    }
    if (AtLastFrame())
    {
        ToIdle_44E6B0();
    }
}
