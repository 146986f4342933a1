/*
 * Runs the flying guard's animation as a state machine: the handler of the current motion reads
 * the steering in mMoveDirX and mMoveDirY and picks the motion that follows. Negative Y is up and
 * positive Y is down. Steady motions such as the hover and level flight test the steering on each
 * update, while a transition as a rule waits for the last frame of its animation. A turn flips the
 * sprite before the facing is tested again, as the test depends on it. The handlers also start and
 * stop the bob, and the speech motion is where a queued word is heard.
 */
#include "Creatures/FlyingGrox/FlyingGrox.hpp"

#include "Animation/AnimationBase.hpp"
#include "Core/Voxcall.hpp"
#include "Events/Events.hpp"
#include "Logging/Logging.hpp"
#include "Sound/GameSound.hpp"

#include <iterator>

namespace {

// These numbers index sFlyingGrox_motion_table_5523A0 and are written to the save record, so
// changing one breaks both. Numbers that have no name here are not started by this file.
constexpr s16 kIdle = 0;
constexpr s16 kHorizontal = 1;
constexpr s16 kIdleToTurn = 2;
constexpr s16 kDown = 3;
constexpr s16 kDownToTurn = 4;
constexpr s16 kUp = 5;
constexpr s16 kUpToTurn = 6;
constexpr s16 kEndHorizontal = 10;
constexpr s16 kBeginUp = 11;
constexpr s16 kHorizontalToDown = 12;
constexpr s16 kUpToHorizontal = 13;
constexpr s16 kDownToHorizontal = 14;
constexpr s16 kQuickTurn = 15;
constexpr s16 kIdleToHorizontal = 16;
constexpr s16 kBeginDown = 17;
constexpr s16 kEndDown = 18;
constexpr s16 kEndUp = 21;
constexpr s16 kHorizontalToUp = 24;
constexpr s16 kTurnToHorizontal = 25;

// The turn from a hover is cut short on this frame when the guard is to fly sideways.
constexpr s16 kTurnCutFrame = 4;
constexpr s16 kSpeechFrame = 1;

// Indices into the bob tables. Index 0 is kept for no bob, and the save loader refuses an index at
// or past kBobTableCount.
constexpr s16 kHoverBob = 2;
constexpr s16 kStartSidewaysBob = 1;
constexpr s16 kQuickTurnBob = 3;

// 0.1: how hard the player must steer away before a bump ends.
constexpr FixedPoint kBumpRelease = FP_FromRaw(0x1999);

// The voice event a possessed guard's word is heard as; -1 for the words nobody answers.
s16 VoiceEventOfWord(u8 word)
{
    // Indexed by the word: 3 gives event 8 and 4 gives -1. Words from 9 upward lie past the table
    // and give -1 too.
    constexpr s16 kEvents[] = {27, 28, 29, 8, -1, 5, 6, 7, 31};
    return word < std::size(kEvents) ? kEvents[word] : -1;
}

} // namespace

// ---- motion helpers ----

bool FlyingGrox::OnLastFrame() const
{
    return (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame) != 0;
}

// Toggles the facing, so two calls cancel out; M_IdleToTurn_2_4388B0 relies on this.
void FlyingGrox::Turn()
{
    mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
}

// The step may keep its old value, because StartBob resets it before another table is used.
void FlyingGrox::StopBob()
{
    mBobTableIndex = 0;
}

// Begins at step 0, since a step left over from another table could lie past the end of this one.
void FlyingGrox::StartBob(s16 table)
{
    mBobTableIndex = table;
    mBobStep = 0;
}

// Sideways steering decides first. With X set and Y at 0 the guard still enters a downward motion,
// and that motion's own handler then takes it out to level flight. Without sideways steering, a Y
// of 0 or less ends the descent.
void FlyingGrox::FromSidewaysIntoDown()
{
    if (mMoveDirX != FP(0))
    {
        vSetMotion_43B1B0(IsFacingMovementDirection_43A510() ? kDown : kDownToTurn);
    }
    else
    {
        vSetMotion_43B1B0(mMoveDirY <= FP(0) ? kEndDown : kDown);
    }
}

