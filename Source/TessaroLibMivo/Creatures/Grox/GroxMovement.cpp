#include "Creatures/Grox/Grox.hpp"

#include "Core/Grid.hpp"
#include "Core/ObjectIds.hpp"
#include "Creatures/Grox/GroxSounds.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Sound/MusicController.hpp"

#include <algorithm>

namespace {

constexpr s16 kStandMotion = 0;
constexpr s16 kStandToWalkMotion = 1;
constexpr s16 kWalkMotion = 2;
constexpr s16 kStandToRunMotion = 3;
constexpr s16 kRunMotion = 4;
constexpr s16 kTurnMotion = 5;
constexpr s16 kShootMotion = 6;
constexpr s16 kFallMotion = 7;
constexpr s16 kReloadMotion = 12;
constexpr s16 kStepMotion = 14;
constexpr s16 kFirstSpeechMotion = 20;
constexpr s16 kLastSpeechMotion = 31;
constexpr s16 kKnockbackMotion = 34;
constexpr s16 kOutToFallMotion = 38;
constexpr s16 kFallingInitiateMotion = 39;
constexpr s16 kShootZMotion = 42;
constexpr s16 kSmashMotion = 44;
constexpr s16 kPullLeverMotion = 45;
constexpr s16 kLiftGripMotion = 46;
constexpr s16 kBeatMotion = 51;

constexpr s32 kStandTimerBase = 120;
constexpr s16 kStandTimerSpread = 60;
constexpr s32 kShootTimer = 60;
constexpr s32 kKnockbackTimer = 10;

constexpr s32 kWallHeight = 45;
// 0.3, the sideways slowing of a guard that walks off its line.
constexpr FixedPoint kEdgeDeceleration = FP_FromRaw(0x4CCC);
constexpr s32 kEdgeSpeedClamp = 6;
// 13.2.
constexpr FixedPoint kSlideStart = FP_FromRaw(0xD3333);
constexpr u8 kMovingPlatformLine = 32;
constexpr u8 kMovingPlatformLineBackground = 36;

constexpr s16 kEnvKnockedBackByWall = 13;
constexpr s16 kEnvOwnVolume = 0;
constexpr s32 kEnvOwnPitch = 0x7FFF;

// The door motions of the hero.
constexpr s16 kJexDoorEnterMotion = 114;
constexpr s16 kJexDoorExitMotion = 115;
constexpr s16 kDoorEnterLateFrame = 7;
constexpr s16 kDoorExitEarlyFrame = 4;
// Past this frame of the turn the guard counts as facing its new way.
constexpr s16 kTurnReversedAfterFrame = 5;

bool IsMovingPlatformLine(const PathLine* pLine)
{
    return pLine->mLineType == kMovingPlatformLine || pLine->mLineType == kMovingPlatformLineBackground;
}

} // namespace

bool Grox::PlayerDriven() const
{
    return this == sControlledCharacter_5C1B8C && FP_Greater(mHealth, FixedPoint{});
}

