// The worker's speech, work and gesture motions: speaking, the lever, chiselling and scrubbing,
// the punch, the shrug, the chant, slapping its own head and turning a work wheel.
#include "Creatures/Tallek/Tallek.hpp"

#include "Animation/AnimationBase.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/Particle.hpp"
#include "Effects/Spark.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Map.hpp"
#include "Mechanisms/WorkWheel.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr s16 kIdle = 0;
constexpr s16 kSpeakGesture = 6;
constexpr s16 kChisel = 11;
constexpr s16 kStopChisel = 13;
constexpr s16 kCrouch = 15;
constexpr s16 kShrugEnd = 44;
constexpr s16 kKnockForward = 45;
constexpr s16 kChantEnd = 51;
constexpr s16 kTurnWheelLoop = 58;
constexpr s16 kTurnWheelEnd = 59;

constexpr u8 kChiselSound = 91;
constexpr u8 kScrubSound1 = 71;
constexpr u8 kScrubSound2 = 72;
constexpr s16 kScrubFrame1 = 2;
constexpr s16 kScrubFrame2 = 6;
constexpr s32 kChiselSparkAhead = 18;
constexpr s32 kChiselSparkUp = 3;
constexpr u8 kChiselSparkCount = 9;
constexpr s16 kChiselSparkMinAngle = 0;
constexpr s16 kChiselSparkMaxAngle = 255;

constexpr s16 kPunchFrame = 5;
constexpr s32 kPunchUp = 5;

constexpr u16 kChantSequence = 11;
constexpr u32 kChantSparkleEvery = 4;
constexpr s16 kChantRepeats = 1;
constexpr s16 kChantVolume = 50;

constexpr s16 kSlapFrame = 5;
constexpr FixedPoint kSlapDamage = FP_FromRaw(0x872);
constexpr s16 kDeathVoice = 9;
constexpr s32 kDeathVoicePitch = 1000;
constexpr s16 kDeathThud = 7;
constexpr s32 kEnvironmentOwnPitch = 32767;
constexpr u16 kShrivelBrain = 5;
constexpr s32 kShrivelDelay = 90;

constexpr s32 kWheelHeight = 50;

// Moves by one at most, so an offset of -3 reaches 0 on the third call and stays there.
s16 StepTowards(s16 value, s16 target)
{
    if (value < target)
    {
        return static_cast<s16>(value + 1);
    }
    if (value > target)
    {
        return static_cast<s16>(value - 1);
    }
    return value;
}

} // namespace

// ---- Speaking and gestures -----------------------------------------------------------------------

void Tallek::M_Speak_472FA0()
{
    CheckFloorGone_472320();
    // The tint follows the emotion on each frame and is put back to calm on the last one.
    SetPal_4772D0(static_cast<Qel_Emotion>(mEmotion));
    // A brain clears the flag for a speech that others must not hear.
    if (mBrainFlags & kSpeechMakesNoise)
    {
        Noise();
        Event_Broadcast_422BC0(kEventSuspiciousNoise, this);
    }
    if (AtLastFrame())
    {
        // Raised again at the end, so a brain that cleared it silences one speech and not those
        // after it.
        mBrainFlags |= kSpeechMakesNoise;
        SetPal_4772D0(eCalm_0);
        ToStand_4724A0();
    }
}

void Tallek::M_LeverUse_10_473020()
{
    // The brain works the lever itself.
    if (AtLastFrame())
    {
        ToStand_4724A0();
    }
}

void Tallek::M_DunnoBegin_43_472790()
{
    // The shrug is split into two motions, and the second one brings the worker back to standing.
    if (AtLastFrame())
    {
        mCurrentMotion = kShrugEnd;
    }
}

void Tallek::M_DunnoEnd_44_4727B0()
{
    if (AtLastFrame())
    {
        ToStand_4724A0();
    }
}

