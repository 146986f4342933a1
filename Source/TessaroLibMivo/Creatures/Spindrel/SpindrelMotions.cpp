// The web spinner's ground, jump and fall motions. The brains ask for a next motion; these motions
// make it current at the frames where the body can change, move the body by its speed tables along
// its line or through the air, catch web lines on the way, and play its steps.
#include "Creatures/Spindrel/SpindrelSteps.hpp"

#include "Core/GameLists.hpp"
#include "Core/StaticData.hpp"
#include "Effects/Blood.hpp"
#include "Events/Events.hpp"
#include "Hero/JexSounds.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Mechanisms/PullRingRope.hpp"
#include "Sound/GameSound.hpp"

namespace {

using namespace SpindrelSteps;

// Walking acts on two pairs of frames seven apart: on 0 and 7 a foot falls and the walk may end,
// on 3 and 10 it may turn into a run. A change asked for in between waits for the next such frame.
constexpr s16 kWalkFootfallFrame1 = 0;
constexpr s16 kWalkFootfallFrame2 = 7;
constexpr s16 kWalkRunFrame1 = 3;
constexpr s16 kWalkRunFrame2 = 10;
// Walking hands over to running at this frame of the run.
constexpr s16 kWalkToRunFrame = 11;
constexpr s16 kRunChangeFrame1 = 3;
constexpr s16 kRunChangeFrame2 = 10;
constexpr s16 kRunHopFrame1 = 6;
constexpr s16 kRunHopFrame2 = 13;
// Run-begin and the spare motion hand over to running at this frame of the run.
constexpr s16 kBlendIntoRunFrame = 2;
constexpr s16 kHopLeapFrame = 3;
constexpr s16 kHopLandFrame = 12;
constexpr s16 kJumpLeapFrame = 3;
constexpr s16 kJumpLandFootfallFrame = 1;

constexpr FixedPoint kHopGravity = FP_FromRaw(58982);  // 0.9
constexpr FixedPoint kFallGravity = FP_FromRaw(117964); // 1.8
// A hop or a jump that drops this far below the line it left is a fall.
constexpr FixedPoint kDropToFall = FP_FromInteger(5);
constexpr FixedPoint kDropFallFactor = FP_FromRaw(49152); // 0.75
constexpr s32 kHopDropSpeed = 5;
// A fall from higher than this, at full size, kills.
constexpr s32 kDeadlyFall = 180;
// Y grows downwards, so a rise is negative. M_JumpUpBegin_12_48BE40 uses the scaled value both as
// the speed and as the first step up.
constexpr FixedPoint kJumpRise = FP_FromInteger(-10);
// A jump up rising slower than this may bite a crawler above the head.
constexpr FixedPoint kBiteRiseSpeed = FP_FromInteger(3);
constexpr s32 kBiteAboveHead = 20;

// Heard by those that wait for a creature's death.
constexpr s32 kEventCreatureDying = 15;
constexpr s16 kBloodCount = 50;
constexpr FixedPoint kBloodSpeedY = FP_FromInteger(5);

constexpr SoundEffect kLeapSound = static_cast<SoundEffect>(28);
constexpr s16 kRunLeapVolume = 45;
constexpr s32 kRunLeapPitch = -600;
constexpr s16 kLeapVolume = 50;
constexpr s32 kLeapPitch = -500;
constexpr s16 kGroundBump = 6;
constexpr s32 kRunBumpVolume = 50;
constexpr s32 kRunBumpPitch = 600;
constexpr s32 kLandBumpVolume = 55;
constexpr s32 kLandBumpPitch = 500;
constexpr s32 kKnockBackBumpVolume = 80;
constexpr s32 kKnockBackBumpPitch = -200;

constexpr u32 kJumpCommand = InputCommands::eJump;

bool Frame(const Spindrel& spindrel, s16 frame)
{
    return spindrel.mAnimation.mCurrentFrame == frame;
}

// Presses are added up rather than replaced, so one made between two deciding frames is still
// there when the motion reads and clears them: a jump pressed on frame 4 of the run takes effect
// on frame 6.
void GatherPressedCommands(Spindrel& spindrel)
{
    spindrel.mInputCommands |= Input().mPads[sCurrentControllerIndex_5C1BBE].mPressed;
}

bool RunHeld()
{
    return (Input().mPads[sCurrentControllerIndex_5C1BBE].mHeld & InputCommands::eRun) != 0;
}

// The running motion takes over at its frame without restarting at the end of this update.
void ResumeRunningAt(Spindrel& spindrel, s16 frame)
{
    // mCurrentMotion stays as it is here, so the rest of the calling motion still runs as itself,
    // as in M_RunBegin_9_48AF10, where the ground step follows. Flag, motion and frame belong
    // together.
    spindrel.mSpindrelFlags |= Spindrel::kResumeMotion;
    spindrel.mSavedMotion = Spindrel::eRunning_3;
    spindrel.mSavedMotionFrame = frame;
}

// The work done once on a step's frame: the critters hear the step, and the camera follows.
void OncePerStep(Spindrel& spindrel)
{
    // If a frame lasts several updates, the flag lets the first through and turns the rest away
    // until NotOnAStep clears it.
    if (spindrel.mSpindrelFlags & Spindrel::kStepDone)
    {
        return;
    }
    spindrel.UpdateQuibbWatchPoints_4890D0();
    spindrel.MapFollowMe_408D10(1);
    spindrel.mSpindrelFlags |= Spindrel::kStepDone;
}

// Must run between two steps, or the next step's work is skipped. In the run, frames 4 and 5 do
// this between the steps on 3 and 6.
void NotOnAStep(Spindrel& spindrel)
{
    spindrel.mSpindrelFlags &= ~Spindrel::kStepDone;
}

// A web line across this frame's step at the body's height takes it; the web line becomes its line,
// which the web motions climb along.
bool GrabWebAcrossStep(Spindrel& spindrel)
{
    // A hit also moves the body: WebCollision_4888A0 writes the hit point into mPosX and mPosY.
    // That is why no position is set below, and why the callers return at once on true instead of
    // flying on.
    PathLine* web = spindrel.WebCollision_4888A0(FixedPoint{}, spindrel.mVelocityX);
    if (!web)
    {
        return false;
    }
    spindrel.mCollisionLine = web;
    spindrel.mVelocityX = FixedPoint{};
    spindrel.mCurrentMotion = Spindrel::eWebGrab_38;
    WobbleWebLineHere(spindrel);
    return true;
}

// A ground motion's step: the speed of its table, and a wall within the step knocks the body back;
// else along its line.
template <std::size_t N>
void SetGroundSpeed(Spindrel& spindrel, const std::array<FixedPoint, N>& table)
{
    // Split from GroundStep for the motions that choose their follow-up between the two calls; the
    // step can then still replace that choice with a knock-back, a fall or a web grab.
    spindrel.mVelocityX = FrameSpeed(spindrel, table);
}

void GroundStep(Spindrel& spindrel)
{
    if (WallAt(spindrel, spindrel.mVelocityX))
    {
        spindrel.ToKnockBack_489BB0();
    }
    else
    {
        spindrel.MoveOnLine_489CA0();
    }
}

template <std::size_t N>
void GroundSpeed(Spindrel& spindrel, const std::array<FixedPoint, N>& table)
{
    SetGroundSpeed(spindrel, table);
    GroundStep(spindrel);
}

// What one step through the air met. FlyStep clears mHit when there is no line, and the tests
// below dereference mLine, so check mHit before calling them.
struct AirHit
{
    s16 mHit = 0;
    PathLine* mLine = nullptr;
    FixedPoint mX;
    FixedPoint mY;
};

AirHit FlyStep(Spindrel& spindrel, FixedPoint gravity)
{
    AirHit hit;
    hit.mHit = spindrel.InAirCollision_408810(&hit.mLine, &hit.mX, &hit.mY, gravity);
    if (IsControlled(spindrel))
    {
        spindrel.SetActiveCameraDelayedFromDir_408C40();
    }
    if (!hit.mLine)
    {
        hit.mHit = 0;
    }
    return hit;
}

bool IsFloor(const AirHit& hit)
{
    const u8 type = hit.mLine->mLineType;
    return type == 0 || type == 4 || type == 32 || type == 36;
}

bool IsWall(const AirHit& hit, bool halfScaleToo)
{
    const u8 type = hit.mLine->mLineType;
    return type == 1 || type == 2 || (halfScaleToo && (type == 5 || type == 6));
}

bool IsCeiling(const AirHit& hit)
{
    const u8 type = hit.mLine->mLineType;
    return type == 3 || type == 7;
}

// The line matters as much as the point: a ground motion with a null mCollisionLine starts falling
// in MoveOnLine_489CA0.
void TakeFloor(Spindrel& spindrel, const AirHit& hit)
{
    spindrel.mCollisionLine = hit.mLine;
    spindrel.mPosX = hit.mX;
    spindrel.mPosY = hit.mY;
}

// A hop or a jump meets the floor: it stands there, on the platform it met, and the critters hear it.
void LandStanding(Spindrel& spindrel, const AirHit& hit)
{
    // The floor is taken first because CheckForPlatform_489EA0 searches a box of 5 units each way
    // around the new position.
    TakeFloor(spindrel, hit);
    spindrel.ToIdle_489B70();
    spindrel.CheckForPlatform_489EA0();
    spindrel.UpdateQuibbWatchPoints_4890D0();
}

// More than 5 below the line it left: the hop or jump becomes a fall.
bool DroppedIntoFall(Spindrel& spindrel)
{
    // Y grows downwards and the limit itself is not yet a fall: left at 100, a body at 105 goes on
    // and one at 105.5 falls. mLastLineY is kept, so the height of the fall counts from where the
    // hop or jump began.
    if (!FP_Greater(FP_Subtract(spindrel.mPosY, spindrel.mLastLineY), kDropToFall))
    {
        return false;
    }
    spindrel.mFallXVelocityFactor = kDropFallFactor;
    spindrel.mCurrentMotion = Spindrel::eFalling_11;
    return true;
}

void Footfall(Spindrel& spindrel, SpindrelSounds sound)
{
    spindrel.Sound_48F600(sound, 0);
}

void GroundBump(s32 volume, s32 pitch, BaseZaduzGameObject* owner)
{
    Environment_SFX_457A40(kGroundBump, volume, pitch, owner);
}

void Leap(Spindrel& spindrel, s16 volume, s32 pitch)
{
    SFX_Play_46FBA0(kLeapSound, volume, pitch, spindrel.mSpriteScale);
}

// Killed by its fall, or as its knock-back ends without health.
void Dies(Spindrel& spindrel)
{
    spindrel.mCurrentMotion = Spindrel::eDeath_41;
    spindrel.SetBrain(&Spindrel::Brain_1_Death_484CD0);
    spindrel.mBrainTimer = Now() + Spindrel::kDeathTime;
}

// The next motions after which a walk ends rather than goes on.
bool EndsAWalk(s16 next)
{
    // The caller leaves mNextMotion as it is when the walk ends, and ToIdle_489B70 does not clear
    // it, so the asked motion is still waiting when the body stands.
    switch (next)
    {
        case Spindrel::eIdle_0:
        case Spindrel::eVoxcallBegin_20:
        case Spindrel::eTurn_4:
        case Spindrel::eSquawk_42:
        case Spindrel::eHiss1_22:
        case Spindrel::eEating_40:
            return true;
        default:
            return false;
    }
}

bool EndsARun(s16 next)
{
    switch (next)
    {
        case Spindrel::eIdle_0:
        case Spindrel::eTurn_4:
        case Spindrel::eEating_40:
        case Spindrel::eSquawk_42:
        case Spindrel::eHiss1_22:
            return true;
        default:
            return false;
    }
}

// Motion 13 with nothing hit: a ring rope in reach, or for the controlled one a web line ahead on
// the way down, or a crawler above the head at the top of the jump. True when the motion is done.
bool CatchRopeOrWeb(Spindrel& spindrel)
{
    if (PullRingRope* rope = spindrel.FindPullRope_488F20())
    {
        if (rope->vPull_49BBD0(&spindrel))
        {
            spindrel.mCurrentMotion = Spindrel::eRopePull_15;
            spindrel.mPullRopeId = rope->mObjectId;
            spindrel.mNextMotion = Spindrel::eIdle_0;
            return true;
        }
        spindrel.mPullRopeId = -1;
    }
    if (!IsControlled(spindrel))
    {
        return false;
    }
    // A hit moves the body onto the web line at once, so the probe is made on the way down alone.
    // It reaches one grid block ahead instead of one step, because M_JumpUpBegin_12_48BE40 zeroed
    // the forward speed.
    PathLine* web = FP_Greater(spindrel.mVelocityY, FixedPoint{})
                        ? spindrel.WebCollision_4888A0(FixedPoint{}, Ahead(spindrel, GridBlock(spindrel)))
                        : nullptr;
    if (web)
    {
        spindrel.mCollisionLine = web;
        spindrel.mVelocityX = FixedPoint{};
        spindrel.mCurrentMotion = Spindrel::eWebGrab_38;
        WobbleWebLineHere(spindrel);
        return true;
    }
    // The size of the speed is tested, so the slow start of the drop counts as well as the end of
    // the rise: -2 and 2 pass, -3 and 3 do not. A bite does not end the motion.
    if (FP_Less(FP_Abs(spindrel.mVelocityY), kBiteRiseSpeed))
    {
        BaseGameObject* found =
            spindrel.FindObjectOfType_425180(MivoTypes::eWurmel_50, spindrel.mPosX, FP_Subtract(spindrel.mPosY, FP_FromInteger(kBiteAboveHead)));
        if (auto* wurmel = dynamic_cast<BaseZaduzGameObject*>(found))
        {
            wurmel->vTakeDamage(&spindrel);
            wurmel->mFlags.Set(BaseGameObject::kDead);
        }
    }
    return false;
}

} // namespace