bool Grox::FacesLeft() const
{
    return (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

FixedPoint Grox::Ahead(FixedPoint distance) const
{
    return FacesLeft() ? FP_Negate(distance) : distance;
}

FixedPoint Grox::BlockSize() const
{
    return ScaleToGridSize_4498B0(mSpriteScale);
}

FixedPoint Grox::WalkSpeed() const
{
    return FP_Divide(BlockSize(), FP(9));
}

FixedPoint Grox::StepSpeed() const
{
    return FP_Divide(BlockSize(), FP(6));
}

FixedPoint Grox::RunSpeed() const
{
    return FP_Divide(BlockSize(), FP(4));
}

FixedPoint Grox::SlideSpeed() const
{
    return FP_Multiply(kSlideStart, mSpriteScale);
}

bool Grox::WallWithin(FixedPoint distance)
{
    return WallHit_408750(Scaled(mSpriteScale, kWallHeight), distance) != 0;
}

bool Grox::OnLastFrame() const
{
    return (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame) != 0;
}

void Grox::MusicCheck(s16 kind, bool (*playingAllows)(s16 kindNow))
{
    if (static_cast<s16>(gMap_5C3030.GetDirection_4811A0(mLevelId, mPathId, mPosX, mPosY)) < 0)
    {
        return;
    }
    if (playingAllows(MusicController::GetMusicType_47FDA0(nullptr, nullptr, nullptr)))
    {
        MusicController::PlayMusic_47FD60(static_cast<MusicController::MusicTypes>(kind), this, 0, 0);
    }
}

void Grox::Footfall(s16 sound)
{
    Grox_SoundEffect_4BFFE0(sound, this);
    if (!mStepSnapDone)
    {
        mStepSnapDone = 1;
        MapFollowMe_408D10(1);
    }
}

void Grox::ToStand_4B4A20()
{
    mFallDeceleration = FixedPoint{};
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    mCurrentMotion = kStandMotion;
    mBufferedInput = 0;
    const s16 spread = Math_RandomRange_496AB0(0, kStandTimerSpread);
    mMotionTimer = static_cast<s32>(sGnFrame_5C1B84) + kStandTimerBase + spread;
    MapFollowMe_408D10(1);
}

s16 Grox::MainMovement_4B4720()
{
    if (PlayerDriven())
    {
        return HandlePlayerControlled_4B7800();
    }

    const s16 next = mNextMotion;
    switch (next)
    {
        case kTurnMotion:
            mCurrentMotion = kTurnMotion;
            break;

        case kWalkMotion:
            // Toward a wall one block ahead the request waits.
            if (WallWithin(Ahead(BlockSize())))
            {
                return 0;
            }
            mVelocityX = Ahead(WalkSpeed());
            mCurrentMotion = kStandToWalkMotion;
            break;

        case kRunMotion:
            mVelocityX = Ahead(RunSpeed());
            mCurrentMotion = kStandToRunMotion;
            break;

        case kShootMotion:
        case kShootZMotion:
            mCurrentMotion = next;
            mNextMotion = -1;
            mMotionTimer = static_cast<s32>(sGnFrame_5C1B84) + kShootTimer;
            mFallDeceleration = FixedPoint{};
            mVelocityX = FixedPoint{};
            mVelocityY = FixedPoint{};
            return 1;

        case kReloadMotion:
        case kPullLeverMotion:
        case kStepMotion:
        case kLiftGripMotion:
        case kBeatMotion:
            mCurrentMotion = next;
            break;

        default:
            if (next >= kFirstSpeechMotion && next <= kLastSpeechMotion)
            {
                mCurrentMotion = GetNextMotionIncVoxcall_4B5080(0);
                if (mCurrentMotion == -1)
                {
                    ToStand_4B4A20();
                    return 0;
                }
                if (!BrainIs(&Grox::Brain_ListeningToBostrel_4_4B9D20))
                {
                    Event_Broadcast_422BC0(kEventSpeaking, this);
                }
                return 1;
            }
            ToStand_4B4A20();
            return 0;
    }
    mNextMotion = -1;
    return 1;
}

void Grox::MoveOnLine_4B4C40()
{
    BaseGameObject* pPlatform = sObjectIds_5C1B70.Find_449CF0(mPlatformId);
    const FixedPoint oldX = mPosX;
    if (!mCollisionLine)
    {
        vOnTrapDoorOpen();
        mCurrentMotion = kOutToFallMotion;
        mLastLineY = mPosY;
        return;
    }

    mCollisionLine = mCollisionLine->MoveOnLine_418260(&mPosX, &mPosY, mVelocityX);
    if (!mCollisionLine)
    {
        vOnTrapDoorOpen();
        mPosX = FP_Add(oldX, mVelocityX);
        mLastLineY = mPosY;
        mCurrentMotion = kFallingInitiateMotion;
        mFallDeceleration = kEdgeDeceleration;
        const FixedPoint clamp = Scaled(mSpriteScale, kEdgeSpeedClamp);
        mVelocityX = std::clamp(mVelocityX, FP_Negate(clamp), clamp);
        return;
    }

    if (pPlatform)
    {
        // Walked off the platform's own line onto the ground: leave the platform and keep moving.
        if (!IsMovingPlatformLine(mCollisionLine))
        {
            const s16 motion = mCurrentMotion;
            vOnTrapDoorOpen();
            mCurrentMotion = motion;
        }
    }
    else if (IsMovingPlatformLine(mCollisionLine))
    {
        PlatformCollide_4B4E00();
    }
}

void Grox::SlowDown_4B6450(FixedPoint amount)
{
    if (FP_GetExponent(mVelocityX) == 0)
    {
        return;
    }
    MoveOnLine_4B4C40();
    const FixedPoint braking = FP_Multiply(amount, mSpriteScale);
    if (FP_Less(mVelocityX, FixedPoint{}))
    {
        mVelocityX = FP_Add(mVelocityX, braking);
        if (FP_Greater(mVelocityX, FixedPoint{}))
        {
            mVelocityX = FixedPoint{};
        }
    }
    else
    {
        mVelocityX = FP_Subtract(mVelocityX, braking);
        if (FP_Less(mVelocityX, FixedPoint{}))
        {
            mVelocityX = FixedPoint{};
        }
    }
}

void Grox::FallKnockBackOrSmash_4B4A90()
{
    Environment_SFX_457A40(kEnvKnockedBackByWall, kEnvOwnVolume, kEnvOwnPitch, this);
    mPosX = FP_Subtract(mPosX, mVelocityX);

    if (!mCollisionLine)
    {
        mVelocityX = FixedPoint{};
    }
    else
    {
        // Thrown back the way it came, unless a second wall stands two blocks behind.
        const FixedPoint behind = Ahead(FP_Negate(FP_Multiply(FP(2), BlockSize())));
        mVelocityX = WallWithin(behind) ? FixedPoint{} : Ahead(FP_Negate(RunSpeed()));
    }

    if (mNextMotion == kSmashMotion)
    {
        mVelocityX = FP_Negate(mVelocityX);
    }

    MapFollowMe_408D10(1);
    if (FP_Less(mVelocityY, FixedPoint{}))
    {
        mVelocityY = FixedPoint{};
    }
    mCurrentMotion = kKnockbackMotion;
    mMotionTimer = static_cast<s32>(sGnFrame_5C1B84) + kKnockbackTimer;
}

s16 Grox::vIsFacingMe_4B23D0(BaseAnimatedWithPhysicsGameObject* pOther)
{
    if (!pOther)
    {
        return 0;
    }
    bool left = FacesLeft();
    if (mCurrentMotion == kTurnMotion && mAnimation.mCurrentFrame > kTurnReversedAfterFrame)
    {
        left = !left;
    }
    if (left)
    {
        return FP_LessEqual(pOther->mPosX, mPosX) ? 1 : 0;
    }
    return FP_GreaterEqual(pOther->mPosX, mPosX) ? 1 : 0;
}

s16 Grox::vOnSameYLevel_4BB6C0(BaseAnimatedWithPhysicsGameObject* pOther)
{
    if (!pOther)
    {
        return 0;
    }
    PSX_RECT own{};
    BoundingRect(&own, 1);
    PSX_RECT other{};
    pOther->BoundingRect(&other, 1);
    const s32 otherMiddle = (other.y + other.h) / 2;
    if (otherMiddle > own.h || other.h < own.y || mScale != pOther->mScale)
    {
        return 0;
    }
    return 1;
}

bool Grox::IsJexEnteringDoor_4BB990(BaseGameObject* pObj)
{
    // Every object the controlled character can be is a living one.
    auto* pLiving = dynamic_cast<BaseZaduzGameObject*>(pObj);
    if (!pLiving)
    {
        return false;
    }
    if (pLiving->Type() == MivoTypes::eJex_69 && pLiving->mCurrentMotion == kJexDoorEnterMotion &&
        pLiving->mAnimation.mCurrentFrame > kDoorEnterLateFrame)
    {
        return true;
    }
    return pLiving->mCurrentMotion == kJexDoorExitMotion && pLiving->mAnimation.mCurrentFrame < kDoorExitEarlyFrame;
}

void Grox::ShouldStillBeZaduz_4BBC00()
{
    if (mIsChasing || mCurrentMotion == kFallMotion || mCurrentMotion == kOutToFallMotion)
    {
        return;
    }
    if (gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        return;
    }
    const s16 count = std::clamp<s16>(mKeepZaduzPointCount, 0, 10);
    for (s16 i = 0; i < count; i++)
    {
        if (gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, FP(mKeepZaduzPoints[i].x),
                                                          FP(mKeepZaduzPoints[i].y), 0))
        {
            return;
        }
    }
    mFlags.Set(kDead);
}
