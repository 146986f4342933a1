/*
 * Plays out two ways for a worker to die, a step per call, and both end by setting kDead on the
 * worker. The shrivel path ignores the sub-state and works only from mBrainTimer, which must be
 * set before its first call. The fall path starts that timer itself in sub-state 0 and then waits
 * on it in sub-state 1.
 */
#include "Creatures/Tallek/Tallek.hpp"

#include "Core/MivoMemory.hpp"
#include "Effects/ScreenShake.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/JexSounds.hpp"
#include "Sound/GameSound.hpp"

namespace {

// The shrink of a shrivelling worker each frame: 0.008 in 16.16.
constexpr FixedPoint kShrivelStep = FP_FromRaw(524);
constexpr s16 kShrivelDarken = 2;
// The brain timer is set 90 frames ahead: shrinking starts 11 frames later, smoke lasts 65 frames.
constexpr s32 kShrivelStart = 80;
constexpr s32 kShrivelSmokeEnd = 24;
constexpr s16 kShrivelSubState = 100;

constexpr s16 kScream = 15;
constexpr s32 kFallFrames = 60;
constexpr s32 kFallMusicBefore = 6;
constexpr u16 kFallSequence = 9;
constexpr s16 kFallSequenceVolume = 65;
constexpr s16 kSmack = 15;
constexpr s32 kSmackPitch = 0x7FFF;

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

} // namespace

s16 Tallek::Brain_5_ShrivelDeath_4714A0()
{
    if (mBrainTimer < Now() + kShrivelStart)
    {
        mSpriteScale = mSpriteScale - kShrivelStep;
        mRed -= kShrivelDarken;
        mGreen -= kShrivelDarken;
        mBlue -= kShrivelDarken;
    }
    if (Now() < mBrainTimer - kShrivelSmokeEnd)
    {
        DeathSmokeEffect(true);
    }
    // Tested after the subtraction, and zero itself is not enough: from scale 1.0 (65536 raw) 125
    // steps leave 36, so the 126th kills.
    if (FP_Less(mSpriteScale, FixedPoint{}))
    {
        mFlags.Set(kDead);
    }
    return kShrivelSubState;
}

s16 Tallek::Brain_7_FallAndSmackDeath_471600()
{
    switch (mBrainSubState)
    {
        case 0:
            Tallek_SFX_457EC0(kScream, 0, 0, this);
            mBrainTimer = Now() + kFallFrames;
            return 1;

        case 1:
            // Equality starts the music once, 54 frames after the scream, and needs a call on that
            // very frame. The strict test below puts the smack at frame 61.
            if (Now() == mBrainTimer - kFallMusicBefore)
            {
                SND_SEQ_Play_4CAB10(kFallSequence, 1, kFallSequenceVolume, kFallSequenceVolume);
            }
            if (mBrainTimer < Now())
            {
                Environment_SFX_457A40(kSmack, 0, kSmackPitch, this);
                if (auto* pShake = mivo_new<ScreenShake>())
                {
                    pShake->ctor_4ACF70(0, 0);
                }
                mFlags.Set(kDead);
            }
            return 1;

        default:
            return static_cast<s16>(mBrainSubState);
    }
}
