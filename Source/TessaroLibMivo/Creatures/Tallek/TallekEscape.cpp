/*
 * Runs three worker brains: the flight into a bird portal, the angry worker at its lever or wheel,
 * and the sick worker that crouches until healed. Each call does one step and returns the next
 * sub-state, while movement is only requested through mNextMotion and checked through
 * mCurrentMotion on later calls. Delays share the one mBrainTimer, and answers come from the
 * emotion table through mResponseEntry. All three can hand the worker to the listening brain by
 * changing mBrainIndex, and the number returned then is meant for that brain.
 */
#include "Creatures/Tallek/Tallek.hpp"

#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Effects/Particle.hpp"
#include "Effects/PossessionFlicker.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/BirdPortal.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/Lever.hpp"

namespace {

constexpr u16 kListeningBrain = 4;
constexpr s16 kListeningWaits = 7;

// The worker's motions.
constexpr s16 kIdle = 0;
constexpr s16 kWalk = 1;
constexpr s16 kTurn = 2;
constexpr s16 kGesture = 6;
constexpr s16 kPullLever = 10;
constexpr s16 kChisel = 11;
constexpr s16 kCrouch = 15;
constexpr s16 kStandToCrouch = 17;
constexpr s16 kCrouchToStand = 18;
constexpr s16 kRun = 21;
constexpr s16 kSlideTurn = 25;
constexpr s16 kRunningJump = 36;
constexpr s16 kFall = 49;
constexpr s16 kDuck = 53;
constexpr s16 kDuckKnockback = 55;
constexpr s16 kStartWheel = 57;

// The portal given up when it is this far above or below, times the sprite scale.
constexpr s32 kPortalGiveUpHeight = 60;
constexpr s16 kPortalJumpBlocks = 3;

// The angry worker's reply to each of the hero's words from hello on.
constexpr s16 kFirstAngryWord = 9;
constexpr s16 kLastAngryWord = 24;
constexpr s16 kAngryReplies[kLastAngryWord - kFirstAngryWord + 1] = {18, 21, 5, 21, 5, 5, 5, 5,
                                                                     5,  5,  5, 5, 21, 21, 18, 5};
constexpr s16 kAngryPauseMin = 30;
constexpr s16 kAngryPauseMax = 45;
constexpr s32 kAngryLevel10Pause = 90;
constexpr s16 kAngryPauseLevel = 10;
constexpr s32 kAnswerDelay = 20;
constexpr s32 kDuckRecovery = 60;

// The sick worker.
constexpr s16 kHeroDiesEvent = 3;
constexpr s16 kSickRemark = 28;
constexpr s32 kSickRemarkDelay = 10;
constexpr s16 kHealedSound = 7;
constexpr s32 kHealFlickerFrames = 8;
constexpr s16 kHealFlickerR = 155;
constexpr s16 kHealFlickerG = 255;
constexpr s16 kHealFlickerB = 32;
constexpr s32 kSmokeBehind = 12;
constexpr s32 kSmokeHeight = 24;
constexpr s16 kSmokeCount = 3;
constexpr u8 kSmokeR = 32;
constexpr u8 kSmokeG = 128;
constexpr u8 kSmokeB = 32;

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

// The words a sick worker answers with a cough.
bool SickWaitWord(s16 word)
{
    return (word >= 5 && word <= 10) || word == 12 || (word >= 21 && word <= 23) || (word >= 27 && word <= 29) ||
           word == 31;
}

} // namespace

// Gets a busy worker upright one motion at a time: from a duck it asks for the crouch, and a later
// call asks for standing up. True means the worker was still in such a pose, so the caller must
// keep its sub-state and call again before asking for a run or turn.
bool Tallek::LeaveWorkPose()
{
    switch (mCurrentMotion)
    {
        case kCrouch:
            mNextMotion = kCrouchToStand;
            return true;
        case kChisel:
            mNextMotion = kIdle;
            return true;
        case kDuck:
            mNextMotion = kCrouch;
            return true;
        default:
            return false;
    }
}

