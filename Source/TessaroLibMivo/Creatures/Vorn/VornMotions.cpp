// The beast's 40 motions. The brains mostly ask for a next motion; the motions make it current at
// the frames where the body can change, move the body along its line or through the air, and play
// its steps and cries. A possessed beast's motions read the pad.
#include "Creatures/Vorn/VornSteps.hpp"

#include "Core/StaticData.hpp"
#include "Core/Voxcall.hpp"
#include "Effects/Particle.hpp"
#include "Events/Events.hpp"
#include "Logging/Logging.hpp"
#include "Math/Math.hpp"
#include "Psx/Primitives.hpp"
#include "Sound/GameSound.hpp"

namespace {

using namespace VornSteps;

// M_Walk_1 tests the three pairs in one chain, so they must not share a frame: 3 and 13 only step,
// 5 and 15 may stop, 7 and 18 step and may change to a run, hop or spin.
constexpr s16 kWalkStepFrame1 = 3;
constexpr s16 kWalkStepFrame2 = 13;
constexpr s16 kWalkStopFrame1 = 5;
constexpr s16 kWalkStopFrame2 = 15;
constexpr s16 kWalkRunFrame1 = 7;
constexpr s16 kWalkRunFrame2 = 18;
constexpr s16 kRunChangeFrame1 = 3;
constexpr s16 kRunChangeFrame2 = 10;
constexpr s16 kRunJumpSoundFrame = 1;
constexpr s16 kKnockBackThudFrame = 2;
constexpr s16 kGetEatenSoundFrame = 3;
constexpr s16 kStampFrame = 9;
constexpr s16 kGetPossessedThudFrame = 9;
constexpr s16 kHowlFrame = 2;
constexpr s16 kDepossessHowlFrame = 2;
constexpr s16 kShriekFrame = 4;
constexpr s16 kAttackSoundFrame = 4;

// Walls ahead of the body, in grid blocks.
constexpr FixedPoint kWallAheadMoving = FP_FromRaw(32768); // 0.5
constexpr FixedPoint kWallAheadHopping = FP_FromRaw(49152); // 0.75

// The hop's take-off, forwards and up.
constexpr FixedPoint kHopSpeed = FP_FromRaw(371589); // 5.67
constexpr FixedPoint kHopRise = FP_FromRaw(-642252); // -9.8

// Shared sound effects and their volumes and pitches.
constexpr SoundEffect kLeapSound = static_cast<SoundEffect>(28);
constexpr SoundEffect kCrushSound = static_cast<SoundEffect>(64);
constexpr SoundEffect kChewSound = static_cast<SoundEffect>(65);
constexpr SoundEffect kGulpSound = static_cast<SoundEffect>(66);
constexpr SoundEffect kDepossessChantSound = static_cast<SoundEffect>(17);
constexpr s16 kLeapVolume = 50;
constexpr s32 kLeapPitch = -800;
constexpr s16 kGetEatenVolume = 120;
constexpr s32 kGetEatenPitch = -1000;
constexpr s16 kStampVolume = 60;
constexpr s16 kStampPitchRange = 255;
constexpr s16 kStampEndPitch = 511;
constexpr s16 kHowlPitchMin = -1600;
constexpr s16 kHowlPitchMax = -900;
constexpr s16 kBattleVolume = 100;
constexpr s16 kBattlePitchMin = -600;
constexpr s16 kBattlePitchMax = 200;

constexpr s32 kDepossessChantFrames = 30;
// Chant sparkles about a beast that is chanting itself free, every fourth frame, at full size.
constexpr s32 kSparkleEvery = 4;
constexpr s16 kSparkleSpreadX = 20;
constexpr s16 kSparkleAboveMin = 20;
constexpr s16 kSparkleAboveMax = 50;

constexpr u32 kActionCommands = InputCommands::eAction | InputCommands::eThrow;

// Joined with Frame for the cries: an animation frame shown for two updates in a row then gives
// one cry, not two.
bool OddFrame()
{
    return (sGnFrame_5C1B84 & 1) != 0;
}

// True on every update that finds the animation at this frame, so an effect tied to it repeats if
// the frame is held longer than one update.
bool Frame(const Vorn& vorn, s16 frame)
{
    return vorn.mAnimation.mCurrentFrame == frame;
}

// The next motions that stop a walk.
bool StopsAWalk(s16 motion)
{
    // The walk passes through eWalkToStand_11 with mNextMotion left as it was, and
    // TryMoveOrStand_4A7570 starts the request at the end of that motion. A request to run is not
    // listed, as the walk changes to it directly.
    switch (motion)
    {
        case Vorn::eStand_0:
        case Vorn::eTurn_3:
        case Vorn::eHopMidair_6:
        case Vorn::eStamp_21:
        case Vorn::eEmpty_25:
        case Vorn::eHowlBegin_26:
        case Vorn::eShriek_30:
        case Vorn::eAttackLunge_37:
        case Vorn::eLegKick_38:
            return true;
        default:
            return false;
    }
}

// The next motions that bring a run to a stand first: those that stop a walk, but the stamp.
bool StopsARun(s16 motion)
{
    // A stamp asked for during a run matches no branch of M_Run_2, so the run goes on and the
    // request stays in mNextMotion.
    return motion != Vorn::eStamp_21 && StopsAWalk(motion);
}

// The player steers against the way the body moves, or lets go of both directions.
bool PlayerHoldsBack(const Vorn& vorn)
{
    // Moving right with left held counts even if right is held too. At zero speed only letting go
    // of both directions counts.
    const bool left = Held(InputCommands::eLeft);
    const bool right = Held(InputCommands::eRight);
    return (FP_Greater(vorn.mVelocityX, FixedPoint{}) && left) || (FP_Less(vorn.mVelocityX, FixedPoint{}) && right) ||
           (!left && !right);
}

void StartAttackSpin(Vorn& vorn)
{
    // The spin's end is fixed here: M_AttackSpin_32 goes back to a run once Now() has passed
    // mTimer.
    vorn.mCurrentMotion = Vorn::eAttackSpin_32;
    vorn.mNextMotion = -1;
    vorn.mTimer = Now() + vorn.mAttackSpinTime;
}

void PushWord(s16 word)
{
    // Without an event system the word is dropped.
    if (pEventSystem_5BC11C)
    {
        pEventSystem_5BC11C->PushEvent_4218D0(static_cast<VoxcallEvents>(word));
    }
}

// Sound 5 of a battle or a spin; its voices are kept so that the battle's end can stop them.
void BattleSound(Vorn& vorn)
{
    const s16 pitch = Math_RandomRange_496AB0(kBattlePitchMin, kBattlePitchMax);
    vorn.mBattleSoundChannels = static_cast<u32>(vorn.Vorn_SFX_4AADB0(VornSounds::eBattle_5, kBattleVolume, pitch, 1));
}

void HowlSound(Vorn& vorn)
{
    const s16 pitch = Math_RandomRange_496AB0(kHowlPitchMin, kHowlPitchMax);
    vorn.Vorn_SFX_4AADB0(VornSounds::eHowl_8, 0, pitch, 1);
}

// A ground motion that moves by its speed table and walks into walls at the velocity: knocked back,
// else along its line.
template <std::size_t N>
void MoveByTableUnlessWall(Vorn& vorn, const std::array<FixedPoint, N>& table)
{
    // The speed is set first because it is also the distance probed for a wall. A knock-back
    // replaces both speed and motion, so callers check the motion before they go on.
    vorn.mVelocityX = FrameSpeed(vorn, table);
    if (WallAt(vorn, vorn.mVelocityX))
    {
        vorn.KnockBack_4AA530();
    }
    else
    {
        vorn.MoveOnLine_4A7D20();
    }
}

// The hops' step: noise, the table's speed, and a wall three quarters of a block ahead knocks the
// body back. True when it did.
template <std::size_t N>
bool HopStepHitsWall(Vorn& vorn, const std::array<FixedPoint, N>& table)
{
    Noise(vorn);
    vorn.mVelocityX = FrameSpeed(vorn, table);
    if (WallAhead(vorn, kWallAheadHopping))
    {
        vorn.KnockBack_4AA530();
        return true;
    }
    return false;
}

// A hop's or a jump's flight: a floor met stands the body in the landing motion at the hit point; a
// jump that has dropped too far falls.
void FlyOrLand(Vorn& vorn, s16 landingMotion)
{
    // After a wall hit neither branch runs; AirStep has already turned the speed back. On a floor,
    // the landing motion is written after ToStand_4A75A0 so that the stand does not replace it.
    const AirStepResult hit = AirStep(vorn);
    if (hit.mHit == AirHit::eFloor)
    {
        vorn.ToStand_4A75A0();
        vorn.mCurrentMotion = landingMotion;
        Land(vorn, hit);
    }
    else if (hit.mHit == AirHit::eNothing)
    {
        DropTest(vorn);
    }
}

// The body lying dead: without a line it drops like a fall, staying in its motion.
void DeadBodyFalls(Vorn& vorn, s16 motion)
{
    // FallStep puts a landing body in eFall_20, which ends by standing up; writing the motion back
    // keeps the dead beast dead. The sideways speed is cleared first, so it drops straight down.
    if (!vorn.mCollisionLine)
    {
        vorn.mVelocityX = FixedPoint{};
        FallStep(vorn);
        vorn.mCurrentMotion = motion;
    }
}

// A lunge and a kick strike what the brain aims at, once the animation reaches its blow.
void Attack(Vorn& vorn)
{
    // The target is passed on at each update of the motion, not just at the frame of the sound.
    vorn.KillTarget_4A7F20(Target(vorn));
    if (Frame(vorn, kAttackSoundFrame))
    {
        vorn.Vorn_SFX_4AADB0(VornSounds::eShriek_0, 0, kRowPitch, 1);
    }
    else if (AtLastFrame(vorn))
    {
        vorn.ToStand_4A75A0();
    }
}

} // namespace

