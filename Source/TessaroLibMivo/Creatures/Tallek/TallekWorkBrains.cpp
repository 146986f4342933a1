// The worker at its job: the ring giver, the chiseller, the scrubber and the wheel turner. Each
// watches for the hero's greeting and hands itself to the listening brain, takes cover from shots,
// turns sad at abuse and deaths, laughs in the gas and runs for an open bird portal.
#include "Creatures/Tallek/Tallek.hpp"

#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Core/Voxcall.hpp"
#include "Effects/AbilityRing.hpp"
#include "Effects/PossessionFlicker.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Psx/Primitives.hpp"

namespace {

constexpr u16 kListeningBrain = 4;
constexpr u16 kEscapeBrain = 6;
constexpr u16 kChiselBrain = 1;
constexpr u16 kScrubBrain = 2;

// The job brains' getting-up sub-states.
constexpr s16 kChiselGettingUp = 3;
// Has to equal kChiselGettingUp: WatchAngrySwitch writes that constant and SelfAlertAtWork returns
// a plain 3 for both the chiseller and the scrubber.
constexpr s16 kScrubGettingUp = 3;
constexpr s16 kWheelGettingUp = 2;
constexpr s16 kAngryPunchSubState = 14;
constexpr s16 kAngryReturnSubState = 7;

// Motions asked for or watched.
constexpr s16 kIdle = 0;
constexpr s16 kTurn = 2;
constexpr s16 kSpeak = 4;
constexpr s16 kSigh = 6;
constexpr s16 kChisel = 11;
constexpr s16 kScrub = 14;
constexpr s16 kCrouch = 15;
constexpr s16 kCrouchTurn = 16;
constexpr s16 kStandToCrouch = 17;
constexpr s16 kCrouchToStand = 18;
constexpr s16 kShrug = 43;
constexpr s16 kChant = 50;
constexpr s16 kDuck = 53;
constexpr s16 kDuckKnockback = 55;
constexpr s16 kStartWheel = 57;
constexpr s16 kTurnWheel = 58;

// Words heard.
constexpr s16 kGuardLookOut = 6;
constexpr s16 kHello = 9;
constexpr s16 kAllYa = 23;
constexpr s16 kNothingHeard = -1;
constexpr s16 kNothingNew = -2;

// Voices.
constexpr s16 kSoundGreeting = 3;
constexpr s16 kSoundGiveRing = 12;
constexpr s16 kSoundSigh = 28;

constexpr s32 kStandUpDelay = 10;
constexpr s32 kDuckFrames = 60;
constexpr s32 kKnockedDownThenDuck = 60;
constexpr s32 kChiselPause = 35;
constexpr s32 kScrubPause = 15;
constexpr s32 kScrubTurnPause = 240;
// Byte rolls from 0 to 119 make the worker sigh; 120 to 255 do not.
constexpr u8 kSelfAlertBelow = 120;
constexpr s32 kAngrySwitchDelay = 20;

constexpr s32 kRingGiverLooks = 60;
constexpr s32 kRingGiverGreets = 150;
constexpr s32 kRingGiverAnswers = 20;
constexpr s32 kChantFrames = 30;
constexpr s32 kFlickerFrames = 10;
constexpr s32 kFlickerToRings = 15;
constexpr s32 kRingsToPower = 30;
constexpr s32 kPowerWhenNoTimeout = 200000;
constexpr s16 kHealingRingKind = 11;
constexpr s16 kPowerRingKind = 2;

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

// Gives 0 to 63 and uses up one random byte each call; a byte of 200 gives 8.
s32 Rnd64()
{
    const u8 roll = Math_NextRandom();
    return roll % 64;
}

// Here w and h act as the right and bottom edges: x 100 and w 140 give a centre of 120.
FP_Point RectCentre(BaseAnimatedWithPhysicsGameObject* pObj)
{
    PSX_RECT rect{};
    pObj->vGetBoundingRect(&rect, 1);
    return {FP_FromInteger((rect.x + rect.w) / 2), FP_FromInteger((rect.y + rect.h) / 2)};
}

bool HeroInCurrentCamera(const Jex* pHero)
{
    return gMap_5C3030.Is_Point_In_Current_Camera_4810D0(pHero->mLevelId, pHero->mPathId, pHero->mPosX,
                                                         pHero->mPosY, 0) != 0;
}

} // namespace