s16 Tallek::Brain_6_Escape_47A560()
{
    BirdPortal* pPortal = FindPortal();

    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
        return static_cast<s16>(mBrainSubState);
    }

    // The null test must stay first, as the later ones read the portal. The height limit shrinks
    // with the worker: at scale 0.5 a portal more than 30 units above or below is given up.
    // LeavePortalCount can therefore be handed a null portal.
    if (!pPortal || pPortal->mFlags.Get(kDead) ||
        FP_Greater(FP_Abs(pPortal->mYPos - mPosY), FP_Multiply(FP_FromInteger(kPortalGiveUpHeight), mSpriteScale)))
    {
        LeavePortalCount(pPortal);
        mNextMotion = kIdle;
        mBrainIndex = kListeningBrain;
        return kListeningWaits;
    }

    const FixedPoint distance = FP_Abs(pPortal->mXPos - mPosX);
    switch (mBrainSubState)
    {
        case 0:
            if (pPortal->vActivePortal_499830())
            {
                // Spreads the start of several workers. The remainder is 0 to 7 and the next test
                // is strict, so the wait is 1 to 8 frames: at frame 100 a random 13 gives 105, and
                // the worker moves at 106.
                const u8 pause = Math_NextRandom();
                mBrainTimer = Now() + pause % 8;
                return 1;
            }
            return 0;

        case 1:
            if (mBrainTimer < Now())
            {
                // A worker at least one grid block away can run straight at the portal (2). A
                // nearer one first runs away from it (4) to gain a run-up, and changes to 2 once
                // it is more than a block off.
                return FP_GreaterEqual(distance, GridBlock()) ? 2 : 4;
            }
            return 1;

        case 2:
            if (LeaveWorkPose())
            {
                return 2;
            }
            if (mCurrentMotion == kIdle || mCurrentMotion == kWalk)
            {
                mNextMotion = FacingTarget_473140(pPortal) ? kRun : kTurn;
            }
            else if (mCurrentMotion == kRun)
            {
                if (!FacingTarget_473140(pPortal))
                {
                    mNextMotion = kSlideTurn;
                }
                else if (vIntoBirdPortal_408FD0(kPortalJumpBlocks))
                {
                    mBrainSubState = 3;
                    mNextMotion = kRunningJump;
                    return 3;
                }
            }
            return 2;

        case 4:
            if (LeaveWorkPose())
            {
                return 4;
            }
            if (mCurrentMotion == kIdle || mCurrentMotion == kWalk)
            {
                // The run-up goes right for mEnterSide 0 and left for 1, so a worker looking the
                // other way has to turn first.
                const bool awayIsBehind = (pPortal->mEnterSide == 0 && FacingLeft()) ||
                                          (pPortal->mEnterSide == 1 && !FacingLeft());
                mNextMotion = awayIsBehind ? kTurn : kRun;
            }
            else if (mCurrentMotion == kRun && FP_Greater(distance, GridBlock()))
            {
                return 2;
            }
            return 4;

        default:
            return static_cast<s16>(mBrainSubState);
    }
}

// Narrows LastVoxcall_476FF0 to the words 9 to 24, with -1 for everything else, including its -2
// for nothing new. AngryReplyTo relies on this range, since it uses the word as an array index
// without a check.
s16 Tallek::AngryWordHeard()
{
    if (!sActiveHero_5C1B68 || !FP_Equal(sActiveHero_5C1B68->mSpriteScale, mSpriteScale))
    {
        // The word is consumed all the same.
        LastVoxcall_476FF0();
        return -1;
    }
    const s16 word = LastVoxcall_476FF0();
    return word >= kFirstAngryWord && word <= kLastAngryWord ? word : -1;
}

bool Tallek::AngryAtWheel()
{
    if (!sPath_dword_BB47C0)
    {
        return false;
    }
    const s16 x = static_cast<s16>(FP_GetExponent(mPosX));
    const s16 y = static_cast<s16>(FP_GetExponent(mPosY));
    return sPath_dword_BB47C0->TLV_Get_At_4DB4B0(x, y, x, y, TlvTypes::WorkWheel_79) != nullptr;
}

