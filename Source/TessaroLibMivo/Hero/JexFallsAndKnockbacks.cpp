// The hero thrown backwards or forwards, falling off edges and ledges, landing fatally, and dying by
// a shot from the background or by poison gas.
#include "Hero/Jex.hpp"

#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Effects/ScreenShake.hpp"
#include "Effects/Shadow.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Hero/JexMotionSupport.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/LevelChecks.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Sound/GameSound.hpp"

using namespace JexMotionSupport;

namespace {

constexpr s16 kSoundLand = 6;
constexpr s16 kSoundPushWall = 10;
constexpr s32 kLandVolume = 80;
constexpr s32 kLandPitch = -200;
constexpr s32 kAnyPitch = 0x7FFF;

// The crash of a fatal landing: a thud and the death sting.
constexpr s32 kThudEffect = 64;
constexpr s16 kThudVolume = 85;
constexpr u16 kCrashSequence = 9;
constexpr s16 kCrashSequenceVolume = 95;

constexpr s32 kChokeEffect = 81;
constexpr s16 kChokeVolume = 127;

constexpr s16 kVoiceShotDeath = 15;

// The shot hero is dropped this far below the point where he left the camera.
constexpr s32 kShotDeathDrop = 240;

// A hero knocked off a ledge looks this far below for a floor, down to this near.
constexpr s32 kForceDownReach = 75;
constexpr s32 kForceDownNearest = 10;

// The levels whose floors answer a knockback's slide with a landing sound.
bool SlideSoundLevel()
{
    return CurrentLevelIn({1, 5, 6, 8, 9});
}

void PlayCrash()
{
    SFX_Play_46FA90(static_cast<SoundEffect>(kThudEffect), kThudVolume, FP(1));
    SND_SEQ_Play_4CAB10(kCrashSequence, 1, kCrashSequenceVolume, kCrashSequenceVolume);
}

} // namespace

// ---- Knockbacks ----------------------------------------------------------------------------------------

namespace {

bool EndReached(const Jex& hero)
{
    return (hero.mAnimation.mAnimFlags & AnimationBase::eBit12_EndReached) &&
           !(hero.mLivingFlags & BaseZaduzGameObject::kMotionChanged);
}

// A hero in the air whose animation is drawn is still flying: he decides once he is down.
bool KnockbackEnded(const Jex& hero)
{
    return EndReached(hero) && !(!hero.mCollisionLine && (hero.mAnimation.mAnimFlags & AnimationBase::eBit3_Render));
}

bool Survives(const Jex& hero)
{
    return FP_Greater(hero.mHealth, FixedPoint{}) || gJexBulletProof_5C1BDA;
}

} // namespace

void Jex::Motion_71_Knockback_455090()
{
    if (mAnimation.mCurrentFrame == 12)
    {
        FallOnBombs_44EC10();
    }
    if (mAnimation.mAnimFlags & AnimationBase::eBit3_Render)
    {
        if (mCollisionLine)
        {
            if (WallHit_408750(Scaled(mSpriteScale, 50), mVelocityX))
            {
                mVelocityX = FixedPoint{};
            }
            MoveWithVelocity_450FA0(FP_FromRaw(43909));
            if (SlideSoundLevel() && mAnimation.mCurrentFrame == 7)
            {
                Environment_SFX_457A40(kSoundLand, kLandVolume, kLandPitch, this);
                MovementNoise();
            }
        }
        else
        {
            if (mAnimation.mCurrentFrame > 5)
            {
                mAnimation.SetFrame_409D50(5);
            }
            Motion_3_Fall_459B60();
            if (mCurrentMotion == 84)
            {
                mCurrentMotion = 71;
                PlayCrash();
            }
            else if (mCurrentMotion == 16)
            {
                mCurrentMotion = 71;
                Environment_SFX_457A40(kSoundLand, kLandVolume, kLandPitch, this);
            }
        }
    }

    if (!KnockbackEnded(*this))
    {
        return;
    }
    if (Survives(*this) || (mLivingFlags & kElectrocuted))
    {
        mCurrentMotion = 72;
    }
    else
    {
        ToDieFinal_458910();
    }
}

void Jex::Motion_72_KnockbackGetUp_455340()
{
    MovementNoise();
    if (AtLastFrame())
    {
        ToIdle_44E6B0();
    }
}

