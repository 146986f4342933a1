// The hero speaking standing and crouching, the crouch with what it starts (words, pick-ups, the
// crouching throw, standing up, the fart, rolls and turns), and the changes between standing and
// crouching.
#include "Hero/Jex.hpp"

#include "Core/MivoMemory.hpp"
#include "Core/Voxcall.hpp"
#include "Events/Events.hpp"
#include "Hazards/BaseThrowable.hpp"
#include "Hazards/ThrowableTotalIndicator.hpp"
#include "Hero/JexMotionSupport.hpp"
#include "Hero/JexSounds.hpp"
#include "Menus/QwCheat.hpp"
#include "Resources/ResourceManager.hpp"

using namespace JexMotionSupport;

namespace {

constexpr s16 kMotionCrouch = 17;
constexpr s16 kMotionCrouchToStand = 18;
constexpr s16 kMotionCrouchSpeak = 20;
constexpr s16 kMotionRoll = 22;
constexpr s16 kMotionCrouchTurn = 37;
constexpr s16 kMotionPunch = 62;
constexpr s16 kMotionRollOffEdge = 98;
constexpr s16 kMotionCrouchingThrow = 107;

constexpr s16 kVoiceFart = 7;
constexpr s16 kFartWord = 3;
constexpr s16 kTurnSound = 9;
constexpr s32 kAnyPitch = 0x7FFF;

// The throwable appears this far above the feet at any scale.
constexpr s32 kThrowableHeight = 40;
constexpr s16 kStandUpFrame = 3;

} // namespace

// ---- Standing speech -----------------------------------------------------------------------------------

void Jex::Motion_7_Speak_45B140()
{
    Motion_11_ToSpeak_45B0A0();
}

void Jex::Motion_8_Speak_45B160()
{
    Motion_11_ToSpeak_45B0A0();
}

void Jex::Motion_9_Speak_45B180()
{
    Motion_11_ToSpeak_45B0A0();
}

void Jex::Motion_10_Fart_45B1A0()
{
    Motion_11_ToSpeak_45B0A0();
}

void Jex::Motion_11_ToSpeak_45B0A0()
{
    // A word pressed while this one is said is said next.
    mInputLatch = static_cast<s32>(static_cast<u32>(mInputLatch) | PressedWord());
    if (!AtLastFrame())
    {
        return;
    }
    mCurrentMotion = DoVoxcall_45AB70(mInputLatch);
    if (mCurrentMotion == -1)
    {
        ToIdle_44E6B0();
    }
    else
    {
        if (mCurrentMotion != kMotionPunch)
        {
            Event_Broadcast_422BC0(kEventSpeaking, this);
        }
        // The same word again starts its animation over.
        mLivingFlags |= kMotionChanged;
    }
    mInputLatch = 0;
}

// ---- The crouch ----------------------------------------------------------------------------------------

