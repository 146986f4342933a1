/*
 * Plays out the worker's motions, one handler for each value of mCurrentMotion. A brain asks for a
 * motion in mNextMotion, where -1 means nothing; the running handler picks that up at set
 * animation frames, often starts a lead-in motion first, and clears the request. Handlers also
 * move the body: on the ground along its collision line, in the air by velocity and gravity.
 * Helpers such as MoveOnLine_4720D0 and FallStep can change mCurrentMotion themselves, so the
 * order of a helper call and a handler's own change matters.
 */
#include "Creatures/Tallek/Tallek.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/AnimationBase.hpp"
#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Game/GameRun.hpp"
#include "Hero/BirdPortal.hpp"
#include "Hero/JexSounds.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/LevelChecks.hpp"
#include "Mechanisms/MusicTrigger.hpp"
#include "Sound/GameSound.hpp"

// The position in the table is the motion number, the same as in each handler's name, and the
// animation list below runs in the same order. Handler, animation and the brain's constants must
// move together.
const Tallek::TTallekMotionFn sTallek_motion_table[Tallek::kMotionCount] = {
    &Tallek::M_Idle_0_4724E0,
    &Tallek::M_WalkLoop_1_4728B0,
    &Tallek::M_StandingTurn_2_472BF0,
    &Tallek::M_Speak_472FA0,
    &Tallek::M_Speak_472FA0,
    &Tallek::M_Speak_472FA0,
    &Tallek::M_Speak_472FA0,
    &Tallek::M_WalkBegin_7_472AB0,
    &Tallek::M_WalkToIdle_8_472B30,
    &Tallek::M_MidWalkToIdle_9_472BD0,
    &Tallek::M_LeverUse_10_473020,
    &Tallek::M_Chisel_11_4732D0,
    &Tallek::M_StartChisel_12_473500,
    &Tallek::M_StopChisel_13_473530,
    &Tallek::M_CrouchScrub_14_473560,
    &Tallek::M_CrouchIdle_15_474040,
    &Tallek::M_CrouchTurn_16_4740E0,
    &Tallek::M_StandToCrouch_17_474120,
    &Tallek::M_CrouchToStand_18_474150,
    &Tallek::M_WalkToRun_19_473600,
    &Tallek::M_MidWalkToRun_20_4736D0,
    &Tallek::M_RunLoop_21_473720,
    &Tallek::M_RunToWalk_22_4738E0,
    &Tallek::M_MidRunToWalk_23_4739B0,
    &Tallek::M_RunSlideStop_24_473A00,
    &Tallek::M_RunSlideTurn_25_473AA0,
    &Tallek::M_RunTurnToRun_26_473BB0,
    &Tallek::M_SneakLoop_27_473C40,
    &Tallek::M_MidWalkToSneak_28_473D60,
    &Tallek::M_SneakToWalk_29_473E20,
    &Tallek::M_WalkToSneak_30_473EE0,
    &Tallek::M_MidSneakToWalk_31_473F30,
    &Tallek::M_SneakBegin_32_473F80,
    &Tallek::M_SneakToIdle_33_473FF0,
    &Tallek::M_MidSneakToIdle_34_474020,
    &Tallek::M_RunJumpBegin_35_474460,
    &Tallek::M_RunJumpMid_36_474570,
    &Tallek::M_StandToRun_37_4749A0,
    &Tallek::M_Punch_38_474AA0,
    &Tallek::M_HoistBegin_39_4748E0,
    &Tallek::M_HoistLand_40_474780,
    &Tallek::M_LandSoft1_41_474960,
    &Tallek::M_LandSoft2_42_4743F0,
    &Tallek::M_DunnoBegin_43_472790,
    &Tallek::M_DunnoEnd_44_4727B0,
    &Tallek::M_KnockForward_45_474180,
    &Tallek::M_Knockback_46_4742A0,
    &Tallek::M_KnockbackGetUp_47_474380,
    &Tallek::M_WalkOffEdge_48_4743C0,
    &Tallek::M_Fall_49_472C60,
    &Tallek::M_Chant_50_473040,
    &Tallek::M_ChantEnd_51_4730D0,
    &Tallek::M_ToDuck_52_474A20,
    &Tallek::M_Duck_53_474A40,
    &Tallek::M_DuckToCrouch_54_474A80,
    &Tallek::M_DuckKnockback_55_474250,
    &Tallek::M_SlapOwnHead_56_4727D0,
    &Tallek::M_TurnWheelBegin_57_474C00,
    &Tallek::M_TurnWheelLoop_58_474CC0,
    &Tallek::M_TurnWheelEnd_59_474D30,
};