// ---- Shared by the job brains --------------------------------------------------------------------

bool Tallek::IsGreeted(s16 word)
{
    if (!sActiveHero_5C1B68 || !FP_Equal(sActiveHero_5C1B68->mSpriteScale, mSpriteScale))
    {
        return false;
    }
    // kAllYa is obeyed without further tests, while kHello is heeded only when nobody is getting
    // up yet, which keeps a plain hello to one worker.
    return word == kAllYa || (word == kHello && sIsQelStandingUp_5C3018 == 0 && CanRespond_4770B0());
}

// Returns the sub-state so that the calling brain can return it in turn. The shared
// sIsQelStandingUp_5C3018 shuts out other workers' hellos, and the worker's own kStandingUp
// records that it was the one to raise it. On frame 500 with a stable delay of 7 the timer becomes
// 517.
s16 Tallek::StandUpFromWork(s16 gettingUp)
{
    AddAlerted();
    sIsQelStandingUp_5C3018 = 1;
    mBrainFlags2 |= kStandingUp;
    mNextMotion = kIdle;
    mBrainTimer = Now() + StableDelay_477570() + kStandUpDelay;
    return gettingUp;
}

// Run near the top of the job brains, it lowers the shared flag when the worker has left getting
// up by some other way, such as ducking. The test on kStandingUp keeps a worker from lowering a
// flag that another one holds.
void Tallek::ReleaseStandingUp(s16 gettingUp)
{
    if ((mBrainFlags2 & kStandingUp) && mBrainSubState != static_cast<u16>(gettingUp))
    {
        sIsQelStandingUp_5C3018 = 0;
        mBrainFlags2 &= static_cast<u16>(~kStandingUp);
    }
}

// For a worker already on its way up for a reason of its own. Dropping kWillSigh makes
// HandOverFromWork choose the listening brain instead of the sigh; the timer keeps running from
// where it was.
void Tallek::TakeOverGreeting(s16 word)
{
    if (!IsGreeted(word))
    {
        return;
    }
    AddAlerted();
    sIsQelStandingUp_5C3018 = 1;
    mBrainFlags2 |= kStandingUp;
    mBrainFlags &= static_cast<u16>(~(kWillSigh | kSelfAlerted));
}

bool Tallek::SeesWorkEvent(s16 event, s16 gettingUp, s16 alsoNot)
{
    if (mBrainSubState == static_cast<u16>(gettingUp) || mBrainSubState == static_cast<u16>(alsoNot))
    {
        return false;
    }
    BaseAnimatedWithPhysicsGameObject* pFrom = Event_Is_Event_In_Range_422C30(event, mPosX, mPosY, mScale);
    if (!pFrom || pFrom == this || Is_In_Current_Camera_424A70() != CameraPos::eCamCurrent_0)
    {
        return false;
    }
    return event != kEventLoudNoise || pFrom->Type() == MivoTypes::eBostrel_67;
}

// Turns an event into the action whose response is looked up. Calling it has an effect: the first
// noise sets kHeardBostrelBefore and gives eBostrelNoise_15, later ones give
// eBostrelNoiseAgain_16, so it is to be called once for an event seen and not as a mere query.
QelAction Tallek::WorkEventAction(s16 event)
{
    if (event == kEventTallekAbuse)
    {
        return eAbuse_9;
    }
    if (event == kEventTallekDied)
    {
        return eQelDied_14;
    }
    if (mBrainFlags & kHeardBostrelBefore)
    {
        return eBostrelNoiseAgain_16;
    }
    mBrainFlags |= kHeardBostrelBefore;
    return eBostrelNoise_15;
}