// Asks the map again each time instead of remembering the post: sub-state 4 where a work wheel
// lies at the worker's position, otherwise 1 for the lever. Without a loaded path the answer is 1.
s16 Tallek::AngryBackToWork()
{
    return AngryAtWheel() ? 4 : 1;
}

// Only prepares the reply; sub-state 3 plays it when the timer runs out. Word 12, for example,
// gives index 12 - 9 = 3 and so sound 21.
s16 Tallek::AngryReplyTo(s16 word)
{
    mAngryWorkerSound = kAngryReplies[word - kFirstAngryWord];
    mBrainTimer = Now() + StableDelay_477570() + kAnswerDelay;
    return 3;
}

s16 Tallek::Brain_8_AngryWorker_47E910()
{
    switch (mBrainSubState)
    {
        case 0:
        {
            if (mCurrentMotion != kIdle)
            {
                mNextMotion = kIdle;
            }
            // The word that wakes a waiting worker is used up here and gets no reply of its own;
            // it merely lets the work begin.
            if ((mBrainFlags & kWaitsToBeSpokenTo) && AngryWordHeard() == -1)
            {
                return 0;
            }
            const s16 pause = Math_RandomRange_496AB0(kAngryPauseMin, kAngryPauseMax);
            mBrainTimer = Now() + pause;
            AddAlerted();
            return AngryBackToWork();
        }

        case 1:
        {
            // An apology goes before words and work. It stays in mPendingAction, because sub-state
            // 3 reads it there to tell an apology from an ordinary word.
            if (mPendingAction == eSorry_8)
            {
                mBrainTimer = Now() + kAnswerDelay;
                return 3;
            }
            const s16 word = AngryWordHeard();
            if (word != -1)
            {
                return AngryReplyTo(word);
            }
            if (Now() < mBrainTimer)
            {
                return 1;
            }
            const FixedPoint block = GridBlock();
            // Looks one block up and BlockAhead to the side. If the object found is no Lever the
            // cast gives null and nothing is pulled, but the pause in sub-state 2 follows all the
            // same.
            auto* pLever = dynamic_cast<Lever*>(
                FindObjectOfType_425180(MivoTypes::eLever_139, mPosX + BlockAhead(), mPosY - block));
            if (pLever)
            {
                mNextMotion = kPullLever;
                pLever->vPull_4D6050(mPosX < pLever->mPosX ? 1 : 0);
            }
            return 2;
        }

        case 2:
        {
            // The new pause is set only once the worker is seen idle, so a long pull does not eat
            // into it.
            if (mCurrentMotion != kIdle)
            {
                return 2;
            }
            if (gMap_5C3030.currentLevel == kAngryPauseLevel)
            {
                mBrainTimer = Now() + kAngryLevel10Pause;
            }
            else
            {
                const s16 pause = Math_RandomRange_496AB0(kAngryPauseMin, kAngryPauseMax);
                mBrainTimer = Now() + pause;
            }
            return 1;
        }

        case 3:
        {
            if (Now() < mBrainTimer)
            {
                return 3;
            }
            // Tested after the delay, so an apology that arrives while a word reply is waiting
            // replaces that reply.
            if (mPendingAction == eSorry_8)
            {
                mResponseEntry = ResponseTo_471730(static_cast<Qel_Emotion>(mEmotion), eSorry_8);
                // Cleared before the listening brain takes over, so that the same apology is not
                // left pending for it. An angry worker (1) gets {12, 3, 0, 15}: sound 12, motion 3
                // and calm again. The record's 15 is not used, since the sub-state returned is
                // always 7.
                mPendingAction = eNone_17;
                if (mResponseEntry->mSound != -1)
                {
                    Sound_475EC0(mResponseEntry->mSound);
                }
                mNextMotion = mResponseEntry->mMotion;
                mEmotion = mResponseEntry->mNewEmotion;
                mBrainIndex = kListeningBrain;
                return kListeningWaits;
            }
            mNextMotion = kGesture;
            if (mAngryWorkerSound != -1)
            {
                Sound_475EC0(mAngryWorkerSound);
            }
            const s16 pause = Math_RandomRange_496AB0(kAngryPauseMin, kAngryPauseMax);
            mBrainTimer = Now() + pause;
            return AngryBackToWork();
        }

        case 4:
            if (Now() < mBrainTimer)
            {
                return 4;
            }
            mNextMotion = kStartWheel;
            return 5;

        case 5:
        {
            // Here words are tested before the apology, the reverse of sub-state 1. If both come
            // together the worker still answers the apology, because sub-state 3 looks at
            // mPendingAction first; only the delay differs. Both paths ask for idle to stop the
            // wheel.
            const s16 word = AngryWordHeard();
            if (word != -1)
            {
                mNextMotion = kIdle;
                return AngryReplyTo(word);
            }
            if (mPendingAction == eSorry_8)
            {
                mNextMotion = kIdle;
                mBrainTimer = Now() + kAnswerDelay;
                return 3;
            }
            return 5;
        }

        // Ducking and its recovery; nothing leads here.
        case 6:
            if (Now() <= mBrainTimer)
            {
                return 6;
            }
            if (mCurrentMotion == kIdle)
            {
                return 0;
            }
            if (mCurrentMotion == kCrouch)
            {
                mNextMotion = kIdle;
            }
            else if (mCurrentMotion == kDuck)
            {
                mNextMotion = kCrouch;
            }
            return 6;

        case 7:
            if (Now() <= mBrainTimer)
            {
                return 7;
            }
            mNextMotion = kDuckKnockback;
            mBrainTimer = Now() + kDuckRecovery;
            return 6;

        default:
            return static_cast<s16>(mBrainSubState);
    }
}

