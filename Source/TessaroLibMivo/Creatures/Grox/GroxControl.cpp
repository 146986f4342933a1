/*
 * Turns the pad into motions for a guard the player steers, and handles its speech and the start
 * and end of a possession. HandlePlayerControlled tests the buttons in a fixed order and writes
 * the motion to mCurrentMotion, while the walking and running helpers decide at a footfall whether
 * to stop, slide or turn. The speech motions share SpeechMotion, which gathers presses in
 * mBufferedInput and passes them to GetNextMotionIncVoxcall when the animation ends. That method
 * is also the way into the chant that gives up the body, timed by mMotionTimer. Guards nobody
 * steers speak through it too, from a request in mNextMotion.
 */
#include "Creatures/Grox/Grox.hpp"

#include "Core/ObjectIds.hpp"
#include "Core/Voxcall.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/Particle.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/Lever.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"

#include <cstdlib>
#include <iterator>

namespace {

constexpr s16 kStandMotion = 0;
constexpr s16 kStandToRunMotion = 3;
constexpr s16 kTurnMotion = 5;
constexpr s16 kShootMotion = 6;
constexpr s16 kSlideMotion = 8;
constexpr s16 kSlidingTurnMotion = 9;
constexpr s16 kWalkMotion = 2;
constexpr s16 kStepMotion = 14;
constexpr s16 kStandingToStepMotion = 15;
constexpr s16 kDepossessAbortMotion = 16;
constexpr s16 kWalkToStandMotion = 18;
constexpr s16 kFirstSpeechMotion = 20;
constexpr s16 kLastSpeechMotion = 31;
constexpr s16 kSayWhatMotion = 29;
constexpr s16 kBlurghMotion = 31;
constexpr s16 kKnockbackMotion = 34;
constexpr s16 kKnockbackToStandMotion = 35;
constexpr s16 kDepossessingMotion = 36;
constexpr s16 kPossessMotion = 37;
constexpr s16 kShootZMotion = 42;
constexpr s16 kSmashMotion = 44;
constexpr s16 kPullLeverMotion = 45;
constexpr s16 kLiftGripMotion = 46;
constexpr s16 kBeatMotion = 51;

constexpr s16 kWordWhat = 9;
constexpr s16 kWordBlurgh = 11;

constexpr s32 kShootTimer = 60;
constexpr s32 kBeatTimer = 60;
constexpr s32 kDepossessTimer = 30;
constexpr s32 kReleaseTimer = 180;
constexpr s32 kBurstDelay = 40;
constexpr s32 kDeathBrainTimer = 60;
constexpr s32 kSparkleEvery = 4;
constexpr s16 kLeverProbeUp = 5;
// 13.2.
constexpr FixedPoint kSlideStart = FP_FromRaw(0xD3333);
constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);
constexpr s32 kBurstSpeed = 20;
constexpr s32 kBurstSmokeUp = 30;

constexpr SoundEffect kPossessionSound = static_cast<SoundEffect>(17);
constexpr SoundEffect kBurstSoundA = static_cast<SoundEffect>(64);
constexpr SoundEffect kBurstSoundB = static_cast<SoundEffect>(47);

// The word each speech motion says, from motion 20 on.
constexpr s16 kSpeechWords[] = {1, 0, 8, 2, 3, 5, 6, 7, 10, 9, 8, 11};
// A speech motion added without its word stops the build here, since the lookup checks the motion
// range and not the table size.
static_assert(std::size(kSpeechWords) == kLastSpeechMotion - kFirstSpeechMotion + 1);

// A voice-word bit of the pad, the speech motion it starts and the voice event sent for it; the
// two that a demo swaps are given both ways. The first set bit in this order wins.
struct VoiceWord
{
    u32 bit;
    s16 motion;
    s16 event;
    s16 demoMotion;
    s16 demoEvent;
};
constexpr VoiceWord kVoiceWords[] = {
    {InputCommands::eVoxcall2, 20, 28, 20, 28}, {InputCommands::eVoxcall1, 21, 27, 21, 27},
    {InputCommands::eVoxcall3, 22, 31, 23, 29}, {InputCommands::eVoxcall4, 23, 29, 22, 31},
    {InputCommands::eVoxcall8, 24, 8, 24, 8},   {InputCommands::eVoxcall6, 25, 5, 25, 5},
    {InputCommands::eVoxcall7, 26, 6, 26, 6},   {InputCommands::eVoxcall5, 27, 7, 27, 7},
};

bool Held(u32 bits)
{
    return Input().IsHeld(bits);
}

bool Pressed(u32 bits)
{
    return Input().IsPressed(bits);
}

