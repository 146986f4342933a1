// The hero's death: the drop into a pit, the birds rising while he shrinks and darkens, the fade to
// black and the restart from the active save image; the crawler's wait before it.
#include "Hero/Jex.hpp"

#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Effects/CircularFade.hpp"
#include "Effects/DeathBirdParticle.hpp"
#include "Effects/DeathFadeOut.hpp"
#include "Effects/ScreenShake.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/JexMotionSupport.hpp"
#include "Logging/Logging.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Menus/Quicksave.hpp"
#include "Psx/Primitives.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"

#include <cstring>

using namespace JexMotionSupport;

namespace {

// The drop lasts 90 frames; the sting starts 30 before its end, the thud and the shake 24 before.
constexpr s32 kDropFrames = 90;
// Counted back from the end of the drop. With the drop starting on frame 1000 it ends on 1090, so
// the sting plays on 1060 and the thud on 1066.
constexpr s32 kDropStingBeforeEnd = 30;
constexpr s32 kDropThudBeforeEnd = 24;
constexpr u16 kDropSequence = 9;
constexpr s16 kDropSequenceVolume = 65;
constexpr s32 kThudEffect = 64;
constexpr s16 kThudVolume = 85;

// The event every object hears first when the hero dies; it has no name of its own.
constexpr s32 kEventHeroDied = 3;

// Death states (mMotionCounter).
constexpr s32 kDeathStart = 0;
constexpr s32 kDeathBirds = 1;
constexpr s32 kDeathPause = 2;
constexpr s32 kDeathFadeStart = 3;
constexpr s32 kDeathFading = 4;
constexpr s32 kDeathRestart = 5;
// After the restart call: the save image's load replaces the hero, so nothing is left to do.
constexpr s32 kDeathRestarted = 6;

constexpr s32 kBirdsFrames = 30;
constexpr s32 kBirdEveryFrames = 4;
constexpr s32 kPauseFrames = 60;
// Over a death drop the pause is 45 frames longer, the same 45 by which kBirdDelayOverDrop exceeds
// kBirdDelay, so the later birds still fall within it.
constexpr s32 kPauseFramesOverDrop = 105;
constexpr s32 kRestartDelayFrames = 8;
constexpr s32 kCrawlerPauseFrames = 60;
constexpr s16 kDarkenPerFrame = 2;

// A bird starts this long after the birds' end (15 more over a death drop), plus up to 7 frames.
constexpr s32 kBirdDelay = 15;
// Used in place of kBirdDelay, not on top of it: 60 frames instead of 15.
constexpr s32 kBirdDelayOverDrop = 60;
constexpr s32 kBirdBelowFeet = 15;

constexpr s16 kFadeLayer = 40;
constexpr s16 kFadeToBlack = 1;
constexpr s16 kFadeSpeed = 8;

// Goes by the record the hero last stored, with no new lookup; no record counts as not over a
// drop.
bool OverDeathDrop(const Jex& hero)
{
    return hero.mPathRecord && hero.mPathRecord->mTlvType == TlvTypes::DeathDrop_4;
}

// mWaitUntilFrame must already hold the end of the birds' stage, because the bird's start frame is
// counted from it. A death on frame 1000 sets it to 1030, so the birds start between 1045 and
// 1052, or between 1090 and 1097 over a death drop.
void MakeDeathBird(Jex& hero, s16 playSound)
{
    // The order of the draws keeps recorded runs replaying the same birds.
    const u8 r1 = Math_NextRandom();
    // All three draws come before the allocation, so a bird that can't be made still uses up the
    // same random numbers.
    const u8 r2 = Math_NextRandom();
    const u8 r3 = Math_NextRandom();
    auto* bird = mivo_new<DeathBirdParticle>();
    if (!bird)
    {
        return;
    }
    // The mask gives 0 to 63, so the offset runs from -32 to 31: a draw of 200 leaves 8 and puts
    // the bird 24 to the left.
    const FixedPoint x = FP_Add(hero.mPosX, FP((r2 & 63) - 32));
    // Adds 15 to 24: a draw of 137 leaves 7, which makes 22.
    const FixedPoint y = FP_Add(hero.mPosY, FP(kBirdBelowFeet + r1 % 10));
    const s32 delay = (OverDeathDrop(hero) ? kBirdDelayOverDrop : kBirdDelay) + (r3 & 7);
    bird->ctor_43ECB0(x, y, hero.mWaitUntilFrame + delay, playSound, hero.mSpriteScale);
}

// A tint channel never darkens below black: a wrapped value would light the dying hero up.
s16 Darken(s16 channel)
{
    // A channel of 3 becomes 1, while 2, 1 and anything lower become 0.
    return channel > kDarkenPerFrame ? static_cast<s16>(channel - kDarkenPerFrame) : 0;
}

// The copy through memcpy works at an unaligned offset. The offset isn't checked, so the caller
// must leave two bytes to read. The value is unsigned, so it can't come back negative.
u16 ImageU16(std::size_t offset)
{
    u16 value = 0;
    std::memcpy(&value, sActiveQuicksaveData_BAF7F8 + offset, sizeof(value));
    return value;
}

// Made signed so that it compares with mWaitUntilFrame without mixing signed and unsigned values.
s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

} // namespace