void Tallek::M_Punch_38_474AA0()
{
    SetPal_4772D0(static_cast<Qel_Emotion>(mEmotion));
    // A punch thrown in any other emotion plays to its end without touching anybody.
    if (mAnimation.mCurrentFrame == kPunchFrame && (mEmotion == eAngry_1 || mEmotion == eFurious_2))
    {
        const FixedPoint x = mPosX + BlockAhead();
        const FixedPoint y = mPosY - FP_FromInteger(kPunchUp);
        // The hero is hit before a worker standing at the same point.
        BaseGameObject* pTarget = FindObjectOfType_425180(MivoTypes::eJex_69, x, y);
        if (!pTarget)
        {
            pTarget = FindObjectOfType_425180(MivoTypes::eTallek_110, x, y);
        }
        // dynamic_cast gives null both for a null target and for one of another class, so an empty
        // spot needs no test of its own.
        if (auto* pVictim = dynamic_cast<BaseZaduzGameObject*>(pTarget))
        {
            pVictim->vTakeDamage(this);
        }
    }
    if (AtLastFrame())
    {
        SetPal_4772D0(eCalm_0);
        ToStand_4724A0();
    }
}

void Tallek::M_Chant_50_473040()
{
    if (sGnFrame_5C1B84 % kChantSparkleEvery == 0)
    {
        New_RandomizedChant_Particle_45BC70(this);
    }
    // One repeat is asked for each time the sequence is found not running, so the music lasts as
    // long as the chant does.
    if (!SND_SsIsEos_DeInlined_4CACD0(kChantSequence))
    {
        SND_SEQ_Play_4CAB10(kChantSequence, kChantRepeats, kChantVolume, kChantVolume);
    }
    // The chant loops until a brain asks for standing; the ring giver does so once it has handed
    // over the power.
    if (mNextMotion == kIdle && AtLastFrame())
    {
        SND_SEQ_Stop_4CAE60(kChantSequence);
        mCurrentMotion = kChantEnd;
        mNextMotion = -1;
    }
}

void Tallek::M_ChantEnd_51_4730D0()
{
    if (AtLastFrame())
    {
        ToStand_4724A0();
    }
}

void Tallek::M_SlapOwnHead_56_4727D0()
{
    if (mAnimation.mCurrentFrame == kSlapFrame)
    {
        HurtSound_475DB0();
        mHealth -= kSlapDamage;
    }
    // While health is left, the motion ends as soon as one of two requests is pending, without
    // waiting for its last frame; the request stays in mNextMotion.
    if (FP_Greater(mHealth, FixedPoint{}))
    {
        if (mNextMotion == kIdle || mNextMotion == kSpeakGesture)
        {
            ToStand_4724A0();
        }
        return;
    }
    Tallek_SFX_457EC0(kDeathVoice, 0, kDeathVoicePitch, this);
    Environment_SFX_457A40(kDeathThud, 0, kEnvironmentOwnPitch, this);
    Event_Broadcast_422BC0(kEventTallekDied, this);
    mBrainFlags &= static_cast<u16>(~kPersistsOffscreen);
    // The slap may have taken health below zero, so it is brought back to exactly zero.
    mHealth = FixedPoint{};
    mBrainIndex = kShrivelBrain;
    // Ninety frames from now: a death on frame 1000 sets 1090.
    mBrainTimer = static_cast<s32>(sGnFrame_5C1B84) + kShrivelDelay;
    mCurrentMotion = kKnockForward;
    mNextMotion = -1;
}

// ---- Chiselling and scrubbing --------------------------------------------------------------------

void Tallek::M_Chisel_11_4732D0()
{
    CheckFloorGone_472320();
    // The camera test last: most frames are not the last of the motion.
    if (AtLastFrame() && (sGnFrame_5C1B84 & 1) && Is_In_Current_Camera_424A70() == CameraPos::eCamCurrent_0)
    {
        SFX_Play_46FA90(static_cast<SoundEffect>(kChiselSound), 0, mSpriteScale);
        // At scale 0.5 and facing left from x 200 the spark sits 9 units ahead, at 191, and 1.5
        // up; mDrawOffsetX is then added unscaled.
        const FixedPoint ahead = FP_Multiply(FP_FromInteger(kChiselSparkAhead), mSpriteScale);
        const FixedPoint x = (FacingLeft() ? mPosX - ahead : mPosX + ahead) + FP_FromInteger(mDrawOffsetX);
        const FixedPoint y = mPosY - FP_Multiply(FP_FromInteger(kChiselSparkUp), mSpriteScale);
        // When no spark can be allocated the stroke goes on with the sound alone.
        if (Spark* pSpark = mivo_new<Spark>())
        {
            pSpark->ctor_4CBBB0(x, y, mSpriteScale, kChiselSparkCount, kChiselSparkMinAngle, kChiselSparkMaxAngle,
                                SparkType::eFlash_0);
        }
    }
    // Requests are looked at on the last frame alone, so a request waits for the stroke to finish.
    if (!AtLastFrame())
    {
        return;
    }
    switch (mNextMotion)
    {
        // No request: mCurrentMotion stays as it is and the chiselling goes on.
        case -1:
            return;
        case kIdle:
            // The stand is still asked for once the chisel is down.
            mCurrentMotion = kStopChisel;
            return;
        case kCrouch:
            // M_StopChisel_13_473530 ends in the crouch by itself, so this request is met and is
            // cleared below.
            mCurrentMotion = kStopChisel;
            break;
        default:
            mCurrentMotion = mNextMotion;
            break;
    }
    mNextMotion = -1;
}