void Vorn::M_Stand_0_4A8220()
{
    // An unpossessed beast takes the brain's request. A possessed one reads the pad here only in
    // sub-state 1 of its possessed brain; otherwise it keeps standing.
    if (!IsPossessed(*this))
    {
        ToNextMotion_4A7920();
        return;
    }
    if (!BrainIs(&Vorn::Brain_5_Possessed_4A6180) || mBrainSubState != 1)
    {
        return;
    }

    // The order of the tests is the priority: chant, shriek, howl, spin or stamp, hop, then
    // whatever ToNextMotion_4A7920 finds. Two commands held together give the earlier one.
    if (Input_IsChanting_45F260() && mChantHeld == 0)
    {
        // Begun when Now() is 1000, the chant holds until 1030 has passed, so
        // M_GetDepossessedBegin_28 gives control back at 1031 at the earliest.
        mControlTimer = Now() + kDepossessChantFrames;
        SFX_Play_46FA90(kDepossessChantSound, 0, mSpriteScale);
        mCurrentMotion = eGetDepossessedBegin_28;
    }
    else if (Pressed(InputCommands::eVoxcall2))
    {
        mCurrentMotion = eShriek_30;
        mNextMotion = eStand_0;
    }
    else if (Pressed(InputCommands::eVoxcall1))
    {
        // The stand asked for here sends the howl on through eHowlEnd_27; with -1, M_HowlBegin_26
        // would stand the beast up directly.
        mCurrentMotion = eHowlBegin_26;
        mNextMotion = eStand_0;
    }
    else if (Held(kActionCommands) && mRoused)
    {
        // The same command spins a roused beast and stamps with a calm one, so the roused case
        // must be tested first.
        StartAttackSpin(*this);
    }
    else if (Held(kActionCommands))
    {
        mCurrentMotion = eStamp_21;
        mNextMotion = -1;
    }
    else if (Held(InputCommands::eJump))
    {
        // A hop needs a clear block ahead. Against a wall the other requests are still looked at.
        if (WallAhead(*this, FP_FromInteger(1)))
        {
            ToNextMotion_4A7920();
        }
        else
        {
            mCurrentMotion = eHopBegin_5;
            mNextMotion = -1;
        }
    }
    else
    {
        ToNextMotion_4A7920();
    }
}

