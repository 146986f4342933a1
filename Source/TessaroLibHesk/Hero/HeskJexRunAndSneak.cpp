/*
 * Runs the hero's running, sliding, turning and sneaking one update at a time. A motion usually
 * tests for a wall, moves, and then decides on certain animation frames what follows, by writing
 * mCurrentMotion or by queueing a motion with ResumeAt. The ten changes of gait share
 * RunTransitionStep and differ only in their row of kRunTransitions, while RunTurnEnd and
 * SneakStop each serve a pair of motions. mSpeedX carries the pace from one motion into the next,
 * and mInputBuffer gathers held keys until a footfall uses them up.
 */
#include "Hero/HeskJex.hpp"

#include "Hero/HeskJexSounds.hpp"
#include "Input/HeskInputKeys.hpp"
#include "Input/HeskInputObject.hpp"

namespace Hesk {

namespace {

namespace Keys = InputKeys;

constexpr s32 kWallHeight = 50;
// The slide of the stop and the turn loses this much speed a frame (times the scale).
constexpr FixedPoint kSlideSlowDown = FP_FromRaw(0x6000); // 0.375
// Until this frame the slide stop can still turn into a run turn.
constexpr s16 kSlideTurnBeforeFrame = 9;
constexpr s16 kSlideEndFrame = 15;
constexpr s32 kSoundPitchOwn = 0x7FFF;

// The probe reaches as far as this frame's mSpeedX, so callers that change the speed must do so
// before they ask, and must ask before they move.
bool WallAhead(Jex& hero)
{
    return hero.WallHit_401930(Scaled(hero.mSpriteScale, kWallHeight), hero.mSpeedX) != 0;
}

// This goes by the sign of the speed, not by the facing, so a hero with no speed is never moving
// against a key.
bool MovingAgainstHeldDirection(const Jex& hero)
{
    const InputObject& input = Input();
    return (hero.mSpeedX > FixedPoint{} && input.IsAnyHeld(Keys::kLeft)) ||
           (hero.mSpeedX < FixedPoint{} && input.IsAnyHeld(Keys::kRight));
}

// The next update enters the motion at the frame, so that the step goes on without a jump.
void ResumeAt(Jex& hero, s16 motion, s16 frame)
{
    // mCurrentMotion stays as it is here; the change waits in the queued pair until the flag is
    // read.
    hero.mJexFlags1.Set(Jex::eResumePreviousMotion);
    hero.mQueuedMotion = motion;
    hero.mQueuedMotionFrame = frame;
}

void Sound(Jex& hero, EnvironmentSfx id)
{
    Environment_SFX_42A220(id, 0, kSoundPitchOwn, &hero);
}

enum RunTransitionRow
{
    eStandingToRun,
    eWalkToSneak,
    eSneakToWalk,
    eMidWalkToSneak,
    eMidSneakToWalk,
    eSneakBegin,
    eWalkToRun,
    eMidWalkToRun,
    eRunToWalk,
    eMidRunToWalk,
};

} // namespace

struct Jex::RunTransition
{
    // The speed is the grid over this, signed by the facing; 0 keeps the speed the start gave.
    s16 gridDivisor;
    // Set for the rows that touch a run; the sneaking rows leave it false and so broadcast
    // nothing.
    bool noise;
    // The motion number entered once the transition's animation has reached its last frame.
    s16 target;
    // The frame at which the target's loop goes on; -1 starts it from its beginning.
    s16 resumeFrame;
    // Only WalkToRun sets this, so keys gathered during it do not count at the run's first
    // footfall; the other rows hand their buffer on.
    bool clearsBufferAtEnd;
    // Whether a step that a wall cut short also calls MapFollowMe_401D30 after going idle.
    bool snapOnWall;
    // Only the start of a run takes its end before it gathers the pad.
    bool endFirst;
};

// In the order of RunTransitionRow.
const Jex::RunTransition Jex::kRunTransitions[] = {
    {0, true, 35, -1, false, false, true},   // 41 StandingToRun
    {10, false, 42, -1, false, true, false}, // 43 WalkToSneak
    {9, false, 1, -1, false, true, false},   // 44 SneakToWalk
    {10, false, 42, 10, false, true, false}, // 45 MidWalkToSneak
    {9, false, 1, 9, false, true, false},    // 46 MidSneakToWalk
    {0, false, 42, -1, false, true, false},  // 47 SneakBegin
    {4, true, 35, -1, true, true, false},    // 50 WalkToRun
    {4, true, 35, 8, false, true, false},    // 51 MidWalkToRun
    {9, true, 1, -1, false, false, false},   // 52 RunToWalk
    {9, true, 1, 9, false, false, false},    // 53 MidRunToWalk
};

// Choices fall on four frames: 0 and 8 allow only the jump or the portal, while 4 and 12 are the
// footfalls where every change of gait is decided. There the first match wins: turning back, jump
// or portal, roll, slowing to a walk, then sliding to a stop.
void Jex::Motion_35_RunLoop_425060()
{
    const InputObject& input = Input();
    // Gathering on every update lets a roll tapped between two footfalls still count at the next
    // one.
    mInputBuffer |= input.GetHeld();
    MovementNoise();
    if (WallAhead(*this))
    {
        ToKnockback_422D90(1, 1);
        return;
    }
    MoveForward_422FC0();
    // The move can put the hero in another motion, such as a fall; going on would overwrite it.
    if (mCurrentMotion != 35)
    {
        return;
    }

    const s16 frame = mAnimation.mCurrentFrame;
    if (frame == 0 || frame == 8)
    {
        FootfallSnap();
        RunJumpIntoPortal();
        return;
    }
    if (frame != 4 && frame != 12)
    {
        // Between footfalls the latch is released, so that the next one can snap again.
        mJexFlags1.Clear(eStepSnapped);
        return;
    }

    Sound(*this, EnvironmentSfx::eRunningFootstep_2);
    FootfallSnap();
    if (MovingAgainstHeldDirection(*this))
    {
        mCurrentMotion = 28;
        Sound(*this, EnvironmentSfx::eRunSlide_4);
    }
    else if (RunJumpIntoPortal())
    {
        return;
    }
    else if (mInputBuffer & Keys::kRoll)
    {
        mCurrentMotion = 40;
        if (frame == 4)
        {
            mReleasedBuffer = 0;
        }
    }
    else if (input.IsAnyHeld(Keys::kLeftOrRight) && !input.IsAnyHeld(Keys::kRun))
    {
        // The probe covers a whole grid rather than one frame's speed, so a wall within that
        // distance gives a knockback instead of a walk that has no room.
        const FixedPoint grid = GridSize();
        if (WallHit_401930(Scaled(mSpriteScale, kWallHeight), mSpeedX >= FixedPoint{} ? grid : -grid))
        {
            ToKnockback_422D90(1, 1);
        }
        else
        {
            // The foot that landed picks the transition: from frame 4, 52 starts the walk loop at
            // its beginning, and from frame 12, 53 resumes it at frame 9.
            mCurrentMotion = frame == 4 ? 52 : 53;
        }
    }
    else if (!input.IsAnyHeld(Keys::kLeftOrRight))
    {
        mCurrentMotion = 27;
        Sound(*this, EnvironmentSfx::eRunSlide_4);
    }
    mInputBuffer = 0;
}

void Jex::Motion_27_RunSlideStop_425B60()
{
    MovementNoise();
    if (WallAhead(*this))
    {
        ToKnockback_422D90(1, 1);
        return;
    }
    MoveWithVelocity_4257F0(kSlideSlowDown);
    // The motion is compared first, so the well and the door are tried only while the slide is
    // still going on.
    if (mCurrentMotion != 27 || RunTryEnterWell_425880() || RunTryEnterDoor_4259C0())
    {
        return;
    }

    const InputObject& input = Input();
    const s16 frame = mAnimation.mCurrentFrame;
    // The facing is used here because the slide may already have lost all its speed, and then the
    // sign of mSpeedX tells nothing.
    const bool turningBack = FacingLeft() ? input.IsAnyHeld(Keys::kRight) : input.IsAnyHeld(Keys::kLeft);
    if (frame < kSlideTurnBeforeFrame && turningBack)
    {
        // The slide goes on as a run turn from the same frame.
        ResumeAt(*this, 28, frame);
    }
    if (frame == kSlideEndFrame)
    {
        Sound(*this, EnvironmentSfx::eSlideStop_0);
        MapFollowMe_401D30(1);
        // A direction still held leads straight into movement; idle is only for when nothing
        // started.
        if (!ToLeftRightMovement_422AA0())
        {
            ToIdle_422D50();
        }
    }
}

void Jex::Motion_28_RunTurn_425CE0()
{
    MovementNoise();
    if (WallAhead(*this))
    {
        ToKnockback_422D90(1, 1);
        return;
    }
    MoveWithVelocity_4257F0(kSlideSlowDown);
    if (mCurrentMotion != 28 || RunTryEnterWell_425880() || RunTryEnterDoor_4259C0())
    {
        return;
    }
    if (!IsAnimationAtEnd())
    {
        return;
    }
    MapFollowMe_401D30(1);
    const bool run = Input().IsAnyHeld(Keys::kRun);
    // The way he is about to face: the facing flips only at the end of the motion that follows.
    mSpeedX = -ByFacing(GridSize() / FP(run ? 4 : 9));
    // Run gives 54 at a quarter of a grid a frame, otherwise 55 at a ninth. With a grid of 36 and
    // the hero facing right, that is -9 or -4: he already travels left while still drawn facing
    // right.
    mCurrentMotion = run ? 54 : 55;
}

// The end of the animation is read once at the top, so both places that act on it agree within one
// update.
void Jex::RunTransitionStep(const RunTransition& step)
{
    const bool atEnd = IsAnimationAtEnd();
    if (step.endFirst && atEnd)
    {
        mCurrentMotion = step.target;
    }
    mInputBuffer |= Input().GetHeld();
    if (step.noise)
    {
        MovementNoise();
    }
    if (step.gridDivisor)
    {
        // Set again on every update, so the pace follows the facing and the current grid: with a
        // grid of 36, divisor 10 gives 3.6 a frame for a sneak and divisor 4 gives 9 for a run.
        mSpeedX = ByFacing(GridSize() / FP(step.gridDivisor));
    }
    if (!step.endFirst && atEnd)
    {
        // The middle rows go on inside the target's loop: MidWalkToRun queues motion 35 at frame
        // 8, so the run takes over on the matching foot.
        if (step.resumeFrame >= 0)
        {
            ResumeAt(*this, step.target, step.resumeFrame);
        }
        else
        {
            mCurrentMotion = step.target;
        }
        if (step.clearsBufferAtEnd)
        {
            mInputBuffer = 0;
        }
    }
    // The wall is tested after the target is chosen, so that going idle wins over a target just
    // written to mCurrentMotion.
    if (WallAhead(*this))
    {
        ToIdle_422D50();
        if (step.snapOnWall)
        {
            MapFollowMe_401D30(1);
        }
    }
    else
    {
        MoveForward_422FC0();
    }
}

void Jex::Motion_41_StandingToRun_425530()
{
    RunTransitionStep(kRunTransitions[eStandingToRun]);
}

void Jex::Motion_43_WalkToSneak_424790()
{
    RunTransitionStep(kRunTransitions[eWalkToSneak]);
}

void Jex::Motion_44_SneakToWalk_4249A0()
{
    RunTransitionStep(kRunTransitions[eSneakToWalk]);
}

void Jex::Motion_45_MidWalkToSneak_424890()
{
    RunTransitionStep(kRunTransitions[eMidWalkToSneak]);
}

void Jex::Motion_46_MidSneakToWalk_424AA0()
{
    RunTransitionStep(kRunTransitions[eMidSneakToWalk]);
}

void Jex::Motion_47_SneakBegin_424ED0()
{
    RunTransitionStep(kRunTransitions[eSneakBegin]);
}

void Jex::Motion_50_WalkToRun_424560()
{
    RunTransitionStep(kRunTransitions[eWalkToRun]);
}

void Jex::Motion_51_MidWalkToRun_424670()
{
    RunTransitionStep(kRunTransitions[eMidWalkToRun]);
}

void Jex::Motion_52_RunToWalk_4255E0()
{
    RunTransitionStep(kRunTransitions[eRunToWalk]);
}

void Jex::Motion_53_MidRunToWalk_4256E0()
{
    RunTransitionStep(kRunTransitions[eMidRunToWalk]);
}

// Motion_28 has already set mSpeedX against the facing, so the wall test and the move go the new
// way. A wall ends the turn before the flip and leaves the old facing.
void Jex::RunTurnEnd(s16 target)
{
    mInputBuffer |= Input().GetHeld();
    MovementNoise();
    if (WallAhead(*this))
    {
        ToIdle_422D50();
        return;
    }
    MoveForward_422FC0();
    if (IsAnimationAtEnd())
    {
        // The flag is toggled, not set, so it must change just once a turn; leaving for the target
        // in the same step sees to that.
        mAnimation.mFlags ^= AnimationBase::eBit5_FlipX;
        mCurrentMotion = target;
    }
}

void Jex::Motion_54_RunTurnToRun_425EA0()
{
    RunTurnEnd(35);
}

void Jex::Motion_55_RunTurnToWalk_425F70()
{
    RunTurnEnd(1);
}

// Motion_2 flips the facing and sets the speed before it enters this motion, so nothing is flipped
// here, unlike in RunTurnEnd.
void Jex::Motion_63_TurnToRun_42A0A0()
{
    MovementNoise();
    if (WallAhead(*this))
    {
        ToKnockback_422D90(1, 1);
        return;
    }
    MoveForward_422FC0();
    if (mCurrentMotion == 63 && IsAnimationAtEnd())
    {
        mCurrentMotion = 35;
    }
}

// No noise is broadcast while sneaking, and a wall leads to idle instead of a knockback. Stopping
// is decided on frames 3 and 13, a change to walking on the footfalls at 6 and 16.
void Jex::Motion_42_SneakLoop_424BB0()
{
    if (WallAhead(*this))
    {
        ToIdle_422D50();
        MapFollowMe_401D30(1);
        return;
    }
    MoveForward_422FC0();
    if (mCurrentMotion != 42)
    {
        return;
    }

    const InputObject& input = Input();
    const s16 frame = mAnimation.mCurrentFrame;
    if (frame == 3 || frame == 13)
    {
        const FixedPoint grid = GridSize();
        // Looking a full grid ahead lets him stop with his own stop motion before the short probe
        // above would cut the loop off.
        const bool wallAhead = WallHit_401930(Scaled(mSpriteScale, kWallHeight), FacingLeft() ? -grid : grid) != 0;
        if (wallAhead || MovingAgainstHeldDirection(*this) || !input.IsAnyHeld(Keys::kLeftOrRight))
        {
            mCurrentMotion = frame == 3 ? 48 : 49;
        }
    }
    else if (frame == 6 || frame == 16)
    {
        Sound(*this, EnvironmentSfx::eSneakFootstep_3);
        MapFollowMe_401D30(1);
        if (input.IsAnyHeld(Keys::kLeftOrRight) && !input.IsAnyHeld(Keys::kSneak))
        {
            mCurrentMotion = frame == 6 ? 44 : 46;
        }
        // The loop gathers no keys itself; this drops what the transition into it had collected.
        mInputBuffer = 0;
    }
}

// Serves 48 and 49 alike. The footstep sounds before the move, so it is heard even if that move
// takes him off the line.
void Jex::SneakStop()
{
    if (mAnimation.mCurrentFrame == 0)
    {
        Sound(*this, EnvironmentSfx::eSneakFootstep_3);
    }
    MoveForward_422FC0();
    // Sneaked off the line's end: the fall goes on, not the stop.
    if (mCurrentMotion != 48 && mCurrentMotion != 49)
    {
        return;
    }
    if (IsAnimationAtEnd())
    {
        MapFollowMe_401D30(1);
        ToIdle_422D50();
    }
}

void Jex::Motion_48_SneakToIdle_424F80()
{
    SneakStop();
}

void Jex::Motion_49_MidSneakToIdle_424FF0()
{
    SneakStop();
}

} // namespace Hesk
