// The chant: the search for something to possess, the flight of the orbs, the possession and the
// waking up after it, the granted ring and invisibility powers, and the turn into the destroyer
// form and back.
#include "Hero/Jex.hpp"

#include "Core/MivoMemory.hpp"
#include "Effects/AbilityRing.hpp"
#include "Effects/InvisibleEffect.hpp"
#include "Effects/OrbWhirlWind.hpp"
#include "Effects/Particle.hpp"
#include "Effects/PossessionFlicker.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/JexMotionSupport.hpp"
#include "Hero/JexSounds.hpp"
#include "Hero/Vortaal.hpp"
#include "Input/InputObject.hpp"
#include "Psx/Primitives.hpp"
#include "Sound/GameSound.hpp"

using namespace JexMotionSupport;

namespace {

constexpr s16 kMotionSpeak = 9;
constexpr s16 kMotionChantEnd = 113;

// The chant motion asks for this sequence on each frame in which the hero is still chanting;
// taking control and the chant end motion both stop it.
constexpr u16 kChantSeqRow = 10;
constexpr s16 kVoiceComfort = 8;

// The whirlwind gathers in the last 70 frames before the chant acts; the orbs fly for 30.
constexpr s32 kWhirlWindLeadFrames = 70;
constexpr s32 kOrbFlightFrames = 30;
constexpr s32 kWakeUpFrames = 15;
constexpr s32 kWhirlWindAhead = 4;
constexpr s32 kWhirlWindHeight = 38;
// Besides the animation's last frame, this is the frame on which a released chant key is noticed.
constexpr s16 kEndFrame = 3;
constexpr u32 kParticleEvery = 4;

constexpr SoundEffect kPossessSound = static_cast<SoundEffect>(17);
constexpr s16 kSendVolume = 0;
constexpr s32 kSendPitch = -600;
constexpr s16 kTakeVolume = 70;
constexpr s32 kTakePitch = 400;

constexpr s32 kSendFlickerFrames = 30;
constexpr s32 kTakeFlickerFrames = 60;
constexpr s32 kWakeFlickerFrames = 15;
constexpr s16 kFlickerRed = 128;
constexpr s16 kFlickerGreen = 255;
constexpr s16 kFlickerBlue = 255;

// Values of mActionState while Motion_112 runs. A possession passes through 0, 1, 2, 3 and 4 in
// that order. Other motions give the same field their own meaning, as Motion_119 does with its 0
// and 1, so a value is worth something only together with the current motion.
enum ChantState : u16
{
    eSearching_0 = 0,
    eOrbsFlying_1 = 1,
    eTakeControl_2 = 2,
    ePossessed_3 = 3,
    eWakingUp_4 = 4,
    eNothing_5 = 5,
    eChantOnly_6 = 6,
};

// Only a living object can be possessed; the id could name anything after a restore.
BaseZaduzGameObject* LivingById(s32 id)
{
    return dynamic_cast<BaseZaduzGameObject*>(FindById(id));
}

// Possessing one of these makes the hero speak when he wakes.
bool IsGuardOrBoss(MivoTypes type)
{
    return type == MivoTypes::eGrox_125 || type == MivoTypes::eFlyingGrox_54 || type == MivoTypes::eCrawlingGrox_26 ||
           type == MivoTypes::eBostrel_67;
}

FixedPoint RectCentreX(const PSX_RECT& rect)
{
    return FP(WholeCentre(rect.x, rect.w));
}

FixedPoint RectCentreY(const PSX_RECT& rect)
{
    return FP(WholeCentre(rect.y, rect.h));
}

// The flicker is decoration: when mivo_new yields nothing it is skipped and the possession carries
// on. No pointer to it is kept here.
void Flicker(BaseZaduzGameObject* pObj, s32 frames)
{
    if (auto* flicker = mivo_new<PossessionFlicker>())
    {
        flicker->ctor_4319E0(pObj, frames, kFlickerRed, kFlickerGreen, kFlickerBlue);
    }
}

// Sent on each frame of searching, orb flight, taking control and plain chanting, but not while
// the hero is possessing or waking up.
void BroadcastChant(Jex* pHero)
{
    Event_Broadcast_422BC0(kEventSpeaking, pHero);
    Event_Broadcast_422BC0(kEventJexOhm, pHero);
}

} // namespace