// Motions 3 to 6 are four speaking animations of one handler; 41 and 42 share one animation.
const s32 sTallek_motion_anim_ids[Tallek::kMotionCount] = {
    271, 375, 354, 350, 351, 352, 353, 355, 356, 357, // 0-9
    274, 258, 359, 360, 281, 259, 262, 349, 261, 361, // 10-19
    362, 275, 363, 364, 276, 277, 365, 346, 348, 366, // 20-29
    367, 368, 369, 370, 371, 280, 279, 372, 283, 270, // 30-39
    268, 269, 269, 282, 76, 272, 273, 266, 42, 373, // 40-49
    256, 257, 260, 263, 264, 374, 267, 378, 376, 377, // 50-59
};

// ---- Standing, walking and turning ---------------------------------------------------------------

namespace {

// Kinds of step handed to Footstep; kStepTurn also serves M_DuckKnockback_55_474250.
constexpr s16 kStepWalk = 1;
constexpr s16 kStepRun = 2;
constexpr s16 kStepSneak = 3;
constexpr s16 kStepSlide = 4;
constexpr s16 kStepLandFall = 5;
constexpr s16 kStepLand = 6;
constexpr s16 kStepTurn = 9;
constexpr s16 kStepTakeOff = 11;
constexpr s16 kStepKnock = 13;

constexpr u16 kChantSequence = 11;
// Raw values have 16 fraction bits: 0x6000 is 0.375, 0x79999 about 7.6, 0x99999 about 9.6 and
// 0x1CCCC about 1.8. The jump and hoist values are for full size and are scaled by the sprite
// where they are used.
constexpr FixedPoint kSlideSlowBy = FP_FromRaw(0x6000);
constexpr FixedPoint kJumpForward = FP_FromRaw(0x79999);
constexpr FixedPoint kJumpUp = FP_FromRaw(0x99999);
constexpr FixedPoint kHoistUp = FP_FromInteger(8);
constexpr FixedPoint kGravity = FP_FromRaw(0x1CCCC);
constexpr FixedPoint kHalfUnit = FP_FromRaw(0x8000);

constexpr u8 kFlightSound = 17;
constexpr s16 kFlightVolume = 40;
constexpr s32 kFlightPitch = 2400;
constexpr u16 kRescueSequence = 31;
constexpr s16 kRescueVolume = 127;
constexpr s16 kRescueMusic = 5;

constexpr s16 kThudSound = 6;
constexpr s32 kThudVolume = 80;
constexpr s32 kThudPitch = -200;

// The line types a hoisting worker may land on; a hit on another type is ignored. Types 32 and 36
// are also the ones on which M_Idle_0_4724E0 looks for a platform.
bool IsLanding(const PathLine* pLine)
{
    const u8 type = pLine->mLineType;
    return type == 0 || type == 4 || type == 32 || type == 36;
}

// Only these levels' floors thud under a worker falling down.
bool FloorsThud()
{
    return CurrentLevelIn({1, 5, 6, 8, 9});
}

} // namespace

void Tallek::M_Idle_0_4724E0()
{
    CheckFloorGone_472320();
    mLastLineY = mPosY;
    // Attaches only while no platform is held, so it is not repeated in each idle frame.
    if (mCollisionLine && (mCollisionLine->mLineType == 32 || mCollisionLine->mLineType == 36) && mPlatformId == -1)
    {
        AttachToPlatformBelow();
    }

    switch (mNextMotion)
    {
        case -1:
            return;
        case 1:
            // The speed is set here because motion 7 only moves with whatever velocity it finds;
            // motions 37 and 32 below rely on this too.
            mVelocityX = WalkSpeed();
            mCurrentMotion = 7;
            break;
        case 11:
        case 14:
            // The next motion stays for the crouch to lead on to the work.
            mCurrentMotion = 17;
            return;
        // Motion 17 ends in 15 by itself, so this request is used up, unlike those for 11 and 14.
        case 15:
            mCurrentMotion = 17;
            break;
        case 21:
            mVelocityX = RunSpeed();
            mCurrentMotion = 37;
            break;
        case 27:
            mVelocityX = SneakSpeed();
            mCurrentMotion = 32;
            break;
        case 50:
            SND_SEQ_PlaySeq_4CA960(kChantSequence, 0, 1);
            mCurrentMotion = 50;
            break;
        // Motions with no lead-in, such as the turn (2) or speaking (3 to 6), start directly.
        default:
            mCurrentMotion = mNextMotion;
            break;
    }
    mNextMotion = -1;
}