// Indexed by motion number, in step with the enum and with the animation ids below. A new motion
// needs an entry at the same place in both: one forgotten at the end still compiles, and leaves a
// null function here and id 0 there.
const Spindrel::TSpindrelMotionFn sSpindrel_motion_table[Spindrel::kMotionCount] = {
    &Spindrel::M_Idle_0_489FB0,
    &Spindrel::M_WalkBegin_1_48A7B0,
    &Spindrel::M_Walking_2_48A2D0,
    &Spindrel::M_Running_3_48AA00,
    &Spindrel::M_Turn_4_48B180,
    &Spindrel::M_Hop_5_48B5B0,
    &Spindrel::M_Unused_6_48A930,
    &Spindrel::M_WalkRunTransition_7_48B0C0,
    &Spindrel::M_WalkEnd_8_48A870,
    &Spindrel::M_RunBegin_9_48AF10,
    &Spindrel::M_RunEnd_10_48B000,
    &Spindrel::M_Falling_11_48B200,
    &Spindrel::M_JumpUpBegin_12_48BE40,
    &Spindrel::M_JumpUpMidair_13_48BAF0,
    &Spindrel::M_JumpUpLand_14_48BF00,
    &Spindrel::M_RopePull_15_48D930,
    &Spindrel::M_CloseAttack_16_48DDA0,
    &Spindrel::M_Landing_17_48B590,
    &Spindrel::M_Unused_18_48DF60,
    &Spindrel::M_Knockback_19_48BF50,
    &Spindrel::M_VoxcallBegin_20_48C010,
    &Spindrel::M_PreHiss_21_48C180,
    &Spindrel::M_Hiss1_22_48C3E0,
    &Spindrel::M_Hiss2_23_48C600,
    &Spindrel::M_Empty_24_48C680,
    &Spindrel::M_AllOYaVoxcallBegin_25_48C6A0,
    &Spindrel::M_Hiss3_26_48C6F0,
    &Spindrel::M_PostHiss_27_48C780,
    &Spindrel::M_VoxcallEnd_28_48C8B0,
    &Spindrel::M_GetDepossessedBegin_29_48D9D0,
    &Spindrel::M_GetDepossessedEnd_30_48DB50,
    &Spindrel::M_RunningAttack_31_48C9E0,
    &Spindrel::M_Empty_32_48D740,
    &Spindrel::M_SurpriseWeb_33_48D760,
    &Spindrel::M_WebLeaveDown_34_48D870,
    &Spindrel::M_WebIdle_35_48D400,
    &Spindrel::M_WebGoingUp_36_48D000,
    &Spindrel::M_WebGoingDown_37_48CC60,
    &Spindrel::M_WebGrab_38_48D6C0,
    &Spindrel::M_WebLeaveUp_39_48D8C0,
    &Spindrel::M_Eating_40_48A0F0,
    &Spindrel::M_Death_41_48D8E0,
    &Spindrel::M_Squawk_42_48D900,
    &Spindrel::M_Attack_43_48DB70,
};