void Tallek::M_StartChisel_12_473500()
{
    CheckFloorGone_472320();
    if (AtLastFrame())
    {
        mCurrentMotion = kChisel;
    }
}

void Tallek::M_StopChisel_13_473530()
{
    CheckFloorGone_472320();
    if (AtLastFrame())
    {
        mCurrentMotion = kCrouch;
    }
}

void Tallek::M_CrouchScrub_14_473560()
{
    CheckFloorGone_472320();
    // The sounds need the worker in the current camera; the motion itself runs on without it.
    if (Is_In_Current_Camera_424A70() == CameraPos::eCamCurrent_0)
    {
        if (mAnimation.mCurrentFrame == kScrubFrame1)
        {
            SFX_Play_46FA90(static_cast<SoundEffect>(kScrubSound1), 0, FP_FromInteger(1));
        }
        else if (mAnimation.mCurrentFrame == kScrubFrame2)
        {
            SFX_Play_46FA90(static_cast<SoundEffect>(kScrubSound2), 0, FP_FromInteger(1));
        }
    }
    // The brain asks again for every stroke.
    if (AtLastFrame())
    {
        mCurrentMotion = kCrouch;
    }
}

// ---- Turning a wheel -----------------------------------------------------------------------------

void Tallek::M_TurnWheelBegin_57_474C00()
{
    // The draw offset shrinks to zero one unit a frame; M_TurnWheelEnd_59_474D30 walks it back to
    // mSavedXOffset the same way.
    mDrawOffsetX = StepTowards(mDrawOffsetX, 0);
    if (!AtLastFrame())
    {
        return;
    }
    // The wheel is looked for 50 units above mPosY at full scale, 25 at half scale.
    const FixedPoint wheelY = mPosY - FP_Multiply(FP_FromInteger(kWheelHeight), mSpriteScale);
    if (auto* pWheel = dynamic_cast<WorkWheel*>(FindObjectOfType_425180(MivoTypes::eWorkWheel_148, mPosX, wheelY)))
    {
        pWheel->vStartTurning_4E3A20();
        mWorkWheelId = pWheel->mObjectId;
    }
    // Entered whether or not a wheel was found.
    mCurrentMotion = kTurnWheelLoop;
}

void Tallek::M_TurnWheelLoop_58_474CC0()
{
    // Any request but standing is left waiting in mNextMotion, because the wheel has to be stopped
    // on the way out.
    if (mNextMotion != kIdle)
    {
        return;
    }
    // A wheel gone meanwhile is simply not stopped.
    if (auto* pWheel = dynamic_cast<WorkWheel*>(sObjectIds_5C1B70.Find_449CF0(mWorkWheelId)))
    {
        pWheel->vStopTurning_4E3A60(1);
    }
    // Cleared so that a later ToKnockback_473190 does not stop this wheel a second time.
    mWorkWheelId = -1;
    mCurrentMotion = kTurnWheelEnd;
    mNextMotion = -1;
}

void Tallek::M_TurnWheelEnd_59_474D30()
{
    mDrawOffsetX = StepTowards(mDrawOffsetX, mSavedXOffset);
    if (AtLastFrame())
    {
        ToStand_4724A0();
    }
}