// Walks along the floor and answers requests only at frames where the stride allows it: stops and
// turns at 2 and 11, changes of pace at 5 and 14. Each pair of frames has its own pair of
// follow-up motions, so that the next animation continues from the right foot.
void Tallek::M_WalkLoop_1_4728B0()
{
    Noise();
    if (WallAhead())
    {
        ToKnockback_473190();
        return;
    }
    // A blind worker on a platform feels for its edge-stops too.
    if ((mBrainFlags & kBlind) && mPlatformId != -1 && WallHit_408750(mSpriteScale, mVelocityX))
    {
        ToKnockback_473190();
        return;
    }

    MoveOnLine_4720D0();
    // The move may have begun another motion, for instance at an edge; the requests below must not
    // overwrite it.
    if (mCurrentMotion != 1)
    {
        return;
    }

    const s16 frame = static_cast<s16>(mAnimation.mCurrentFrame);
    if (frame == 2 || frame == 11)
    {
        if (mNextMotion == 0)
        {
            mNextMotion = -1;
            mCurrentMotion = frame == 2 ? 9 : 8;
        }
        else if (mNextMotion == 2)
        {
            // Unlike a stop, the request stays in mNextMotion: turning starts from standing, in
            // M_Idle_0_4724E0, so the walk ends first.
            mCurrentMotion = frame == 2 ? 8 : 9;
        }
    }
    else if (frame == 5 || frame == 14)
    {
        Footstep(kStepWalk);
        MapFollowMe_408D10(1);
        if (mNextMotion == 21)
        {
            // Frame 5 leads to motion 20 and frame 14 to 19, the two ways from a walk into a run.
            mNextMotion = -1;
            mCurrentMotion = frame == 5 ? 20 : 19;
        }
        else if (mNextMotion == 27)
        {
            mNextMotion = -1;
            mCurrentMotion = frame == 5 ? 28 : 30;
        }
    }
}

void Tallek::M_StandingTurn_2_472BF0()
{
    CheckFloorGone_472320();
    if (mAnimation.mCurrentFrame == 0)
    {
        Footstep(kStepTurn);
    }
    if (AtLastFrame())
    {
        // The facing changes with the last frame. Until then FacesHero still gives the old answer,
        // so code that waits for the turn has to watch the motion.
        ToggleFacing();
        ToStand_4724A0();
    }
}

void Tallek::M_WalkBegin_7_472AB0()
{
    Noise();
    // At a wall the first step merely ends in standing; the full walk and the run are knocked back
    // instead.
    if (WallAhead())
    {
        ToStand_4724A0();
        return;
    }
    // Changed before the move, so that a motion set by the move itself is the one that stays.
    if (AtLastFrame())
    {
        mCurrentMotion = 1;
    }
    MoveOnLine_4720D0();
}

void Tallek::M_WalkToIdle_8_472B30()
{
    Noise();
    if (WallAhead())
    {
        ToStand_4724A0();
        return;
    }
    MoveOnLine_4720D0();
    if (mAnimation.mCurrentFrame == 0)
    {
        Footstep(kStepWalk);
    }
    else if (AtLastFrame())
    {
        // The map follows the worker once more before it stands, since the last steps have moved
        // it.
        MapFollowMe_408D10(1);
        ToStand_4724A0();
    }
}

void Tallek::M_MidWalkToIdle_9_472BD0()
{
    // The same step for the other foot; only the animation differs, 357 instead of 356.
    M_WalkToIdle_8_472B30();
}

// ---- Running -------------------------------------------------------------------------------------

void Tallek::M_StandToRun_37_4749A0()
{
    // Comes before the wall test, so a wall met in the last frame still has the final say.
    if (AtLastFrame())
    {
        mCurrentMotion = 21;
    }
    Noise();
    StandAtWallElseMoveOnLine();
}

