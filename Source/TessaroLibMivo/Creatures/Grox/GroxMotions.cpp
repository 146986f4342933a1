#include "Creatures/Grox/Grox.hpp"

#include "Animation/AnimResources.hpp"
#include "Creatures/Grox/GroxSounds.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Hero/JexSounds.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr s16 kWalkMotion = 2;
constexpr s16 kRunMotion = 4;
constexpr s16 kShootMotion = 6;
constexpr s16 kSlideMotion = 8;
constexpr s16 kSlidingTurnMotion = 9;
constexpr s16 kSlidingTurnToWalkMotion = 10;
constexpr s16 kSlidingTurnToRunMotion = 11;
constexpr s16 kReloadMotion = 12;
constexpr s16 kStepMotion = 14;
constexpr s16 kStandToWalkMotion = 1;
constexpr s16 kVoxcallMotion = 17;
constexpr s16 kWalkToStandMotion = 18;
constexpr s16 kDepossessingMotion = 36;
constexpr s16 kFallingInitiateMotion = 39;

constexpr s16 kSoundTurn = 1;
constexpr s16 kSoundWalkStep = 2;
constexpr s16 kSoundRunStep = 3;
constexpr s16 kEnvSlideStop = 0;
constexpr s32 kEnvOwnPitch = 0x7FFF;
constexpr SoundEffect kPossessionSound = static_cast<SoundEffect>(17);

constexpr s16 kMusicPatrol = 4;
constexpr s16 kMusicChase = 8;
constexpr s16 kMusicPossessed = 9;

// The walk's footfalls and the frame at which it decides to go on.
constexpr s16 kWalkFootfallA = 5;
constexpr s16 kWalkFootfallB = 14;
constexpr s16 kWalkDecisionFrame = 11;
// Where the run takes over from each walking footfall.
constexpr s16 kRunFromFootfallA = 5;
constexpr s16 kRunFromFootfallB = 13;
constexpr s16 kRunFootfallA = 4;
constexpr s16 kRunFootfallB = 12;
// A slide can still be turned up to this frame.
constexpr s16 kSlideTurnLastFrame = 5;

constexpr s32 kFloorProbeBehind = 10;
constexpr s32 kFloorProbeReach = 10;
constexpr u32 kFloorMaskFull = 1;
constexpr u32 kFloorMaskHalf = 16;
// 0.3.
constexpr FixedPoint kEdgeDeceleration = FP_FromRaw(0x4CCC);
// 2.125.
constexpr FixedPoint kSlideBraking = FP_FromRaw(0x22000);
// 2.5.
constexpr FixedPoint kWalkStopLookAhead = FP_FromRaw(0x28000);
constexpr s32 kShootTimer = 60;
constexpr s32 kDepossessTimer = 30;
constexpr u32 kVoiceAndChantBits = 0x7FC00;

bool PatrolMusicAllowed(s16 kindNow)
{
    return kindNow <= kMusicPatrol;
}

bool ChaseMusicAllowed(s16 kindNow)
{
    return kindNow != kMusicPossessed;
}

u32 PressedWord()
{
    return Input().mPads[sCurrentControllerIndex_5C1BBE].mPressed;
}

} // namespace

