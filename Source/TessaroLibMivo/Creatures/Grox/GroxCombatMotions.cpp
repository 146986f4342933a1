// The guard's gun (sideways, from the background, reloading, stepping back while firing), its
// knockback and getting up, falling down dead, sleeping and waking, and beating a worker.

#include "Creatures/Grox/Grox.hpp"

#include "Core/BaseGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Creatures/Dove.hpp"
#include "Creatures/Grox/GroxSounds.hpp"
#include "Effects/Particle.hpp"
#include "Effects/SnoozeParticle.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/Bullet.hpp"
#include "Hero/Jex.hpp"
#include "Hero/JexSounds.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr s16 kStandMotion = 0;
constexpr s16 kShootMotion = 6;
constexpr s16 kShootToStandMotion = 13;
constexpr s16 kRecoilMotion = 19;
constexpr s16 kSleepingToStandMotion = 33;
constexpr s16 kKnockbackMotion = 34;
constexpr s16 kKnockbackToStandMotion = 35;
constexpr s16 kLandingSoftMotion = 40;
constexpr s16 kShootZToStandMotion = 43;
constexpr s16 kSmashMotion = 44;

// Frames of steady fire before a steered guard is kicked back; the recoil sets the same span again
// when firing goes on.
constexpr s32 kShootTimer = 60;
constexpr s32 kKnockbackTimer = 10;
// A step back resumes the shooting cycle past the raising of the gun.
constexpr s16 kShootResumeFrame = 2;

// The level's sequence the guard plays as it lowers its gun.
constexpr u16 kLowerGunSequence = 9;

constexpr SoundEffect kGunshotSound = static_cast<SoundEffect>(5);
constexpr s16 kHalfScaleShotVolume = 85;
constexpr SoundEffect kSwingSound = static_cast<SoundEffect>(23);
constexpr s16 kSwingVolume = 90;
constexpr s32 kSwingPitch = -300;
constexpr SoundEffect kBeatHitSound = static_cast<SoundEffect>(47);
constexpr s16 kBeatHitVolume = 60;

constexpr s16 kSoundStandUp = 0;
constexpr s16 kSoundStep = 2;
constexpr s16 kSoundSnoreIn = 4;
constexpr s16 kSoundSnoreOut = 5;
constexpr s16 kSoundReloadA = 6;
constexpr s16 kSoundReloadB = 7;
constexpr s16 kEnvThud = 6;
constexpr s32 kThudVolume = 80;
constexpr s32 kThudPitch = -200;

constexpr s16 kReloadFrameA = 1;
constexpr s16 kReloadFrameB = 4;
constexpr s16 kThudFrame = 4;
constexpr s16 kZShotFrame = 7;
constexpr s16 kStandUpFirstFrame = 2;
constexpr s16 kStandUpLastFrame = 10;
constexpr s16 kStandUpStepFrame = 9;
constexpr s16 kSwingFrame = 5;
constexpr s16 kBeatHitFrame = 8;

// How far the guard moves on frames 9, 10 and 11 of getting up, in units of its sprite scale (of
// its square after a knockback).
constexpr s32 kKnockbackRiseSteps[3] = {3, 13, 9};
constexpr s32 kWakeRiseSteps[3] = {7, 12, 6};

// 0.39.
constexpr FixedPoint kKnockbackBraking = FP_FromRaw(0x63D7);

constexpr s32 kZShotRise = 12;
constexpr s32 kZShotReach = 640;
constexpr s32 kWallRayHeight = 45;
// Two separate line masks, picked by the guard's scale, so that its recoil is tested against the
// walls that belong to that scale.
constexpr u32 kWallMaskFull = 6;
constexpr u32 kWallMaskHalf = 96;

constexpr s32 kSnoreEvery = 60;
constexpr s32 kSnoreOutAfter = 20;
constexpr s32 kSnoreBehindHead = 20;
constexpr s32 kSnoreAboveFeet = 10;