void Tallek::M_WalkToRun_19_473600()
{
    Noise();
    // Takes on the new speed from the first frame of the change, not at its end.
    mVelocityX = RunSpeed();
    if (AtLastFrame())
    {
        mCurrentMotion = 21;
    }
    StandAtWallElseMoveOnLine();
}

void Tallek::M_MidWalkToRun_20_4736D0()
{
    // Twin of motion 19 for the other foot, using the same step: entered from walk frame 5, where
    // 19 is entered from frame 14.
    StartLater(&Tallek::M_WalkToRun_19_473600, 21, 8);
}

// Runs along the floor. A jump is answered at four frames (0, 4, 8 and 12), while a stop, a walk
// and a slide turn are answered at 4 and 12 only, together with the footstep. A request made in
// between waits in mNextMotion.
void Tallek::M_RunLoop_21_473720()
{
    Noise();
    // Beyond the plain noise, running rouses suspicion, but only with the worker in the current
    // camera.
    if (Is_In_Current_Camera_424A70() == CameraPos::eCamCurrent_0)
    {
        Event_Broadcast_422BC0(kEventSuspiciousNoise, this);
    }
    if (WallAhead())
    {
        ToKnockback_473190();
        return;
    }
    MoveOnLine_4720D0();
    if (mCurrentMotion != 21)
    {
        return;
    }

    const s16 frame = static_cast<s16>(mAnimation.mCurrentFrame);
    if (frame == 0 || frame == 8)
    {
        MapFollowMe_408D10(1);
        if (mNextMotion == 36)
        {
            // The request names the flight (36), but the take-off (35) has to play first; it
            // enters 36 by itself.
            mCurrentMotion = 35;
            mNextMotion = -1;
        }
        return;
    }
    if (frame != 4 && frame != 12)
    {
        return;
    }

    Footstep(kStepRun);
    MapFollowMe_408D10(1);
    switch (mNextMotion)
    {
        case 0:
            mCurrentMotion = 24;
            mNextMotion = -1;
            Footstep(kStepSlide);
            break;
        case 1:
            mNextMotion = -1;
            // Frame 4 leads to 23 and frame 12 to 22, one for each foot.
            mCurrentMotion = frame == 4 ? 23 : 22;
            break;
        case 25:
            mCurrentMotion = 25;
            mNextMotion = -1;
            Footstep(kStepSlide);
            break;
        case 36:
            mCurrentMotion = 35;
            mNextMotion = -1;
            break;
        default:
            break;
    }
}

void Tallek::M_RunToWalk_22_4738E0()
{
    Noise();
    mVelocityX = WalkSpeed();
    if (AtLastFrame())
    {
        mCurrentMotion = 1;
    }
    StandAtWallElseMoveOnLine();
}

void Tallek::M_MidRunToWalk_23_4739B0()
{
    // Twin of motion 22 for the other foot, entered from run frame 4.
    StartLater(&Tallek::M_RunToWalk_22_4738E0, 1, 9);
}

void Tallek::M_RunSlideStop_24_473A00()
{
    Noise();
    if (WallAhead())
    {
        ToKnockback_473190();
        return;
    }
    // Slows the slide by 0.375 a call. The motion is tested again afterwards, because this step
    // may have ended the slide in its own way.
    ReduceXVelocityBy_472260(kSlideSlowBy);
    if (mCurrentMotion == 24 && AtLastFrame())
    {
        Footstep(kStepWalk);
        MapFollowMe_408D10(1);
        ToStand_4724A0();
    }
}

void Tallek::M_RunSlideTurn_25_473AA0()
{
    Noise();
    if (WallAhead())
    {
        ToKnockback_473190();
        return;
    }
    ReduceXVelocityBy_472260(kSlideSlowBy);
    if (mCurrentMotion == 25 && AtLastFrame())
    {
        MapFollowMe_408D10(1);
        // Still facing the old way: the new run points the other way.
        mVelocityX = FP_Negate(RunSpeed());
        mCurrentMotion = 26;
    }
}

void Tallek::M_RunTurnToRun_26_473BB0()
{
    Noise();
    if (WallAhead())
    {
        ToStand_4724A0();
        return;
    }
    MoveOnLine_4720D0();
    if (AtLastFrame())
    {
        // The facing turns over only now, at the end of the motion. The velocity was reversed when
        // it began, so from here on the two agree again and the run loop's wall test looks the
        // right way.
        mCurrentMotion = 21;
        ToggleFacing();
    }
}