const Grox::TGroxMotionFn sGrox_motion_table[Grox::kMotionCount] = {
    &Grox::M_StandIdle_0_4B4EC0,
    &Grox::M_StandToWalk_1_4B5F70,
    &Grox::M_Walking_2_4B5BC0,
    &Grox::M_StandToRun_3_4B62F0,
    &Grox::M_Running_4_4B6000,
    &Grox::M_TurnAroundStanding_5_4B6390,
    &Grox::M_Shoot_6_4B55A0,
    &Grox::M_Falling_7_4B42D0,
    &Grox::M_SlidingToStand_8_4B6520,
    &Grox::M_SlidingTurn_9_4B6680,
    &Grox::M_SlidingTurnToWalk_10_4B6800,
    &Grox::M_SlidingTurnToRun_11_4B6850,
    &Grox::M_ReloadGun_12_4B5530,
    &Grox::M_ShootToStand_13_4B5580,
    &Grox::M_SteppingToStand_14_4B8480,
    &Grox::M_StandingToStep_15_4B83B0,
    &Grox::M_DepossessingAbort_16_4B8250,
    &Grox::M_Voxcall_17_4B5290,
    &Grox::M_WalkToStand_18_4B5FC0,
    &Grox::M_Recoil_19_4B8270,
    &Grox::M_SpeakHereBoy_20_4B5330,
    &Grox::M_SpeakHi_21_4B53D0,
    &Grox::M_SpeakFreeze_22_4B53F0,
    &Grox::M_SpeakGetHim_23_4B5410,
    &Grox::M_SpeakLaugh_24_4B5430,
    &Grox::M_SpeakBullshit1_25_4B5450,
    &Grox::M_SpeakLookOut_26_4B5470,
    &Grox::M_SpeakBullshit2_27_4B5490,
    &Grox::M_SpeakPanic_28_4B54B0,
    &Grox::M_SpeakWhat_29_4B54D0,
    &Grox::M_SpeakAIFreeze_30_4B54F0,
    &Grox::M_Blurgh_31_4B5510,
    &Grox::M_Sleeping_32_4B89A0,
    &Grox::M_SleepingToStand_33_4B8C50,
    &Grox::M_Knockback_34_4B68A0,
    &Grox::M_KnockbackToStand_35_4B6A30,
    &Grox::M_Depossessing_36_4B7F30,
    &Grox::M_Possess_37_4B72C0,
    &Grox::M_OutToFall_38_4B4570,
    &Grox::M_FallingInitiate_39_4B4640,
    &Grox::M_LandingSoft_40_4B4530,
    &Grox::M_LandingFatal_41_4B4680,
    &Grox::M_ShootZ_42_4B7560,
    &Grox::M_ShootZtoStand_43_4B77E0,
    &Grox::M_Smash_44_4B6B90,
    &Grox::M_PullLever_45_4B8950,
    &Grox::M_LiftGrip_46_4B3700,
    &Grox::M_LiftUngrip_47_4B3820,
    &Grox::M_LiftGripping_48_4B3850,
    &Grox::M_LiftUp_49_4B3930,
    &Grox::M_LiftDown_50_4B3960,
    &Grox::M_Beat_51_4B6C00,
};

void Grox::vUpdateAnim_4B1320()
{
    u8** ppRes = ResForMotion_4B1E90(mCurrentMotion);
    if (!ppRes)
    {
        mCurrentMotion = 0;
        ppRes = ResForMotion_4B1E90(0);
    }
    if (!ppRes)
    {
        return;
    }
    const FlatAnimRecord rec = AnimRec_Mivo(sGrox_motion_anim_ids[mCurrentMotion]);
    mAnimation.Set_Animation_Data_409C80(rec.mFrameTableOffset, ppRes);
}

void Grox::M_StandIdle_0_4B4EC0()
{
    // The floor a little behind the guard.
    const FixedPoint probeX = FP_Add(mPosX, Ahead(FP_Negate(Scaled(mSpriteScale, kFloorProbeBehind))));
    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    const u32 mask = mScale == 1 ? kFloorMaskFull : kFloorMaskHalf;
    if (!sCollisions_DArray_5C1128 ||
        !sCollisions_DArray_5C1128->Raycast_417A60(probeX, FP_Subtract(mPosY, FP(kFloorProbeReach)), probeX,
                                                   FP_Add(mPosY, FP(kFloorProbeReach)), &pLine, &hitX, &hitY, mask))
    {
        vOnTrapDoorOpen();
        mCurrentMotion = kFallingInitiateMotion;
        mLastLineY = mPosY;
        mFallDeceleration = kEdgeDeceleration;
        return;
    }

    if (MainMovement_4B4720())
    {
        return;
    }

    if (PlayerDriven())
    {
        if (Input_IsChanting_45F260())
        {
            if (!(mChantFlags & kPossessedDuringChant))
            {
                mCurrentMotion = kDepossessingMotion;
                mMotionTimer = static_cast<s32>(sGnFrame_5C1B84) + kDepossessTimer;
                SFX_Play_46FA90(kPossessionSound, 0, FP(1));
                return;
            }
        }
        else if (PressedWord() & kVoiceAndChantBits)
        {
            mBufferedInput = PressedWord();
            mCurrentMotion = kVoxcallMotion;
            return;
        }
    }

    // Only reached without a fresh stand: a walk that waits at a wall, or a steered guard blocked.
    if (static_cast<s32>(sGnFrame_5C1B84) >= mMotionTimer)
    {
        mCurrentMotion = kReloadMotion;
    }
}