// Runs once per frame as a state machine on mActionState. In this motion mMotionCounter holds an
// absolute frame number to wait for, not a count that is decremented. The target and the whirlwind
// are kept as ids and looked up afresh on each call, so one that has gone since the last frame
// shows up as null.
void Jex::Motion_112_Chant_45B1C0()
{
    BaseZaduzGameObject* target = LivingById(mPossessTargetId);
    auto* whirlWind = dynamic_cast<OrbWhirlWind*>(FindById(mOrbWhirlWindId));
    // Asking for the sequence in the two later states would start the chant again after taking
    // control has stopped it.
    if (mActionState != ePossessed_3 && mActionState != eWakingUp_4)
    {
        SND_SEQ_PlaySeq_4CA960(kChantSeqRow, 0, 0);
    }
    if (!whirlWind)
    {
        mOrbWhirlWindId = -1;
    }

    // Signed, because the counter minus the 70 lead frames can fall below zero, and comparing that
    // with an unsigned frame number would turn it into a huge value.
    const s32 now = static_cast<s32>(sGnFrame_5C1B84);
    // Clears the local pointer as well as the id, so code further down the same frame also sees
    // that there is no whirlwind.
    const auto stopWhirlWind = [&]() {
        if (whirlWind)
        {
            whirlWind->ToStop_4E4050();
            whirlWind = nullptr;
        }
        mOrbWhirlWindId = -1;
    };
    // The way out for a chant that fails or is let go: it forgets the target and stops the
    // whirlwind. The sequence is left to Motion_113, which stops it.
    const auto toChantEnd = [&]() {
        mCurrentMotion = kMotionChantEnd;
        mPossessTargetId = -1;
        stopWhirlWind();
    };

    switch (mActionState)
    {
        case eSearching_0:
        {
            BroadcastChant(this);
            // Looked for again on each frame. The choice becomes fixed only when the wait is over
            // and its id goes into mPossessTargetId.
            BaseZaduzGameObject* candidate = FindObjectToPossess_44B7B0();

            PSX_RECT mine = {};
            // The granted ring fires at once, before any search.
            if (mPowerExpiryFrame && !mHasVortaalPower && !mHasInvisibilityPower && !(mJexFlags & eHealingPower))
            {
                vGetBoundingRect(&mine, 1);
                AbilityRing::Factory_482F80(RectCentreX(mine), RectCentreY(mine), RingTypes::eGrantedPower_1,
                                            mSpriteScale);
                // Zero marks the power as spent; otherwise another ring would fire on the next
                // frame of the search.
                mPowerExpiryFrame = 0;
            }

            if (mPowerExpiryFrame && mHasInvisibilityPower)
            {
                mPowerExpiryFrame = 0;
                mHasInvisibilityPower = 0;
                // A second grant adds to the time still running. With an end at frame 1000, a
                // duration of 300 and now at 900, the new end is 1300, not 1200.
                if (mInvisibleUntilFrame)
                {
                    mInvisibleUntilFrame += mInvisibilityDuration;
                }
                else
                {
                    mInvisibleUntilFrame = now + mInvisibilityDuration;
                }
                mChantReleased = 0;
                auto* effect = dynamic_cast<InvisibleEffect*>(FindById(mInvisibleEffectId));
                // A live effect is used again. One that is gone or marked dead is replaced, and
                // its id is remembered so that damage and death code can find it.
                if (!effect || effect->mFlags.Get(kDead))
                {
                    effect = nullptr;
                    if (auto* made = mivo_new<InvisibleEffect>())
                    {
                        made->ctor_45F280(this);
                        mInvisibleEffectId = made->mObjectId;
                        effect = made;
                    }
                }
                if (effect)
                {
                    effect->BecomeInvisible_45F9E0();
                }
            }

            // The healing ring waits for a worker on the camera that can take it.
            if (mPowerExpiryFrame && (mJexFlags & eHealingPower))
            {
                bool workerHere = false;
                // The scan needs the object list to exist and ends at the first empty slot. One
                // living, possessable worker on the current camera is enough; until there is one,
                // the power stays pending and the scan repeats each frame.
                for (s32 i = 0; gBaseZaduzGameObjects_5C1B7C && i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
                {
                    auto* obj = static_cast<BaseZaduzGameObject*>(gBaseZaduzGameObjects_5C1B7C->ItemAt(i));
                    if (!obj)
                    {
                        break;
                    }
                    if (obj->Type() == MivoTypes::eTallek_110 && (obj->mLivingFlags & kCanBePossessed) &&
                        obj->Is_In_Current_Camera_424A70() == CameraPos::eCamCurrent_0 &&
                        FP_Greater(obj->mHealth, FixedPoint{}))
                    {
                        workerHere = true;
                        break;
                    }
                }
                if (workerHere)
                {
                    vGetBoundingRect(&mine, 1);
                    AbilityRing::Factory_482F80(RectCentreX(mine), RectCentreY(mine), RingTypes::eGrantedHealing_12,
                                                mSpriteScale);
                    // The flag goes together with the expiry frame. Left set, it would keep a
                    // later plain ring from passing the test above.
                    mJexFlags &= static_cast<u16>(~eHealingPower);
                    mPowerExpiryFrame = 0;
                }
            }

            // The key is read only on these two frames, so letting go briefly in between does not
            // break the chant. This comes before the countdown, so a release wins over a
            // possession due on the same frame.
            if ((AtLastFrame() || mAnimation.mCurrentFrame == kEndFrame) && !Input_IsChanting_45F260())
            {
                toChantEnd();
                return;
            }

            if (sGnFrame_5C1B84 % kParticleEvery == 0)
            {
                New_RandomizedChant_Particle_45BC70(this);
            }

            if (now >= mMotionCounter - kWhirlWindLeadFrames)
            {
                // Without a candidate the countdown is held at 70 frames. If the last empty search
                // is at frame 500, the counter becomes 570, and a candidate that stays from 501 on
                // is taken at 571, the first frame with the counter below now.
                if (!candidate)
                {
                    mMotionCounter = now + kWhirlWindLeadFrames;
                    stopWhirlWind();
                }
                else if (!whirlWind)
                {
                    const FixedPoint ahead = Scaled(mSpriteScale, kWhirlWindAhead);
                    whirlWind = mivo_new<OrbWhirlWind>();
                    if (whirlWind)
                    {
                        whirlWind->ctor_4E3C90(FacingLeft() ? FP_Subtract(mPosX, ahead) : FP_Add(mPosX, ahead),
                                               FP_Subtract(mPosY, Scaled(mSpriteScale, kWhirlWindHeight)),
                                               mSpriteScale, 0);
                        mOrbWhirlWindId = whirlWind->mObjectId;
                    }
                }
            }

            // An empty search has just pushed the counter ahead, so this passes only after a full
            // lead time with something to possess.
            if (mMotionCounter < now && candidate)
            {
                mPossessTargetId = candidate->mObjectId;
                SFX_Play_46FBA0(kPossessSound, kSendVolume, kSendPitch, FP(1));
                mActionState = eOrbsFlying_1;
                mMotionCounter = now + kOrbFlightFrames;
                // The whirlwind may be missing if it could not be made; the possession goes on
                // without it.
                if (whirlWind)
                {
                    PSX_RECT theirs = {};
                    candidate->vGetBoundingRect(&theirs, 1);
                    whirlWind->ToSpin_4E3FD0(RectCentreX(theirs), RectCentreY(theirs), candidate->mSpriteScale,
                                             candidate);
                }
                Flicker(sActiveHero_5C1B68, kSendFlickerFrames);
            }
            return;
        }

        case eOrbsFlying_1:
            BroadcastChant(this);
            // The clock is tested before the target, so on the frame the flight ends the target's
            // state is judged by eTakeControl_2 instead.
            if (mMotionCounter < now)
            {
                mActionState = eTakeControl_2;
                return;
            }
            if (target && !target->mFlags.Get(kDead) && FP_Greater(target->mHealth, FixedPoint{}) &&
                target->Is_In_Current_Camera_424A70() == CameraPos::eCamCurrent_0)
            {
                return;
            }
            toChantEnd();
            return;

        case eTakeControl_2:
            BroadcastChant(this);
            // The whirlwind finishes on its own.
            mOrbWhirlWindId = -1;
            // A target marked dead is deleted at the end of this frame: it is no target, and
            // control never goes to it.
            if (target && target->mFlags.Get(kDead))
            {
                mPossessTargetId = -1;
                target = nullptr;
            }
            if (target && FP_Greater(target->mHealth, FixedPoint{}))
            {
                // Control has to leave the hero before the state becomes ePossessed_3, since that
                // state takes control resting with the hero as the sign that the possession is
                // over.
                sControlledCharacter_5C1B8C = target;
                target->vPossessed();
                mPossessTargetId = -1;
                if (IsGuardOrBoss(target->Type()))
                {
                    // The target's id is already dropped, so this flag carries the news to
                    // Motion_113, which makes the hero speak.
                    mJexFlags |= ePossessionSucceeded;
                }
                Flicker(target, kTakeFlickerFrames);
                // The sequence was asked for again at the top of this very call, so it has to be
                // stopped here, after that.
                SND_SEQ_Stop_4CAE60(kChantSeqRow);
                SFX_Play_46FBA0(kPossessSound, kTakeVolume, kTakePitch, FP(1));
                mActionState = ePossessed_3;
                return;
            }
            // With no living target left, the motion plays on to its last frame and ends without a
            // possession.
            if (AtLastFrame())
            {
                mCurrentMotion = kMotionChantEnd;
            }
            return;

        case ePossessed_3:
            // The return of control is found by polling; nothing else leads out of this state
            // here.
            if (sControlledCharacter_5C1B8C == this)
            {
                Flicker(this, kWakeFlickerFrames);
                mActionState = eWakingUp_4;
                mMotionCounter = now + kWakeUpFrames;
            }
            return;

        case eWakingUp_4:
            if (sGnFrame_5C1B84 % kParticleEvery == 0)
            {
                New_RandomizedChant_Particle_45BC70(this);
            }
            // Both conditions must hold. Woken at frame 200, the counter is 215, so the earliest
            // end is frame 216, and then only on the animation's last frame.
            if (mMotionCounter < now && AtLastFrame())
            {
                mCurrentMotion = kMotionChantEnd;
            }
            return;

        case eChantOnly_6:
            BroadcastChant(this);
            if (sGnFrame_5C1B84 % kParticleEvery == 0)
            {
                New_RandomizedChant_Particle_45BC70(this);
            }
            return;

        case eNothing_5:
        default:
            return;
    }
}

// Stops the sequence on each call, before waiting for the animation, because the failed and
// released chants arrive here with it still playing.
void Jex::Motion_113_ChantEnd_45BBE0()
{
    SND_SEQ_Stop_4CAE60(kChantSeqRow);
    if (!AtLastFrame())
    {
        return;
    }
    if (mJexFlags & ePossessionSucceeded)
    {
        mCurrentMotion = kMotionSpeak;
        Tallek_SFX_457EC0(kVoiceComfort, 0, 0, this);
        // Used once: left set, it would make the hero speak after a later chant that possessed
        // nothing.
        mJexFlags &= static_cast<u16>(~ePossessionSucceeded);
    }
    else
    {
        ToIdle_44E6B0();
    }
}

// mActionState goes from 0 to 1 on the last frame, so the destroyer form is made once even if this
// motion keeps being called.
void Jex::Motion_119_ToVortaal_45A990()
{
    if (mActionState != 0 || !AtLastFrame())
    {
        return;
    }
    // The hero vanishes and freezes while the destroyer form stands in his place.
    mAnimation.mAnimFlags &= ~(AnimationBase::eBit3_Render | AnimationBase::eBit2_Animate);
    mActionState = 1;
    if (auto* form = mivo_new<Vortaal>())
    {
        form->ctor_4AEA20();
    }
}

void Jex::Motion_120_EndVortaal_45AB00()
{
    // Here mMotionCounter is a plain countdown: a value of 3 holds the motion for three calls, and
    // the fourth goes on to test the animation. A power that has not been spent keeps its
    // resources loaded.
    if (mMotionCounter)
    {
        mMotionCounter--;
        return;
    }
    if (!(mAnimation.mAnimFlags & AnimationBase::eBit12_EndReached))
    {
        return;
    }
    // A power that struck something is spent, and its files go with it.
    if (mPowerExpiryFrame == 0)
    {
        Free_Vortaal_Resources_45AA90();
    }
    mCurrentMotion = kMotionSpeak;
    Tallek_SFX_457EC0(kVoiceComfort, 0, 0, this);
}
