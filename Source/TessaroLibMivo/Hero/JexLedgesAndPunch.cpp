// The hero's punch and apology, and his ledges: climbing over the top, lowering himself over an edge,
// hanging and letting go, arriving at a ledge from a hoist through the top of the camera, and hanging
// from a ring rope.
#include "Hero/Jex.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/MivoTypes.hpp"
#include "Creatures/Tallek/Tallek.hpp"
#include "Effects/Shadow.hpp"
#include "Hero/JexMotionSupport.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Path.hpp"
#include "Mechanisms/PlatformBase.hpp"
#include "Mechanisms/PullRingRope.hpp"

using namespace JexMotionSupport;

namespace {

// The punch lands at animation frame 5, the apology at 4; both reach one block ahead at this
// height above the feet (not scaled).
constexpr s16 kPunchFrame = 5;
constexpr s16 kSorryFrame = 4;
constexpr s32 kReachHeight = 5;
// A lock hangs higher up than the creatures' middles.
constexpr s32 kLockHeight = 30;
constexpr s16 kVoiceSorry = 27;

constexpr s16 kSoundLedgeScrape = 10;
constexpr s16 kSoundLedgePull = 11;
constexpr s16 kSoundLedgeGrab = 1;
constexpr s32 kAnyPitch = 0x7FFF;
constexpr s32 kGrabPitch = 127;
constexpr s16 kVoiceStrain = 16;
constexpr s16 kStrainVolume = 45;
constexpr s32 kStrainPitch = -200;

// A record under the edge shorter than this is a step down, not a drop to hang over.
constexpr s32 kLowLedgeHeight = 70;
constexpr s32 kStepDownDepth = 60;
constexpr s32 kStepDownReach = 5;
constexpr s16 kDescendLandFrame = 21;
// The record under the edge is looked for this far below the feet.
constexpr s32 kDescendRecordDepth = 16;
// Hanging, the feet are this far above the ledge's floor.
constexpr s32 kHangDepth = 75;
// The ledge of an off-screen hoist is looked for this far above the record the hero arrives in.
constexpr s32 kOffScreenLedgeRise = 40;
constexpr s32 kLedgeReach = 10;

constexpr s16 kMotionHoistIdle = 14;
constexpr s16 kMotionLandSoft = 16;
constexpr s16 kMotionLedgeAscend = 65;
constexpr s16 kMotionLedgeHang = 67;
constexpr s16 kMotionFallingFromGrab = 91;

BaseZaduzGameObject* AsLiving(BaseGameObject* obj)
{
    return dynamic_cast<BaseZaduzGameObject*>(obj);
}

bool KnockedBack(const BaseZaduzGameObject* worker)
{
    return worker->mCurrentMotion == Tallek::kKnockbackMotion || worker->mCurrentMotion == Tallek::kKnockbackGetUpMotion;
}

void SetShadowFromFrameBottom(Shadow* shadow, bool on)
{
    if (!shadow)
    {
        return;
    }
    if (on)
    {
        shadow->mFlags |= Shadow::kFromFrameBottom;
    }
    else
    {
        shadow->mFlags &= static_cast<u16>(~Shadow::kFromFrameBottom);
    }
}

// Letting go of a ledge: off the platform ridden, and falling from below the hands.
void LetGoOfLedge(Jex& hero)
{
    hero.vOnTrapDoorOpen();
    hero.mCollisionLine = nullptr;
    hero.mCurrentMotion = kMotionFallingFromGrab;
    hero.mPosY = FP_Add(hero.mPosY, Scaled(hero.mSpriteScale, kHangDepth));
    SetShadowFromFrameBottom(hero.mShadow, false);
    hero.mLastLineY = hero.mPosY;
}

} // namespace

// ---- Punch and apology ---------------------------------------------------------------------------------