// ---- Sneaking: quiet, so no noise -----------------------------------------------------------------

void Tallek::M_SneakBegin_32_473F80()
{
    // M_Idle_0_4724E0 has set the sneaking speed already.
    if (AtLastFrame())
    {
        mCurrentMotion = 27;
    }
    StandAtWallElseMoveOnLine();
}

void Tallek::M_SneakLoop_27_473C40()
{
    if (WallAhead())
    {
        ToKnockback_473190();
        return;
    }
    MoveOnLine_4720D0();
    if (mCurrentMotion != 27)
    {
        return;
    }

    const s16 frame = static_cast<s16>(mAnimation.mCurrentFrame);
    // Stops are answered at frames 3 and 13, a walk at 6 and 16. A run is not answered here at
    // all; it has to go by way of a walk.
    if (frame == 3 || frame == 13)
    {
        if (mNextMotion == 0)
        {
            mNextMotion = -1;
            mCurrentMotion = frame == 3 ? 34 : 33;
        }
    }
    else if (frame == 6 || frame == 16)
    {
        Footstep(kStepSneak);
        MapFollowMe_408D10(1);
        if (mNextMotion == 1)
        {
            mNextMotion = -1;
            // Frame 6 leads to 29 and frame 16 to 31, one for each foot.
            mCurrentMotion = frame == 6 ? 29 : 31;
        }
    }
}

// Slows to sneaking speed from the first frame. Entered from walk frame 5; motion 30 is its twin,
// entered from frame 14.
void Tallek::M_MidWalkToSneak_28_473D60()
{
    mVelocityX = SneakSpeed();
    if (AtLastFrame())
    {
        mCurrentMotion = 27;
    }
    StandAtWallElseMoveOnLine();
}

void Tallek::M_SneakToWalk_29_473E20()
{
    mVelocityX = WalkSpeed();
    if (AtLastFrame())
    {
        mCurrentMotion = 1;
    }
    StandAtWallElseMoveOnLine();
}

void Tallek::M_WalkToSneak_30_473EE0()
{
    StartLater(&Tallek::M_MidWalkToSneak_28_473D60, 27, 10);
}

void Tallek::M_MidSneakToWalk_31_473F30()
{
    // Twin of motion 29 for the other foot, entered from sneak frame 16.
    StartLater(&Tallek::M_SneakToWalk_29_473E20, 1, 9);
}

void Tallek::M_SneakToIdle_33_473FF0()
{
    // The last steps are taken with no wall test and no step sound.
    MoveOnLine_4720D0();
    if (AtLastFrame())
    {
        MapFollowMe_408D10(1);
        ToStand_4724A0();
    }
}

void Tallek::M_MidSneakToIdle_34_474020()
{
    M_SneakToIdle_33_473FF0();
}

// ---- Crouching -----------------------------------------------------------------------------------

void Tallek::M_StandToCrouch_17_474120()
{
    CheckFloorGone_472320();
    if (AtLastFrame())
    {
        mCurrentMotion = 15;
    }
}

// The crouched counterpart of M_Idle_0_4724E0. Some requests get a lead-in: 53 starts the duck
// with 52, 0 gets up through 18, and 11 readies the chisel with 12. Others, such as 14 or 16,
// begin directly.
void Tallek::M_CrouchIdle_15_474040()
{
    CheckFloorGone_472320();
    switch (mNextMotion)
    {
        case -1:
            return;
        case 53:
            mCurrentMotion = 52;
            break;
        case 0:
            mCurrentMotion = 18;
            break;
        case 11:
            mCurrentMotion = 12;
            break;
        default:
            mCurrentMotion = mNextMotion;
            break;
    }
    mNextMotion = -1;
}

void Tallek::M_CrouchTurn_16_4740E0()
{
    CheckFloorGone_472320();
    if (AtLastFrame())
    {
        mCurrentMotion = 15;
        // As with the standing turn, the facing changes with the last frame only.
        ToggleFacing();
    }
}

void Tallek::M_CrouchToStand_18_474150()
{
    CheckFloorGone_472320();
    if (AtLastFrame())
    {
        ToStand_4724A0();
    }
}

// ---- Jumps, hoists and landings ------------------------------------------------------------------

