// The dog's brains that listen to a guard, idle (sleep, wake, anger) and die, and the tests they
// share with the chase: what the dog hears, sees and smells.
#include "Creatures/Durg/Durg.hpp"

#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Core/Voxcall.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Math/Math.hpp"

#include <array>

namespace {

// What the voice buffer gives when nothing new was said.
constexpr s16 kNoWord = -1;
// A word is on record but this dog has already taken it; kNoWord stands for an empty record or no
// event system at all.
constexpr s16 kNothingNew = -2;

// The guard's words the dog answers.
constexpr s16 kWordLookOut = 6;
constexpr s16 kWordHi = 27;
constexpr s16 kWordHereBoy = 28;
constexpr s16 kWordGetHim = 29;
constexpr s16 kWordAllOfYou = 33;

// Passed is strict, so a timer set at frame 100 runs out at frame 111: the motions of a row come
// eleven frames apart when the brain runs each frame.
constexpr s32 kResponseStepFrames = 10;
constexpr s16 kResponseNone = -1;
constexpr s16 kResponseEnd = -2;
constexpr std::size_t kResponseRowLength = 8;
// One row per delayed response: the next motions, one every kResponseStepFrames; -1 asks for none
// in that step and -2 ends the row.
constexpr std::array<std::array<s16, kResponseRowLength>, 3> kDelayedResponses = {{
    {Durg::eTurnAround_3, Durg::eRun_2, Durg::eSlideTurn_7, kResponseNone, Durg::eSlideTurn_7, kResponseNone,
     Durg::eStopRunning_6, kResponseEnd},
    {Durg::eStartFastBarking_12, Durg::eRun_2, Durg::eStopRunning_6, kResponseEnd, kResponseEnd, kResponseEnd,
     kResponseEnd, kResponseEnd},
    {Durg::eStartFastBarking_12, kResponseEnd, kResponseEnd, kResponseEnd, kResponseEnd, kResponseEnd, kResponseEnd,
     kResponseEnd},
}};
// These index kDelayedResponses, so they must change together with the order of its rows.
constexpr s16 kRowAllOfYou = 0;
constexpr s16 kRowGetHimNoTarget = 1;
constexpr s16 kRowLookOut = 2;

// Listening to a guard.
enum ListenState : s16
{
    // The number returned by the brain is the next state, and 0 has to stay the start because
    // other brains hand over by setting mBrainIndex and returning 0.
    eListenStart_0 = 0,
    eListenTurnToGuard_1 = 1,
    eListenListening_2 = 2,
    eListenWalkToGuard_3 = 3,
    eListenRunToGuard_4 = 4,
    eListenAcknowledge_5 = 5,
    eListenDelayedResponse_6 = 6,
};

// Idle.
enum IdleState : s16
{
    eIdleStart_0 = 0,
    eIdleAsleep_1 = 1,
    eIdleWaking_2 = 2,
    eIdleGoingToSleep_3 = 3,
    eIdleAwake_4 = 4,
    eIdleAngry_5 = 5,
};

// A greeting puts the answer 8 to 15 frames ahead (15 less a draw of 0 to 7), and another 0 to 15
// frames are added on the way into eListenAcknowledge_5.
constexpr s32 kFirstAckDelay = 15;
constexpr s32 kAckDelayMax = 8;
constexpr s32 kAckDelaySpread = 16;
constexpr s32 kExtraAckOneIn = 128;

// A run starts beyond four blocks and ends at three, so a dog that hovers around four blocks does
// not keep changing gait. A standing dog sets off once it is more than one block away.
constexpr s32 kFollowRunBlocks = 4;
constexpr s32 kFollowStopBlocks = 3;
constexpr s32 kFollowWalkBlocks = 1;
constexpr s32 kWallAheadBlocks = 2;
constexpr s32 kWallHeight = 20;

// One frame with a voice in range adds 15 to 22 anger, against 1 for a noise and 2 for a hero or
// crawler close by.
constexpr s16 kVoiceAngerBase = 15;
constexpr s32 kVoiceAngerSpread = 8;
constexpr s32 kBarkAngerSpread = 8;
constexpr s16 kNearAnger = 2;
constexpr s32 kSleeperCalmsEvery = 16;
constexpr s32 kAwakeSleeperCalmsEvery = 32;
constexpr s32 kHeadUpOneIn = 64;

constexpr s32 kScratchDelay = 120;
constexpr s32 kGrowlDelay = 60;
constexpr s32 kIdleTimerSpread = 32;

constexpr s32 kSmellX = 100;
constexpr s32 kSmellY = 25;

// Shrinking begins when fewer than 80 frames remain until mTimer, and the smoke stops 24 frames
// before it.
constexpr s32 kDeathShrinkFrom = 80;
constexpr s32 kDeathSmokeUntil = 24;
// 0.023 of the sprite scale a frame.
constexpr FixedPoint kDeathShrink = FP_FromRaw(1507);
constexpr s16 kDeathDarken = 2;
constexpr s16 kDeathResult = 100;

const FixedPoint kFullScale = FP(1);

// Signed, so that an early frame such as 3 less a draw of 7 gives -4 instead of wrapping to a huge
// number.
s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

// The deadline frame itself does not count as passed: a deadline of 110 is passed from frame 111
// on.
bool Passed(s32 deadline)
{
    return deadline < Now();
}

FixedPoint Blocks(const Durg& dog, s32 count)
{
    return ScaleToGridSize_4498B0(dog.mSpriteScale) * FP(count);
}

bool FacesLeft(const BaseAnimatedWithPhysicsGameObject& obj)
{
    return (obj.mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

bool HeardInRange(const Durg& dog, Event kind)
{
    return Event_Is_Event_In_Range_422C30(static_cast<s16>(kind), dog.mPosX, dog.mPosY, 1) != nullptr;
}

bool IsListeningGuard(const BaseGameObject* obj)
{
    return obj && obj->Type() == MivoTypes::eGrox_125;
}

} // namespace

// Hands each new word to the dog once, by comparing the voice buffer's write position with the one
// remembered from the last read. If several words arrive between two reads, the dog gets just the
// latest.
s16 Durg::HeardVoiceWord()
{
    if (!pEventSystem_5BC11C)
    {
        return kNoWord;
    }
    if (pEventSystem_5BC11C->mWritePos == mLastVoiceCounter)
    {
        return pEventSystem_5BC11C->mLastWord == kNoWord ? kNoWord : kNothingNew;
    }
    // Reading uses the word up, whoever asks: a word that CalledByControlledGuard reads and turns
    // down is no longer new for a later call.
    mLastVoiceCounter = pEventSystem_5BC11C->mWritePos;
    return pEventSystem_5BC11C->mLastWord;
}

// Switches to the listening brain when the player controls a guard and has just said "here boy".
// The caller must then return 0 at once, so that the new brain begins in eListenStart_0.
bool Durg::CalledByControlledGuard()
{
    const s16 word = HeardVoiceWord();
    if (word != kWordHereBoy || !IsListeningGuard(sControlledCharacter_5C1B8C))
    {
        return false;
    }
    mBrainIndex = eBrainListeningToGrox_0;
    // The old target is dropped here, so a later chase does not pick it up again from the recall.
    mTargetId = -1;
    mListenedGroxId = sControlledCharacter_5C1B8C->mObjectId;
    return true;
}

// Puts the next scratch 120 to 151 frames ahead and the next growl 60 to 91, so that a dog that
// has just settled does not growl or scratch straight away.
void Durg::ResetIdleTimers()
{
    const u8 scratchDraw = Math_NextRandom();
    mScratchTimer = Now() + kScratchDelay + scratchDraw % kIdleTimerSpread;
    const u8 growlDraw = Math_NextRandom();
    mGrowlTimer = Now() + kGrowlDelay + growlDraw % kIdleTimerSpread;
}

// Plays the small idle motions by writing mCurrentMotion directly, with idle queued to follow. A
// growl changes the current motion, so when both timers have run out the scratch has to wait until
// the dog is idle again.
void Durg::GrowlOrScratch()
{
    if (mCurrentMotion == eIdle_0 && Passed(mGrowlTimer))
    {
        const u8 draw = Math_NextRandom();
        mGrowlTimer = Now() + kGrowlDelay + draw % kIdleTimerSpread;
        mCurrentMotion = eGrowl_23;
        mNextMotion = eIdle_0;
    }
    if (mCurrentMotion == eIdle_0 && Passed(mScratchTimer))
    {
        const u8 draw = Math_NextRandom();
        mScratchTimer = Now() + kScratchDelay + draw % kIdleTimerSpread;
        mCurrentMotion = eScratch_22;
        mNextMotion = eIdle_0;
    }
}

// Returns 1 when x lies on the side the dog looks toward. An x equal to the dog's own position is
// on neither side and gives 0.
s16 Durg::Facing_4C4020(FixedPoint x)
{
    if (x > mPosX && !FacesLeft(*this))
    {
        return 1;
    }
    if (x < mPosX && FacesLeft(*this))
    {
        return 1;
    }
    return 0;
}

// Starts a row of kDelayedResponses. It just sets the row, the step and the timer; the caller has
// to return eListenDelayedResponse_6 for the motions to be played.
void Durg::DelayedResponse_4C3750(s16 row)
{
    mResponseIndex = row;
    mResponseStep = 0;
    mTimer = Now() + kResponseStepFrames;
}

// Tests a box around the dog, 100 to either side and 25 up and down at full size, with the edges
// left out. The hero counts at full scale whatever the dog's own scale is, while a crawler must
// have the same scale as the dog.
s16 Durg::PlayerOrNakedGroxNear_4C26A0()
{
    const FixedPoint nearX = Scaled(mSpriteScale, kSmellX);
    const FixedPoint nearY = Scaled(mSpriteScale, kSmellY);
    const auto near = [&](const BaseAnimatedWithPhysicsGameObject& obj) {
        return FP_Abs(obj.mPosX - mPosX) < nearX && FP_Abs(obj.mPosY - mPosY) < nearY;
    };

    if (sActiveHero_5C1B68 && near(*sActiveHero_5C1B68) && FP_Equal(sActiveHero_5C1B68->mSpriteScale, kFullScale))
    {
        return 1;
    }
    if (!gBaseZaduzGameObjects_5C1B7C)
    {
        return 0;
    }
    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
    {
        auto* obj = static_cast<BaseZaduzGameObject*>(gBaseZaduzGameObjects_5C1B7C->ItemAt(i));
        if (obj && obj->Type() == MivoTypes::eCrawlingGrox_26 && near(*obj) &&
            FP_Equal(obj->mSpriteScale, mSpriteScale))
        {
            return 1;
        }
    }
    return 0;
}

// Follows one guard, found afresh by its id on each call because it may have gone since. Motions
// are mostly queued in mNextMotion, and the states wait for mCurrentMotion to show that the queued
// one has begun or ended.
s16 Durg::Brain_ListeningToGrox_0_4C3790()
{
    auto* guard = dynamic_cast<BaseAnimatedWithPhysicsGameObject*>(sObjectIds_5C1B70.Find_449CF0(mListenedGroxId));
    if (!guard || guard->mFlags.Get(BaseGameObject::kDead))
    {
        // With the guard dead or gone the dog goes back to idling with no anger and no ids left
        // over.
        mAnger = 0;
        mListenedGroxId = -1;
        mTargetId = -1;
        mBrainIndex = eBrainIdle_1;
        return eIdleStart_0;
    }

    const FixedPoint block = ScaleToGridSize_4498B0(mSpriteScale);
    // The dog aims for the spot one block in front of the guard, on the side the guard faces, so
    // the spot jumps two blocks when the guard turns round.
    const FixedPoint followX = FacesLeft(*guard) ? guard->mPosX - block : guard->mPosX + block;
    const FixedPoint followDistance = FP_Abs(followX - mPosX);
    const bool towardFollowPoint = Facing_4C4020(followX) != 0;
    // Two blocks ahead on the side the dog faces.
    const auto wallAhead = [&]() {
        const FixedPoint distance = FacesLeft(*this) ? -Blocks(*this, kWallAheadBlocks) : Blocks(*this, kWallAheadBlocks);
        return CollisionCheck_4C5480(Scaled(mSpriteScale, kWallHeight), distance) != 0;
    };

    switch (mBrainSubState)
    {
    case eListenStart_0:
        mNextMotion = eIdle_0;
        mAckCount = 0;
        mTimer = Now() + kFirstAckDelay;
        return eListenTurnToGuard_1;

    case eListenTurnToGuard_1:
        if (mCurrentMotion != eIdle_0)
        {
            return mBrainSubState;
        }
        if (!towardFollowPoint)
        {
            mNextMotion = eTurnAround_3;
            return mBrainSubState;
        }
        // The first nod waits for this timer, even if the dog already faces the right way.
        if (Passed(mTimer))
        {
            mNextMotion = eMoveHeadUpwards_5;
            return eListenListening_2;
        }
        return mBrainSubState;

    case eListenListening_2:
    {
        // Words are read just while the dog stands idle, so one spoken during a motion is picked
        // up at its end unless a newer word has replaced it.
        if (mCurrentMotion != eIdle_0)
        {
            return mBrainSubState;
        }
        switch (HeardVoiceWord())
        {
        case kWordLookOut:
            DelayedResponse_4C3750(kRowLookOut);
            return eListenDelayedResponse_6;
        // "Hi" earns more answers than "here boy": one, a second on odd frames, and one more from
        // the shared case below, so two or three against one.
        case kWordHi:
            ++mAckCount;
            if (Now() % 2 != 0)
            {
                ++mAckCount;
            }
            [[fallthrough]];
        case kWordHereBoy:
        {
            const u8 draw = Math_NextRandom();
            mTimer = Now() - draw % kAckDelayMax + kFirstAckDelay;
            ++mAckCount;
            break;
        }
        case kWordGetHim:
            // The search has to run before mListenedGroxId is cleared, because FindTarget_4C33C0
            // uses that id to leave out the guard who gives the order.
            if (BaseZaduzGameObject* target = FindTarget_4C33C0(1, 0))
            {
                mListenedGroxId = -1;
                // Tells the chase to keep this target instead of choosing its own each time it
                // runs.
                mDurgFlags |= kSentByGrox;
                mTargetId = target->mObjectId;
                mBrainIndex = eBrainChasingJex_2;
                return 0;
            }
            // With no target the dog makes a show of barking and running, but not toward a wall;
            // then the word passes without its own response.
            if (!wallAhead())
            {
                DelayedResponse_4C3750(kRowGetHimNoTarget);
                return eListenDelayedResponse_6;
            }
            break;
        case kWordAllOfYou:
            DelayedResponse_4C3750(kRowAllOfYou);
            return eListenDelayedResponse_6;
        default:
            break;
        }

        // Two of the 256 byte values, 0 and 128, give an answer nobody asked for.
        const u8 extraAck = Math_NextRandom();
        if (extraAck % kExtraAckOneIn == 0)
        {
            ++mAckCount;
        }
        if (mAckCount > 0)
        {
            const u8 draw = Math_NextRandom();
            // Added to the previous deadline and not to the present frame, so a run of answers is
            // spaced from one deadline to the next.
            mTimer += draw % kAckDelaySpread;
            return eListenAcknowledge_5;
        }

        // Distance is tested before direction: a far dog first turns and comes back here when
        // idle, and then runs. A wall ahead stops both the run and the walk, leaving the dog to
        // copy the guard's facing.
        if (followDistance > Blocks(*this, kFollowRunBlocks))
        {
            if (!towardFollowPoint)
            {
                mNextMotion = eTurnAround_3;
                return mBrainSubState;
            }
            if (!wallAhead())
            {
                mNextMotion = eRun_2;
                return eListenRunToGuard_4;
            }
        }
        if (followDistance > Blocks(*this, kFollowWalkBlocks))
        {
            if (!towardFollowPoint)
            {
                mNextMotion = eTurnAround_3;
                return mBrainSubState;
            }
            if (!wallAhead())
            {
                mNextMotion = eWalk_1;
                return eListenWalkToGuard_3;
            }
        }
        if (FacesLeft(*guard) != FacesLeft(*this))
        {
            mNextMotion = eTurnAround_3;
        }
        return mBrainSubState;
    }

    case eListenWalkToGuard_3:
        if (mCurrentMotion == eIdle_0)
        {
            return eListenListening_2;
        }
        if (mCurrentMotion != eWalk_1)
        {
            return mBrainSubState;
        }
        if (!towardFollowPoint)
        {
            mNextMotion = eTurnAround_3;
            return eListenListening_2;
        }
        if (followDistance > Blocks(*this, kFollowRunBlocks))
        {
            mNextMotion = eRun_2;
            return eListenRunToGuard_4;
        }
        // Between three and four blocks the walk goes on. A dog that set off from two blocks is
        // told to stop as soon as the walk is its current motion.
        if (followDistance > Blocks(*this, kFollowStopBlocks))
        {
            return mBrainSubState;
        }
        mNextMotion = eIdle_0;
        return eListenListening_2;

    case eListenRunToGuard_4:
        if (mCurrentMotion == eIdle_0)
        {
            return eListenListening_2;
        }
        if (mCurrentMotion != eRun_2)
        {
            return mBrainSubState;
        }
        if (!towardFollowPoint)
        {
            mNextMotion = eSlideTurn_7;
            return mBrainSubState;
        }
        if (followDistance <= Blocks(*this, kFollowStopBlocks))
        {
            mNextMotion = eIdle_0;
            return eListenListening_2;
        }
        return mBrainSubState;

    case eListenAcknowledge_5:
        if (Passed(mTimer))
        {
            // One answer is used up for each nod; eListenListening_2 sends the dog back here while
            // some are left.
            --mAckCount;
            mNextMotion = eMoveHeadUpwards_5;
            return eListenListening_2;
        }
        return mBrainSubState;

    case eListenDelayedResponse_6:
    {
        if (!Passed(mTimer))
        {
            return mBrainSubState;
        }
        mTimer = Now() + kResponseStepFrames;
        // An index or step from a save record outside the table ends the response.
        s16 entry = kResponseEnd;
        if (mResponseIndex >= 0 && static_cast<std::size_t>(mResponseIndex) < kDelayedResponses.size() &&
            mResponseStep >= 0 && static_cast<std::size_t>(mResponseStep) < kResponseRowLength)
        {
            entry = kDelayedResponses[static_cast<std::size_t>(mResponseIndex)][static_cast<std::size_t>(mResponseStep)];
        }
        // An entry of -1 goes into mNextMotion as it is and means no motion is queued for this
        // step.
        mNextMotion = entry;
        ++mResponseStep;
        if (entry == kResponseEnd)
        {
            mNextMotion = eIdle_0;
            return eListenListening_2;
        }
        return mBrainSubState;
    }

    default:
        return mBrainSubState;
    }
}

// Anger drives this brain. Noises, voices and bodies nearby raise it, time lowers it, and the
// dog's three thresholds decide when it wakes, barks and gives chase.
s16 Durg::Brain_Idle_1_4C2830()
{
    if (BaseGameObject* target = sObjectIds_5C1B70.Find_449CF0(mTargetId))
    {
        if (target->mFlags.Get(BaseGameObject::kDead))
        {
            mTargetId = -1;
        }
    }

    if (CalledByControlledGuard())
    {
        return 0;
    }

    // The switch overrides sleep and anger alike. Clearing kSentByGrox makes the chase choose a
    // target for itself.
    if (SwitchStates_Get_466020(mAngerSwitchId) != 0)
    {
        mDurgFlags &= ~kSentByGrox;
        mBrainIndex = eBrainChasingJex_2;
        return 0;
    }

    switch (mBrainSubState)
    {
    case eIdleStart_0:
        if (mCurrentMotion != eSleeping_15 && mCurrentMotion != eIdle_0)
        {
            mNextMotion = eIdle_0;
            return mBrainSubState;
        }
        if (mDurgFlags & kStartAsleep)
        {
            mAnger = 0;
            return eIdleAsleep_1;
        }
        // Starting exactly at the waking threshold keeps the dog up, since it lies down just below
        // that value.
        mAnger = mWakeThreshold;
        return eIdleAwake_4;

    case eIdleAsleep_1:
        if (HeardInRange(*this, kEventSuspiciousNoise))
        {
            ++mAnger;
        }
        if (HeardInRange(*this, kEventSpeaking))
        {
            const u8 draw = NextRandom();
            mAnger = static_cast<s16>(mAnger + draw % kVoiceAngerSpread + kVoiceAngerBase);
        }
        if (Now() % kSleeperCalmsEvery == 0 && mAnger > 0)
        {
            --mAnger;
        }
        // Strictly above: with a threshold of 10, an anger of 10 sleeps on and 11 wakes the dog.
        if (mAnger > mWakeThreshold)
        {
            mNextMotion = eWakeUp_17;
            return eIdleWaking_2;
        }
        return mBrainSubState;

    case eIdleWaking_2:
        if (mCurrentMotion != eWakeUp_17)
        {
            return mBrainSubState;
        }
        mNextMotion = eMoveHeadUpwards_5;
        ResetIdleTimers();
        return eIdleAwake_4;

    case eIdleGoingToSleep_3:
        // Two steps are needed: the head goes down first, and sleeping is queued once that motion
        // is under way.
        if (mCurrentMotion == eMoveHeadDownwards_16)
        {
            mNextMotion = eSleeping_15;
            return eIdleAsleep_1;
        }
        mNextMotion = eMoveHeadDownwards_16;
        return mBrainSubState;

    case eIdleAwake_4:
    {
        if (HeardInRange(*this, kEventSuspiciousNoise))
        {
            ++mAnger;
        }
        if (HeardInRange(*this, kEventSpeaking))
        {
            const u8 draw = NextRandom();
            mAnger = static_cast<s16>(mAnger + draw % kVoiceAngerSpread + kVoiceAngerBase);
        }
        // A dog without kStartAsleep does not calm down in this state, so it stays awake here.
        if (Now() % kAwakeSleeperCalmsEvery == 0 && mAnger != 0 && (mDurgFlags & kStartAsleep))
        {
            --mAnger;
        }
        if (PlayerOrNakedGroxNear_4C26A0())
        {
            mAnger = static_cast<s16>(mAnger + kNearAnger);
        }

        const u8 headUp = NextRandom();
        if (headUp % kHeadUpOneIn == 0 && mCurrentMotion == eIdle_0)
        {
            mCurrentMotion = eMoveHeadUpwards_5;
            return mBrainSubState;
        }
        GrowlOrScratch();

        if (mAnger > mBarkThreshold)
        {
            mNextMotion = eAngryBark_14;
            const u8 draw = NextRandom();
            // The 0 to 7 extra carry the anger further past the threshold, so that the barking
            // does not end after a frame or two each time.
            mAnger = static_cast<s16>(mAnger + draw % kBarkAngerSpread);
            return eIdleAngry_5;
        }
        if (mAnger < mWakeThreshold)
        {
            mNextMotion = eMoveHeadDownwards_16;
            return eIdleGoingToSleep_3;
        }
        return mBrainSubState;
    }

    case eIdleAngry_5:
        if (HeardInRange(*this, kEventSuspiciousNoise))
        {
            ++mAnger;
        }
        if (HeardInRange(*this, kEventSpeaking))
        {
            const u8 draw = Math_NextRandom();
            mAnger = static_cast<s16>(mAnger + draw % kVoiceAngerSpread + kVoiceAngerBase);
        }
        // Half a point a frame is lost on average. A hero close by adds two a frame, so the anger
        // still climbs by three every two frames.
        if (Now() % 2 == 0 && mAnger > 0)
        {
            --mAnger;
        }
        if (PlayerOrNakedGroxNear_4C26A0())
        {
            mAnger = static_cast<s16>(mAnger + kNearAnger);
        }
        // Barking begins above the threshold and ends below it, so at exactly the threshold the
        // dog keeps doing what it was doing.
        if (mAnger >= mBarkThreshold)
        {
            if (mAnger > mChaseThreshold)
            {
                mDurgFlags &= ~kSentByGrox;
                mBrainIndex = eBrainChasingJex_2;
                return 0;
            }
            return mBrainSubState;
        }
        // Written to the current motion, so the bark is cut off at once.
        mCurrentMotion = eIdle_0;
        ResetIdleTimers();
        return eIdleAwake_4;

    default:
        return mBrainSubState;
    }
}

// Shrinks and darkens the dog as mTimer draws near. At full scale the 44th step takes the scale
// below zero (44 times 1507 is 66308, past 65536), and that, not the timer, marks the dog dead.
s16 Durg::Brain_Death_3_4C3250()
{
    mListenedGroxId = -1;
    mTargetId = -1;

    if (mTimer < Now() + kDeathShrinkFrom)
    {
        mSpriteScale -= kDeathShrink;
        mRed = static_cast<s16>(mRed - kDeathDarken);
        mGreen = static_cast<s16>(mGreen - kDeathDarken);
        mBlue = static_cast<s16>(mBlue - kDeathDarken);
    }
    if (Now() < mTimer - kDeathSmokeUntil)
    {
        DeathSmokeEffect(true);
    }
    if (mSpriteScale < FixedPoint{})
    {
        mFlags.Set(BaseGameObject::kDead);
    }
    // No state uses this number; the brain does the same work on each call and needs none.
    return kDeathResult;
}