s16 Tallek::Brain_9_Sick_47A910()
{
    // Later tests overwrite earlier ones, so shooting wins over all the others in the same call.
    // The action then stays pending until SickCrouching takes it, even if the worker is still
    // getting down or answering.
    if (Event_Is_Event_In_Range_422C30(kEventTallekAbuse, mPosX, mPosY, mScale))
    {
        mPendingAction = eAbuse_9;
    }
    if (Event_Is_Event_In_Range_422C30(kEventTallekComfort, mPosX, mPosY, mScale))
    {
        mPendingAction = eComfort_10;
    }
    if (Event_Is_Event_In_Range_422C30(kEventTallekLaugh, mPosX, mPosY, mScale))
    {
        mPendingAction = eLaugh_12;
    }
    if (Event_Is_Event_In_Range_422C30(kHeroDiesEvent, mPosX, mPosY, mScale))
    {
        mPendingAction = eJexDying_13;
    }
    if (Event_Is_Event_In_Range_422C30(kEventShooting, mPosX, mPosY, mScale))
    {
        mPendingAction = eWait_2;
    }

    if (!(mBrainFlags & kSicknessNoticed) && IsInCurrentCamera())
    {
        if (sActiveHero_5C1B68 && sActiveHero_5C1B68->mPendingVoice == -1)
        {
            sActiveHero_5C1B68->mPendingVoice = kSickRemark;
            sActiveHero_5C1B68->mPendingVoiceFrame = Now() + kSickRemarkDelay;
        }
        // Set even when the hero is absent or already has a voice pending, so the remark is tried
        // once for this worker and is not made up for later.
        mBrainFlags |= kSicknessNoticed;
    }

    switch (mBrainSubState)
    {
        case 0:
            if (mCurrentMotion == kCrouch)
            {
                AddAlerted();
                // Possession is allowed only from the crouch onwards; SickCrouching takes the bit
                // away again on healing.
                mLivingFlags |= kCanBePossessed;
                return 1;
            }
            if (mCurrentMotion != kStandToCrouch && mNextMotion != kStandToCrouch)
            {
                mNextMotion = kStandToCrouch;
            }
            return 0;

        case 1:
            return SickCrouching();

        case 2:
            // The record supplies only sound and emotion here. Its motion is ignored, because a
            // sick worker always ducks to answer, and SickCrouching then brings it back to the
            // crouch.
            if (mBrainTimer < Now() && mResponseEntry)
            {
                if (mResponseEntry->mSound != -1)
                {
                    Sound_475EC0(mResponseEntry->mSound);
                }
                mNextMotion = kDuck;
                mEmotion = mResponseEntry->mNewEmotion;
                return mReturnSubState;
            }
            return 2;

        case 3:
            if (mCurrentMotion == kIdle)
            {
                Sound_475EC0(kHealedSound);
                mNextMotion = kGesture;
                // All offsets follow the sprite scale: at 0.5 the smoke appears 6 units behind the
                // back and 12 up. Behind means a larger x when the worker faces left.
                const FixedPoint behind = FP_Multiply(FP_FromInteger(kSmokeBehind), mSpriteScale);
                New_Smoke_Particles_426C70(FacingLeft() ? mPosX + behind : mPosX - behind,
                                           mPosY - FP_Multiply(FP_FromInteger(kSmokeHeight), mSpriteScale),
                                           FP_Multiply(FP_FromDouble(0.5), mSpriteScale), kSmokeCount, kSmokeR,
                                           kSmokeG, kSmokeB);
                return 4;
            }
            return 3;

        case 4:
            if (mCurrentMotion == kIdle)
            {
                mBrainIndex = kListeningBrain;
                return 0;
            }
            return 4;

        default:
            return static_cast<s16>(mBrainSubState);
    }
}