void Jex::Motion_62_Punch_454750()
{
    if (mAnimation.mCurrentFrame == kPunchFrame)
    {
        const FixedPoint x = mPosX;
        const FixedPoint targetX = FacingLeft() ? FP_Subtract(x, GridSize()) : FP_Add(x, GridSize());
        const FixedPoint feetY = FP_Subtract(mPosY, FP(kReachHeight));

        // A worker lying knocked back is passed over for the next one stacked at the same point.
        BaseZaduzGameObject* target = AsLiving(FindObjectOfType_425180(MivoTypes::eTallek_110, targetX, feetY));
        while (target && KnockedBack(target))
        {
            target = GetStackedSlapTarget_425290(target->mObjectId, MivoTypes::eTallek_110, targetX, feetY);
        }
        if (!target)
        {
            target = AsLiving(FindObjectOfType_425180(MivoTypes::eSlapLock_61, targetX,
                                                      FP_Subtract(mPosY, Scaled(mSpriteScale, kLockHeight))));
        }
        if (!target)
        {
            target = AsLiving(FindObjectOfType_425180(MivoTypes::eGrox_125, targetX, feetY));
        }
        if (!target)
        {
            target = AsLiving(FindObjectOfType_425180(MivoTypes::eGrox_125, x, feetY));
        }
        if (!target)
        {
            target = AsLiving(FindObjectOfType_425180(MivoTypes::eBostrel_67, targetX, feetY));
        }
        if (target)
        {
            target->vTakeDamage(this);
        }
    }
    if (AtLastFrame())
    {
        ToIdle_44E6B0();
    }
}

void Jex::Motion_63_Sorry_454670()
{
    if (mAnimation.mCurrentFrame == kSorryFrame)
    {
        const FixedPoint targetX = FacingLeft() ? FP_Subtract(mPosX, GridSize()) : FP_Add(mPosX, GridSize());
        if (BaseZaduzGameObject* worker = AsLiving(
                FindObjectOfType_425180(MivoTypes::eTallek_110, targetX, FP_Subtract(mPosY, FP(kReachHeight)))))
        {
            worker->vTakeDamage(this);
        }
        Tallek_SFX_457EC0(kVoiceSorry, 0, 0, this);
    }
    if (AtLastFrame())
    {
        mCurrentMotion = 64;
    }
}

void Jex::Motion_64_AfterSorry_454730()
{
    if (AtLastFrame())
    {
        ToIdle_44E6B0();
    }
}

// ---- Ledges ----------------------------------------------------------------------------------------------

void Jex::Motion_65_LedgeAscend_4548E0()
{
    if (mAnimation.mCurrentFrame == 0)
    {
        Environment_SFX_457A40(kSoundLedgeScrape, 0, kAnyPitch, this);
    }
    else if (mAnimation.mCurrentFrame == 4)
    {
        Environment_SFX_457A40(kSoundLedgePull, 0, kAnyPitch, this);
        SetShadowFromFrameBottom(mShadow, false);
    }
    else if (AtLastFrame())
    {
        SetShadowFromFrameBottom(mShadow, false);
        MapFollowMe_408D10(1);
        ToIdle_44E6B0();
    }
}

void Jex::Motion_66_LedgeDescend_454970()
{
    if (mAnimation.mCurrentFrame == 2)
    {
        Environment_SFX_457A40(kSoundLedgePull, 0, kAnyPitch, this);
        SetShadowFromFrameBottom(mShadow, true);
    }
    else if (mAnimation.mCurrentFrame == kDescendLandFrame)
    {
        const Path_TLV* record =
            RecordAt(mPosX, FP_Add(mPosY, FP(kDescendRecordDepth)), static_cast<s32>(TlvTypes::Hoist_2));
        if (record && FP_Less(FP(record->mBottomRight.y - record->mTopLeft.y), Scaled(mSpriteScale, kLowLedgeHeight)))
        {
            // A short drop: he steps down onto a floor close below instead of hanging.
            mPosY = FP_Add(mPosY, Scaled(mSpriteScale, kStepDownDepth));
            PathLine* line = nullptr;
            FixedPoint hitX;
            FixedPoint hitY;
            if (Raycast(mPosX, FP_Subtract(mPosY, FP(kStepDownReach)), mPosX, FP_Add(mPosY, FP(kStepDownReach)), &line,
                        &hitX, &hitY, FloorMask()))
            {
                mCollisionLine = line;
                mPosY = hitY;
                mCurrentMotion = kMotionLandSoft;
                SetShadowFromFrameBottom(mShadow, false);
            }
            else
            {
                mPosY = FP_Subtract(mPosY, Scaled(mSpriteScale, kStepDownDepth));
            }
        }
    }
    else if (AtLastFrame())
    {
        mCurrentMotion = kMotionLedgeHang;
    }
}