void Tallek::M_RunJumpBegin_35_474460()
{
    Noise();
    // The run-up adds the running velocity directly and does not follow the floor line.
    mPosX += mVelocityX;
    if (mAnimation.mCurrentFrame == 0)
    {
        Footstep(kStepTakeOff);
    }
    if (AtLastFrame())
    {
        // Keeps the height of the take-off before the leap changes mPosY.
        mLastLineY = mPosY;
        const FixedPoint forward = FP_Multiply(kJumpForward, mSpriteScale);
        mVelocityX = FacingLeft() ? FP_Negate(forward) : forward;
        // Up is negative. The first step of the rise is made right here, before gravity begins to
        // work in motion 36.
        mVelocityY = FP_Negate(FP_Multiply(kJumpUp, mSpriteScale));
        mPosY += mVelocityY;
        LeaveFloor(36);
    }
}

// One call of the leap: look for a portal, rescue the worker if its whole body has passed through,
// then let gravity and velocity carry it on.
void Tallek::M_RunJumpMid_36_474570()
{
    Noise();
    // A portal gone from under the leap leaves the worker flying on, and not rescued.
    BirdPortal* pPortal = FindPortal();
    if (mAnimation.mCurrentFrame == 5)
    {
        SFX_Play_46FBA0(static_cast<SoundEffect>(kFlightSound), kFlightVolume, kFlightPitch, FP(1));
    }

    // The rectangle's w is compared as a right edge, not as a width. Moving right, the left edge
    // must be beyond the portal: with a portal at 400, an edge at 410 counts as passed and one at
    // 395 does not. Moving left, the right edge must be below 400.
    PSX_RECT rect{};
    vGetBoundingRect(&rect, 1);
    const bool passed =
        pPortal && ((FP_Greater(mVelocityX, FixedPoint{}) && FP_Greater(FP(rect.x), pPortal->mXPos)) ||
                    (FP_Less(mVelocityX, FixedPoint{}) && FP_Less(FP(rect.w), pPortal->mXPos)));
    if (passed)
    {
        // The record stays consumed; the body goes with the next camera change.
        mBrainFlags &= static_cast<u16>(~(kCanBeRebuilt | kPersistsOffscreen));
        mFlags.Set(kDead);
        mVelocityX = FixedPoint{};
        mVelocityY = FixedPoint{};
        SND_SEQ_Play_4CAB10(kRescueSequence, 1, kRescueVolume, kRescueVolume);
        // The trigger is set up only if it could be created; the rescue itself goes on without it.
        if (auto* pTrigger = mivo_new<MusicTrigger>())
        {
            pTrigger->ctor_47FF10(kRescueMusic, 0, 0, 0);
        }
        sRescuedTalleks_5C1BC2++;
        // Keeps the index within the table. A rescue with a number of 21 or more still adds to the
        // total above.
        if (sHolletNumber_5C1A20 < 21)
        {
            sSavedKilledQelsPerHollet_5C1B50[sHolletNumber_5C1A20]++;
        }
        pPortal->vQelSaved_499A50();
        // 0 means that no switch is tied to the rescue.
        if (mRescueSwitchId != 0)
        {
            SwitchStates_Set_465FF0(static_cast<u16>(mRescueSwitchId), 1);
        }
    }

    // Gravity is added before the move. At full size the rise starts with 9.6 in motion 35, then
    // 7.8, 6.0, 4.2, 2.4 and 0.6, so the worker climbs about 30.6 units before it starts to come
    // down.
    mVelocityY += FP_Multiply(kGravity, mSpriteScale);
    mPosX += mVelocityX;
    mPosY += mVelocityY;
}

void Tallek::M_HoistBegin_39_4748E0()
{
    if (AtLastFrame())
    {
        mLastLineY = mPosY;
        // At full size the first step is 8 units up; motion 40 then applies gravity and looks for
        // a place to land.
        mVelocityY = FP_Negate(FP_Multiply(kHoistUp, mSpriteScale));
        mPosY += mVelocityY;
        LeaveFloor(40);
    }
}

void Tallek::M_HoistLand_40_474780()
{
    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    if (InAirCollision_408810(&pLine, &hitX, &hitY, kGravity) && pLine && IsLanding(pLine))
    {
        mPosX = hitX;
        // Adding a half before the floor rounds to the nearest whole unit: a hit at 99.6 becomes
        // 100.1 and then 100, while 99.4 becomes 99.
        mPosY = FP_Floor(hitY + kHalfUnit);
        MapFollowMe_408D10(1);
        mCollisionLine = pLine;
        mCurrentMotion = 41;
        AttachToPlatformBelow();
    }
}

