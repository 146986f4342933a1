/*
 * Runs a Grox through its endings and through the opening of a possession, one brain step per
 * call. The brains wait by comparing mBrainTimer with the frame counter, and the staged ones
 * switch on mBrainSubState and return the sub-state to go on with. GiveControlBack is the shared
 * exit that hands the player back to the hero. Possession leads into Brain_Death_0_4BBFB0 once
 * health is gone, and that brain counts on mBrainTimer having been set by whoever chose it.
 */
#include "Creatures/Grox/Grox.hpp"

#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Effects/ScreenShake.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr s16 kDeathReturns = 116;
constexpr s16 kReturnControlReturns = 117;

// The last frames before the death timer, in which a dying guard shrinks and darkens.
constexpr s32 kShrinkFrames = 30;
// About 0.01 in 16.16 fixed point, so thirty steps take roughly 0.3 off the scale.
constexpr FixedPoint kShrinkStep = FP_FromRaw(655);
// About 0.3. A half-size Grox passes below it after twenty steps and stops smoking while it goes
// on shrinking.
constexpr FixedPoint kSmokesDownTo = FP_FromRaw(19660);
constexpr s16 kDarkenStep = 2;

constexpr s16 kStandMotion = 0;
constexpr s16 kHiMotion = 21;
constexpr s16 kLaughMotion = 24;
constexpr s16 kPossessShakeMotion = 37;

constexpr s16 kWordHi = 0;
constexpr s16 kWordLaugh = 3;
constexpr s16 kWordPanicCry = 10;

constexpr s32 kPossessShakeFrames = 30;
constexpr s32 kPossessStandFrames = 20;
constexpr s32 kPossessGreetFrames = 20;
// Far enough that the shaking neither falls nor bursts on its own while the brain plays.
constexpr s32 kPossessShakeLimit = 1000;
constexpr s32 kDeathTimer = 60;

constexpr s32 kDropFallFrames = 60;
constexpr s32 kDropCryEvery = 15;
constexpr s32 kDropSequenceBefore = 6;
constexpr u16 kDropSequence = 9;
constexpr s16 kDropSequenceVolume = 65;
constexpr s16 kDropLandSound = 15;
constexpr s32 kDropLandPitch = 0x7FFF;
constexpr s32 kDropAfterLanding = 30;

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

} // namespace

// Does nothing unless this Grox is the controlled character, so brains may call it freely.
// musicFirst decides whether the music call runs while the Grox still holds control or after the
// hero has it back. The camera then cuts to the stored return level, path and camera.
void Grox::GiveControlBack(bool musicFirst)
{
    if (this != sControlledCharacter_5C1B8C)
    {
        return;
    }
    if (musicFirst)
    {
        MusicController::PlayMusic_47FD60(MusicController::MusicTypes::eNone_0, this, 0, 0);
        sControlledCharacter_5C1B8C = sActiveHero_5C1B68;
    }
    else
    {
        sControlledCharacter_5C1B8C = sActiveHero_5C1B68;
        MusicController::PlayMusic_47FD60(MusicController::MusicTypes::eNone_0, this, 0, 0);
    }
    gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(mReturnLevel), mReturnPath, mReturnCamera,
                                    CameraSwapEffects::eInstantChange_0, 0, 0);
}

s16 Grox::Brain_Death_0_4BBFB0()
{
    if (mAnimation.mAnimFlags & AnimationBase::eBit3_Render)
    {
        // With mBrainTimer at 160, shrinking starts at frame 131, the first for which 160 is less
        // than the frame plus 30. It doesn't stop at 160 but goes on for as long as this brain
        // runs.
        if (mBrainTimer < Now() + kShrinkFrames)
        {
            mSpriteScale = mSpriteScale - kShrinkStep;
            mRed = static_cast<s16>(mRed - kDarkenStep);
            mGreen = static_cast<s16>(mGreen - kDarkenStep);
            mBlue = static_cast<s16>(mBlue - kDarkenStep);
            if (mSpriteScale >= kSmokesDownTo)
            {
                DeathSmokeEffect(true);
            }
        }
    }
    else
    {
        // A hidden sprite means the body has already burst, so there is nothing to shrink.
        mFlags.Set(kDead);
    }

    if (this == sControlledCharacter_5C1B8C && mBrainTimer < Now())
    {
        GiveControlBack(false);
    }
    // Tested after the handover above, so a Grox that has just lost control can be removed in the
    // same call if it is out of view.
    if (this != sControlledCharacter_5C1B8C && !InView())
    {
        mFlags.Set(kDead);
    }
    // Ends the shrinking before a negative scale is carried further; from full size that takes 101
    // steps.
    if (mSpriteScale < FixedPoint{})
    {
        mFlags.Set(kDead);
    }
    return kDeathReturns;
}