void Vorn::M_Walk_1_4A84D0()
{
    mVelocityX = FrameSpeed(*this, sVornWalkVelX);
    MoveOnLine_4A7D20();
    // If the step along the line has changed the motion, the tests below must not overwrite it.
    if (mCurrentMotion != eWalk_1)
    {
        return;
    }
    if (WallAhead(*this, kWallAheadMoving))
    {
        KnockBack_4AA530();
        return;
    }

    const s16 frame = mAnimation.mCurrentFrame;
    if (frame == kWalkStepFrame1 || frame == kWalkStepFrame2)
    {
        Footstep(*this);
    }
    else if (frame == kWalkStopFrame1 || frame == kWalkStopFrame2)
    {
        // A wall a full block ahead stops the walk at these frames, before the nearer test at half
        // a block would knock the body back. The pad decides for a steered beast, mNextMotion for
        // the others.
        const bool stop = WallAhead(*this, FP_FromInteger(1)) ||
                          (PlayerSteers(*this) ? PlayerHoldsBack(*this) : StopsAWalk(mNextMotion));
        if (stop)
        {
            mCurrentMotion = eWalkToStand_11;
        }
    }
    else if (frame == kWalkRunFrame1 || frame == kWalkRunFrame2)
    {
        Footstep(*this);
        if (!PlayerSteers(*this))
        {
            if (mNextMotion == eRun_2)
            {
                mCurrentMotion = eWalkToRun_16;
                // The request is used up here, or it would be acted on again after the run begins.
                mNextMotion = -1;
            }
        }
        else if (Held(kActionCommands) && mRoused)
        {
            // A spin goes before a run and a run before a hop, so holding run and jump together at
            // a walk begins the run.
            StartAttackSpin(*this);
        }
        else if (Held(InputCommands::eRun))
        {
            mCurrentMotion = eWalkToRun_16;
            mNextMotion = -1;
        }
        else if (Held(InputCommands::eJump))
        {
            mCurrentMotion = eHopBegin_5;
            mNextMotion = -1;
        }
        MapFollowMe_408D10(1);
    }
}