// Expects mMotionCounter to be 0 on entry: that pass stops him and sets the timer, and the later
// ones only watch the clock until ToDieFinal_458910 takes over.
void Jex::Motion_56_DeathDropFall_4591F0()
{
    mAnimation.mAnimFlags &= ~AnimationBase::eBit2_Animate;
    if (mMotionCounter == 0)
    {
        mXDeceleration = FixedPoint{};
        mVelocityX = FixedPoint{};
        mVelocityY = FixedPoint{};
        mWaitUntilFrame = Now() + kDropFrames;
        mMotionCounter = 1;
    }
    else if (mMotionCounter == 1)
    {
        // The sting and the thud test for one exact frame, so each is started once; the end uses
        // >= and still fires if its frame was passed.
        if (mWaitUntilFrame == Now() + kDropStingBeforeEnd)
        {
            SND_SEQ_Play_4CAB10(kDropSequence, 1, kDropSequenceVolume, kDropSequenceVolume);
        }
        else if (mWaitUntilFrame == Now() + kDropThudBeforeEnd)
        {
            SFX_Play_46FA90(static_cast<SoundEffect>(kThudEffect), kThudVolume, FP(1));
            if (auto* shake = mivo_new<ScreenShake>())
            {
                shake->ctor_4ACF70(1, 0);
            }
        }
        else if (Now() >= mWaitUntilFrame)
        {
            ToDieFinal_458910();
        }
    }
}