// All buttons that went down this frame on the current controller, as one set of bits, so that
// presses from several frames can be merged.
u32 PressedWord()
{
    return Input().mPads[sCurrentControllerIndex_5C1BBE].mPressed;
}

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

} // namespace

void Grox::SayWord(s16 word)
{
    Grox_Voxcall_SFX_4C04F0(static_cast<GroxSpeak>(word), 0, mVoicePitch, this);
}

// Returns nonzero when a motion was started and 0 when the guard stands or is held by a wall. The
// order of the tests settles conflicts: Right wins over Left, and either wins over shooting.
s16 Grox::HandlePlayerControlled_4B7800()
{
    if (Held(InputCommands::eRight))
    {
        return PlayerControlWalkRunOrTurn(1);
    }
    if (Held(InputCommands::eLeft))
    {
        return PlayerControlWalkRunOrTurn(0);
    }
    // Needs a fresh press, so holding the button does not pull the lever again and again; the
    // directions and Throw act for as long as they are held.
    if (Pressed(InputCommands::eAction))
    {
        PlayerControlPullLeverOrSayWhat();
        return 1;
    }
    if (Held(InputCommands::eThrow))
    {
        PlayerControlStartShooting();
        return 1;
    }
    if (Held(InputCommands::eFart))
    {
        mCurrentMotion = kBeatMotion;
        mMotionTimer = Now() + kBeatTimer;
        return 1;
    }
    if (Held(InputCommands::eDown))
    {
        // Throw was taken above, so the shot toward the viewer never starts here.
        if (const s16 started = PlayerControlTryGripLift())
        {
            return started;
        }
        if (const s16 started = PlayerControlTryZShoot())
        {
            return started;
        }
        ToStand_4B4A20();
        return 0;
    }
    if (Held(InputCommands::eUp))
    {
        if (const s16 started = PlayerControlTryGripLift())
        {
            return started;
        }
        // The lift is looked for as long as Up is held, but the word is said only on the press, so
        // holding the button does not repeat it.
        if (Pressed(InputCommands::eUp))
        {
            SayWord(kWordWhat);
            mCurrentMotion = kSayWhatMotion;
            return 1;
        }
        ToStand_4B4A20();
        return 0;
    }
    if (Pressed(InputCommands::eJump | InputCommands::eFart))
    {
        SayWord(kWordBlurgh);
        mCurrentMotion = kBlurghMotion;
        return 1;
    }
    ToStand_4B4A20();
    return 0;
}

s16 Grox::PlayerControlWalkRunOrTurn(s16 direction)
{
    const bool right = direction == 1;
    // A guard facing the other way only turns in this call; the walk or run needs the button to be
    // still held on a later one.
    if (right == FacesLeft())
    {
        mCurrentMotion = kTurnMotion;
        return 1;
    }
    const FixedPoint d = right ? FP(1) : FP(-1);
    // Running is settled before the wall tests, which shape only the walk.
    if (Held(InputCommands::eRun))
    {
        mVelocityX = FP_Multiply(d, RunSpeed());
        mCurrentMotion = kStandToRunMotion;
        return 1;
    }
    // With a block of 25, a wall 60 units ahead leaves room for a normal walk, one at 40 allows a
    // single step, and one at 20 returns 0 with the motion untouched.
    if (WallWithin(FP_Multiply(d, FP_Multiply(FP(2), BlockSize()))))
    {
        if (WallWithin(FP_Multiply(d, BlockSize())))
        {
            return 0;
        }
        // One step up to the wall.
        mVelocityX = FP_Multiply(d, StepSpeed());
        mCurrentMotion = kStepMotion;
        return 1;
    }
    mVelocityX = FP_Multiply(d, WalkSpeed());
    mCurrentMotion = kStandingToStepMotion;
    return 1;
}

void Grox::PlayerControlPullLeverOrSayWhat()
{
    const FixedPoint probeX = FP_Add(mPosX, Ahead(BlockSize()));
    const FixedPoint probeY = FP_Subtract(mPosY, FP(kLeverProbeUp));
    auto* pLever = dynamic_cast<Lever*>(FindObjectOfType_425180(MivoTypes::eLever_139, probeX, probeY));
    // The cast gives null both for no object and for one of another class, so either case ends in
    // the spoken word, as does a guard that is teleporting.
    if (pLever && !(mLivingFlags & kTeleporting))
    {
        // The argument tells the lever which side the guard is on: 1 when the guard stands to its
        // left.
        pLever->vPull_4D6050(FP_Less(mPosX, pLever->mPosX) ? 1 : 0);
        mCurrentMotion = kPullLeverMotion;
        return;
    }
    SayWord(kWordWhat);
    mCurrentMotion = kSayWhatMotion;
}