void Tallek::FeelWorkEvent(QelAction action, s16 gettingUp, bool askStand)
{
    mResponseEntry = ResponseTo_471730(static_cast<Qel_Emotion>(mEmotion), action);
    ApplyEmotionRule();
    if (mEmotion != eSad_3 && mEmotion != eDespairing_4)
    {
        return;
    }
    AddAlerted();
    if (mEmotion == eSad_3)
    {
        mBrainFlags |= kSelfAlerted;
    }
    if (askStand)
    {
        mNextMotion = kIdle;
    }
    mBrainTimer = Now() + StableDelay_477570() + kStandUpDelay;
    // Written straight into the field because the brains call this before their switch, which then
    // runs the getting-up case in the same update.
    mBrainSubState = static_cast<u16>(gettingUp);
}

// With selectAllThenFeel the whole list is gone through and the last event seen is the one felt:
// abuse and a death on the same frame are felt as the death alone. Without it each is felt at
// once, and as soon as one leaves the worker sad or despairing, the new sub-state makes
// SeesWorkEvent refuse the rest. The wheel list leaves deaths out.
void Tallek::ReactToWorkEvents(bool selectAllThenFeel, bool wheel, s16 gettingUp, s16 alsoNot)
{
    const s16 chiselEvents[] = {kEventTallekAbuse, kEventTallekDied, kEventLoudNoise};
    const s16 wheelEvents[] = {kEventTallekAbuse, kEventLoudNoise};
    const s16* events = wheel ? wheelEvents : chiselEvents;
    const s32 count = wheel ? 2 : 3;
    bool selected = false;
    QelAction last = eNone_17;
    for (s32 i = 0; i < count; i++)
    {
        if (!SeesWorkEvent(events[i], gettingUp, alsoNot))
        {
            continue;
        }
        last = WorkEventAction(events[i]);
        selected = true;
        if (!selectAllThenFeel)
        {
            FeelWorkEvent(last, gettingUp, wheel);
        }
    }
    if (selectAllThenFeel && selected)
    {
        FeelWorkEvent(last, gettingUp, wheel);
    }
}

void Tallek::LaughAtWork(s16 gettingUp, bool askStand)
{
    // Without the first test the timer would be pushed back on every frame spent in the gas and
    // the worker would not get up.
    if (mEmotion == eLaughing_6 || !LaughingGasInCurrentScreen_4774A0())
    {
        return;
    }
    mEmotion = eLaughing_6;
    AddAlerted();
    mBrainTimer = Now() + StableDelay_477570() + kStandUpDelay;
    if (askStand)
    {
        mNextMotion = kIdle;
    }
    mBrainSubState = static_cast<u16>(gettingUp);
}

void Tallek::WatchAngrySwitch(bool anyTimer)
{
    // Armed once, when the switch is first seen on: frame 300 gives 320. The switch may go off
    // again in between without calling the anger back.
    if (mEmotion != eAngry_1 && mAngryTimer == 0 && SwitchStates_Get_466020(mAngrySwitchId))
    {
        mAngryTimer = Now() + kAngrySwitchDelay;
    }
    const bool timerSet = anyTimer ? mAngryTimer != 0 : mAngryTimer > 0;
    if (!(mBrainFlags & kAngrySwitchDone) && timerSet && Now() >= mAngryTimer)
    {
        mBrainFlags |= kAngrySwitchDone;
        mEmotion = eAngry_1;
        // Already run out by the next frame, so the worker rises without the usual delay.
        mBrainTimer = Now();
        mBrainSubState = kChiselGettingUp;
    }
}

s16 Tallek::HandOverFromWork(bool sighOrAngry)
{
    // The sigh keeps the worker in its own brain: 4 is the sub-state in which both the chiseller
    // and the scrubber wait for it to end.
    if (sighOrAngry && mEmotion == eSad_3 && (mBrainFlags & kWillSigh))
    {
        // With kWillSigh cleared, the next hand-over goes to the listening brain unless a new
        // alert sets it again.
        mBrainFlags &= static_cast<u16>(~(kSpeechMakesNoise | kWillSigh));
        mNextMotion = kSigh;
        Sound_475EC0(kSoundSigh);
        return 4;
    }
    // Released in either case, so that the next hello finds a worker to stand up.
    sIsQelStandingUp_5C3018 = 0;
    mBrainFlags2 &= static_cast<u16>(~kStandingUp);
    // The value returned below is then stored by vUpdate_4757A0 as the sub-state of the listening
    // brain, not of this one.
    mBrainIndex = kListeningBrain;
    if (sighOrAngry && mEmotion == eAngry_1 && (mBrainFlags & kAngrySwitchDone))
    {
        mResponseEntry = ResponseTo_471730(eAngry_1, eSlapped_7);
        mReturnSubState = kAngryReturnSubState;
        return kAngryPunchSubState;
    }
    return 0;
}

