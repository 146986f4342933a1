/*
 * Runs the dog's ground motions one update at a time, choosing sounds, effects, music and the
 * motion that follows from the current animation frame. mNextMotion holds a requested motion, with
 * -1 for none, and mCurrentMotion is the one being played; a handler hands the first over to the
 * second only at frames where the poses join. Walking, running and skidding set a speed, probe for
 * a wall, then call MoveOnLine_4C5DA0. That call can itself change mCurrentMotion, so its result
 * has to be checked before a handler picks another motion. mGrowlPending and mGrowlTimer carry
 * growl state from one motion to another.
 */
#include "Creatures/Durg/DurgBody.hpp"

#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/StaticData.hpp"
#include "Effects/Blood.hpp"
#include "Effects/SnoozeParticle.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"

// The dog's motions on the ground. The brains mostly set the next motion; the motions make it
// current at the animation frames where the body can change.

namespace {

using namespace DurgBody;

constexpr u16 kSleepTalkSequence = 13;
constexpr u16 kScratchSequence = 12;

// Both count in Now() ticks: the snore out follows the snore in by 20, within a cycle of 60.
constexpr s32 kSnoreEvery = 60;
constexpr s32 kSnoreOutAfter = 20;
// Where a snore letter starts, at full size: ahead of and above the dog's feet.
constexpr s32 kSnoreAhead = 18;
constexpr s32 kSnoreAbove = 13;

// These frame numbers are compared with mAnimation.mCurrentFrame, so they hold only for the
// present animations and must change along with them.
constexpr s16 kWalkStopFrame1 = 2;
constexpr s16 kWalkStopFrame2 = 11;
constexpr s16 kWalkStepFrame1 = 5;
constexpr s16 kWalkStepFrame2 = 14;
constexpr s16 kRunStepFrame1 = 4;
constexpr s16 kRunStepFrame2 = 7;
constexpr s16 kAngryBarkFrame2 = 6;
constexpr s16 kScratchFrame = 4;
constexpr s16 kGrowlFrame = 3;
constexpr s16 kEatingBiteFrame = 3;

// This one is compared with a random byte, so it is 35 out of 256; the three limits below are
// compared with a roll from 0 to 100.
constexpr u8 kRunBarkBelow = 35;
constexpr s16 kHeadUpSoundBelow = 30;
constexpr s16 kChewOnBelow = 85;
constexpr s16 kChewGrowlBelow = 60;
constexpr s32 kGrowlHold = 12;
constexpr s32 kChewGrowlPause = 16;

constexpr s16 kEatSoundFirst = 65;
constexpr s16 kEatSoundLast = 66;
constexpr s16 kEatSoundVolume = 100;
// The blood of a bite of the meal, at full size: ahead of and above the dog's feet.
constexpr s32 kBloodAhead = 25;
constexpr s32 kBloodAbove = 4;
constexpr s16 kEatingBloodDrops = 12;

// A stop that moved the dog off its line on its last frame does not stand it in the air: it
// falls from the next frame (or at once, off a platform).
bool StillStanding(const Durg& dog, s16 motion)
{
    return dog.mCurrentMotion == motion && dog.mCollisionLine;
}

} // namespace

void Durg::M_Idle_0_4C5F90()
{
    // When this returns true the update is finished; the cases below handle only what it left
    // undone.
    if (ToNextMotion_4C5A30())
    {
        return;
    }

    if (mNextMotion == eJumpForwards_18)
    {
        ToJump_4C5C60();
        return;
    }

    if (mNextMotion == -1)
    {
        if (InActiveCamera(*this))
        {
            SND_SEQ_PlaySeq_4CA960(kSleepTalkSequence, 1, 0);
        }
        if (InOrNextToActiveCamera(*this))
        {
            const s16 playing = MusicController::GetMusicType_47FDA0(nullptr, nullptr, nullptr);
            // Alert music that is already playing is asked for again, so an idle dog does not calm
            // the music down.
            RequestMusic(*this, playing == static_cast<s16>(MusicTypes::eCreatureAlert_6) ? MusicTypes::eCreatureAlert_6
                                                                                           : MusicTypes::eCreatureIdle_5);
        }
        return;
    }

    // The request is cleared once taken; left set, it would be read again as a new one by the
    // motion just started.
    mCurrentMotion = mNextMotion;
    mNextMotion = -1;
}