void Grox::PlayerControlStartShooting()
{
    s16 motion = kShootMotion;
    // Firing into the depth is for the half-size guard only, and not while teleporting; in other
    // cases Throw with Down fires sideways.
    if (Held(InputCommands::eDown) && mSpriteScale == kHalfScale && !(mLivingFlags & kTeleporting))
    {
        motion = kShootZMotion;
    }
    mCurrentMotion = motion;
    // Clears an old request, which could otherwise make the shooting motion lower the gun at the
    // end of its first cycle.
    mNextMotion = -1;
    mMotionTimer = Now() + kShootTimer;
}

s16 Grox::PlayerControlTryZShoot()
{
    if (!Held(InputCommands::eThrow) || mSpriteScale != kHalfScale || (mLivingFlags & kTeleporting))
    {
        return 0;
    }
    mCurrentMotion = kShootZMotion;
    mNextMotion = -1;
    mMotionTimer = Now() + kShootTimer;
    return 1;
}

s16 Grox::PlayerControlTryGripLift()
{
    // Without a line under the guard or a lift under its platform id there is nothing to grip.
    BaseGameObject* pPlatform = sObjectIds_5C1B70.Find_449CF0(mPlatformId);
    if (!pPlatform || pPlatform->Type() != MivoTypes::eLiftPoint_78 || !mCollisionLine)
    {
        return 0;
    }
    // The rectangle's w is used as the x of the line's other end, not as a width. For 100 and 150
    // the middle is 125, and with a block of 25 the guard must be less than 12.5 units from it.
    const s32 middle = (mCollisionLine->mRect.x + mCollisionLine->mRect.w) / 2;
    const FixedPoint distance = FP_Abs(FP_Subtract(mPosX, FP(middle)));
    if (!FP_Less(distance, FP_Divide(BlockSize(), FP(2))))
    {
        return 0;
    }
    mCurrentMotion = kLiftGripMotion;
    return 1;
}

void Grox::PlayerControlStopWalkingIfRequired_4B8540()
{
    const bool left = Held(InputCommands::eLeft);
    const bool right = Held(InputCommands::eRight);
    // Stops on the button against the movement or on neither button. With both held the opposite
    // one counts, so the guard stops as well.
    if ((FP_Greater(mVelocityX, FixedPoint{}) && left) || (FP_Less(mVelocityX, FixedPoint{}) && right) ||
        (!left && !right))
    {
        mCurrentMotion = kWalkToStandMotion;
    }
    mBufferedInput = 0;
}

namespace {

// The steered runner's footfall: a turn, a slide to a stop, or a drop to the walk at walkFrame.
void RunningFootfall(Grox& guard, s16 walkFrame)
{
    // The slide starts from a fixed speed whatever the run was: 13.2 at full size, 6.6 at half
    // size.
    const FixedPoint slide = FP_Multiply(kSlideStart, guard.mSpriteScale);
    const bool left = Held(InputCommands::eLeft);
    const bool right = Held(InputCommands::eRight);
    if (FP_Greater(guard.mVelocityX, FixedPoint{}) && left)
    {
        guard.mVelocityX = slide;
        guard.mCurrentMotion = kSlidingTurnMotion;
    }
    else if (FP_Less(guard.mVelocityX, FixedPoint{}) && right)
    {
        guard.mVelocityX = FP_Negate(slide);
        guard.mCurrentMotion = kSlidingTurnMotion;
    }
    else if (left || right)
    {
        // With Run still held nothing changes and the run goes on. Otherwise the walk is entered
        // through the pending motion at a chosen frame, which lets each of the two footfalls join
        // the walk cycle at its own place.
        if (!Held(InputCommands::eRun))
        {
            guard.mSavedMotion = kWalkMotion;
            guard.mSavedMotionFrame = walkFrame;
            guard.mApplyPendingMotion = 1;
            guard.mVelocityX = guard.Ahead(guard.WalkSpeed());
        }
    }
    else
    {
        guard.mVelocityX = FP_GreaterEqual(guard.mVelocityX, FixedPoint{}) ? slide : FP_Negate(slide);
        guard.mCurrentMotion = kSlideMotion;
    }
    guard.mBufferedInput = 0;
}

constexpr s16 kWalkFrameAfterFootfallA = 6;
constexpr s16 kWalkFrameAfterFootfallB = 15;

} // namespace

void Grox::PlayerControlRunningSlideStopOrTurnFrame4_4B85D0()
{
    RunningFootfall(*this, kWalkFrameAfterFootfallA);
}