constexpr s16 kMusicPatrol = 4;

constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);

bool Held(u32 bits)
{
    return Input().IsHeld(bits);
}

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

void LowerGun()
{
    SND_SEQ_PlaySeq_4CA960(kLowerGunSequence, 1, 1);
}

// The getting-up's step on frames 9 to 11, or 0 on other frames.
s32 RiseStep(s16 frame, const s32 (&steps)[3])
{
    const s32 index = frame - kStandUpStepFrame;
    return index >= 0 && index < 3 ? steps[index] : 0;
}

} // namespace

void Grox::ShotSound()
{
    SFX_Play_46FA90(kGunshotSound, FP_Equal(mSpriteScale, kHalfScale) ? kHalfScaleShotVolume : 0, FP(1));
}

// Casts one level ray at the feet and one at chest height, 45 units up times the scale, from the
// guard to toX. Both must miss, so a low ledge blocks the way as well as an overhang. With no
// collision data loaded, the path counts as clear.
bool Grox::RecoilPathClear(FixedPoint toX)
{
    if (!sCollisions_DArray_5C1128)
    {
        return true;
    }
    const u32 mask = FP_Equal(mSpriteScale, kHalfScale) ? kWallMaskHalf : kWallMaskFull;
    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    if (sCollisions_DArray_5C1128->Raycast_417A60(mPosX, mPosY, toX, mPosY, &pLine, &hitX, &hitY, mask))
    {
        return false;
    }
    const FixedPoint chestY = FP_Subtract(mPosY, Scaled(mSpriteScale, kWallRayHeight));
    return !sCollisions_DArray_5C1128->Raycast_417A60(mPosX, chestY, toX, chestY, &pLine, &hitX, &hitY, mask);
}

void Grox::M_Shoot_6_4B55A0()
{
    // Every decision waits for the end of the shooting cycle, so letting go of the button or a new
    // request never cuts a shot short.
    if (!OnLastFrame())
    {
        return;
    }

    if (PlayerDriven())
    {
        if (!Held(InputCommands::eThrow))
        {
            LowerGun();
            mCurrentMotion = kShootToStandMotion;
            return;
        }

        // The speed per frame of a step back. The path is tested over eight such steps: with a
        // block of 24 the speed is 3 and the probe reaches 24 units behind the guard.
        const FixedPoint eighth = FP_Divide(BlockSize(), FP(8));
        // Holding the direction away from the facing side steps back at once, without waiting for
        // the timer. If a wall is in the way the guard just goes on shooting.
        const bool pullsBack = FacesLeft() ? Held(InputCommands::eRight) : Held(InputCommands::eLeft);
        if (pullsBack)
        {
            const FixedPoint back = FacesLeft() ? eighth : FP_Negate(eighth);
            if (RecoilPathClear(FP_Add(mPosX, FP_Multiply(FP(8), back))))
            {
                mVelocityX = back;
                mCurrentMotion = kRecoilMotion;
            }
            return;
        }

        // A half-size guard with Down held is spared the kick and falls through to the pending
        // request below, like a guard that nobody steers.
        if (!(Held(InputCommands::eDown) && FP_Equal(mSpriteScale, kHalfScale)))
        {
            if (Now() >= mMotionTimer)
            {
                // Firing long enough kicks the guard a block back.
                mVelocityX = FacesLeft() ? eighth : FP_Negate(eighth);
                // The speed is set first because the probe is worked out from it, so a blocked
                // kick has to clear it again. The timer is left alone, and the kick is tried again
                // at the end of the next cycle.
                if (RecoilPathClear(FP_Add(mPosX, FP_Multiply(FP(8), mVelocityX))))
                {
                    mCurrentMotion = kRecoilMotion;
                }
                else
                {
                    mVelocityX = FixedPoint{};
                }
            }
            return;
        }
    }

    // Standing is what lowering the gun leads to anyway, so that request is used up here. A value
    // of -1 or the shooting motion itself lets the cycle repeat.
    if (mNextMotion == 0)
    {
        LowerGun();
        mCurrentMotion = kShootToStandMotion;
        mNextMotion = -1;
    }
    else if (mNextMotion != -1 && mNextMotion != kShootMotion)
    {
        // The request waits for the end of lowering the gun.
        LowerGun();
        mCurrentMotion = kShootToStandMotion;
    }
}