void Vorn::M_Run_2_4A89C0()
{
    mVelocityX = FrameSpeed(*this, sVornRunVelX);
    // The wall is tested before the move, so a blocked run takes no step into it. Both branches
    // can change the motion, which the test below catches.
    if (WallAhead(*this, kWallAheadMoving))
    {
        KnockBack_4AA530();
    }
    else
    {
        MoveOnLine_4A7D20();
    }
    if (mCurrentMotion != eRun_2)
    {
        return;
    }
    // A run strikes at each update, so running into the target is itself an attack.
    KillTarget_4A7F20(Target(*this));

    const s16 frame = mAnimation.mCurrentFrame;
    if (frame == 0 || frame == 5 || frame == 7 || frame == 12)
    {
        Footstep(*this);
        return;
    }
    // Frames 3 and 10 are the only ones where a run may change, so a request or a pad command
    // waits for one of them.
    if (frame != kRunChangeFrame1 && frame != kRunChangeFrame2)
    {
        return;
    }

    if (!PlayerSteers(*this))
    {
        if (mNextMotion == eWalk_1)
        {
            mCurrentMotion = eRunToWalk_17;
            mNextMotion = -1;
        }
        else if (StopsARun(mNextMotion))
        {
            // mNextMotion is kept: a shriek asked for at a run goes through eRunToStand_4 and
            // starts when TryMoveOrStand_4A7570 reads the request.
            mCurrentMotion = eRunToStand_4;
        }
        else if (mNextMotion == eAttackSpin_32)
        {
            // Unlike StartAttackSpin, this leaves mTimer alone, so the spin lasts only as long as
            // the time already set there.
            mCurrentMotion = eAttackSpin_32;
        }
        else if (mNextMotion == eVornBattleAnim_31)
        {
            // The battle needs no slowing down: the body is stood at once, then the motion is
            // written over the stand.
            ToStand_4A75A0();
            mCurrentMotion = eVornBattleAnim_31;
            mNextMotion = -1;
        }
    }
    else if (PlayerHoldsBack(*this))
    {
        // For the player, stopping goes before slowing to a walk, and a jump before a spin, the
        // reverse of the order in M_Walk_1.
        mCurrentMotion = eRunToStand_4;
    }
    else if (!Held(InputCommands::eRun))
    {
        mCurrentMotion = eRunToWalk_17;
    }
    else if (Held(InputCommands::eJump))
    {
        ToJump_4A75E0();
    }
    else if (Held(kActionCommands) && mRoused)
    {
        StartAttackSpin(*this);
    }
    MapFollowMe_408D10(1);
}