void Tallek::M_LandSoft1_41_474960()
{
    if (mAnimation.mCurrentFrame == 2)
    {
        Footstep(kStepLand);
    }
    if (AtLastFrame())
    {
        ToStand_4724A0();
    }
}

void Tallek::M_LandSoft2_42_4743F0()
{
    CheckFloorGone_472320();
    if (mAnimation.mCurrentFrame == 2)
    {
        // The saved motion tells where the worker came from: out of a fall (49) it lands with step
        // kind 5, otherwise with 6.
        Footstep(mSavedMotion == 49 ? kStepLandFall : kStepLand);
    }
    if (AtLastFrame())
    {
        ToStand_4724A0();
    }
}

// ---- Edges and falls -----------------------------------------------------------------------------

void Tallek::M_WalkOffEdge_48_4743C0()
{
    // Moves on to the fall before the falling step, so that a landing found in that step is not
    // overwritten.
    if (AtLastFrame())
    {
        mCurrentMotion = 49;
    }
    FallStep();
}

void Tallek::M_Fall_49_472C60()
{
    // Nothing else ends the fall here: FallStep finds the floor and chooses the motion that
    // follows.
    FallStep();
}

// ---- Knocks --------------------------------------------------------------------------------------

void Tallek::M_KnockForward_45_474180()
{
    const s32 frame = mAnimation.mCurrentFrame;
    if (frame == 12)
    {
        CheckKnockedOntoABomb_4723C0();
    }
    if (frame == 4)
    {
        Footstep(kStepKnock);
    }
    if (frame == 7 && FloorsThud())
    {
        Environment_SFX_457A40(kThudSound, kThudVolume, kThudPitch, this);
    }
    // A living worker gets up when a brain asks.
    if (mNextMotion != -1 && FP_Greater(mHealth, FixedPoint{}))
    {
        // The request is taken over directly, with no lead-in motion, and a dead worker stays
        // down.
        mCurrentMotion = mNextMotion;
        mNextMotion = -1;
    }
}

void Tallek::M_Knockback_46_4742A0()
{
    const s32 frame = mAnimation.mCurrentFrame;
    if (frame == 12)
    {
        CheckKnockedOntoABomb_4723C0();
    }
    Noise();
    if (frame == 7 && FloorsThud())
    {
        Environment_SFX_457A40(kThudSound, kThudVolume, kThudPitch, this);
    }
    // Without a floor line the worker was thrown into the air and has to fall while the knock
    // plays.
    if (!mCollisionLine)
    {
        FallStep();
        // A landing would start motion 45 or 42. The worker is put back to 46, so that the knock
        // plays to its end and leads to getting up in 47.
        if (mCurrentMotion == 45 || mCurrentMotion == 42)
        {
            mCurrentMotion = 46;
        }
    }
    // Needs a floor as well as the last frame: a worker still in the air does not get up.
    if (AtLastFrame() && mCollisionLine)
    {
        mCurrentMotion = 47;
    }
}

void Tallek::M_KnockbackGetUp_47_474380()
{
    CheckFloorGone_472320();
    Noise();
    if (AtLastFrame())
    {
        ToStand_4724A0();
    }
}

// ---- Ducking -------------------------------------------------------------------------------------

void Tallek::M_ToDuck_52_474A20()
{
    if (AtLastFrame())
    {
        mCurrentMotion = 53;
    }
}

void Tallek::M_Duck_53_474A40()
{
    // Stays ducked until a crouch (15) is asked for; other requests are left waiting in
    // mNextMotion.
    if (AtLastFrame() && mNextMotion == 15)
    {
        mNextMotion = -1;
        mCurrentMotion = 54;
    }
}

void Tallek::M_DuckToCrouch_54_474A80()
{
    if (AtLastFrame())
    {
        mCurrentMotion = 15;
    }
}

void Tallek::M_DuckKnockback_55_474250()
{
    if (mAnimation.mCurrentFrame == 1)
    {
        Footstep(kStepTurn);
    }
    if (AtLastFrame())
    {
        mCurrentMotion = 53;
        // Drops what was asked for during the knock, so the worker stays ducked until a new
        // request comes.
        mNextMotion = -1;
    }
}