void Grox::M_ReloadGun_12_4B5530()
{
    if (mAnimation.mCurrentFrame == kReloadFrameA)
    {
        Grox_SoundEffect_4BFFE0(kSoundReloadA, this);
    }
    else if (mAnimation.mCurrentFrame == kReloadFrameB)
    {
        Grox_SoundEffect_4BFFE0(kSoundReloadB, this);
    }
    if (OnLastFrame())
    {
        ToStand_4B4A20();
    }
}

void Grox::M_ShootToStand_13_4B5580()
{
    // Ends in the general choice of movement and not plainly in standing, which gives a request
    // kept by M_Shoot its turn.
    if (OnLastFrame())
    {
        MainMovement_4B4720();
    }
}

void Grox::M_Recoil_19_4B8270()
{
    MoveOnLine_4B4C40();
    // Moving along the line can itself change the motion, for instance when the ground ends. The
    // new motion is then left as it is, and only the shot is heard.
    if (mCurrentMotion != kRecoilMotion)
    {
        ShotSound();
        return;
    }
    if (!OnLastFrame())
    {
        return;
    }

    MapFollowMe_408D10(1);
    if (PlayerDriven())
    {
        // With the button still held, shooting resumes through the saved motion and frame, and the
        // timer is set anew, so another 60 frames pass before the next kick.
        if (Held(InputCommands::eThrow))
        {
            mVelocityX = FixedPoint{};
            mSavedMotion = kShootMotion;
            mSavedMotionFrame = kShootResumeFrame;
            mMotionTimer = Now() + kShootTimer;
            mApplyPendingMotion = 1;
        }
        else
        {
            LowerGun();
            mCurrentMotion = kShootToStandMotion;
        }
    }
    else if (mNextMotion != -1)
    {
        LowerGun();
        mCurrentMotion = kShootToStandMotion;
        mNextMotion = -1;
    }
}

void Grox::M_ShootZ_42_4B7560()
{
    if (OnLastFrame())
    {
        // A guard nobody steers, or a player holding both Throw and Down, keeps firing into the
        // depth until some motion is pending. A player who lets go of either button lowers the gun
        // at once.
        if (this != sControlledCharacter_5C1B8C || (Held(InputCommands::eThrow) && Held(InputCommands::eDown)))
        {
            if (mNextMotion != -1)
            {
                LowerGun();
                mNextMotion = -1;
                mCurrentMotion = kShootZToStandMotion;
            }
        }
        else
        {
            LowerGun();
            mCurrentMotion = kShootZToStandMotion;
        }
        return;
    }
    // Only this frame fires, so each pass through the animation gives one shot.
    if (mAnimation.mCurrentFrame != kZShotFrame)
    {
        return;
    }

    const FixedPoint muzzleY = FP_Subtract(mPosY, FP(kZShotRise));
    if (Bullet* bullet = mivo_new<Bullet>())
    {
        const BulletType kind =
            this == sControlledCharacter_5C1B8C ? BulletType::eZShotControlled_1 : BulletType::eZShot_3;
        // The shots left after this one: with 3 in the record and a count of 0 the bullet is told
        // 2.
        const s16 shotsToCome = static_cast<s16>(RecordField(GroxRecord::kNumShots) - mShotCount - 1);
        bullet->ctor_414540(this, kind, mPosX, muzzleY, FP(kZShotReach), 0, mSpriteScale, shotsToCome);
    }
    // The flash, the sound and the events do not depend on the bullet, so they come even when it
    // could not be allocated.
    New_ShootingZFire_Particle_4269B0(mPosX, muzzleY, mSpriteScale);
    ShotSound();
    Dove::All_FlyAway(0);
    Event_Broadcast_422BC0(kEventShooting, this);
    Event_Broadcast_422BC0(kEventLoudNoise, this);
}