// Vertical steering wins over sideways here: up and right together give kHorizontalToUp, and the X
// part is taken up when that transition ends.
void FlyingGrox::ChooseFromSideways()
{
    if (mMoveDirY > FP(0))
    {
        vSetMotion_43B1B0(kHorizontalToDown);
        StopBob();
    }
    else if (mMoveDirY < FP(0))
    {
        vSetMotion_43B1B0(kHorizontalToUp);
        StopBob();
    }
    else if (mMoveDirX == FP(0))
    {
        vSetMotion_43B1B0(kEndHorizontal);
    }
    else if (IsFacingMovementDirection_43A510())
    {
        vSetMotion_43B1B0(kHorizontal);
    }
    else
    {
        vSetMotion_43B1B0(kQuickTurn);
    }
}

// ---- the motions ----

void FlyingGrox::M_Idle_0_4385E0()
{
    // Starts the bob only when none is running; a restart on each update would hold it at step 0.
    if (mBobTableIndex == 0)
    {
        StartBob(kHoverBob);
    }
    // Sideways comes before vertical, the reverse of ChooseFromSideways. Steering up and right
    // while facing right starts kIdleToHorizontal, and at its last frame ChooseFromSideways sees
    // the upward part and goes on to kHorizontalToUp.
    if (mMoveDirX != FP(0))
    {
        if (IsFacingMovementDirection_43A510())
        {
            vSetMotion_43B1B0(kIdleToHorizontal);
            StartBob(kStartSidewaysBob);
        }
        else
        {
            vSetMotion_43B1B0(kIdleToTurn);
        }
    }
    else if (mMoveDirY > FP(0))
    {
        vSetMotion_43B1B0(kBeginDown);
    }
    else if (mMoveDirY < FP(0))
    {
        vSetMotion_43B1B0(kBeginUp);
    }
}

// Does not wait for a last frame, so the steering is answered at once. While it still points ahead
// no motion is set and level flight goes on.
void FlyingGrox::M_HorizontalMovement_1_4386A0()
{
    if (mMoveDirY < FP(0))
    {
        vSetMotion_43B1B0(kHorizontalToUp);
    }
    else if (mMoveDirY > FP(0))
    {
        vSetMotion_43B1B0(kHorizontalToDown);
    }
    else if (mMoveDirX == FP(0))
    {
        vSetMotion_43B1B0(kEndHorizontal);
    }
    else if (!IsFacingMovementDirection_43A510())
    {
        vSetMotion_43B1B0(kQuickTurn);
        StartBob(kQuickTurnBob);
    }
}

void FlyingGrox::M_IdleToTurn_2_4388B0()
{
    // Sideways steering may leave the turn early on this frame. Without it the turn plays on and
    // flips the guard at its last frame.
    if (mAnimation.mCurrentFrame == kTurnCutFrame)
    {
        if (mMoveDirX == FP(0))
        {
            return;
        }
        // The flip comes before the tests below because IsFacingMovementDirection_43A510 has to
        // judge the new facing.
        Turn();
        if (mMoveDirY < FP(0))
        {
            vSetMotion_43B1B0(kHorizontalToUp);
            StopBob();
        }
        else if (mMoveDirY > FP(0))
        {
            vSetMotion_43B1B0(kHorizontalToDown);
            StopBob();
        }
        else if (IsFacingMovementDirection_43A510())
        {
            // The turn-to-sideways animation turns the guard at its end itself.
            Turn();
            vSetMotion_43B1B0(kTurnToHorizontal);
        }
        else
        {
            // Still facing away after the flip means that the steering reversed during the turn,
            // so the guard has to turn back.
            vSetMotion_43B1B0(kQuickTurn);
        }
        return;
    }

    if (!OnLastFrame())
    {
        return;
    }
    Turn();
    if (mMoveDirY < FP(0))
    {
        vSetMotion_43B1B0(kBeginUp);
    }
    else if (mMoveDirY == FP(0))
    {
        vSetMotion_43B1B0(kIdle);
    }
    else
    {
        vSetMotion_43B1B0(kBeginDown);
    }
}

// Steering against the facing starts a turn first, even if Y also asks to stop. While Y stays
// above 0 and no turn is needed, the motion is left as it is.
void FlyingGrox::M_DownMovement_3_438AA0()
{
    if (mMoveDirX == FP(0) || IsFacingMovementDirection_43A510())
    {
        if (mMoveDirY <= FP(0))
        {
            vSetMotion_43B1B0(mMoveDirX != FP(0) ? kDownToHorizontal : kEndDown);
        }
        return;
    }
    vSetMotion_43B1B0(kDownToTurn);
}

