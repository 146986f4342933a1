/*
 * Moves a falling Grox, decides how it lands and cuts its tie to a platform that opens or
 * vanishes. M_Falling_7_4B42D0 does the physics for the other falling motions and reports a
 * landing by leaving mCurrentMotion at the soft landing. M_OutToFall_38_4B4570 reads that and may
 * turn it into a fatal one, measuring the drop from mLastLineY. That height must therefore be set
 * when the ground is lost, as vOnTrapDoorOpen_4B3690 does.
 */
#include "Creatures/Grox/Grox.hpp"

#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/ObjectIds.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Mechanisms/PlatformBase.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr s16 kOutToFallMotion = 38;
constexpr s16 kLandingSoftMotion = 40;
constexpr s16 kLandingFatalMotion = 41;

// 1.8.
constexpr FixedPoint kGravity = FP_FromRaw(0x1CCCC);
// Higher than this above the landing point kills, unless a soft-landing record lies there.
constexpr s32 kFatalDrop = 180;
// No fall is this long: the guard is gone.
constexpr s32 kImpossibleDrop = 10240;
constexpr s32 kFatalLandingDelay = 30;
constexpr s32 kPlatformProbe = 5;
constexpr s32 kDeathBrainDelay = 60;

constexpr s16 kEnvLanding = 6;
constexpr s32 kEnvOwnPitch = 0x7FFF;
constexpr u16 kFatalLandingSequence = 9;
constexpr s16 kFatalLandingSequenceVolume = 65;
constexpr SoundEffect kFatalLandingSound = static_cast<SoundEffect>(64);
constexpr s16 kFatalLandingSoundVolume = 80;

// Line types that can be landed on, platform lines included. pLine must not be null; the caller
// checks that first.
bool IsLandingLine(const PathLine* pLine)
{
    switch (pLine->mLineType)
    {
        case 0:
        case 4:
        case PlatformBase::kFullScaleLineType:
        case PlatformBase::kHalfScaleLineType:
            return true;
        default:
            return false;
    }
}

bool IsWallLine(const PathLine* pLine)
{
    switch (pLine->mLineType)
    {
        case 1:
        case 2:
        case 5:
        case 6:
            return true;
        default:
            return false;
    }
}

} // namespace

void Grox::M_Falling_7_4B42D0()
{
    const FixedPoint quarterBlock = FP_Divide(BlockSize(), FP(4));
    const FixedPoint decay = FP_Multiply(mSpriteScale, mFallDeceleration);
    if (FP_Greater(mVelocityX, FixedPoint{}))
    {
        mVelocityX = FP_Subtract(mVelocityX, decay);
        if (FP_Greater(mVelocityX, quarterBlock))
        {
            mVelocityX = quarterBlock;
        }
        if (FP_Less(mVelocityX, FixedPoint{}))
        {
            mVelocityX = FixedPoint{};
        }
    }
    else if (FP_Less(mVelocityX, FixedPoint{}))
    {
        mVelocityX = FP_Add(mVelocityX, decay);
        if (FP_Less(mVelocityX, FP_Negate(quarterBlock)))
        {
            mVelocityX = FP_Negate(quarterBlock);
        }
        if (FP_Greater(mVelocityX, FixedPoint{}))
        {
            mVelocityX = FixedPoint{};
        }
    }

    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    const s16 hit = InAirCollision_408810(&pLine, &hitX, &hitY, kGravity);
    // Comes before the early return so that the camera is also checked on frames where nothing is
    // hit.
    SetActiveCameraDelayedFromDir_408C40();
    if (!hit || !pLine)
    {
        return;
    }

    if (IsLandingLine(pLine))
    {
        mCollisionLine = pLine;
        mPosY = hitY;
        mPosX = hitX;
        MapFollowMe_408D10(1);
        ToStand_4B4A20();
        PlatformCollide_4B4E00();
        // Written last so that it overrides whatever motion the calls above chose;
        // M_OutToFall_38_4B4570 relies on finding this value after a landing. A line that is
        // neither ground nor wall leaves the fall running.
        mCurrentMotion = kLandingSoftMotion;
    }
    else if (IsWallLine(pLine))
    {
        mPosX = hitX;
        mPosY = hitY;
        FallKnockBackOrSmash_4B4A90();
    }
}

void Grox::M_OutToFall_38_4B4570()
{
    // The step runs first, so the drop below is measured from this frame's position.
    M_Falling_7_4B42D0();

    const FixedPoint drop = FP_Subtract(mPosY, mLastLineY);
    if (FP_Greater(drop, FP(kImpossibleDrop)))
    {
        mFlags.Set(kDead);
    }

    if (mCurrentMotion == kLandingSoftMotion)
    {
        LandFatallyFromHigh();
    }
}