void Vorn::M_Turn_3_4A91A0()
{
    const s16 frame = mAnimation.mCurrentFrame;
    if (frame == 5 || frame == 9 || frame == 11)
    {
        Footstep(*this);
    }
    if (AtLastFrame(*this))
    {
        // The body is flipped only when the turn has played out, and before the next motion is
        // chosen, so that a walk or run begun here looks for walls the new way.
        mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
        TryMoveOrStand_4A7570();
    }
}

void Vorn::M_RunToStand_4_4A90C0()
{
    MoveByTableUnlessWall(*this, sVornRunToStandVelX);
    if (mCurrentMotion != eRunToStand_4)
    {
        return;
    }
    // The slide to a stand can still strike the target, as the run before it does.
    KillTarget_4A7F20(Target(*this));
    if (MotionEnded(*this, eRunToStand_4))
    {
        MapFollowMe_408D10(1);
        TryMoveOrStand_4A7570();
    }
}

void Vorn::M_HopBegin_5_4A96C0()
{
    if (HopStepHitsWall(*this, sVornHopBeginVelX))
    {
        // The knock-back's speed and drag are kept, but its motion is replaced, so the beast goes
        // straight into a fall.
        mCurrentMotion = eJumpToFall_8;
        return;
    }
    // Until the take-off it creeps by the table's speeds, back and then forwards.
    mPosX = FP_Add(mPosX, mVelocityX);

    // The line's height is noted before the body is raised, since DropTest measures the drop from
    // it. At scale 0.5 the speeds are 2.835 forwards and -4.9 up. The line is dropped last, after
    // vOnTrapDoorOpen_4A7ED0 has run with it still set.
    if (AtLastFrame(*this))
    {
        SFX_Play_46FBA0(kLeapSound, kLeapVolume, kLeapPitch, mSpriteScale);
        mLastLineY = mPosY;
        mVelocityX = Ahead(*this, FP_Multiply(kHopSpeed, mSpriteScale));
        mVelocityY = FP_Multiply(kHopRise, mSpriteScale);
        mPosY = FP_Add(mPosY, mVelocityY);
        vOnTrapDoorOpen_4A7ED0();
        mCurrentMotion = eHopMidair_6;
        mCollisionLine = nullptr;
    }
}

void Vorn::M_HopMidair_6_4A9490()
{
    // The table sets the sideways speed anew at each update; a wall ends the flight before the air
    // step is taken.
    if (HopStepHitsWall(*this, sVornHopMidairVelX))
    {
        return;
    }
    FlyOrLand(*this, eHopLand_7);
}

void Vorn::M_HopLand_7_4A9890()
{
    if (Frame(*this, 0))
    {
        LandingSound(*this);
    }
    // A knock-back here replaces the motion, which is why the end is asked for by this motion's
    // number below.
    if (!HopStepHitsWall(*this, sVornHopLandVelX))
    {
        MoveOnLine_4A7D20();
    }
    if (MotionEnded(*this, eHopLand_7))
    {
        ToStand_4A75A0();
    }
}

void Vorn::M_JumpToFall_8_4A9220()
{
    // FallStep does the whole fall and changes to eFall_20 when a floor is met.
    FallStep(*this);
}

void Vorn::M_StandToWalk_9_4A8450()
{
    mVelocityX = FrameSpeed(*this, sVornStandToWalkVelX);
    MoveOnLine_4A7D20();
    if (MotionEnded(*this, eStandToWalk_9))
    {
        mCurrentMotion = eWalk_1;
    }
}

void Vorn::M_StandToRun_10_4A8900()
{
    // The speeding-up body can be knocked back, so the run is entered only if this motion is the
    // one that ended.
    MoveByTableUnlessWall(*this, sVornStandToRunVelX);
    if (MotionEnded(*this, eStandToRun_10))
    {
        mCurrentMotion = eRun_2;
    }
}

void Vorn::M_WalkToStand_11_4A8880()
{
    mVelocityX = FrameSpeed(*this, sVornWalkToStandVelX);
    MoveOnLine_4A7D20();
    if (MotionEnded(*this, eWalkToStand_11))
    {
        TryMoveOrStand_4A7570();
    }
}