// Motion 5, the hop, plays 399. Ids may repeat: motions 22, 23, 24, 26 and 29 share 418, so an id
// does not tell which motion is running.
const s32 sSpindrel_motion_anim_ids[Spindrel::kMotionCount] = {
    391, 392, 396, 398, 405, 399, 406, 407, 408, 409, 410,
    411, 395, 393, 394, 412, 413, 414, 415, 416, 404, 400,
    418, 418, 418, 402, 418, 419, 403, 418, 419, 397, 417,
    417, 384, 386, 388, 383, 387, 385, 389, 390, 401, 379,
};

void Spindrel::M_WalkBegin_1_48A7B0()
{
    GroundSpeed(*this, sSpindrelWalkBeginVelX);
    if (MotionEnded(*this, eWalkBegin_1))
    {
        mCurrentMotion = eWalking_2;
    }
}

void Spindrel::M_Walking_2_48A2D0()
{
    GroundSpeed(*this, sSpindrelWalkingVelX);
    // A knock-back, fall or web grab from the step has the last word; without this return the code
    // below could overwrite it with a walk-end or a run.
    if (mCurrentMotion != eWalking_2)
    {
        return;
    }
    GatherPressedCommands(*this);

    const s16 frame = mAnimation.mCurrentFrame;
    if (frame == kWalkFootfallFrame1 || frame == kWalkFootfallFrame2)
    {
        Footfall(*this, frame == kWalkFootfallFrame1 ? SpindrelSounds::eFootfallTurn_4 : SpindrelSounds::eFootfall_3);
        if (WallAt(*this, Ahead(*this, GridBlock(*this))))
        {
            mCurrentMotion = eWalkEnd_8;
        }
        else if (PlayerDrives(*this))
        {
            HandleStopWalking_48A720();
            mInputCommands = 0;
        }
        else if (EndsAWalk(mNextMotion))
        {
            mCurrentMotion = eWalkEnd_8;
        }
    }
    else if (frame == kWalkRunFrame1 || frame == kWalkRunFrame2)
    {
        if (PlayerDrives(*this))
        {
            if (RunHeld())
            {
                ResumeRunningAt(*this, kWalkToRunFrame);
            }
            mInputCommands = 0;
        }
        else if (mNextMotion == eRunning_3)
        {
            ResumeRunningAt(*this, kWalkToRunFrame);
            mNextMotion = -1;
        }
        else if (mNextMotion == eRunningAttack_31)
        {
            StartRunningAttack(*this);
        }
        OncePerStep(*this);
    }
    else
    {
        NotOnAStep(*this);
    }
}

