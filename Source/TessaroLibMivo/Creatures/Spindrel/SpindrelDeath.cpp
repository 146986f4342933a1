// The web spinner's end and its possession: the fall and fade of a killed one, the possessed one's
// watch for its death, the death drop's fall, thud and shake, and the brain only a save names.
#include "Creatures/Spindrel/Spindrel.hpp"

#include "Core/MivoMemory.hpp"
#include "Creatures/BeastFrame.hpp"
#include "Creatures/Spindrel/SpindrelMind.hpp"
#include "Effects/ScreenShake.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Sound/GameSound.hpp"

namespace {

using namespace SpindrelMind;

// What the death brain answers every frame.
constexpr s16 kDeathBrainResult = 100;
const FixedPoint kDeadFallAcceleration = FP_FromDouble(1.8);
// The fade: the last 79 frames of the death timer.
constexpr s32 kFadeFrames = 80;
// Over 79 frames a body of scale 1.0 shrinks by about 0.79 and each colour drops by 158. Smoke
// stops below scale 0.3, roughly 70 frames in.
const FixedPoint kFadeShrink = FP_FromDouble(0.01);
constexpr s16 kFadeDarken = 2;
const FixedPoint kSmokeWhileScaleAtLeast = FP_FromDouble(0.3);

enum PossessedState : s16
{
    ePossessedStarting_0 = 0,
    ePossessedWatching_1 = 1,
};

enum DeathDropState : s16
{
    eDropStart_0 = 0,
    eDropFalling_1 = 1,
    eDropLanded_2 = 2,
};

constexpr s32 kDropFallFrames = 60;
constexpr s32 kDropAfterThudFrames = 30;
// The fall's sequence starts this many frames before the thud.
constexpr s32 kDropSequenceLead = 6;
constexpr u16 kDropSequence = 9;
constexpr s16 kDropSequenceVolume = 65;
constexpr s16 kDropThudSound = 15;
constexpr s32 kDropThudPitch = 32767;

// Strictly before the frame counter: the death brains' end.
bool TimerBehind(s32 timer)
{
    // A timer equal to the counter is not yet behind: set to 100, it answers false at frame 100
    // and true at 101.
    return WrappingDifference(timer, Now()) < 0;
}

// The line types a falling body can land on. A hit on any other type leaves mCollisionLine as it
// was, so the fall is tried again next frame.
bool IsFloorLine(const PathLine& line)
{
    switch (line.mLineType)
    {
        case 0:
        case 4:
        case 32:
        case 36:
            return true;
        default:
            return false;
    }
}

constexpr u8 kWebLineType = 8;

// Y grows downward, so a position greater than the map's height lies under it.
bool BelowTheMap(const Spindrel& spindrel)
{
    PSX_Point size{};
    gMap_5C3030.Get_map_size_480640(&size);
    return FP_Greater(spindrel.mPosY, FP_FromInteger(size.y));
}

} // namespace

s16 Spindrel::Brain_1_Death_484CD0()
{
    // A web line counts as no support, so a spinner killed on its web drops to the floor.
    if (!mCollisionLine || mCollisionLine->mLineType == kWebLineType)
    {
        PathLine* line = nullptr;
        FixedPoint hitX{};
        FixedPoint hitY{};
        if (!InAirCollision_408810(&line, &hitX, &hitY, kDeadFallAcceleration))
        {
            // Killed over no floor it would fall for ever, and a possessed one never let go.
            if (BelowTheMap(*this))
            {
                HandControlBack();
                mFlags.Set(kDead);
            }
            // While nothing is hit, the fade and the timer's end below are not reached; only
            // leaving the map ends such a fall.
            return kDeathBrainResult;
        }
        if (line && IsFloorLine(*line))
        {
            mCollisionLine = line;
            mPosX = hitX;
            mPosY = hitY;
            CheckForPlatform_489EA0();
        }
    }

    // Above 79 frames left the body lies unchanged, from 79 down to 1 it fades, and at 0 or less
    // fading has stopped.
    const s32 left = WrappingDifference(mBrainTimer, Now());
    if (left > 0 && left < kFadeFrames)
    {
        mSpriteScale = mSpriteScale - kFadeShrink;
        mRed = static_cast<s16>(mRed - kFadeDarken);
        mGreen = static_cast<s16>(mGreen - kFadeDarken);
        mBlue = static_cast<s16>(mBlue - kFadeDarken);
        if (mSpriteScale >= kSmokeWhileScaleAtLeast)
        {
            DeathSmokeEffect(true);
        }
    }
    else if (!(mAnimation.mAnimFlags & AnimationBase::eBit3_Render))
    {
        mFlags.Set(kDead);
    }

    // Control goes back before the test of the same timer below marks the body dead, so the player
    // is not left steering a removed object.
    if (IsControlled(*this) && TimerBehind(mBrainTimer))
    {
        HandControlBack();
    }
    // Off screen, a body nobody steers goes at once; a steered one stays until its timer has run
    // out.
    if (!IsControlled(*this) && !InActiveCamera(*this))
    {
        mFlags.Set(kDead);
    }
    if (mSpriteScale <= FixedPoint{} || TimerBehind(mBrainTimer))
    {
        mFlags.Set(kDead);
    }
    return kDeathBrainResult;
}