void Vorn::M_RunJumpBegin_12_4A99C0()
{
    if (Frame(*this, kRunJumpSoundFrame))
    {
        SFX_Play_46FBA0(kLeapSound, kLeapVolume, kLeapPitch, mSpriteScale);
    }
    Noise(*this);
    mVelocityX = FrameSpeed(*this, sVornRunJumpBeginVelX);
    // The wall is looked for at the distance of this frame's speed, not at the fixed distance the
    // hops use.
    if (WallAt(*this, mVelocityX))
    {
        KnockBack_4AA530();
        return;
    }
    FlyOrLand(*this, eRunJumpEnd_13);
}

void Vorn::M_RunJumpEnd_13_4A9BE0()
{
    Noise(*this);
    MoveByTableUnlessWall(*this, sVornRunJumpEndVelX);
    if (MotionEnded(*this, eRunJumpEnd_13))
    {
        // The landing is heard at the end of the motion, just before the beast moves on or stands.
        Thud(*this);
        TryMoveOrStand_4A7570();
    }
}

void Vorn::M_WalkToFall_14_4A9460()
{
    FallStep(*this);
}

void Vorn::M_RunToFall_15_4A9430()
{
    FallStep(*this);
}

void Vorn::M_WalkToRun_16_4A8D60()
{
    // The body waits for the last frame, and clearing mNextMotion drops anything asked for in the
    // meantime.
    if (AtLastFrame(*this))
    {
        mCurrentMotion = eRun_2;
        mNextMotion = -1;
    }
}

void Vorn::M_RunToWalk_17_4A8D90()
{
    if (AtLastFrame(*this))
    {
        mCurrentMotion = eWalk_1;
        mNextMotion = -1;
    }
}

void Vorn::M_Knockback_18_4AA490()
{
    // On a line the body slides back; in the air it falls, and a landing may give it a line and
    // eFall_20 within this same update.
    if (mCollisionLine)
    {
        MoveOnLine_4A7D20();
    }
    else
    {
        FallStep(*this);
    }

    if (Frame(*this, 0))
    {
        GroundBump(*this);
    }
    else if (Frame(*this, kKnockBackThudFrame))
    {
        Thud(*this);
    }

    if (AtLastFrame(*this))
    {
        // The line is tested again because the fall step above may have found one. Still in the
        // air, the beast goes on falling in eJumpToFall_8.
        if (mCollisionLine)
        {
            ToStand_4A75A0();
        }
        else
        {
            mCurrentMotion = eJumpToFall_8;
        }
    }
}

void Vorn::M_GetEaten_19_4AA3E0()
{
    // Only the sound is played; this motion does not end itself.
    if (Frame(*this, kGetEatenSoundFrame))
    {
        SFX_Play_46FBA0(kLeapSound, kGetEatenVolume, kGetEatenPitch, mSpriteScale);
    }
}

void Vorn::M_Fall_20_4A93E0()
{
    if (AtLastFrame(*this))
    {
        LandingSound(*this);
        ToStand_4A75A0();
        // Requests made during the fall are dropped, so the brain must ask again after the
        // landing.
        mNextMotion = -1;
    }
}

void Vorn::M_Stamp_21_4A9CC0()
{
    if (Frame(*this, kStampFrame))
    {
        if (IsPossessed(*this))
        {
            // With no target given, a possessed beast's stamp is not tied to one victim.
            KillTarget_4A7F20(nullptr);
        }
        Thud(*this);
        const s32 pitch = Math_RandomRange_496AB0(-kStampPitchRange, kStampPitchRange);
        SFX_Play_46FBA0(kCrushSound, kStampVolume, pitch, mSpriteScale);
    }
    if (AtLastFrame(*this))
    {
        Vorn_SFX_4AADB0(VornSounds::eShriek_0, kStampVolume, kStampEndPitch, 1);
        if (IsPossessed(*this))
        {
            ToStand_4A75A0();
        }
        else
        {
            // With nothing asked for, ToNextMotion_4A7920 leaves the motion as it is and the stamp
            // goes on. A request for a stand ends it.
            ToNextMotion_4A7920();
        }
    }
}

void Vorn::M_GetPossessed_22_4AA420()
{
    if (Frame(*this, kGetPossessedThudFrame))
    {
        Thud(*this);
    }
    if (AtLastFrame(*this))
    {
        // A request to stand is the sign that the possession is complete. Until then the motion
        // number stays the same, which alone would not make vUpdate_4A3530 renew the animation,
        // hence the flag.
        if (mNextMotion != eStand_0)
        {
            // Once more from its first frame, until the possession has taken.
            mVornFlags |= kAnimNeedsUpdate;
            mCurrentMotion = eGetPossessed_22;
        }
        else
        {
            ToStand_4A75A0();
        }
    }
}