void Grox::M_ShootZtoStand_43_4B77E0()
{
    if (OnLastFrame())
    {
        ToStand_4B4A20();
    }
}

// On the ground the guard slides to a halt; in the air it borrows the falling code. It may get up
// only when the animation has ended on solid ground.
void Grox::M_Knockback_34_4B68A0()
{
    if (mCollisionLine)
    {
        SlowDown_4B6450(kKnockbackBraking);
    }
    else
    {
        M_Falling_7_4B42D0();
        // The falling code would move on to a soft landing. That is turned back into the
        // knockback, with ten more frames on the ground before the guard can rise.
        if (mCurrentMotion == kLandingSoftMotion)
        {
            mCurrentMotion = kKnockbackMotion;
            mMotionTimer = Now() + kKnockbackTimer;
            LandFatallyFromHigh();
        }
    }

    Event_Broadcast_422BC0(kEventNoise, this);
    if (mAnimation.mCurrentFrame == kThudFrame)
    {
        Environment_SFX_457A40(kEnvThud, kThudVolume, kThudPitch, this);
    }

    if ((mAnimation.mAnimFlags & AnimationBase::eBit12_EndReached) && mCollisionLine)
    {
        mVelocityX = FixedPoint{};
        // The speed is cleared for a dead guard too, but only a living one rises, and only while
        // the hero is alive as well. The hero pointer is tested before its health is read.
        if (FP_Greater(mHealth, FixedPoint{}) && Now() >= mMotionTimer && sActiveHero_5C1B68 &&
            FP_Greater(sActiveHero_5C1B68->mHealth, FixedPoint{}))
        {
            mCurrentMotion = kKnockbackToStandMotion;
        }
    }
}

void Grox::StandUpSounds()
{
    const s16 frame = mAnimation.mCurrentFrame;
    if (frame >= kStandUpFirstFrame && frame <= kStandUpLastFrame)
    {
        Grox_SoundEffect_4BFFE0(kSoundStandUp, this);
        if (frame == kStandUpStepFrame)
        {
            Grox_SoundEffect_4BFFE0(kSoundStep, this);
        }
    }
}

void Grox::M_KnockbackToStand_35_4B6A30()
{
    Event_Broadcast_422BC0(kEventNoise, this);
    StandUpSounds();
    // A wall within a block holds the guard in place, but the getting-up plays on to its end.
    if (!WallWithin(Ahead(BlockSize())))
    {
        if (const s32 step = RiseStep(mAnimation.mCurrentFrame, kKnockbackRiseSteps))
        {
            // The square of the scale: a half-size guard gets up a quarter as far.
            const FixedPoint distance = FP_Multiply(Scaled(mSpriteScale, step), mSpriteScale);
            mPosX = FP_Add(mPosX, Ahead(distance));
        }
    }
    if (OnLastFrame())
    {
        ToStand_4B4A20();
    }
}

// A dead guard lies here for good: no branch leads out of this motion. In the air it borrows the
// falling code and then takes its own motion back.
void Grox::M_Smash_44_4B6B90()
{
    if (mCollisionLine)
    {
        if (mAnimation.mCurrentFrame == kThudFrame)
        {
            Environment_SFX_457A40(kEnvThud, kThudVolume, kThudPitch, this);
        }
        return;
    }
    M_Falling_7_4B42D0();
    if (mCurrentMotion != kSmashMotion)
    {
        mCurrentMotion = kSmashMotion;
    }
}