void Durg::M_Walk_1_4C60C0()
{
    mVelocityX = FrameSpeed(*this, sDurgWalkVelX);
    // The probe reaches kLookAhead updates ahead at the present speed, so a faster frame looks
    // further.
    if (CollisionCheck_4C5480(Scaled(mSpriteScale, kWallProbeHeight), FP_Multiply(FP_FromInteger(kLookAhead), mVelocityX)))
    {
        ToIdle_4C5C10();
        // Half a block back from the wall.
        const FixedPoint half = FP_Divide(GridBlock(*this), FP_FromInteger(2));
        mPosX = FacesLeft(*this) ? FP_Add(mPosX, half) : FP_Subtract(mPosX, half);
        return;
    }

    MoveOnLine_4C5DA0();
    // MoveOnLine_4C5DA0 may have put the dog in another motion. Going on would let the frame cases
    // below overwrite it.
    if (mCurrentMotion != eWalk_1)
    {
        return;
    }

    // The walk can end only on frames 2 and 11 and become a run only on 5 and 14. A request that
    // arrives on frame 6 to stand idle therefore waits until 11. Requests other than idle, turn
    // and run are left in mNextMotion.
    switch (mAnimation.mCurrentFrame)
    {
        case kWalkStopFrame1:
        case kWalkStopFrame2:
            if (mNextMotion == eIdle_0)
            {
                mCurrentMotion = eEndWalking_9;
                mNextMotion = -1;
            }
            else if (mNextMotion == eTurnAround_3)
            {
                // The turn waits for the walk's end.
                mCurrentMotion = eEndWalking_9;
            }
            break;

        case kWalkStepFrame1:
        case kWalkStepFrame2:
            Sfx_4C7D30(DurgSound::eWalkStep_18);
            Footfall();
            if (mNextMotion == eRun_2)
            {
                mCurrentMotion = eRun_2;
                mNextMotion = -1;
            }
            break;

        default:
            // Frames between the steps clear the flag, so a step held over several updates keeps
            // it, while the next step starts with it clear.
            mDurgFlags &= ~kStepDone;
            break;
    }
}

void Durg::M_Run_2_4C6340()
{
    RequestMusicNearby(*this, MusicTypes::eCreatureChase_7);

    mVelocityX = FrameSpeed(*this, sDurgRunVelX);
    if (CollisionCheck_4C5480(Scaled(mSpriteScale, kWallProbeHeight), FP_Multiply(FP_FromInteger(kLookAhead), mVelocityX)))
    {
        ToIdle_4C5C10();
        return;
    }

    MoveOnLine_4C5DA0();
    if (mCurrentMotion != eRun_2)
    {
        return;
    }

    // The roll is made on every running update, not just on step frames. If all byte values are
    // equally likely, 35 / 256 gives a bark on about one update in seven.
    const u8 bark = NextRandom();
    if (bark < kRunBarkBelow)
    {
        Sfx_4C7D30(DurgSound::eBark_5);
    }

    const s16 frame = mAnimation.mCurrentFrame;
    if (frame != kRunStepFrame1 && frame != kRunStepFrame2)
    {
        mDurgFlags &= ~kStepDone;
        return;
    }

    Sfx_4C7D30(DurgSound::eRunStep_17);
    Footfall();
    // Idle is reached through the skid, not directly. Other requests start at once, and all of
    // them are cleared below, including after the jump.
    if (mNextMotion == eIdle_0)
    {
        mCurrentMotion = eStopRunning_6;
    }
    else if (mNextMotion == eJumpForwards_18)
    {
        ToJump_4C5C60();
    }
    else if (mNextMotion != -1)
    {
        mCurrentMotion = mNextMotion;
    }
    mNextMotion = -1;
}

void Durg::M_TurnAround_3_4C65C0()
{
    if (AtLastFrame(*this))
    {
        mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
        ToIdle_4C5C10();
    }
}

void Durg::M_MoveHeadUpwards_5_4C5F20()
{
    if (mAnimation.mCurrentFrame == 0)
    {
        Sfx_4C7D30(DurgSound::eBarkStart_2);
        // Arms one held growl, which M_Growl_23_4C7170 uses up.
        mGrowlPending = 1;
    }
    if (AtLastFrame(*this))
    {
        const s16 chance = Math_RandomRange_496AB0(0, 100);
        if (chance < kHeadUpSoundBelow)
        {
            Sfx_4C7D30(DurgSound::eHeadRaiseEnd_4);
        }
        ToIdle_4C5C10();
    }
}