void Jex::Motion_73_PushWall_4553A0()
{
    MovementNoise();
    if (mAnimation.mCurrentFrame == 10 && !(Math_NextRandom() & 0x80))
    {
        Environment_SFX_457A40(kSoundPushWall, 0, kAnyPitch, this);
    }
    if (AtLastFrame())
    {
        ToIdle_44E6B0();
    }
}

void Jex::Motion_74_RollingKnockback_455290()
{
    if (mAnimation.mCurrentFrame == 12)
    {
        FallOnBombs_44EC10();
    }
    MovementNoise();
    if (!EndReached(*this))
    {
        return;
    }
    if (Survives(*this))
    {
        mCurrentMotion = 72;
    }
    else
    {
        ToDieFinal_458910();
    }
}

void Jex::Motion_101_KnockForward_455420()
{
    if (mAnimation.mCurrentFrame == 12)
    {
        FallOnBombs_44EC10();
    }
    MovementNoise();
    if (mAnimation.mAnimFlags & AnimationBase::eBit3_Render)
    {
        if (mCollisionLine)
        {
            if (WallHit_408750(Scaled(mSpriteScale, 50), mVelocityX))
            {
                mVelocityX = FixedPoint{};
            }
            MoveWithVelocity_450FA0(FP_FromRaw(45875));
        }
        else
        {
            Motion_3_Fall_459B60();
            if (mCurrentMotion == 84 || mCurrentMotion == 16)
            {
                mCurrentMotion = 101;
            }
        }
    }

    if (!KnockbackEnded(*this))
    {
        return;
    }
    if (Survives(*this))
    {
        mCurrentMotion = 103;
    }
    else
    {
        ToDieFinal_458910();
    }
}

void Jex::Motion_102_RollingKnockForward_455310()
{
    Motion_74_RollingKnockback_455290();
    if (mCurrentMotion == 72)
    {
        mCurrentMotion = 103;
    }
}

void Jex::jMotion_103_KnockForwardGetUp_455380()
{
    Motion_72_KnockbackGetUp_455340();
}

// ---- Falls off edges and fatal landings ----------------------------------------------------------------

void Jex::jMotion_85_Fall_455070()
{
    Motion_3_Fall_459B60();
}

void Jex::Motion_93_WalkOffEdge_455970()
{
    if (AtLastFrame())
    {
        mCurrentMotion = 85;
    }
    Motion_3_Fall_459B60();
}

void Jex::Motion_94_RunOffEdge_4559A0()
{
    Motion_93_WalkOffEdge_455970();
}

void Jex::Motion_95_SneakOffEdge_4559C0()
{
    Motion_93_WalkOffEdge_455970();
}

void Jex::Motion_96_HopToFall_4559E0()
{
    // The hop found no floor: the hero drifts back against his facing while he drops.
    const FixedPoint back = Scaled(mSpriteScale, 5);
    mPosX = FacingLeft() ? FP_Add(mPosX, back) : FP_Subtract(mPosX, back);
    mVelocityY = FP_Add(mVelocityY, Scaled(mSpriteScale, 4));
    Motion_93_WalkOffEdge_455970();
}

void Jex::Motion_97_RunJumpToFall_455A80()
{
    Motion_93_WalkOffEdge_455970();
}

void Jex::Motion_98_RollOffEdge_455AA0()
{
    Motion_93_WalkOffEdge_455970();
}

void Jex::Motion_91_FallingFromGrab_4557B0()
{
    if (AtLastFrame())
    {
        mCurrentMotion = 85;
    }
    Motion_3_Fall_459B60();
    // Letting go never kills; the health the fall handler wrote stays.
    if (mCurrentMotion == 84)
    {
        mCurrentMotion = 16;
    }
    mSavedMotion = 91;
}