void Jex::Motion_17_CrouchIdle_456BC0()
{
    // 1.
    if (!mCollisionLine)
    {
        mCurrentMotion = kMotionRollOffEdge;
        return;
    }

    // 2. The roll collects released bits in the second latch.
    mInputLatch = 0;
    mInputLatch2 = 0;

    // 3. A word beats everything else.
    if (CrouchingVoxcall_453E10())
    {
        mInputLatch = 0;
        Event_Broadcast_422BC0(kEventSpeaking, this);
        return;
    }

    // 4.
    const u32 pressed = PressedWord();
    const FixedPoint grid = GridSize();
    if ((pressed & Cmd::eAction) && !Held(Cmd::eLeft | Cmd::eRight))
    {
        PickUpThrowabe_Or_PressBomb_454090(FacingLeft() ? FP_Subtract(mPosX, grid) : FP_Add(mPosX, grid),
                                           static_cast<s16>(FP_GetExponent(mPosY) - 5), 0);
    }

    // 5.1
    if ((pressed & Cmd::eThrow) && mCurrentMotion == kMotionCrouch && (mThrowableCount > 0 || gInfiniteGrenades_5C1BDE))
    {
        BaseThrowable* throwable = Make_Throwable_49AF30(mPosX, FP_Subtract(mPosY, FP(kThrowableHeight)), 0);
        if (!throwable)
        {
            // The level names no kind of throwable: nothing is thrown, and the crouch goes on.
            return;
        }
        mThrowableId = throwable->mObjectId;
        if (!bThrowableIndicatorExists_5C112C)
        {
            if (auto* indicator = mivo_new<ThrowableTotalIndicator>())
            {
                const FixedPoint dx = Scaled(mSpriteScale, 10);
                indicator->ctor_431CB0(FacingLeft() ? FP_Subtract(mPosX, dx) : FP_Add(mPosX, dx),
                                       FP_Subtract(mPosY, Scaled(mSpriteScale, 30)),
                                       static_cast<Layer>(mAnimation.mRenderLayer), mAnimation.mSpriteScale,
                                       mThrowableCount, 1);
            }
        }
        mCurrentMotion = kMotionCrouchingThrow;
        if (!gInfiniteGrenades_5C1BDE)
        {
            mThrowableCount--;
        }
    }
    // 5.2
    else if ((pressed & Cmd::eUp) && !Is_Celling_Above_44E8D0())
    {
        mCurrentMotion = kMotionCrouchToStand;
    }
    // 5.3 Unlike the standing fart, no noise is raised.
    else if (pressed & Cmd::eFart)
    {
        if (pEventSystem_5BC11C)
        {
            pEventSystem_5BC11C->PushEvent_4218D0(static_cast<VoxcallEvents>(kFartWord));
        }
        Tallek_SFX_457EC0(kVoiceFart, 0, 0, this);
        ReleaseFart(10, 6);
        mCurrentMotion = kMotionCrouchSpeak;
    }
    // 5.4 Both directions held: the left test, made last, decides.
    else
    {
        if (Held(Cmd::eRight))
        {
            if (FacingLeft())
            {
                mCurrentMotion = kMotionCrouchTurn;
            }
            else
            {
                mCurrentMotion = kMotionRoll;
                mInputLatch2 = 0;
            }
        }
        if (Held(Cmd::eLeft))
        {
            if (FacingLeft())
            {
                mCurrentMotion = kMotionRoll;
                mInputLatch2 = 0;
            }
            else
            {
                mCurrentMotion = kMotionCrouchTurn;
            }
        }
    }
}

void Jex::Motion_18_CrouchToStand_454600()
{
    if (mAnimation.mCurrentFrame == kStandUpFrame && Held(Cmd::eLeft | Cmd::eRight))
    {
        ToLeftRightMovement_44E340();
    }
    // A movement started on this frame is not taken back.
    if (mCurrentMotion == kMotionCrouchToStand && AtLastFrame())
    {
        ToIdle_44E6B0();
        mInputLatch = 0;
    }
}

void Jex::Motion_19_StandToCrouch_453DC0()
{
    if (AtLastFrame())
    {
        // The crouch first, so that a bomb crouched onto keeps the slap the pick-up chose for it.
        mCurrentMotion = kMotionCrouch;
        PickUpThrowabe_Or_PressBomb_454090(mPosX, static_cast<s16>(FP_GetExponent(mPosY) - 5), 1);
    }
}

void Jex::Motion_20_CrouchSpeak_454550()
{
    mInputLatch = static_cast<s32>(static_cast<u32>(mInputLatch) | PressedWord());
    if (!AtLastFrame())
    {
        return;
    }
    mCurrentMotion = kMotionCrouch;
    if (CrouchingVoxcall_453E10())
    {
        Event_Broadcast_422BC0(kEventSpeaking, this);
    }
    mInputLatch = 0;
}

void Jex::jMotion_21_ToCrouchSpeak_4545E0()
{
    Motion_20_CrouchSpeak_454550();
}

void Jex::Motion_37_CrouchTurn_454390()
{
    if (mAnimation.mCurrentFrame == 0)
    {
        Environment_SFX_457A40(kTurnSound, 0, kAnyPitch, this);
        return;
    }
    if (AtLastFrame())
    {
        mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
        if (mNextMotion)
        {
            mCurrentMotion = mNextMotion;
            mNextMotion = 0;
        }
        else
        {
            mCurrentMotion = kMotionCrouch;
        }
    }
}