void Durg::M_StopRunning_6_4C66C0()
{
    if (mAnimation.mCurrentFrame == 0)
    {
        Sfx_4C7D30(DurgSound::eStopRunning_14);
    }
    mVelocityX = FrameSpeed(*this, sDurgStopRunningVelX);
    if (CollisionCheck_4C5480(Scaled(mSpriteScale, kWallProbeHeight), FP_Multiply(FP_FromInteger(kLookAhead), mVelocityX)))
    {
        ToIdle_4C5C10();
        return;
    }
    MoveOnLine_4C5DA0();
    // The standing test must follow the move: going idle without it would cancel a fall that began
    // on this last frame.
    if (AtLastFrame(*this) && StillStanding(*this, eStopRunning_6))
    {
        ToIdle_4C5C10();
    }
}

void Durg::M_SlideTurn_7_4C6790()
{
    mVelocityX = FrameSpeed(*this, sDurgSlideTurnVelX);
    if (CollisionCheck_4C5480(Scaled(mSpriteScale, kWallProbeHeight), FP_Multiply(FP_FromInteger(kLookAhead), mVelocityX)))
    {
        ToIdle_4C5C10();
        return;
    }
    MoveOnLine_4C5DA0();
    if (mCurrentMotion == eSlideTurn_7 && AtLastFrame(*this))
    {
        MapFollowMe_408D10(0);
        mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
        // The speed is set after the flip, so Ahead sees the dog already facing the way it will
        // run. The run starts here without passing through idle.
        mVelocityX = Ahead(*this, FP_Divide(GridBlock(*this), FP_FromInteger(kRunSpeedDivisor)));
        mCurrentMotion = eRun_2;
    }
}

void Durg::M_StartWalking_8_4C62E0()
{
    if (AtLastFrame(*this))
    {
        // Set before the move, so that a motion chosen by MoveOnLine_4C5DA0 wins over the walk. No
        // speed is set here; the dog moves with the mVelocityX it already has.
        mCurrentMotion = eWalk_1;
    }
    MoveOnLine_4C5DA0();
}

void Durg::M_EndWalking_9_4C6310()
{
    MoveOnLine_4C5DA0();
    if (AtLastFrame(*this) && StillStanding(*this, eEndWalking_9))
    {
        ToIdle_4C5C10();
    }
}

void Durg::M_Land_10_4C7820()
{
    if (mAnimation.mCurrentFrame == 0)
    {
        Sfx_4C7D30(DurgSound::eLand_16);
    }
    if (AtLastFrame(*this))
    {
        ToIdle_4C5C10();
    }
}

void Durg::M_Unused_11_4C7860()
{
    if (AtLastFrame(*this))
    {
        mCurrentMotion = eStartFastBarking_12;
    }
}

void Durg::M_StartFastBarking_12_4C7880()
{
    if (mAnimation.mCurrentFrame == 0)
    {
        Sfx_4C7D30(DurgSound::eBarkStart_2);
        mGrowlPending = 1;
    }
    // Barking goes on until some motion is requested. The request is only tested, not cleared, and
    // the bark's closing motion is played first.
    if (mNextMotion != -1 && AtLastFrame(*this))
    {
        mCurrentMotion = eEndFastBarking_13;
    }
}

void Durg::M_EndFastBarking_13_4C78D0()
{
    if (AtLastFrame(*this))
    {
        ToIdle_4C5C10();
    }
}

void Durg::M_AngryBark_14_4C6CF0()
{
    const s16 frame = mAnimation.mCurrentFrame;
    if (frame == 0 || frame == kAngryBarkFrame2)
    {
        Sfx_4C7D30(DurgSound::eBark_5);
    }
    TakeNextMotionAtLastFrame();
}

void Durg::M_Sleeping_15_4C6D60()
{
    if (TakeNextMotionAtLastFrame())
    {
        return;
    }

    const s32 now = Now();
    bool snored = false;
    // With Now() at 120 the dog snores in, at 140 it snores out, and at 180 in again. The phase
    // comes from Now(), not from the moment the dog fell asleep.
    if (now % kSnoreEvery == 0)
    {
        Sfx_4C7D30(DurgSound::eSnoreIn_10);
        snored = true;
    }
    if ((now - kSnoreOutAfter) % kSnoreEvery == 0)
    {
        Sfx_4C7D30(DurgSound::eSnoreOut_11);
        snored = true;
    }
    // The sounds are requested wherever the dog is, but a letter is made only in the active
    // camera.
    if (!snored || !InActiveCamera(*this))
    {
        return;
    }

    const FixedPoint ahead = Scaled(mSpriteScale, FacesLeft(*this) ? -kSnoreAhead : kSnoreAhead);
    if (auto* pSnore = mivo_new<SnoozeParticle>())
    {
        pSnore->ctor_4B06F0(FP_Add(mPosX, ahead), FP_Subtract(mPosY, Scaled(mSpriteScale, kSnoreAbove)),
                            static_cast<Layer>(mAnimation.mRenderLayer), mAnimation.mSpriteScale);
    }
}