// If the steering reversed during the turn, the flip leaves the guard facing away again and the
// same turn is chosen once more.
void FlyingGrox::M_DownMovementToTurn_4_438CC0()
{
    if (!OnLastFrame())
    {
        return;
    }
    Turn();
    if (mMoveDirX == FP(0) || IsFacingMovementDirection_43A510())
    {
        if (mMoveDirY > FP(0))
        {
            vSetMotion_43B1B0(kDown);
        }
        else
        {
            vSetMotion_43B1B0(mMoveDirX != FP(0) ? kDownToHorizontal : kEndDown);
        }
        return;
    }
    vSetMotion_43B1B0(kDownToTurn);
}

// Mirrors M_DownMovement_3_438AA0 with the sign of Y reversed: a Y of 0 or more ends the climb,
// through kUpToHorizontal if X is set and through kEndUp if not.
void FlyingGrox::M_UpMovement_5_438DD0()
{
    if (mMoveDirX == FP(0) || IsFacingMovementDirection_43A510())
    {
        if (mMoveDirY >= FP(0))
        {
            vSetMotion_43B1B0(mMoveDirX != FP(0) ? kUpToHorizontal : kEndUp);
        }
        return;
    }
    vSetMotion_43B1B0(kUpToTurn);
}

void FlyingGrox::M_UpMovementToTurn_6_439030()
{
    if (!OnLastFrame())
    {
        return;
    }
    Turn();
    if (mMoveDirX == FP(0) || IsFacingMovementDirection_43A510())
    {
        if (mMoveDirY < FP(0))
        {
            vSetMotion_43B1B0(kUp);
        }
        else
        {
            vSetMotion_43B1B0(mMoveDirX != FP(0) ? kUpToHorizontal : kEndUp);
        }
        return;
    }
    vSetMotion_43B1B0(kUpToTurn);
}

void FlyingGrox::M_Voxcall_8_4391D0()
{
    // A frame can last several updates. Clearing kSpeechPending below keeps the word from being
    // said again while this frame is still shown.
    if (mAnimation.mCurrentFrame == kSpeechFrame && (mFlyFlags & kSpeechPending))
    {
        mFlyFlags &= ~kSpeechPending;
        const s16 event = VoiceEventOfWord(mSpeechWord);
        // Only a guard under the possession brain sends a voice event. Words that map to -1 are
        // still heard as a sound and broadcast as kEventSpeaking.
        if (BrainIs(&FlyingGrox::Brain_12_Possessed_436040) && event >= 0 && pEventSystem_5BC11C)
        {
            pEventSystem_5BC11C->PushEvent_4218D0(static_cast<VoxcallEvents>(event));
        }
        Grox_Voxcall_SFX_4C04F0(static_cast<GroxSpeak>(mSpeechWord), 0, mSpeechPitch, this);
        Event_Broadcast_422BC0(kEventSpeaking, this);
        return;
    }
    if (OnLastFrame())
    {
        vSetMotion_43B1B0(kIdle);
    }
}

void FlyingGrox::M_Possession_9_434290()
{
    // The shaking is timed by the brains; the motion itself has nothing to do.
    NOT_IMPLEMENTED();
}

void FlyingGrox::M_EndHorizontalMovement_10_4387D0()
{
    if (OnLastFrame())
    {
        vSetMotion_43B1B0(kIdle);
    }
}

void FlyingGrox::M_BeginUpMovement_11_438E40()
{
    if (!OnLastFrame())
    {
        return;
    }
    if (mMoveDirX > FP(0))
    {
        vSetMotion_43B1B0(IsFacingMovementDirection_43A510() ? kUp : kUpToTurn);
    }
    else
    {
        vSetMotion_43B1B0(mMoveDirY >= FP(0) ? kEndUp : kUp);
    }
}

void FlyingGrox::M_HorizontalToDownMovement_12_438B10()
{
    if (OnLastFrame())
    {
        FromSidewaysIntoDown();
    }
}

void FlyingGrox::M_UpToHorizontalMovement_13_438F60()
{
    if (!OnLastFrame())
    {
        return;
    }
    // Upward steering is given level flight first here; the climb then follows from the sideways
    // checks.
    vSetMotion_43B1B0(mMoveDirY <= FP(0) ? kHorizontal : kHorizontalToDown);
    if (OnLastFrame())
    {
        ChooseFromSideways();
    }
}