s16 Grox::Brain_ReturnControlToJexAndDie_1_4BC410()
{
    // Control is passed on before kDead is set, so sControlledCharacter_5C1B8C no longer names an
    // object marked for removal.
    GiveControlBack(false);
    mFlags.Set(kDead);
    return kReturnControlReturns;
}

// Shakes, stands, greets, then leaves the Grox to the player. Health is held at zero until the
// greeting ends and becomes 1 on the way into sub-state 4, where zero health means death.
s16 Grox::Brain_Possessed_2_4BBCF0()
{
    switch (mBrainSubState)
    {
        case 0:
            SayWord(kWordPanicCry);
            mBrainSubState = 1;
            mHealth = FixedPoint{};
            mCurrentMotion = kPossessShakeMotion;
            mBrainTimer = Now() + kPossessShakeFrames;
            mExplodeTime = Now() + kPossessShakeLimit;
            // A knockdown time that is already set is kept; zero stands for none.
            if (mKnockdownTime == 0)
            {
                mKnockdownTime = Now() + kPossessShakeLimit;
            }
            return 1;

        case 1:
            if (Now() >= mBrainTimer)
            {
                mBrainTimer = Now() + kPossessStandFrames;
                mCurrentMotion = kStandMotion;
                return 2;
            }
            break;

        case 2:
            if (Now() >= mBrainTimer)
            {
                // The lowest bit picks the greeting: 7 says hi, 8 laughs.
                const u8 greeting = Math_NextRandom();
                mBrainTimer = Now() + kPossessGreetFrames;
                if (greeting & 0x1)
                {
                    mCurrentMotion = kHiMotion;
                    SayWord(kWordHi);
                }
                else
                {
                    mCurrentMotion = kLaughMotion;
                    SayWord(kWordLaugh);
                }
                return 3;
            }
            break;

        case 3:
            // A death reset removes the Grox only when the player no longer controls it.
            if (Event_Get_422C00(kEventDeathReset) && this != sControlledCharacter_5C1B8C)
            {
                mFlags.Set(kDead);
            }
            if (Now() >= mBrainTimer)
            {
                mHealth = FP_FromInteger(1);
                return 4;
            }
            break;

        case 4:
            if (Event_Get_422C00(kEventDeathReset) && this != sControlledCharacter_5C1B8C)
            {
                mFlags.Set(kDead);
            }
            if (mHealth <= FixedPoint{})
            {
                SetBrain(&Grox::Brain_Death_0_4BBFB0);
                mBrainTimer = Now() + kDeathTimer;
                return 4;
            }
            break;

        default:
            // An unlisted number is returned unchanged and skips the burst test below, which only
            // the cases that break can reach.
            return mBrainSubState;
    }

    // A shot in the first frames of a possession, or soon after the hero left, bursts the guard.
    if (Now() < mBrainTimer && (mLivingFlags & kHitPending))
    {
        BlowToGibs_4B8020();
    }
    return mBrainSubState;
}

// Plays a fall into a death drop by sound: cries for 60 frames, a landing with a screen shake,
// then 30 more frames before control returns and the Grox is removed.
s16 Grox::Brain_DeathDropDeath_3_4BC1E0()
{
    switch (mBrainSubState)
    {
        case 0:
            SayWord(kWordPanicCry);
            mBrainTimer = Now() + kDropFallFrames;
            return 1;

        case 1:
        {
            if (Now() >= mBrainTimer)
            {
                Environment_SFX_457A40(kDropLandSound, 0, kDropLandPitch, this);
                if (auto* shake = mivo_new<ScreenShake>())
                {
                    shake->ctor_4ACF70(0, 0);
                }
                mBrainTimer = Now() + kDropAfterLanding;
                return 2;
            }
            // Frames left also set the volume, so the cries fade as the body drops: 90 with 45
            // left, 60 with 30, 30 with 15. Zero can't occur here because the test above has
            // already returned.
            const s32 left = mBrainTimer - Now();
            if (left % kDropCryEvery == 0)
            {
                Grox_Voxcall_SFX_4C04F0(static_cast<GroxSpeak>(kWordPanicCry), static_cast<s16>(2 * left), mVoicePitch,
                                        this);
            }
            // An exact match rather than a range, so the sequence starts on a single frame, six
            // before the landing.
            if (Now() == mBrainTimer - kDropSequenceBefore)
            {
                SND_SEQ_Play_4CAB10(kDropSequence, 1, kDropSequenceVolume, kDropSequenceVolume);
            }
            return 1;
        }

        case 2:
            if (Now() > mBrainTimer)
            {
                GiveControlBack(true);
                mFlags.Set(kDead);
            }
            return 2;

        default:
            return mBrainSubState;
    }
}