void Durg::M_MoveHeadDownwards_16_4C70D0()
{
    TakeNextMotionAtLastFrame();
    RequestMusic(*this, MusicTypes::eNone_0);
}

void Durg::M_WakeUp_17_4C7000()
{
    // Waking bursts every snore, other sleepers' too.
    for (s32 i = 0; gBaseGameObject_list_BB47C4 && i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* pObj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (pObj && pObj->Type() == MivoTypes::eSnoozeParticle_124)
        {
            static_cast<SnoozeParticle*>(pObj)->mState = SnoozeParticle::kBursting;
        }
    }

    // The sound is tied to the motion actually changing, whereas the bursting above is repeated on
    // every update of the waking.
    if (TakeNextMotionAtLastFrame())
    {
        Sfx_4C7D30(DurgSound::eHeadRaiseEnd_4);
    }
    RequestMusicNearby(*this, MusicTypes::eCreatureIdle_5);
}

void Durg::M_Eating_20_4C75F0()
{
    SND_SEQ_Stop_4CAE60(kSleepTalkSequence);

    if (mAnimation.mCurrentFrame == 0)
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit19_LoopBackwards;
        if (mNextMotion != -1 && mNextMotion != eEating_20)
        {
            // mNextMotion is kept, so the idle handler can carry out the request on a later
            // update.
            mCurrentMotion = eIdle_0;
            return;
        }
    }

    // The backwards flag is tested because the chewing passes this frame in both directions; only
    // the forward pass bites and draws blood.
    if (mAnimation.mCurrentFrame == kEatingBiteFrame && !(mAnimation.mAnimFlags & AnimationBase::eBit19_LoopBackwards))
    {
        const s16 sound = Math_RandomRange_496AB0(kEatSoundFirst, kEatSoundLast);
        SFX_Play_46FA90(static_cast<SoundEffect>(sound), kEatSoundVolume, FP_FromInteger(1));
        const FixedPoint ahead = Scaled(mSpriteScale, FacesLeft(*this) ? -kBloodAhead : kBloodAhead);
        if (auto* pBlood = mivo_new<Blood>())
        {
            pBlood->ctor_40F0B0(FP_Add(mPosX, ahead), FP_Subtract(mPosY, Scaled(mSpriteScale, kBloodAbove)), FixedPoint{},
                                FixedPoint{}, mSpriteScale, kEatingBloodDrops);
        }
    }

    if (AtLastFrame(*this))
    {
        const s16 chewOn = Math_RandomRange_496AB0(0, 100);
        if (chewOn < kChewOnBelow)
        {
            // A growl at tick 200 sets the timer to 216, so the next is possible from 217. With
            // the timer run out, the two rolls together let about 0.85 x 0.6, or half, of the
            // tries growl.
            if (mGrowlTimer < Now())
            {
                const s16 growl = Math_RandomRange_496AB0(0, 100);
                if (growl < kChewGrowlBelow)
                {
                    mGrowlTimer = Now() + kChewGrowlPause;
                    Sfx_4C7D30(DurgSound::eGrowl_3);
                }
            }
            // The chewing runs back to frame 0.
            mAnimation.mAnimFlags |= AnimationBase::eBit19_LoopBackwards;
        }
    }

    if (mAnimation.mCurrentFrame == 0)
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit19_LoopBackwards;
    }
}

void Durg::M_Scratch_22_4C7120()
{
    if (mAnimation.mCurrentFrame == kScratchFrame)
    {
        SND_SEQ_PlaySeq_4CA960(kScratchSequence, 1, 1);
    }
    TakeNextMotionAtLastFrame();
}

void Durg::M_Growl_23_4C7170()
{
    // Clearing mGrowlPending makes this happen once; otherwise the held frame would restart the
    // growl and its timer on every update, and the hold would never end.
    if (mAnimation.mCurrentFrame == kGrowlFrame && mGrowlPending)
    {
        Sfx_4C7D30(DurgSound::eGrowl_3);
        // The animation holds on the bared teeth.
        mAnimation.mAnimFlags &= ~AnimationBase::eBit2_Animate;
        mGrowlPending = 0;
        mGrowlTimer = Now() + kGrowlHold;
    }
    // The comparison is strict: a hold begun at tick 100 sets the timer to 112 and the animation
    // moves again at 113.
    if (mGrowlTimer < Now())
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate;
    }
    TakeNextMotionAtLastFrame();
}