void Spindrel::M_Running_3_48AA00()
{
    GroundSpeed(*this, sSpindrelRunningVelX);
    if (mCurrentMotion != eRunning_3)
    {
        return;
    }
    GatherPressedCommands(*this);

    const s16 frame = mAnimation.mCurrentFrame;
    if (frame == kRunChangeFrame1 || frame == kRunChangeFrame2)
    {
        if (frame == kRunChangeFrame1)
        {
            Leap(*this, kRunLeapVolume, kRunLeapPitch);
        }
        else
        {
            Footfall(*this, SpindrelSounds::eFootfall_3);
            GroundBump(kRunBumpVolume, kRunBumpPitch, nullptr);
        }

        if (!PlayerDrives(*this))
        {
            // Walking is used up here, with -1 for no request, because the transition leads to it
            // by itself. The motions that end a run stay asked for, to be taken from the stand,
            // and ToHop_489C20 clears its own request.
            if (mNextMotion == eWalking_2)
            {
                mCurrentMotion = eWalkRunTransition_7;
                mNextMotion = -1;
            }
            else if (EndsARun(mNextMotion))
            {
                mCurrentMotion = eRunEnd_10;
            }
            else if (mNextMotion == eRunningAttack_31)
            {
                StartRunningAttack(*this);
            }
            else if (mNextMotion == eHop_5)
            {
                ToHop_489C20();
            }
        }
        else
        {
            HandleInputRunning_48ADB0();
            mInputCommands = 0;
        }
        OncePerStep(*this);
    }
    else if (frame == kRunHopFrame1 || frame == kRunHopFrame2)
    {
        if (PlayerDrives(*this) && (mInputCommands & kJumpCommand))
        {
            mInputCommands = 0;
            ToHop_489C20();
        }
        OncePerStep(*this);
    }
    else
    {
        NotOnAStep(*this);
    }
}