// Runs one state of mMotionCounter per call. The ids are looked up again each time, so a fade made
// in one state is found by the next call and no pointer is kept between frames.
void Jex::Motion_57_Dead_4589A0()
{
    // 1.
    BaseGameObject* handStoneFade = FindById(mHandStoneFadeId);
    BaseGameObject* circularFade = FindById(mCircularFadeId);
    mAnimation.mAnimFlags &= ~AnimationBase::eBit2_Animate;

    // 2.
    if (mPlatformId != -1)
    {
        BaseGameObject* platform = FindById(mPlatformId);
        if (!platform)
        {
            // The platform has gone, so its id is dropped and later frames skip the lookup.
            mPlatformId = -1;
        }
        else if (platform->Type() == MivoTypes::eLiftPoint_78)
        {
            if (auto* lift = dynamic_cast<LiftPoint*>(platform))
            {
                // Repeated on each frame of the death, with zero for both speeds, so the lift
                // isn't left with the movement he last gave it.
                lift->vMove_4626A0(FixedPoint{}, FixedPoint{}, 0);
            }
        }
    }

    // 3.
    switch (mMotionCounter)
    {
        case kDeathStart:
            // Sent once, whereas kEventHeroDying is repeated on each frame until the fade is done.
            Event_Broadcast_422BC0(kEventHeroDied, this);
            Event_Broadcast_422BC0(kEventHeroDying, this);
            mXDeceleration = FixedPoint{};
            mVelocityX = FixedPoint{};
            mVelocityY = FixedPoint{};
            mInputLatch = 0;
            mMotionCounter = kDeathBirds;
            // Has to be set before MakeDeathBird, which adds its delay to it.
            mWaitUntilFrame = Now() + kBirdsFrames;
            MakeDeathBird(*this, 1);
            break;

        case kDeathBirds:
            Event_Broadcast_422BC0(kEventHeroDying, this);
            // Tested on the global frame counter, not on time since death. After a death on frame
            // 1000 this state runs from 1001 to 1031 and makes birds on 1004, 1008 and so on to
            // 1028: seven, besides the first.
            if (Now() % kBirdEveryFrames == 0)
            {
                MakeDeathBird(*this, 0);
            }
            // Over those 31 frames the scale loses about 0.25, so 1.0 ends near 0.75, and each
            // colour channel loses up to 62.
            mSpriteScale = FP_Subtract(mSpriteScale, FP_FromDouble(0.008));
            mRed = Darken(mRed);
            mGreen = Darken(mGreen);
            mBlue = Darken(mBlue);
            if (Now() > mWaitUntilFrame)
            {
                mWaitUntilFrame = Now() + (OverDeathDrop(*this) ? kPauseFramesOverDrop : kPauseFrames);
                mMotionCounter = kDeathPause;
                MusicController::PlayMusic_47FD60(MusicController::MusicTypes::eDeath_11, this, 1, 0);
            }
            break;

        case kDeathPause:
            Event_Broadcast_422BC0(kEventHeroDying, this);
            if (Now() > mWaitUntilFrame)
            {
                mMotionCounter = kDeathFadeStart;
            }
            break;

        case kDeathFadeStart:
        {
            Event_Broadcast_422BC0(kEventHeroDying, this);
            if (handStoneFade)
            {
                handStoneFade->mFlags.Set(BaseGameObject::kDead);
                // Cleared before the new fade is made, so if that allocation fails the id stays at
                // -1 instead of naming the fade just killed.
                mHandStoneFadeId = -1;
            }
            if (auto* fade = mivo_new<DeathFadeOut>())
            {
                fade->ctor_427030(static_cast<Layer>(kFadeLayer), kFadeToBlack, 0, kFadeSpeed, TPageAbr::eBlend_2);
                // The same id now holds the death fade, which is how the lookup at the top hands
                // it to kDeathFading.
                mHandStoneFadeId = fade->mObjectId;
            }
            if (circularFade)
            {
                circularFade->mFlags.Set(BaseGameObject::kDead);
            }
            mMotionCounter = kDeathFading;
            break;
        }

        case kDeathFading:
        {
            Event_Broadcast_422BC0(kEventHeroDying, this);
            // So the death always reaches the restart.
            if (FadeDone(dynamic_cast<DeathFadeOut*>(handStoneFade)))
            {
                vOnTrapDoorOpen_45A570();
                mCollisionLine = nullptr;
                mWaitUntilFrame = Now() + kRestartDelayFrames;
                mMotionCounter = kDeathRestart;
            }
            break;
        }

        case kDeathRestart:
            // Repeated through the whole delay: eight frames and a strict > make nine broadcasts
            // before the load.
            Event_Broadcast_422BC0(kEventDeathReset, this);
            if (Now() > mWaitUntilFrame)
            {
                // The iris opens where the checkpoint's save left the controlled character.
                const std::size_t info = kQuicksaveWorldInfoOffset;
                const FixedPoint x = FP(ImageU16(info + kWorldInfoControlledXOffset));
                const FixedPoint y = FP(ImageU16(info + kWorldInfoControlledYOffset));
                // Zero in the image means half scale, anything else full scale.
                const FixedPoint scale =
                    ImageU16(info + kWorldInfoControlledScaleOffset) ? FP(1) : FP_FromDouble(0.5);
                Make_Circular_Fade_4CE8C0(x, y, scale, 0, 1, 1);
                // Set before the load, so that no member of the hero is written after it.
                mMotionCounter = kDeathRestarted;
                Quicksave_LoadActive_4C9170();
            }
            break;

        default:
            break;
    }
}

// Only repeats the dying event until mActionState becomes 1. It then enters motion 57 at its
// pause, so the birds, the shrinking, the kEventHeroDied broadcast and the death music are all
// skipped; the timer set here is the one that pause waits on.
void Jex::Motion_58_DeadPre_4593E0()
{
    if (mActionState == 1)
    {
        mCurrentMotion = 57;
        mMotionCounter = kDeathPause;
        mWaitUntilFrame = Now() + kCrawlerPauseFrames;
        return;
    }
    Event_Broadcast_422BC0(kEventHeroDying, this);
}

void Jex::Motion_60_Unused_4A3200()
{
    NOT_IMPLEMENTED();
}