void Grox::M_StandToWalk_1_4B5F70()
{
    mBufferedInput |= PressedWord();
    if (OnLastFrame())
    {
        mCurrentMotion = kWalkMotion;
    }
    MoveOnLine_4B4C40();
}

void Grox::M_Walking_2_4B5BC0()
{
    MusicCheck(kMusicPatrol, PatrolMusicAllowed);
    mBufferedInput |= PressedWord();
    mVelocityX = Ahead(WalkSpeed());
    if (WallWithin(FP_Multiply(FP(2), mVelocityX)))
    {
        ToStand_4B4A20();
        return;
    }
    MoveOnLine_4B4C40();
    if (mCurrentMotion != kWalkMotion)
    {
        return;
    }

    const s16 frame = mAnimation.mCurrentFrame;
    if (frame == kWalkFootfallA || frame == kWalkFootfallB)
    {
        Footfall(kSoundWalkStep);
        if (PlayerDriven())
        {
            if (Input().IsHeld(InputCommands::eRun))
            {
                // Into the run at the same footfall.
                mSavedMotion = kRunMotion;
                mSavedMotionFrame = frame == kWalkFootfallA ? kRunFromFootfallA : kRunFromFootfallB;
                mApplyPendingMotion = 1;
                mVelocityX = Ahead(RunSpeed());
            }
            mBufferedInput = 0;
        }
    }
    else if (frame == kWalkDecisionFrame)
    {
        if (WallWithin(Ahead(FP_Multiply(kWalkStopLookAhead, BlockSize()))))
        {
            mCurrentMotion = kWalkToStandMotion;
        }
        else if (PlayerDriven())
        {
            PlayerControlStopWalkingIfRequired_4B8540();
        }
        else if (mNextMotion == kShootMotion)
        {
            mCurrentMotion = kWalkToStandMotion;
            mMotionTimer = static_cast<s32>(sGnFrame_5C1B84) + kShootTimer;
        }
        else if (mNextMotion != -1)
        {
            // The request waits for the end of the stop.
            mCurrentMotion = kWalkToStandMotion;
        }
    }
    else
    {
        mStepSnapDone = 0;
    }
}

void Grox::M_StandToRun_3_4B62F0()
{
    mBufferedInput |= PressedWord();
    if (OnLastFrame())
    {
        mCurrentMotion = kRunMotion;
    }
    Event_Broadcast_422BC0(kEventNoise, this);
    if (WallWithin(mVelocityX))
    {
        FallKnockBackOrSmash_4B4A90();
    }
    else
    {
        MoveOnLine_4B4C40();
    }
}

void Grox::M_Running_4_4B6000()
{
    mVelocityX = Ahead(RunSpeed());
    MusicCheck(kMusicChase, ChaseMusicAllowed);
    mBufferedInput |= PressedWord();
    Event_Broadcast_422BC0(kEventNoise, this);
    if (WallWithin(mVelocityX))
    {
        FallKnockBackOrSmash_4B4A90();
        return;
    }
    MoveOnLine_4B4C40();
    if (mCurrentMotion != kRunMotion)
    {
        return;
    }

    const s16 frame = mAnimation.mCurrentFrame;
    if (frame != kRunFootfallA && frame != kRunFootfallB)
    {
        mStepSnapDone = 0;
        return;
    }
    Footfall(kSoundRunStep);

    if (PlayerDriven())
    {
        if (frame == kRunFootfallA)
        {
            PlayerControlRunningSlideStopOrTurnFrame4_4B85D0();
        }
        else
        {
            PlayerControlRunningSlideStopOrTurnFrame12_4B8790();
        }
        return;
    }

    if (mNextMotion == kWalkMotion)
    {
        mCurrentMotion = kWalkMotion;
        mNextMotion = -1;
        mVelocityX = Ahead(WalkSpeed());
    }
    else if (mNextMotion == kShootMotion)
    {
        // Fires from the run.
        mCurrentMotion = kShootMotion;
        mNextMotion = -1;
        mMotionTimer = static_cast<s32>(sGnFrame_5C1B84) + kShootTimer;
    }
    else if (mNextMotion != -1)
    {
        // Anything else slides first; the request waits for the end of the slide.
        mVelocityX = FP_GreaterEqual(mVelocityX, FixedPoint{}) ? SlideSpeed() : FP_Negate(SlideSpeed());
        mCurrentMotion = kSlideMotion;
    }
}