void Spindrel::M_Turn_4_48B180()
{
    if (Frame(*this, 0))
    {
        Footfall(*this, SpindrelSounds::eFootfallTurn_4);
    }
    if (!AtLastFrame(*this))
    {
        return;
    }
    // The flip comes before the next motion is chosen, so a walk, run or hop that follows starts
    // out facing the new way.
    mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
    if (ToNextMotion_4898A0())
    {
        mAnimation.Set_Animation_Data_409C80(static_cast<s32>(mAnimation.mFrameTableOffset), nullptr);
    }
    else
    {
        ToIdle_489B70();
    }
}

void Spindrel::M_Hop_5_48B5B0()
{
    mVelocityX = FrameSpeed(*this, sSpindrelHopVelX);
    // Wall, web line and flight are tried in this order, and the first two leave before the body
    // flies on. The speed is read afresh from the table on each update, so one zeroed by a wall
    // does not stay zero.
    if (WallAt(*this, mVelocityX))
    {
        ToKnockBack_489BB0();
        return;
    }
    if (GrabWebAcrossStep(*this))
    {
        return;
    }

    const AirHit hit = FlyStep(*this, kHopGravity);
    if (hit.mHit && IsFloor(hit))
    {
        LandStanding(*this, hit);
        return;
    }
    if (hit.mHit && IsWall(hit, false))
    {
        // The body is put one step back from the wall: met at 200 with a speed of 8 it ends at
        // 192, with -8 at 208. mVelocityX must still hold the step here, so it is zeroed
        // afterwards.
        mPosX = FP_Subtract(hit.mX, mVelocityX);
        MapFollowMe_408D10(1);
        mVelocityX = FixedPoint{};
        mPosY = hit.mY;
        return;
    }
    if (DroppedIntoFall(*this))
    {
        // The table's speed gives way to 5 units ahead, scaled, which the fall then wears down. A
        // jump up that drops keeps its own speed.
        mVelocityX = Ahead(*this, Scaled(*this, kHopDropSpeed));
    }

    if (Frame(*this, kHopLeapFrame))
    {
        Leap(*this, kLeapVolume, kLeapPitch);
    }
    else if (Frame(*this, kHopLandFrame))
    {
        Footfall(*this, SpindrelSounds::eFootfall_3);
        GroundBump(kLandBumpVolume, kLandBumpPitch, nullptr);
    }
}