void Jex::Motion_92_ForceDownFromHoist_455800()
{
    if (mMotionCounter != 0)
    {
        Motion_3_Fall_459B60();
        return;
    }

    if (mShadow)
    {
        mShadow->mFlags &= static_cast<u16>(~Shadow::kFromFrameBottom);
    }
    vOnTrapDoorOpen();

    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    const s32 hit = Raycast(mPosX, FP_Add(mPosY, Scaled(mSpriteScale, kForceDownReach)), mPosX,
                            FP_Add(mPosY, FP(kForceDownNearest)), &line, &hitX, &hitY, FloorMask());
    mCollisionLine = line;
    if (hit == 1)
    {
        // A floor close below: he lands on it at once, and with the counter at 0 the landing kills.
        mPosY = hitY;
        mCurrentMotion = 84;
        mHealthRegainFrame = static_cast<s32>(sGnFrame_5C1B84) + 900;
        mSavedMotion = 3;
        return;
    }

    mPosY = FP_Add(mPosY, Scaled(mSpriteScale, kForceDownReach));
    mLastLineY = mPosY;
    mCollisionLine = nullptr;
    mMotionCounter++;
    Motion_3_Fall_459B60();
}

void Jex::Motion_84_FallLandDie_45A420()
{
    MovementNoise();
    if (mAnimation.mCurrentFrame == 0)
    {
        PlayCrash();
        if (auto* shake = mivo_new<ScreenShake>())
        {
            shake->ctor_4ACF70(1, 0);
        }
    }
    if (AtLastFrame() && static_cast<s32>(sGnFrame_5C1B84) >= mMotionCounter)
    {
        ToDieFinal_458910();
    }
}

// ---- Deaths by background shots and poison gas ---------------------------------------------------------

namespace {

// The shot sinks the hero through the floor: the fall handler's landing does not hold him.
void SinkThroughFloor(Jex& hero, s16 motion, bool stopLift)
{
    if (hero.mCurrentMotion == motion || gJexBulletProof_5C1BDA)
    {
        return;
    }
    if (hero.mPlatformId != -1)
    {
        if (stopLift)
        {
            BaseGameObject* platform = FindById(hero.mPlatformId);
            if (platform && platform->Type() == MivoTypes::eLiftPoint_78)
            {
                if (auto* lift = dynamic_cast<LiftPoint*>(platform))
                {
                    lift->vMove_4626A0(FixedPoint{}, FixedPoint{}, 0);
                }
            }
        }
        hero.vOnTrapDoorOpen();
    }
    hero.mCurrentMotion = motion;
    hero.mCollisionLine = nullptr;
    hero.mPosY = FP_Add(hero.mPosY, Scaled(hero.mSpriteScale, 4));
}

} // namespace

void Jex::Motion_110_ZShot_455670()
{
    MovementNoise();
    Motion_3_Fall_459B60();
    SinkThroughFloor(*this, 110, true);
    if (gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        return;
    }
    mPosY = FP_Add(mPosY, FP(kShotDeathDrop));
    Tallek_SFX_457EC0(kVoiceShotDeath, 0, 0, this);
    ToDie_4588D0();
}

void Jex::Motion_109_ZShotRolling_455550()
{
    MovementNoise();
    Motion_3_Fall_459B60();
    SinkThroughFloor(*this, 109, false);
    if (gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0) ||
        !EndReached(*this))
    {
        return;
    }
    mPosY = FP_Add(mPosY, FP(kShotDeathDrop));
    Tallek_SFX_457EC0(kVoiceShotDeath, 0, 0, this);
    ToDie_4588D0();
}

void Jex::Motion_129_PoisonGasDeath_4565C0()
{
    const FixedPoint fullScale = FP(1);
    switch (mAnimation.mCurrentFrame)
    {
        case 0:
            SFX_Play_46FBA0(static_cast<SoundEffect>(kChokeEffect), kChokeVolume, 128, fullScale);
            break;
        case 9:
            SFX_Play_46FBA0(static_cast<SoundEffect>(kChokeEffect), kChokeVolume, 384, fullScale);
            break;
        case 28:
            SFX_Play_46FBA0(static_cast<SoundEffect>(kChokeEffect), kChokeVolume, 640, fullScale);
            break;
        case 32:
            Environment_SFX_457A40(kSoundLand, 80, 0, this);
            break;
        case 50:
            Environment_SFX_457A40(kSoundLand, 100, -200, this);
            break;
        case 53:
            Environment_SFX_457A40(kSoundLand, 50, -200, this);
            break;
        default:
            break;
    }

    if (AtLastFrame())
    {
        // The counter counts down on the held last frame; the death starts the dead motion at its
        // first state, so it is counted before the death, not after.
        const s32 left = mMotionCounter;
        mMotionCounter--;
        if (left == 0)
        {
            ToDieFinal_458910();
        }
    }
}