// The motion tests sort out everything but a settled crouch, so the code after them can count on
// one. A fall goes back to sub-state 0, which makes the worker crouch again.
s16 Tallek::SickCrouching()
{
    if (mCurrentMotion == kFall)
    {
        return 0;
    }
    if (mCurrentMotion == kDuck)
    {
        mNextMotion = kCrouch;
        return 1;
    }
    if (mCurrentMotion != kCrouch)
    {
        return 1;
    }

    // Healing shows up only as a changed mEmotion. The worker's own answers cannot cause it, since
    // every record in the sick row keeps emotion 7. If the flicker cannot be allocated, the
    // healing goes on without it.
    if (mEmotion != eSick_7)
    {
        mLivingFlags &= static_cast<u16>(~kCanBePossessed);
        mNextMotion = kIdle;
        if (auto* pFlicker = mivo_new<PossessionFlicker>())
        {
            pFlicker->ctor_4319E0(this, kHealFlickerFrames, kHealFlickerR, kHealFlickerG, kHealFlickerB);
        }
        return 3;
    }

    // A pending action goes before speech, and the word is then left unread for a later call.
    // Words without an answer, and the -2 for nothing new, leave through the last else; the timer
    // set before that does not matter, as sub-state 1 does not read it.
    if (mPendingAction == eNone_17)
    {
        const s16 word = LastVoxcall_476FF0();
        if (word == -1)
        {
            return 1;
        }
        mReturnSubState = 1;
        mBrainTimer = Now() + StableDelay_477570() + kAnswerDelay;
        QelAction action;
        if (word == 3)
        {
            action = eFart_6;
        }
        else if (SickWaitWord(word))
        {
            action = eWait_2;
        }
        else
        {
            return 1;
        }
        mResponseEntry = ResponseTo_471730(static_cast<Qel_Emotion>(mEmotion), action);
    }
    else
    {
        mResponseEntry = ResponseTo_471730(eSick_7, static_cast<QelAction>(mPendingAction));
        mBrainTimer = Now() + StableDelay_477570() + kAnswerDelay;
        mReturnSubState = 1;
        mPendingAction = eNone_17;
    }

    mEmotion = mResponseEntry->mNewEmotion;
    // The record's sub-state serves only as a yes or no. A wait word finds {24, 3, 7, 12} and
    // leads to the cough in sub-state 2, while word 3 finds {-1, 0, 7, 0} and the worker stays
    // silent in 1. Of the events gathered above, only shooting earns a cough.
    return mResponseEntry->mNextSubState != 0 ? 2 : 1;
}