// Nothing moves the body here: a beast put in this motion stays in it.
void Vorn::M_Empty_23_4A9D80()
{
    NOT_IMPLEMENTED();
}

void Vorn::M_DeathEnd_24_4AA140()
{
    DeadBodyFalls(*this, eDeathEnd_24);
}

// Nothing moves the body here: a beast put in this motion stays in it.
void Vorn::M_Empty_25_4A34D0()
{
    NOT_IMPLEMENTED();
}

void Vorn::M_HowlBegin_26_4A9DA0()
{
    // A possessed beast's howl is also pushed as a voice word, on top of the noise that any howl
    // broadcasts.
    if (Frame(*this, kHowlFrame) && OddFrame())
    {
        Event_Broadcast_422BC0(kEventLoudNoise, this);
        HowlSound(*this);
        if (IsPossessed(*this))
        {
            PushWord(kWordHowl);
        }
    }
    if (AtLastFrame(*this))
    {
        // Roused only once the howl has played out; a howl broken off earlier does not allow a
        // spin.
        mRoused = 1;
        if (mNextMotion == -1)
        {
            ToStand_4A75A0();
        }
        else
        {
            mCurrentMotion = eHowlEnd_27;
        }
    }
}

void Vorn::M_HowlEnd_27_4A9E60()
{
    if (!AtLastFrame(*this))
    {
        return;
    }
    if (IsPossessed(*this))
    {
        TryMoveOrStand_4A7570();
    }
    else
    {
        // There is no stand to fall back on: a run asked for with a wall one block ahead is
        // refused, and the beast stays in this motion with the request kept.
        ToNextMotion_4A7920();
    }
}

void Vorn::M_GetDepossessedBegin_28_4AA200()
{
    // Calmed before the control test, so a beast that is not controlled loses its roused state
    // here too.
    mRoused = 0;
    if (!IsControlled(*this))
    {
        return;
    }

    if (Frame(*this, kDepossessHowlFrame))
    {
        HowlSound(*this);
    }
    // The chant is checked only at the last frame, so a short release in the middle goes
    // unnoticed.
    if (AtLastFrame(*this) && !Input_IsChanting_45F260())
    {
        // Let go too soon: it stays possessed.
        mCurrentMotion = eGetDepossessedEnd_29;
        return;
    }
    if (sGnFrame_5C1B84 % kSparkleEvery == 0)
    {
        // The height first, then the spread.
        const s16 above = Math_RandomRange_496AB0(kSparkleAboveMin, kSparkleAboveMax);
        const s16 spread = Math_RandomRange_496AB0(-kSparkleSpreadX, kSparkleSpreadX);
        New_TintChant_Particle_426BE0(FP_Add(mPosX, Scaled(mSpriteScale, spread)),
                                      FP_Subtract(mPosY, Scaled(mSpriteScale, above)), mSpriteScale,
                                      static_cast<Layer>(0));
    }

    const bool heroAlive = sActiveHero_5C1B68 && FP_Greater(sActiveHero_5C1B68->mHealth, FixedPoint{});
    // The wait ends when the time is up, or at once when the hero is missing or dead, even if the
    // chant has just begun.
    if (mControlTimer >= Now() && heroAlive)
    {
        return;
    }
    // It stands up out of the chant (motion 29) as control goes back.
    Depossess();
}

void Vorn::M_GetDepossessedEnd_29_4AA3C0()
{
    if (AtLastFrame(*this))
    {
        ToStand_4A75A0();
    }
}

void Vorn::M_Shriek_30_4A9EA0()
{
    if (Frame(*this, kShriekFrame) && OddFrame())
    {
        Event_Broadcast_422BC0(kEventLoudNoise, this);
        Vorn_SFX_4AADB0(VornSounds::eShriek_0, 0, kRowPitch, 1);
        if (IsPossessed(*this))
        {
            PushWord(kWordShriek);
        }
    }
    // Unlike the howl, a shriek leaves mRoused alone and has a stand to fall back on.
    if (AtLastFrame(*this))
    {
        TryMoveOrStand_4A7570();
    }
}