void Spindrel::M_Unused_6_48A930()
{
    SetGroundSpeed(*this, sSpindrelUnusedVelX);
    if (AtLastFrame(*this))
    {
        ResumeRunningAt(*this, kBlendIntoRunFrame);
    }
    GroundStep(*this);
}

void Spindrel::M_WalkRunTransition_7_48B0C0()
{
    SetGroundSpeed(*this, sSpindrelWalkRunTransitionVelX);
    if (AtLastFrame(*this))
    {
        // Walking is set before the step, so a wall or the end of the line met on this last frame
        // still wins.
        mCurrentMotion = eWalking_2;
    }
    GroundStep(*this);
}

void Spindrel::M_WalkEnd_8_48A870()
{
    GroundSpeed(*this, sSpindrelWalkEndVelX);
    if (MotionEnded(*this, eWalkEnd_8))
    {
        ToIdle_489B70();
    }
}

void Spindrel::M_RunBegin_9_48AF10()
{
    GatherPressedCommands(*this);
    SetGroundSpeed(*this, sSpindrelRunBeginVelX);
    if (AtLastFrame(*this))
    {
        ResumeRunningAt(*this, kBlendIntoRunFrame);
    }
    GroundStep(*this);
}

void Spindrel::M_RunEnd_10_48B000()
{
    SetGroundSpeed(*this, sSpindrelRunEndVelX);
    if (AtLastFrame(*this))
    {
        // ToIdle_489B70 zeroes the speed before the step, so the last frame does not advance; the
        // step still turns into a fall if there is no line to stand on.
        ToIdle_489B70();
    }
    GroundStep(*this);
}