// Sets up a getting-up that ends in a sigh. HandOverFromWork also wants eSad_3 by then, so a
// worker in another mood goes to the listening brain instead.
s16 Tallek::SelfAlertAtWork()
{
    AddAlerted();
    mBrainFlags |= kWillSigh | kSelfAlerted;
    mBrainTimer = Now() + StableDelay_477570() + kStandUpDelay;
    return 3;
}

// A calm worker draws no byte: the emotion is tested first.
bool Tallek::WantsToSigh()
{
    if (mEmotion == eCalm_0)
    {
        return false;
    }
    const u8 roll = Math_NextRandom();
    return roll < kSelfAlertBelow;
}

// ---- The chiseller -------------------------------------------------------------------------------

s16 Tallek::Brain_1_Chisel_47C5F0()
{
    // The portal comes before everything else, and the 0 returned is stored as the sub-state in
    // which the escape brain starts.
    if (CheckForPortal_4775E0())
    {
        AddAlerted();
        mBrainIndex = kEscapeBrain;
        return 0;
    }
    ReleaseStandingUp(kChiselGettingUp);

    const s16 word = LastVoxcall_476FF0();
    const u16 s = mBrainSubState;
    // A worker getting up, already taking cover or in 8 is left alone; one in 7, on its way back
    // to work, ducks again. The switch below sees the new 5 in this same update.
    if ((word == kGuardLookOut || Event_Get_422C00(kEventShooting)) && s != 3 && s != 5 && s != 6 && s != 8)
    {
        mBrainSubState = 5;
    }

    // These three calls can each send the worker to getting up, and coming after the test for
    // shots they win over the cover it has just chosen.
    ReactToWorkEvents(true, false, kChiselGettingUp, kChiselGettingUp);
    LaughAtWork(kChiselGettingUp, false);
    WatchAngrySwitch(false);

    switch (mBrainSubState)
    {
        case 0:
            // Sub-state 4 returns here with the crouch asked for, and once that motion is under
            // way it is left to finish; otherwise the chisel is forced at once.
            if (mCurrentMotion != kStandToCrouch)
            {
                mCurrentMotion = kChisel;
                mNextMotion = -1;
            }
            mBrainTimer = Now() + kChiselPause + Rnd64();
            return 1;

        case 1:
            if (IsGreeted(word))
            {
                return StandUpFromWork(kChiselGettingUp);
            }
            if (mCurrentMotion == kIdle)
            {
                mNextMotion = kChisel;
            }
            // The crouch asked for here is reached by way of M_Chisel_11_4732D0 and the stop
            // motion, so the sub-state holds until kCrouch shows up.
            if (mBrainTimer < Now() && mCurrentMotion == kChisel)
            {
                mNextMotion = kCrouch;
            }
            if (mCurrentMotion != kCrouch)
            {
                return 1;
            }
            if (WantsToSigh())
            {
                mNextMotion = kIdle;
                return SelfAlertAtWork();
            }
            mBrainTimer = Now() + kChiselPause + Rnd64();
            return 2;

        case 2:
            if (IsGreeted(word))
            {
                return StandUpFromWork(kChiselGettingUp);
            }
            if (mCurrentMotion == kIdle)
            {
                mNextMotion = kStandToCrouch;
            }
            if (mBrainTimer >= Now())
            {
                return 2;
            }
            mBrainTimer = Now() + kChiselPause + Rnd64();
            mNextMotion = kChisel;
            return 1;

        case 3:
            TakeOverGreeting(word);
            if (mBrainTimer < Now() && mCurrentMotion == kIdle)
            {
                return HandOverFromWork(true);
            }
            // A request still pending is not overwritten. From the duck it takes two steps, first
            // to the crouch and then to standing, over several updates.
            if (mNextMotion == -1)
            {
                if (mCurrentMotion == kChisel || mCurrentMotion == kCrouch)
                {
                    mNextMotion = kIdle;
                }
                else if (mCurrentMotion == kDuck)
                {
                    mNextMotion = kCrouch;
                }
            }
            return 3;

        case 4:
            if (mCurrentMotion != kIdle)
            {
                return 4;
            }
            // It stays counted as alerted.
            mBrainFlags &= static_cast<u16>(~kSelfAlerted);
            mNextMotion = kStandToCrouch;
            return 0;

        case 5:
            // Cover is reached a motion at a time, from standing or chiselling to the crouch and
            // then to the duck; the 60 frames start when the duck is asked for.
            if (mCurrentMotion == kIdle)
            {
                mNextMotion = kStandToCrouch;
            }
            else if (mCurrentMotion == kChisel)
            {
                mNextMotion = kCrouch;
            }
            else if (mCurrentMotion == kCrouch)
            {
                mNextMotion = kDuck;
                mBrainTimer = Now() + kDuckFrames;
                return 6;
            }
            return 5;

        case 6:
            if (mBrainTimer < Now())
            {
                mNextMotion = kCrouch;
                return 7;
            }
            return 6;

        case 7:
            if (mCurrentMotion == kChisel)
            {
                return 0;
            }
            if (mCurrentMotion == kCrouch)
            {
                mNextMotion = kChisel;
            }
            return 7;

        case 8:
            if (mBrainTimer < Now())
            {
                mNextMotion = kDuckKnockback;
                mBrainTimer = Now() + kKnockedDownThenDuck;
                return 6;
            }
            return 8;

        default:
            return static_cast<s16>(mBrainSubState);
    }
}