// Turns a landing into a fatal one and returns true if it did. The limit itself is survivable:
// from 300 down to 480 is 180 and passes, 481 kills unless a soft-landing record covers the spot.
bool Grox::LandFatallyFromHigh()
{
    if (!FP_Greater(FP_Subtract(mPosY, mLastLineY), FP(kFatalDrop)))
    {
        return false;
    }
    const s16 x = static_cast<s16>(FP_GetExponent(mPosX));
    const s16 y = static_cast<s16>(FP_GetExponent(mPosY));
    if (sPath_dword_BB47C0 && sPath_dword_BB47C0->TLV_Get_At_4DB4B0(x, y, x, y, TlvTypes::SoftLanding_75))
    {
        return false;
    }
    mCurrentMotion = kLandingFatalMotion;
    // Only the earliest end of the landing motion is set here; M_LandingFatal_41_4B4680 switches
    // to the death brain later.
    mMotionTimer = static_cast<s32>(sGnFrame_5C1B84) + kFatalLandingDelay;
    mHealth = FixedPoint{};
    Event_Broadcast_422BC0(kEventTallekComfort, this);
    return true;
}

void Grox::M_FallingInitiate_39_4B4640()
{
    Event_Broadcast_422BC0(kEventNoise, this);
    if (OnLastFrame())
    {
        // Set before the falling step, so a landing in that same step can still replace it with
        // the landing motion.
        mCurrentMotion = kOutToFallMotion;
    }
    M_Falling_7_4B42D0();
}

// Offers the platforms in a small box around the feet to OnPlatformTouched: at 200, 100 the box
// runs from 195, 95 to 205, 105.
void Grox::PlatformCollide_4B4E00()
{
    if (!ObjList_5C1B78)
    {
        return;
    }
    const s16 x = static_cast<s16>(FP_GetExponent(mPosX));
    const s16 y = static_cast<s16>(FP_GetExponent(mPosY));
    vOnCollisionWith(PSX_Point{static_cast<s16>(x - kPlatformProbe), static_cast<s16>(y - kPlatformProbe)},
                     PSX_Point{static_cast<s16>(x + kPlatformProbe), static_cast<s16>(y + kPlatformProbe)},
                     ObjList_5C1B78, 1, static_cast<TCollisionCallBack>(&Grox::OnPlatformTouched));
}

void Grox::M_LandingSoft_40_4B4530()
{
    if (mAnimation.mCurrentFrame == 0)
    {
        // Heard as it is, not placed by the guard's side and size.
        Environment_SFX_457A40(kEnvLanding, 0, kEnvOwnPitch, nullptr);
    }
    if (OnLastFrame())
    {
        ToStand_4B4A20();
    }
}

void Grox::M_LandingFatal_41_4B4680()
{
    if (mAnimation.mCurrentFrame == 0)
    {
        SND_SEQ_Play_4CAB10(kFatalLandingSequence, 1, kFatalLandingSequenceVolume, kFatalLandingSequenceVolume);
        SFX_Play_46FA90(kFatalLandingSound, kFatalLandingSoundVolume, FP(1));
    }
    // Waits for both the last frame and the timer. The brain test makes the switch happen once;
    // without it mBrainTimer would be pushed forward on each call and the death brain would never
    // see it run out.
    if (OnLastFrame() && static_cast<s32>(sGnFrame_5C1B84) >= mMotionTimer &&
        !BrainIs(&Grox::Brain_Death_0_4BBFB0))
    {
        mHealth = FixedPoint{};
        SetBrain(&Grox::Brain_Death_0_4BBFB0);
        mBrainTimer = static_cast<s32>(sGnFrame_5C1B84) + kDeathBrainDelay;
    }
}

// Returns null when mPlatformId is -1, when the lookup finds nothing and when the object found is
// not a platform, so callers need a single test.
PlatformBase* Grox::StoodOnPlatform() const
{
    if (mPlatformId == -1)
    {
        return nullptr;
    }
    // An id that names another kind of object is no platform.
    return dynamic_cast<PlatformBase*>(sObjectIds_5C1B70.Find_449CF0(mPlatformId));
}

void Grox::vOnTrapDoorOpen_4B3690()
{
    PlatformBase* pPlatform = StoodOnPlatform();
    if (!pPlatform)
    {
        return;
    }
    // The platform's count is released while the pointer is at hand, then the id is forgotten so
    // it can't be released twice. Resetting mLastLineY makes the drop count from this height.
    pPlatform->vRemoveCount(this);
    mPlatformId = -1;
    mLastLineY = mPosY;
    vSetMotion_4081C0(kOutToFallMotion);
}

void Grox::CheckPlatformVanished_4B3640()
{
    PlatformBase* pPlatform = StoodOnPlatform();
    if (!pPlatform)
    {
        return;
    }
    if (pPlatform->mFlags.Get(kDead))
    {
        // Letting go switches to the falling motion, but here only the link and mLastLineY should
        // change, so the motion in progress is put back.
        const s16 motion = mCurrentMotion;
        vOnTrapDoorOpen_4B3690();
        mCurrentMotion = motion;
    }
    // Reached whenever there is a platform underfoot, vanished or not, since a platform can carry
    // the Grox out of the camera.
    SetActiveCameraDelayedFromDir_408C40();
}