void Spindrel::M_Falling_11_48B200()
{
    const FixedPoint drag = FP_Multiply(mFallXVelocityFactor, mSpriteScale);
    mVelocityX = TowardsZero(mVelocityX, drag);

    if (GrabWebAcrossStep(*this))
    {
        return;
    }

    const AirHit hit = FlyStep(*this, kFallGravity);
    if (!hit.mHit)
    {
        return;
    }
    if (IsFloor(hit))
    {
        TakeFloor(*this, hit);
        mCurrentMotion = eLanding_17;
        CheckForPlatform_489EA0();
        UpdateQuibbWatchPoints_4890D0();
        // Height is counted from mLastLineY, where the body left its line, to the floor just
        // taken, and the limit shrinks with the scale: at full size a drop of 180 is survived and
        // 181 kills, at a scale of 0.5 the limit is 90.
        if (FP_Greater(FP_Subtract(mPosY, mLastLineY), Scaled(*this, kDeadlyFall)))
        {
            Event_Broadcast_422BC0(kEventCreatureDying, this);
            // Dies replaces the landing set above with death. Health is zeroed as well, so that a
            // knock-back, which borrows this motion, also ends in death.
            mHealth = FixedPoint{};
            Dies(*this);
            if (auto* blood = mivo_new<Blood>())
            {
                blood->ctor_40F0B0(mPosX, mPosY, FixedPoint{}, kBloodSpeedY, mSpriteScale, kBloodCount);
            }
        }
    }
    else if (IsWall(hit, true))
    {
        // One step back as in the hop, then onto the grid. With the forward speed gone the fall
        // goes on, straight down beside the wall.
        const s32 backX = FP_GetExponent(FP_Subtract(hit.mX, mVelocityX));
        mPosX = FP_FromInteger(SnapToXGrid_449930(mSpriteScale, backX));
        mPosY = hit.mY;
        mVelocityX = FixedPoint{};
        MapFollowMe_408D10(1);
    }
}