// ---- The scrubber --------------------------------------------------------------------------------

s16 Tallek::Brain_2_Scrub_47D270()
{
    if (CheckForPortal_4775E0())
    {
        AddAlerted();
        mBrainIndex = kEscapeBrain;
        return 0;
    }
    const s16 word = LastVoxcall_476FF0();
    ReleaseStandingUp(kScrubGettingUp);

    // Held ducking every frame the danger lasts.
    if (word == kGuardLookOut || Event_Get_422C00(kEventShooting))
    {
        mNextMotion = kDuck;
        mBrainTimer = Now() + kDuckFrames;
        // Returning here skips events, gas and the switch for as long as danger lasts, and cuts
        // off getting up as well. With the last shot on frame 200 the timer is 260 and 6 ends on
        // 261.
        return 6;
    }

    ReactToWorkEvents(false, false, kScrubGettingUp, 7);
    LaughAtWork(kScrubGettingUp, false);
    WatchAngrySwitch(true);

    switch (mBrainSubState)
    {
        case 0:
        {
            mCurrentMotion = kScrub;
            mNextMotion = -1;
            // Scrubbing lasts 15 to 78 frames, and the next turn is 240 to 303 frames off.
            mBrainTimer = Now() + kScrubPause + Rnd64();
            const s32 turnPause = Rnd64();
            mBrainTimer2 = Now() + kScrubTurnPause + turnPause;
            return 2;
        }

        case 1:
            if (IsGreeted(word))
            {
                return StandUpFromWork(kScrubGettingUp);
            }
            if (mCurrentMotion == kIdle)
            {
                mNextMotion = kScrub;
            }
            if (mCurrentMotion == kCrouch && mBrainTimer2 < Now())
            {
                mBrainTimer2 = Now() + kScrubTurnPause + Rnd64();
                mNextMotion = kCrouchTurn;
            }
            if (mCurrentMotion == kCrouch && mBrainTimer < Now())
            {
                if (WantsToSigh())
                {
                    return SelfAlertAtWork();
                }
                mBrainTimer = Now() + kChiselPause + Rnd64();
                // If both timers have run out, the scrub asked for here replaces the turn asked
                // for above, whose timer has already been renewed.
                mNextMotion = kScrub;
            }
            // Moves on when the scrub has really begun, not when it is asked for.
            return mCurrentMotion == kScrub ? 2 : 1;

        case 2:
            if (IsGreeted(word))
            {
                return StandUpFromWork(kScrubGettingUp);
            }
            if (mCurrentMotion == kIdle)
            {
                mNextMotion = kScrub;
            }
            // A stroke falls back to the crouch by itself, so a crouch here means it is over:
            // another starts at once until the timer runs out, then the pause in 1 follows.
            if (mCurrentMotion == kCrouch)
            {
                if (Now() > mBrainTimer)
                {
                    mBrainTimer = Now() + kScrubPause + Rnd64();
                    return 1;
                }
                mCurrentMotion = kScrub;
            }
            if (Event_Is_Event_In_Range_422C30(kEventSpeaking, mPosX, mPosY, mScale))
            {
                mBrainTimer = Now() + kScrubPause + Rnd64();
                return 5;
            }
            return 2;

        case 3:
            TakeOverGreeting(word);
            // Everything waits for the timer, then the worker climbs from duck to crouch to
            // standing; a running scrub gets no request because it ends in the crouch anyway.
            if (mBrainTimer < Now())
            {
                if (mCurrentMotion == kDuck)
                {
                    mNextMotion = kCrouch;
                }
                else if (mCurrentMotion == kCrouch)
                {
                    mNextMotion = kCrouchToStand;
                }
                else if (mCurrentMotion == kIdle)
                {
                    return HandOverFromWork(true);
                }
            }
            return 3;

        case 4:
            if (mCurrentMotion != kIdle)
            {
                return 4;
            }
            mBrainFlags &= static_cast<u16>(~kSelfAlerted);
            mNextMotion = kStandToCrouch;
            // Back to 1, because 0 would force the scrub over the crouching-down motion just asked
            // for.
            return 1;

        case 5:
            if (IsGreeted(word))
            {
                return StandUpFromWork(kScrubGettingUp);
            }
            return mBrainTimer < Now() ? 1 : 5;

        case 6:
            if (mBrainTimer < Now())
            {
                mNextMotion = kCrouch;
                mBrainTimer = Now() + kScrubPause + Rnd64();
                const s32 turnPause = Rnd64();
                mBrainTimer2 = Now() + kScrubTurnPause + turnPause;
                // Coming out of cover sets health to 1, but a worker already at zero is not
                // brought back by it.
                if (FP_Greater(mHealth, FixedPoint{}))
                {
                    mHealth = FP_FromInteger(1);
                }
                return 2;
            }
            return 6;

        case 7:
            if (mBrainTimer < Now())
            {
                mNextMotion = kDuckKnockback;
                mBrainTimer = Now() + kKnockedDownThenDuck;
                return 6;
            }
            return 7;

        default:
            return static_cast<s16>(mBrainSubState);
    }
}