void Grox::M_Sleeping_32_4B89A0()
{
    // Only the request to wake is taken; any other stays pending while the guard sleeps on.
    if (mNextMotion == kSleepingToStandMotion)
    {
        mCurrentMotion = kSleepingToStandMotion;
        mNextMotion = -1;
        return;
    }

    const s32 now = Now();
    bool snored = false;
    // The rhythm hangs on the global frame count and not on when the guard fell asleep: in on
    // frame 120, out on frame 140, in again on 180. Sleepers updated on the same frame therefore
    // snore together.
    if (now % kSnoreEvery == 0)
    {
        Grox_SoundEffect_4BFFE0(kSoundSnoreIn, this);
        snored = true;
    }
    if ((now - kSnoreOutAfter) % kSnoreEvery == 0)
    {
        Grox_SoundEffect_4BFFE0(kSoundSnoreOut, this);
        snored = true;
    }
    // The sounds are made wherever the guard is; the particle needs the guard's own position to be
    // in the current camera.
    if (!snored || !gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        return;
    }
    // Behind the head.
    const FixedPoint behind = Scaled(mSpriteScale, FacesLeft() ? kSnoreBehindHead : -kSnoreBehindHead);
    if (auto* snore = mivo_new<SnoozeParticle>())
    {
        snore->ctor_4B06F0(FP_Add(mPosX, behind), FP_Subtract(mPosY, Scaled(mSpriteScale, kSnoreAboveFeet)),
                           static_cast<Layer>(mAnimation.mRenderLayer), mAnimation.mSpriteScale);
    }
}

void Grox::M_SleepingToStand_33_4B8C50()
{
    SnoozeParticle::BurstAll();

    StandUpSounds();
    // Unlike the rise after a knockback, this one tests for no wall and applies the scale once, so
    // the step of 12 is 6 units at half size. The end of the animation is not looked at on these
    // frames.
    if (const s32 step = RiseStep(mAnimation.mCurrentFrame, kWakeRiseSteps))
    {
        mPosX = FP_Add(mPosX, Ahead(Scaled(mSpriteScale, step)));
        return;
    }
    if (OnLastFrame())
    {
        MusicController::PlayMusic_47FD60(static_cast<MusicController::MusicTypes>(kMusicPatrol), this, 0, 0);
        MainMovement_4B4720();
    }
}

void Grox::M_Beat_51_4B6C00()
{
    const s16 frame = mAnimation.mCurrentFrame;
    if (frame == kSwingFrame)
    {
        SFX_Play_46FBA0(kSwingSound, kSwingVolume, kSwingPitch, FP(1));
    }
    else if (frame == kBeatHitFrame && gBaseZaduzGameObjects_5C1B7C)
    {
        const FixedPoint block = BlockSize();
        // The area reaches from the guard's own position one block ahead and two blocks up from
        // its feet.
        const PSX_RECT hit = RectFromCorners(FP_Add(mPosX, Ahead(block)), mPosY, mPosX,
                                             FP_Subtract(mPosY, FP_Multiply(FP(2), block)), false);
        for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); i++)
        {
            auto* other = dynamic_cast<BaseZaduzGameObject*>(gBaseZaduzGameObjects_5C1B7C->ItemAt(i));
            if (!other || other == this)
            {
                continue;
            }
            // Other creatures, including other guards of this class unless they report one of
            // these two types, are passed over.
            if (other->Type() != MivoTypes::eTallek_110 && other->Type() != MivoTypes::eCrawlingGrox_26)
            {
                continue;
            }
            PSX_RECT rect{};
            other->vGetBoundingRect(&rect, 1);
            if (BoundingRectsOverlap(rect, hit) && FP_Greater(other->mHealth, FixedPoint{}) &&
                other->mScale == mScale)
            {
                other->vTakeDamage(this);
                Event_Broadcast_422BC0(kEventNoise, this);
                SFX_Play_46FA90(kBeatHitSound, kBeatHitVolume, FP(1));
                // One blow hits one victim, the first match in the list. Leaving at once also
                // means the list is not walked on after the damage call, which may have changed
                // it.
                return;
            }
        }
    }
    if (OnLastFrame())
    {
        mCurrentMotion = kStandMotion;
    }
}