void FlyingGrox::M_DownToHorizontalMovement_14_438BF0()
{
    if (!OnLastFrame())
    {
        return;
    }
    if (mMoveDirY < FP(0))
    {
        vSetMotion_43B1B0(kHorizontalToUp);
        StopBob();
    }
    else if (mMoveDirY > FP(0))
    {
        vSetMotion_43B1B0(kHorizontalToDown);
        StopBob();
    }
    else if (mMoveDirX <= FP(0))
    {
        vSetMotion_43B1B0(kEndHorizontal);
    }
    else
    {
        vSetMotion_43B1B0(IsFacingMovementDirection_43A510() ? kHorizontal : kQuickTurn);
    }
}

void FlyingGrox::M_QuickTurn_15_4387F0()
{
    if (OnLastFrame())
    {
        // The flip must precede ChooseFromSideways, which tests the facing; otherwise a finished
        // turn would ask for another one.
        Turn();
        ChooseFromSideways();
    }
}

void FlyingGrox::M_IdleToHorizontalMovement_16_438730()
{
    if (OnLastFrame())
    {
        ChooseFromSideways();
    }
}

void FlyingGrox::M_BeginDownMovement_17_438B80()
{
    if (OnLastFrame())
    {
        FromSidewaysIntoDown();
    }
}

// Upward steering skips the hover and goes straight into the climb. Downward steering passes
// through the hover, which starts a new descent.
void FlyingGrox::M_EndDownMovement_18_438C90()
{
    if (OnLastFrame())
    {
        vSetMotion_43B1B0(mMoveDirY >= FP(0) ? kIdle : kBeginUp);
    }
}

// Ends without waiting for a last frame, as soon as the player steers sideways past the release or
// no longer pushes down hard enough. With X at 0, a Y of 0.05 ends the bump and a Y of 0.5 holds
// it.
void FlyingGrox::M_DownKnockback_19_4390D0()
{
    if (FP_Abs(mMoveDirX) > kBumpRelease || mMoveDirY < kBumpRelease)
    {
        vSetMotion_43B1B0(kEndDown);
    }
}

// The upward case: a Y above -0.1 releases it, and the guard goes straight to the hover.
void FlyingGrox::M_UpKnockback_20_439110()
{
    if (FP_Abs(mMoveDirX) > kBumpRelease || mMoveDirY > -kBumpRelease)
    {
        vSetMotion_43B1B0(kIdle);
    }
}

void FlyingGrox::M_EndUpMovement_21_438EB0()
{
    if (OnLastFrame())
    {
        vSetMotion_43B1B0(mMoveDirY <= FP(0) ? kIdle : kBeginDown);
    }
}

// Resumes the climb without reading the steering; the climb's own handler does that on the next
// update.
void FlyingGrox::M_InstantUpXTurn_22_438EE0()
{
    if (OnLastFrame())
    {
        Turn();
        vSetMotion_43B1B0(kUp);
    }
}

void FlyingGrox::M_InstantDownXTurn_23_438F20()
{
    if (OnLastFrame())
    {
        Turn();
        vSetMotion_43B1B0(kDown);
    }
}

// The upward counterpart of FromSidewaysIntoDown: sideways steering decides first, and only
// without it does Y choose between climbing on and kEndUp.
void FlyingGrox::M_HorizontalToUpMovement_24_438D60()
{
    if (!OnLastFrame())
    {
        return;
    }
    if (mMoveDirX != FP(0))
    {
        vSetMotion_43B1B0(IsFacingMovementDirection_43A510() ? kUp : kUpToTurn);
    }
    else
    {
        vSetMotion_43B1B0(mMoveDirY >= FP(0) ? kEndUp : kUp);
    }
}

void FlyingGrox::M_TurnToHorizontalMovement_25_4389E0()
{
    if (!OnLastFrame())
    {
        return;
    }
    // M_IdleToTurn_2_4388B0 undid its own flip before starting this motion, so this is the one
    // that counts.
    Turn();
    if (mMoveDirY < FP(0))
    {
        vSetMotion_43B1B0(kHorizontalToUp);
        StopBob();
    }
    else if (mMoveDirY > FP(0))
    {
        vSetMotion_43B1B0(kHorizontalToDown);
        StopBob();
    }
    else if (mMoveDirX == FP(0))
    {
        vSetMotion_43B1B0(kEndHorizontal);
    }
    else
    {
        vSetMotion_43B1B0(IsFacingMovementDirection_43A510() ? kHorizontal : kQuickTurn);
    }
}