void Grox::PlayerControlRunningSlideStopOrTurnFrame12_4B8790()
{
    RunningFootfall(*this, kWalkFrameAfterFootfallB);
}

// Returns the motion to play, or -1 for none. A steered guard speaks only on a word from the pad;
// the others use the request already in mNextMotion. For speech the motion is also set here, while
// the chant's motion is only returned, so the caller has to store the result.
s16 Grox::GetNextMotionIncVoxcall_4B5080(u32 commandBits)
{
    if (PlayerDriven())
    {
        if (Input_IsChanting_45F260())
        {
            // The flag is set when the guard is possessed, so the chant that took the body cannot
            // also give it up while the flag stands.
            if (mChantFlags & kPossessedDuringChant)
            {
                return -1;
            }
            mMotionTimer = Now() + kDepossessTimer;
            SFX_Play_46FA90(kPossessionSound, 0, FP(1));
            return kDepossessingMotion;
        }

        const bool demo = Input().Is_Demo_Playing_45F220() != 0;
        const VoiceWord* pWord = nullptr;
        for (const VoiceWord& word : kVoiceWords)
        {
            if (commandBits & word.bit)
            {
                pWord = &word;
                break;
            }
        }
        if (!pWord)
        {
            return -1;
        }
        // The word goes through mNextMotion so that both kinds of guard share the code below.
        // Voxcall1 outside a demo gives motion 21 and event 27, and entry 1 of the word table.
        mNextMotion = demo ? pWord->demoMotion : pWord->motion;
        if (pEventSystem_5BC11C)
        {
            pEventSystem_5BC11C->PushEvent_4218D0(static_cast<VoxcallEvents>(demo ? pWord->demoEvent : pWord->event));
        }
    }

    // Guards the table lookup. A request for some other motion is left in place for the code that
    // handles it.
    if (mNextMotion < kFirstSpeechMotion || mNextMotion > kLastSpeechMotion)
    {
        return -1;
    }
    SayWord(kSpeechWords[mNextMotion - kFirstSpeechMotion]);
    mCurrentMotion = mNextMotion;
    mNextMotion = -1;
    return mCurrentMotion;
}

void Grox::SpeechMotion()
{
    // Gathered on each frame, since a press lasts only one and the choice is not made before the
    // animation ends.
    mBufferedInput |= PressedWord();
    if (!OnLastFrame())
    {
        return;
    }
    // Words pressed during this one follow it.
    mCurrentMotion = GetNextMotionIncVoxcall_4B5080(mBufferedInput);
    // The motion was just overwritten with -1, which is no motion at all, so standing has to
    // replace it before this call ends.
    if (mCurrentMotion == -1)
    {
        ToStand_4B4A20();
    }
    else if (!BrainIs(&Grox::Brain_ListeningToBostrel_4_4B9D20))
    {
        Event_Broadcast_422BC0(kEventSpeaking, this);
    }
    mBufferedInput = 0;
}

void Grox::M_Voxcall_17_4B5290()
{
    // The word was already started when the motion was chosen, so this and the speech motions
    // below differ only in their animation and just wait for it to end.
    SpeechMotion();
}

void Grox::M_SpeakHereBoy_20_4B5330()
{
    SpeechMotion();
}

void Grox::M_SpeakHi_21_4B53D0()
{
    SpeechMotion();
}

void Grox::M_SpeakFreeze_22_4B53F0()
{
    SpeechMotion();
}

void Grox::M_SpeakGetHim_23_4B5410()
{
    SpeechMotion();
}

void Grox::M_SpeakLaugh_24_4B5430()
{
    SpeechMotion();
}

void Grox::M_SpeakBullshit1_25_4B5450()
{
    SpeechMotion();
}

void Grox::M_SpeakLookOut_26_4B5470()
{
    SpeechMotion();
}

void Grox::M_SpeakBullshit2_27_4B5490()
{
    SpeechMotion();
}

void Grox::M_SpeakPanic_28_4B54B0()
{
    SpeechMotion();
}

void Grox::M_SpeakWhat_29_4B54D0()
{
    SpeechMotion();
}

void Grox::M_SpeakAIFreeze_30_4B54F0()
{
    SpeechMotion();
}

void Grox::M_Blurgh_31_4B5510()
{
    SpeechMotion();
}

void Grox::M_DepossessingAbort_16_4B8250()
{
    if (OnLastFrame())
    {
        ToStand_4B4A20();
    }
}