void Grox::M_TurnAroundStanding_5_4B6390()
{
    MusicCheck(kMusicPatrol, PatrolMusicAllowed);
    Grox_SoundEffect_4BFFE0(kSoundTurn, this);
    if (OnLastFrame())
    {
        mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
        ToStand_4B4A20();
    }
}

void Grox::M_SlidingToStand_8_4B6520()
{
    Event_Broadcast_422BC0(kEventNoise, this);
    if (WallWithin(mVelocityX))
    {
        FallKnockBackOrSmash_4B4A90();
        return;
    }
    SlowDown_4B6450(kSlideBraking);
    if (mCurrentMotion != kSlideMotion)
    {
        return;
    }

    if (mAnimation.mCurrentFrame <= kSlideTurnLastFrame)
    {
        if (PlayerDriven())
        {
            const u32 back = FacesLeft() ? InputCommands::eRight : InputCommands::eLeft;
            if (Input().IsHeld(back))
            {
                mSavedMotion = kSlidingTurnMotion;
                mSavedMotionFrame = mAnimation.mCurrentFrame;
                mApplyPendingMotion = 1;
            }
        }
        return;
    }

    if (OnLastFrame())
    {
        Environment_SFX_457A40(kEnvSlideStop, 0, kEnvOwnPitch, this);
        MapFollowMe_408D10(1);
        MainMovement_4B4720();
    }
}

void Grox::M_SlidingTurn_9_4B6680()
{
    Event_Broadcast_422BC0(kEventNoise, this);
    if (WallWithin(mVelocityX))
    {
        FallKnockBackOrSmash_4B4A90();
        return;
    }
    SlowDown_4B6450(kSlideBraking);
    if (mCurrentMotion != kSlidingTurnMotion || !OnLastFrame())
    {
        return;
    }

    MapFollowMe_408D10(1);
    if (PlayerDriven())
    {
        mNextMotion = Input().IsHeld(InputCommands::eRun) ? kRunMotion : kWalkMotion;
    }
    // The speed already points the new way; the facing follows at the end of the next motion.
    if (mNextMotion == kRunMotion)
    {
        mVelocityX = Ahead(FP_Negate(RunSpeed()));
        mCurrentMotion = kSlidingTurnToRunMotion;
    }
    else
    {
        mVelocityX = Ahead(FP_Negate(WalkSpeed()));
        mCurrentMotion = kSlidingTurnToWalkMotion;
    }
}

void Grox::M_SlidingTurnToWalk_10_4B6800()
{
    Event_Broadcast_422BC0(kEventNoise, this);
    MoveOnLine_4B4C40();
    if (OnLastFrame())
    {
        mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
        mCurrentMotion = kWalkMotion;
    }
}

void Grox::M_SlidingTurnToRun_11_4B6850()
{
    Event_Broadcast_422BC0(kEventNoise, this);
    MoveOnLine_4B4C40();
    if (OnLastFrame())
    {
        mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
        mCurrentMotion = kRunMotion;
    }
}

void Grox::M_SteppingToStand_14_4B8480()
{
    if (mAnimation.mCurrentFrame == 0)
    {
        Grox_SoundEffect_4BFFE0(kSoundWalkStep, this);
    }
    if (WallWithin(mVelocityX))
    {
        FallKnockBackOrSmash_4B4A90();
        return;
    }
    MoveOnLine_4B4C40();
    if (mCurrentMotion == kStepMotion && OnLastFrame())
    {
        MapFollowMe_408D10(1);
        ToStand_4B4A20();
    }
}

void Grox::M_StandingToStep_15_4B83B0()
{
    if (!OnLastFrame())
    {
        return;
    }
    if (Input().IsHeld(InputCommands::eLeft | InputCommands::eRight))
    {
        mCurrentMotion = kStandToWalkMotion;
    }
    else
    {
        mCurrentMotion = kStepMotion;
        mVelocityX = Ahead(StepSpeed());
    }
}

void Grox::M_WalkToStand_18_4B5FC0()
{
    MoveOnLine_4B4C40();
    if (OnLastFrame())
    {
        MapFollowMe_408D10(1);
        if (!MainMovement_4B4720())
        {
            ToStand_4B4A20();
        }
    }
}