void Spindrel::M_JumpUpBegin_12_48BE40()
{
    if (Frame(*this, kJumpLeapFrame))
    {
        Leap(*this, kLeapVolume, kLeapPitch);
    }
    if (!AtLastFrame(*this))
    {
        return;
    }
    mLastLineY = mPosY;
    mVelocityX = FixedPoint{};
    mVelocityY = FP_Multiply(kJumpRise, mSpriteScale);
    mPosY = FP_Add(mPosY, mVelocityY);
    // Leaving the platform can change the motion, which is why MoveOnLine_489CA0 saves it around
    // the same call. The midair motion must be set after it.
    vOnTrapDoorOpen_489F60();
    mCurrentMotion = eJumpUpMidair_13;
    // A null line tells M_Knockback_19_48BF50 that the body is in the air.
    mCollisionLine = nullptr;
}

void Spindrel::M_JumpUpMidair_13_48BAF0()
{
    if (WallAt(*this, mVelocityX))
    {
        ToKnockBack_489BB0();
        return;
    }

    const AirHit hit = FlyStep(*this, kFallGravity);
    if (hit.mHit && IsFloor(hit))
    {
        LandStanding(*this, hit);
        // Replaces the idle motion that LandStanding has just set, so it has to come after that
        // call. The facing is turned over as the landing begins.
        mCurrentMotion = eJumpUpLand_14;
        mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
        return;
    }
    if (hit.mHit)
    {
        if (IsCeiling(hit) && FP_Less(mVelocityY, FixedPoint{}))
        {
            // Meeting a ceiling on the way up stops the rise at the line; on the way down the hit
            // is passed over, so the body is not held there.
            mVelocityY = FixedPoint{};
            mPosY = hit.mY;
        }
    }
    else if (CatchRopeOrWeb(*this))
    {
        return;
    }
    DroppedIntoFall(*this);
}

void Spindrel::M_JumpUpLand_14_48BF00()
{
    if (AtLastFrame(*this))
    {
        ToIdle_489B70();
    }
    else if (Frame(*this, kJumpLandFootfallFrame))
    {
        Footfall(*this, SpindrelSounds::eFootfall_3);
        GroundBump(kLandBumpVolume, kLandBumpPitch, nullptr);
    }
}

void Spindrel::M_Landing_17_48B590()
{
    if (AtLastFrame(*this))
    {
        ToIdle_489B70();
    }
}

void Spindrel::M_Unused_18_48DF60()
{
    if (AtLastFrame(*this))
    {
        ToIdle_489B70();
    }
}

void Spindrel::M_Knockback_19_48BF50()
{
    // Without a line the knock-back borrows the fall for its movement, and with it the drag, web
    // lines, floor, walls and deadly height.
    if (!mCollisionLine)
    {
        M_Falling_11_48B200();
        if (mCurrentMotion == eLanding_17 || mCurrentMotion == eDeath_41)
        {
            // The borrowed fall has set landing or death; the knock-back takes its motion back and
            // plays to its end. After a deadly fall the death brain is already set and health is
            // zero, so Dies runs again below and restarts the timer.
            mCurrentMotion = eKnockback_19;
            GroundBump(kKnockBackBumpVolume, kKnockBackBumpPitch, this);
        }
        else if (mCurrentMotion != eKnockback_19)
        {
            // It caught a web line on the way down.
            return;
        }
    }
    const bool hidden = (mAnimation.mAnimFlags & AnimationBase::eBit3_Render) == 0;
    // The last frame is not enough in the air: the knock-back waits there until it has a line,
    // unless the body is not being drawn.
    if (AtLastFrame(*this) && (mCollisionLine || hidden))
    {
        if (FP_Greater(mHealth, FixedPoint{}))
        {
            ToIdle_489B70();
        }
        else
        {
            Dies(*this);
        }
    }
}

void Spindrel::M_Empty_32_48D740()
{
    NOT_IMPLEMENTED();
}