void Jex::Motion_67_LedgeHang_454E20()
{
    SetShadowFromFrameBottom(mShadow, true);
    if (Held(Cmd::eUp) || (mLivingFlags & kTeleporting))
    {
        mCurrentMotion = kMotionLedgeAscend;
    }
    else if (Held(Cmd::eDown))
    {
        LetGoOfLedge(*this);
    }
}

void Jex::Motion_68_ToOffScreenHoist_454B80()
{
    const BaseGameObject* platform = FindById(mPlatformId);

    // The arrival is placed by the hoist record the hero comes up through; without one he goes on
    // with the hoist from where he is.
    mPathRecord = RecordAt(mPosX, mPosY, static_cast<s32>(TlvTypes::Hoist_2));
    if (!mPathRecord)
    {
        mCurrentMotion = kMotionHoistIdle;
        return;
    }
    const s32 arrivalTop = mPathRecord->mTopLeft.y;

    mPosY = FP_Subtract(mPosY, Scaled(mSpriteScale, kHangDepth));
    SetShadowFromFrameBottom(mShadow, true);

    mPathRecord = RecordAt(mPosX, FP_Subtract(FP(arrivalTop), Scaled(mSpriteScale, kOffScreenLedgeRise)),
                           static_cast<s32>(TlvTypes::Hoist_2));
    if (mPathRecord)
    {
        const s32 top = mPathRecord->mTopLeft.y;
        PathLine* line = nullptr;
        FixedPoint hitX;
        FixedPoint hitY;
        if (Raycast(mPosX, FP(top - kLedgeReach), mPosX, FP(top + kLedgeReach), &line, &hitX, &hitY, FloorMask()))
        {
            mCollisionLine = line;
            mPosY = FP_Floor(FP_Add(hitY, FP_FromDouble(0.5)));
            mVelocityY = FixedPoint{};
            if (!platform && (line->mLineType == PlatformBase::kFullScaleLineType ||
                              line->mLineType == PlatformBase::kHalfScaleLineType))
            {
                const s16 x = static_cast<s16>(FP_GetExponent(mPosX));
                const s16 y = static_cast<s16>(FP_GetExponent(mPosY));
                AttachToPlatformUnder(x, y, x, static_cast<s16>(y + 5));
            }
            mCurrentMotion = kMotionLedgeHang;
            return;
        }
    }
    mCurrentMotion = kMotionHoistIdle;
}

void Jex::Motion_69_LedgeHangWobble_454EF0()
{
    // A frame may last several game frames: its sound plays on the first of them only.
    if (mAnimation.mCurrentFrame == 0)
    {
        if (!(mJexFlags & eWobbleSoundPlayed))
        {
            mJexFlags |= eWobbleSoundPlayed;
            Environment_SFX_457A40(kSoundLedgeGrab, 0, kGrabPitch, this);
        }
    }
    else if (mAnimation.mCurrentFrame == 2)
    {
        if (!(mJexFlags & eWobbleSoundPlayed))
        {
            mJexFlags |= eWobbleSoundPlayed;
            Tallek_SFX_457EC0(kVoiceStrain, kStrainVolume, kStrainPitch, this);
        }
    }
    else
    {
        mJexFlags &= static_cast<u16>(~eWobbleSoundPlayed);
    }

    if (Held(Cmd::eUp) || (mLivingFlags & kTeleporting))
    {
        mJexFlags &= static_cast<u16>(~eWobbleSoundPlayed);
        mCurrentMotion = kMotionLedgeAscend;
    }
    else if (Held(Cmd::eDown))
    {
        mJexFlags &= static_cast<u16>(~eWobbleSoundPlayed);
        LetGoOfLedge(*this);
    }
    else if (AtLastFrame())
    {
        mJexFlags &= static_cast<u16>(~eWobbleSoundPlayed);
        mCurrentMotion = kMotionLedgeHang;
    }
}

void Jex::Motion_70_RingRopePullHang_455AF0()
{
    auto* rope = dynamic_cast<PullRingRope*>(FindById(mPullRopeId));
    if (rope && !rope->vIsNotBeingPulled_49BC90())
    {
        return;
    }
    // The pull ended, or the rope is gone: he drops.
    if (rope)
    {
        rope->vMarkAsPulled_49B610();
    }
    mPullRopeId = -1;
    mVelocityY = FixedPoint{};
    mCurrentMotion = kMotionFallingFromGrab;
}