void Grox::M_Depossessing_36_4B7F30()
{
    // The chant that ends a possession; a guard nobody steers does nothing here.
    if (this != sControlledCharacter_5C1B8C)
    {
        return;
    }
    // Letting go of the chant is noticed only at the end of an animation pass, so a short gap in
    // between does not break it off.
    if (OnLastFrame() && !Input_IsChanting_45F260())
    {
        mCurrentMotion = kDepossessAbortMotion;
    }
    if (Now() % kSparkleEvery == 0)
    {
        const s16 a = Math_RandomRange_496AB0(-20, 20);
        const s16 b = Math_RandomRange_496AB0(20, 50);
        New_TintChant_Particle_426BE0(FP_Add(mPosX, Scaled(mSpriteScale, a)), FP_Subtract(mPosY, Scaled(mSpriteScale, b)),
                                      mSpriteScale, static_cast<Layer>(0));
    }
    // The deadline was set 30 frames ahead when the chant began; once it has passed the guard is
    // blown apart.
    if (Now() > mMotionTimer)
    {
        BlowToGibs_4B8020();
    }
}

void Grox::M_Possess_37_4B72C0()
{
    if (!mCollisionLine)
    {
        M_Falling_7_4B42D0();
        if (mCurrentMotion != kPossessMotion)
        {
            mCurrentMotion = kPossessMotion;
        }
    }

    // The render flag doubles as the mark that the burst has not happened yet. It is cleared
    // below, so the time staying in the past cannot set off a second one.
    if (Now() >= mExplodeTime && (mAnimation.mAnimFlags & AnimationBase::eBit3_Render))
    {
        const FixedPoint speed = Scaled(mSpriteScale, kBurstSpeed);
        // The pieces fly the way the guard was moving, so the speed must be read before it is
        // cleared below. At half size it is 10 instead of 20.
        const FixedPoint gibSpeed = FP_Less(mVelocityX, FixedPoint{}) ? FP_Negate(speed) : speed;
        if (auto* pGibs = mivo_new<Gibs>())
        {
            pGibs->ctor_40FB40(GibType::eGrox_1, mPosX, mPosY, gibSpeed, FixedPoint{}, mSpriteScale, 0);
        }
        New_Smoke_Particles_426C70(mPosX, FP_Subtract(mPosY, Scaled(mSpriteScale, kBurstSmokeUp)), mSpriteScale, 3, 128,
                                   128, 128);
        const bool half = mSpriteScale == kHalfScale;
        SFX_Play_46FA90(kBurstSoundA, half ? 80 : 127, FP(1));
        SFX_Play_46FA90(kBurstSoundB, half ? 60 : 90, FP(1));

        mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        mCurrentMotion = kStandMotion;
        mVelocityY = FixedPoint{};
        mVelocityX = FixedPoint{};
        mHealth = FixedPoint{};
        MusicController::PlayMusic_47FD60(MusicController::MusicTypes::eNone_0, this, 0, 0);
        SetUpdateDelay(kBurstDelay);
        mBrainTimer = Now() + kDeathBrainTimer;
        SetBrain(&Grox::Brain_Death_0_4BBFB0);
    }

    if (Now() > mKnockdownTime)
    {
        mCurrentMotion = kSmashMotion;
    }
}

void Grox::vPossessed_4B2F10()
{
    mLivingFlags |= kPossessed;
    // Blocks GetNextMotionIncVoxcall from starting the release while the chant that caused this
    // possession may still be going on.
    mChantFlags |= kPossessedDuringChant;
    // A guard that is being knocked down or getting up finishes that first. Any other plan becomes
    // a request to stand, which for one that is shooting means lowering the gun at the end of its
    // cycle.
    if (mNextMotion != kKnockbackToStandMotion && mNextMotion != kKnockbackMotion)
    {
        mNextMotion = kStandMotion;
    }
    SetBrain(&Grox::Brain_Possessed_2_4BBCF0);
    mBrainSubState = 0;
    // Remembers the place shown at this moment, which is where the player was and not necessarily
    // where the guard stands.
    mReturnLevel = gMap_5C3030.currentLevel;
    mReturnPath = gMap_5C3030.currentPath;
    mReturnCamera = gMap_5C3030.currentCamera;
    MusicController::PlayMusic_47FD60(MusicController::MusicTypes::ePossessed_9, this, 1, 0);
}

void Grox::vUnPosses_4B3050()
{
    mNextMotion = kStandMotion;
    // Only the timer and the request to stand are set here; the brain is left as it is, with 180
    // frames on its clock.
    mBrainTimer = Now() + kReleaseTimer;
    MusicController::PlayMusic_47FD60(MusicController::MusicTypes::eNone_0, this, 0, 0);
}

bool Grox::vUnderBostrelCommand_4B1760() const
{
    return BrainIs(&Grox::Brain_ListeningToBostrel_4_4B9D20);
}