// ---- The wheel turner ----------------------------------------------------------------------------

s16 Tallek::Brain_3_TurnWheel_47E0D0()
{
    if (CheckForPortal_4775E0())
    {
        AddAlerted();
        mBrainIndex = kEscapeBrain;
        // M_TurnWheelLoop_58_474CC0 stops its wheel when it meets this request, so a wheel turner
        // has to ask for it on leaving.
        mNextMotion = kIdle;
        return 0;
    }
    const s16 word = LastVoxcall_476FF0();
    ReleaseStandingUp(kWheelGettingUp);

    // Unlike the chiseller's, this cover also interrupts getting up.
    if ((word == kGuardLookOut || Event_Get_422C00(kEventShooting)) && mBrainSubState != 3 && mBrainSubState != 4)
    {
        mBrainSubState = 3;
    }

    ReactToWorkEvents(false, true, kWheelGettingUp, kWheelGettingUp);
    LaughAtWork(kWheelGettingUp, true);

    switch (mBrainSubState)
    {
        case 0:
            if (IsGreeted(word))
            {
                return StandUpFromWork(kWheelGettingUp);
            }
            return static_cast<s16>(WheelSwitchWatch());

        case 1:
            // Once its time has come without a crouch the worker stays here.
            if (Now() < mBrainTimer)
            {
                // The worker leaves the wheel, stands, crouches, and then passes to the chisel or
                // scrub brain, whose 0 starts the new job.
                if (mCurrentMotion == kIdle)
                {
                    mNextMotion = kStandToCrouch;
                }
                else if (mCurrentMotion != kStandToCrouch && mCurrentMotion != kCrouch)
                {
                    mNextMotion = kIdle;
                }
                else if (mCurrentMotion == kCrouch)
                {
                    mBrainIndex = IsChiseller() ? kChiselBrain : kScrubBrain;
                    return 0;
                }
            }
            return 1;

        case 2:
            mBrainFlags &= static_cast<u16>(~kAtWheel);
            if (mBrainTimer < Now() && mCurrentMotion == kIdle)
            {
                // False here: a wheel turner neither sighs nor punches at the hand-over, and
                // enters the listening brain at 0.
                return HandOverFromWork(false);
            }
            if (mNextMotion == -1 && mCurrentMotion == kTurnWheel)
            {
                mNextMotion = kIdle;
            }
            return 2;

        case 3:
            // From the wheel the way leads over standing to the crouch and into the duck, one
            // motion at a time.
            if (mCurrentMotion == kIdle)
            {
                mNextMotion = kCrouch;
            }
            else if (mCurrentMotion == kCrouch)
            {
                mNextMotion = kDuck;
                mBrainTimer = Now() + kDuckFrames;
                return 4;
            }
            else if (mCurrentMotion == kTurnWheel)
            {
                mNextMotion = kIdle;
            }
            return 3;

        case 4:
            if (mBrainTimer < Now())
            {
                mNextMotion = kCrouch;
                return 5;
            }
            return 4;

        case 5:
            // The same road back, crouch to standing to the start of the wheel; the job goes on
            // when the wheel motion loops again.
            if (mCurrentMotion == kIdle)
            {
                mNextMotion = kStartWheel;
            }
            else if (mCurrentMotion == kCrouch)
            {
                mNextMotion = kIdle;
            }
            else if (mCurrentMotion == kTurnWheel)
            {
                return 0;
            }
            return 5;

        default:
            return static_cast<s16>(mBrainSubState);
    }
}