s16 Spindrel::Brain_6_Possessed_484BC0()
{
    switch (mBrainSubState)
    {
        case ePossessedStarting_0:
            if (TimerPassed(mBrainTimer))
            {
                // Health is given only when the starting time is over, and the watch for death
                // begins after it; watching earlier could take an empty health for a kill.
                mHealth = FP_FromInteger(1);
                return ePossessedWatching_1;
            }
            return ePossessedStarting_0;

        case ePossessedWatching_1:
            MusicKind(*this, MusicTypes::ePossessed_9);
            // A death reset removes it only when it is no longer steered.
            if (Event_Get_422C00(kEventDeathReset) && !IsControlled(*this))
            {
                mFlags.Set(kDead);
            }
            if (mHealth <= FixedPoint{})
            {
                // The sub-state answered below does not matter to the death brain, which works
                // from mBrainTimer and never reads it.
                SetBrain(&Spindrel::Brain_1_Death_484CD0);
                mBrainTimer = Now() + kDeathTime;
            }
            return ePossessedWatching_1;

        default:
            return static_cast<s16>(mBrainSubState);
    }
}

// Times the drop with one timer used twice. Started at frame 100, it aims the thud at 160 and
// plays the sequence at 154; the thud then sets 30 frames more before control returns and the
// object is marked dead.
s16 Spindrel::Brain_7_DeathDrop_484FF0()
{
    switch (mBrainSubState)
    {
        case eDropStart_0:
            mBrainTimer = Now() + kDropFallFrames;
            return eDropFalling_1;

        case eDropFalling_1:
            if (!TimerPassed(mBrainTimer))
            {
                // An exact match, so the sequence is started on one frame only.
                if (WrappingDifference(mBrainTimer, Now()) == kDropSequenceLead)
                {
                    SND_SEQ_Play_4CAB10(kDropSequence, 1, kDropSequenceVolume, kDropSequenceVolume);
                }
                return eDropFalling_1;
            }
            Environment_SFX_457A40(kDropThudSound, 0, kDropThudPitch, this);
            // Without memory for the shake, the thud and the rest of the drop go on.
            if (ScreenShake* shake = mivo_new<ScreenShake>())
            {
                shake->ctor_4ACF70(0, 0);
            }
            mBrainTimer = Now() + kDropAfterThudFrames;
            return eDropLanded_2;

        case eDropLanded_2:
            if (TimerBehind(mBrainTimer))
            {
                HandControlBack();
                mFlags.Set(kDead);
            }
            return eDropLanded_2;

        default:
            return static_cast<s16>(mBrainSubState);
    }
}

// Chosen only by a save record: hands over to the patrol at once.
s16 Spindrel::Brain_4_Unused_48F8F0()
{
    BeastFrame::DeathReset(*this);
    // A turn under way is left to finish, with idle to follow. Any other motion is cut to idle at
    // once, and -1 clears whatever was waiting after it.
    if (mCurrentMotion == eTurn_4)
    {
        mNextMotion = eIdle_0;
    }
    else
    {
        mCurrentMotion = eIdle_0;
        mNextMotion = -1;
    }
    SetBrain(&Spindrel::Brain_0_Patrol_4835B0);
    return 0;
}