void Vorn::M_VornBattleAnim_31_4A9F30()
{
    if (Frame(*this, 0))
    {
        BattleSound(*this);
    }
    if (AtLastFrame(*this))
    {
        // With no request the motion stays, and the sound plays again whenever the animation comes
        // back to frame 0.
        ToNextMotion_4A7920();
    }
}

void Vorn::M_AttackSpin_32_4A8DC0()
{
    // A spin uses up the roused state; a howl played to its end in M_HowlBegin_26 sets it again.
    mRoused = 0;
    if (mTimer < Now())
    {
        mCurrentMotion = eRun_2;
        return;
    }
    if (Frame(*this, 0))
    {
        BattleSound(*this);
    }

    const FixedPoint runSpeed = FP_Divide(GridBlock(*this), kRunDivisor);
    if (!IsControlled(*this))
    {
        const BaseZaduzGameObject* pTarget = Target(*this);
        // Without a target the beast spins on the spot. A target at exactly its own x counts as
        // being to the left.
        if (!pTarget)
        {
            mVelocityX = FixedPoint{};
        }
        else
        {
            mVelocityX = FP_LessEqual(pTarget->mPosX, mPosX) ? FP_Negate(runSpeed) : runSpeed;
        }
    }
    else if (Held(kActionCommands))
    {
        // Speed is cleared before the directions are read, so with neither held it spins in place.
        // Right is tested last and wins if both are held.
        const FixedPoint speed = Held(InputCommands::eRun) ? runSpeed : FP_Divide(GridBlock(*this), kWalkDivisor);
        mVelocityX = FixedPoint{};
        if (Held(InputCommands::eLeft))
        {
            mVelocityX = FP_Negate(speed);
        }
        if (Held(InputCommands::eRight))
        {
            mVelocityX = speed;
        }
    }
    else
    {
        // Letting go ends the spin, but the rest of this update still moves the body at its last
        // speed; only the strike is skipped.
        mCurrentMotion = eRun_2;
    }

    MapFollowMe_408D10(0);
    if (WallAt(*this, mVelocityX))
    {
        // A wall turns the speed back at half, 8 becoming -4, and this update ends without a move
        // or a strike.
        mVelocityX = FP_Negate(FP_Divide(mVelocityX, FP_FromInteger(2)));
        return;
    }
    MoveOnLine_4A7D20();
    if (mCurrentMotion == eAttackSpin_32)
    {
        // A possessed beast aims at nothing, so it strikes whatever it touches.
        KillTarget_4A7F20(Target(*this));
    }
}

void Vorn::M_FeedToGulp_33_4A9FA0()
{
    if (AtLastFrame(*this))
    {
        // Feeding goes round through motions 35, 36 and 33 for as long as eStandToFeed_35 is asked
        // for again before this last frame; otherwise the beast gulps and stands.
        mCurrentMotion = mNextMotion == eStandToFeed_35 ? eStandToFeed_35 : eGulpToStand_34;
        mNextMotion = -1;
    }
}

void Vorn::M_GulpToStand_34_4A9FF0()
{
    if (AtLastFrame(*this))
    {
        ToStand_4A75A0();
    }
}

void Vorn::M_StandToFeed_35_4AA010()
{
    if (AtLastFrame(*this))
    {
        mCurrentMotion = eFeed_36;
    }
}

void Vorn::M_Feed_36_4AA030()
{
    if (Frame(*this, 0))
    {
        // One random bit picks between the two eating sounds.
        const u8 gulp = Math_NextRandom();
        SFX_Play_46FA90((gulp & 1) ? kGulpSound : kChewSound, 0, mSpriteScale);
    }
    else if (AtLastFrame(*this))
    {
        mCurrentMotion = eFeedToGulp_33;
    }
}

void Vorn::M_AttackLunge_37_4AA0B0()
{
    Attack(*this);
}

void Vorn::M_LegKick_38_4AA120()
{
    Attack(*this);
}

void Vorn::M_DeathBegin_39_4AA190()
{
    DeadBodyFalls(*this, eDeathBegin_39);
    // DeadBodyFalls has put this motion back if the body was falling, so the death plays on in the
    // air and eDeathEnd_24 takes over any fall that is left.
    if (AtLastFrame(*this))
    {
        mCurrentMotion = eDeathEnd_24;
    }
}