// ---- The ring giver ------------------------------------------------------------------------------

// It reacts to nothing but the hero: no portals, events, gas or guards.
s16 Tallek::Brain_0_GiveRings_470C10()
{
    Jex* pHero = sActiveHero_5C1B68;
    if (!pHero)
    {
        return static_cast<s16>(mBrainSubState);
    }
    // Read once for the whole switch, so the cases judge the motion as it was when the brain
    // began.
    const bool idle = mCurrentMotion == kIdle;
    switch (mBrainSubState)
    {
        case 0:
            if (!HeroInCurrentCamera(pHero))
            {
                return 0;
            }
            // A hero who already holds a power is not greeted; the flag also keeps 2 from running
            // out into 5.
            if (pHero->mPowerExpiryFrame != 0)
            {
                mBrainFlags2 |= kHeroHasRing;
                return 2;
            }
            mBrainFlags2 &= static_cast<u16>(~kHeroHasRing);
            mBrainTimer = Now() + kRingGiverLooks;
            mNextMotion = kIdle;
            return 1;

        case 1:
            if (Now() < mBrainTimer || !idle)
            {
                return 1;
            }
            if (!FacesHero())
            {
                mNextMotion = kTurn;
                return 1;
            }
            Sound_475EC0(kSoundGreeting);
            mNextMotion = kSpeak;
            mBrainTimer = Now() + StableDelay_477570() + kRingGiverGreets;
            return 2;

        case 2:
        {
            if ((mBrainFlags & kGivesRingUnasked) && Is_In_Current_Camera_424A70() == CameraPos::eCamCurrent_0 &&
                HeroInCurrentCamera(pHero) && pHero->mPowerExpiryFrame == 0)
            {
                mBrainTimer = Now() + StableDelay_477570() + kRingGiverAnswers;
                return 6;
            }
            // It hears the buffer itself, wherever the hero stands.
            if (pEventSystem_5BC11C && pEventSystem_5BC11C->mWritePos != mLastVoxcallCounter)
            {
                // Remembering the write position means one word gets one answer; -1 and -2 are
                // used up without any.
                mLastVoxcallCounter = pEventSystem_5BC11C->mWritePos;
                const s16 word = pEventSystem_5BC11C->mLastWord;
                if (word != kNothingHeard && word != kNothingNew)
                {
                    mBrainTimer = Now() + StableDelay_477570() + kRingGiverAnswers;
                    return word == kHello ? 3 : 4;
                }
            }
            // No word came in time: 5 shrugs and leads back to the greeting in 1.
            if (!(mBrainFlags2 & kHeroHasRing) && mBrainTimer < Now())
            {
                return 5;
            }
            return 2;
        }

        case 3:
            if (Now() < mBrainTimer || !idle)
            {
                return 3;
            }
            if (!FacesHero())
            {
                mNextMotion = kTurn;
                return 3;
            }
            // Sub-state 6 makes the same test again once the speech is over, and that one decides
            // whether a ring is given.
            Sound_475EC0(pHero->mPowerExpiryFrame <= 0 ? kSoundGiveRing : kSoundGreeting);
            mNextMotion = kSpeak;
            return 6;

        case 4:
            if (Now() < mBrainTimer || !idle)
            {
                return 4;
            }
            if (!FacesHero())
            {
                mNextMotion = kTurn;
                return 4;
            }
            mNextMotion = kShrug;
            return 2;

        case 5:
            if (Now() < mBrainTimer || !idle)
            {
                return 5;
            }
            if (!FacesHero())
            {
                mNextMotion = kTurn;
                return 5;
            }
            mNextMotion = kShrug;
            mBrainTimer = Now() + StableDelay_477570() + kRingGiverAnswers;
            return 1;

        case 6:
            if (!idle)
            {
                return 6;
            }
            if (pHero->mPowerExpiryFrame <= 0)
            {
                mNextMotion = kChant;
                // With an update on every frame, a chant asked for on frame 100 waits until 130;
                // the flicker comes on 131, the rings on 147 and the power on 178, as each wait
                // ends a frame past its timer.
                mBrainTimer = Now() + kChantFrames;
                return 7;
            }
            return 2;

        case 7:
            if (mBrainTimer >= Now())
            {
                return 7;
            }
            if (auto* pFlicker = mivo_new<PossessionFlicker>())
            {
                if (mRingKind == kPowerRingKind)
                {
                    pFlicker->ctor_4319E0(this, kFlickerFrames, 255, 128, 128);
                }
                else
                {
                    pFlicker->ctor_4319E0(this, kFlickerFrames, 255, 255, 32);
                }
            }
            mBrainTimer = Now() + kFlickerToRings;
            return 8;

        case 8:
        {
            if (mBrainTimer >= Now())
            {
                return 8;
            }
            const FP_Point mine = RectCentre(this);
            // One ring of the worker's own kind opens on the worker; a second one, for giving,
            // starts at the hero and follows him.
            AbilityRing::Factory_482F80(mine.x, mine.y, static_cast<RingTypes>(mRingKind), mSpriteScale);
            const FP_Point heros = RectCentre(pHero);
            const RingTypes give = mRingKind == kHealingRingKind ? RingTypes::eHealingGive_13 : RingTypes::ePowerGive_3;
            // A ring that found no memory follows nobody.
            if (AbilityRing* pRing = AbilityRing::Factory_482F80(heros.x, heros.y, give, pHero->mSpriteScale))
            {
                pRing->vSetTarget_49D140(pHero);
            }
            mBrainTimer = Now() + kRingsToPower;
            return 9;
        }

        case 9:
            if (mBrainTimer >= Now())
            {
                return 9;
            }
            // A timeout of 300 on frame 178 ends at 478; zero or less means 200000 frames.
            pHero->mPowerExpiryFrame = Now() + (mRingTimeout <= 0 ? kPowerWhenNoTimeout : mRingTimeout);
            pHero->mHasVortaalPower = 0;
            if (mRingKind == kHealingRingKind)
            {
                pHero->mJexFlags |= Jex::eHealingPower;
            }
            // M_Chant_50_473040 has been looping since 6 asked for it and ends on this request.
            mNextMotion = kIdle;
            return 10;

        case 10:
            // From here on 2 keeps listening but no longer runs out into the shrug.
            mBrainFlags2 |= kHeroHasRing;
            return 2;

        default:
            return static_cast<s16>(mBrainSubState);
    }
}
