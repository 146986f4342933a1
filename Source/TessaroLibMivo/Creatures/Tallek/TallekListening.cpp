/*
 * Drives a worker while it listens to the hero. Each call of Brain_4_ListeningToJex_477B40 turns
 * nearby events into one pending action, updates the mood, then runs the sub-state numbered
 * mBrainSubState and returns the number of the next one. Sub-states ask for a motion through
 * mNextMotion and watch mCurrentMotion to see when it has begun or ended. An answer is prepared in
 * one sub-state and carried out in a later one, so mResponseEntry, mBrainTimer, mQueuedMotion and
 * mReturnSubState carry it across calls and must be set before the waiting sub-state is entered.
 * Leaving for another brain means changing mBrainIndex and returning 0.
 */
#include "Creatures/Tallek/Tallek.hpp"

#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/Lever.hpp"
#include "Screen/ScreenManager.hpp"

#include <optional>

namespace {

constexpr u16 kTurnWheelBrain = 3;
constexpr u16 kEscapeBrain = 6;
constexpr u16 kSickBrain = 9;
constexpr u16 kChiselBrain = 1;
constexpr u16 kScrubBrain = 2;
constexpr s16 kChiselSlot = 2;

// The worker's motions the brain asks for or watches.
constexpr s16 kIdle = 0;
// These numbers are positions in sTallek_motion_table, so kRun (21) is M_RunLoop_21_473720 and
// kShrug (43) is M_DunnoBegin_43_472790. If one side is renumbered alone, sub-states wait for a
// motion that does not come.
constexpr s16 kWalk = 1;
constexpr s16 kTurn = 2;
constexpr s16 kAgree = 3;
constexpr s16 kSpeak = 4;
constexpr s16 kGesture = 6;
constexpr s16 kPullLever = 10;
constexpr s16 kChisel = 11;
constexpr s16 kCrouch = 15;
constexpr s16 kRun = 21;
constexpr s16 kSlideTurn = 25;
constexpr s16 kSneak = 27;
constexpr s16 kPunch = 38;
constexpr s16 kShrug = 43;
constexpr s16 kKnockedBack = 46;
constexpr s16 kSlapOwnHead = 56;
constexpr s16 kStartWheel = 57;
constexpr s16 kTurnWheel = 58;

// The hero's motions it watches.
constexpr s16 kHeroIdle = 0;
constexpr s16 kHeroWalk = 1;
constexpr s16 kHeroCrouch = 17;
constexpr s16 kHeroRoll = 23;
constexpr s16 kHeroSlideStop = 25;
constexpr s16 kHeroRun = 33;
constexpr s16 kHeroSneak = 40;
constexpr s16 kHeroKnockback = 71;

// The hero's words.
constexpr s16 kNothingHeard = -1;
constexpr s16 kFart = 3;
constexpr s16 kHello = 9;
constexpr s16 kFollowMe = 10;
constexpr s16 kAnger = 11;
constexpr s16 kWait = 12;
constexpr s16 kWork = 21;
constexpr s16 kStopIt = 22;
constexpr s16 kAllYa = 23;
constexpr s16 kSympathy = 24;

// The worker's sounds.
constexpr s16 kSoundLaugh = 8;
constexpr s16 kSoundGiggle = 10;
constexpr s16 kSoundAgree = 12;
constexpr s16 kSoundNo = 13;
constexpr s16 kSoundOuch = 16;
constexpr s16 kSoundAngryNo = 21;
constexpr s16 kSoundSadNo = 22;
constexpr s16 kSoundFart = 23;

constexpr s16 kHeroDiesEvent = 3;
// Frames added to an answer's timer, often on top of StableDelay_477570, before the worker speaks.
constexpr s32 kAnswerDelay = 20;
// Compared with mIdleCounter, which rises by one for each idle call of sub-state 4 or 7; the test
// is "greater than", so the 541st idle call sends the worker back to work.
constexpr s32 kIdleFramesBeforeWork = 540;
constexpr s32 kAngrySwitchDelay = 15;
constexpr s32 kScreenHeight = 260;
constexpr s32 kScreenWidth = 375;
constexpr s32 kWallHeight = 50;

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

// The moods in which a worker goes on following in sub-state 4, and in which sub-state 7 takes up
// a remembered word.
bool HeardFromOrListens(s16 emotion)
{
    return emotion == eCalm_0 || emotion == eCheerful_5 || emotion == eLaughing_6;
}

} // namespace

// The trade is read from the loaded resources: an item in slot 2 means chiselling. The answer
// picks both the work motion (11 or 15) and the brain that takes over in sub-state 22 (1 or 2).
bool Tallek::IsChiseller() const
{
    return mResources.mItems[kChiselSlot] != nullptr;
}

FixedPoint Tallek::GridBlock() const
{
    return ScaleToGridSize_4498B0(mSpriteScale);
}

// Signed by facing: negative when the sprite is flipped. So mPosX + BlockAhead() is the spot in
// front of the worker and mPosX - BlockAhead() the one behind it, whichever way it looks.
FixedPoint Tallek::BlockAhead() const
{
    const FixedPoint block = GridBlock();
    return (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? -block : block;
}

bool Tallek::FacesHero()
{
    return vIsFacingMe(sActiveHero_5C1B68) != 0;
}

// The distance grows and shrinks with the worker's own sprite scale. Brain_4 checks the hero
// pointer before it dispatches, which is why the sub-states call this and FacesHero without a
// check of their own.
bool Tallek::HeroNear(s32 blocks)
{
    return vIsObjNearby(FP_Multiply(GridBlock(), FP_FromInteger(blocks)), sActiveHero_5C1B68) != 0;
}

// The sign of the distance gives the side to probe; the probe height of 50 is scaled with the
// sprite.
bool Tallek::WallWithin(FixedPoint distance)
{
    return WallHit_408750(FP_Multiply(FP_FromInteger(kWallHeight), mSpriteScale), distance) != 0;
}

bool Tallek::IsBelowTheScreen() const
{
    // With no screen manager or camera offset there is nothing to compare with, and the worker
    // counts as on the screen, so it is not sent back to work for this reason.
    if (!pScreenManager_5BB5F4 || !pScreenManager_5BB5F4->mCameraOffset)
    {
        return false;
    }
    return mPosY > pScreenManager_5BB5F4->mCameraOffset->y + FP_FromInteger(kScreenHeight);
}

bool Tallek::IsInCurrentCamera()
{
    return gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0) != 0;
}

// Takes the mood from the held response, except that a worker without kCanBeSad keeps its old mood
// when the response would make it sad. mResponseEntry must not be null; sub-states 12 and 15 test
// it first.
void Tallek::ApplyEmotionRule()
{
    if (mResponseEntry->mNewEmotion != eSad_3 || (mBrainFlags & kCanBeSad))
    {
        mEmotion = mResponseEntry->mNewEmotion;
    }
}

s16 Tallek::Answer(QelAction action)
{
    // Zero from the lookup means "no change", so the worker stays in its present sub-state.
    // Sub-state 0 therefore cannot be reached through an answer.
    const s16 next = GetBrainSubStateResponse_477AF0(action);
    return next ? next : static_cast<s16>(mBrainSubState);
}

// Hands the worker to the wheel brain. kAtWheel marks it as the wheel's owner for the search in
// GoToWork, and 0 starts the new brain at its first sub-state.
s16 Tallek::GoTurnWheel()
{
    mNextMotion = kStartWheel;
    RemoveAlerted();
    mBrainFlags |= kAtWheel;
    mBrainIndex = kTurnWheelBrain;
    return 0;
}

// Ends following and asks for the work motion; the brain itself changes later, in sub-state 22,
// once the worker is down at its work.
s16 Tallek::GoBackToWork()
{
    mBrainFlags &= static_cast<u16>(~kFollowing);
    mNextMotion = IsChiseller() ? kChisel : kCrouch;
    return 22;
}

// Picks the job in a fixed order: a free wheel at this spot, then a lever one block to either
// side, then the worker's own trade. A wheel that another worker holds leads straight to the
// trade, without a look for levers.
s16 Tallek::GoToWork()
{
    const FixedPoint feetY = mPosY - FP_FromInteger(5);
    if (FindWheel_4777B0(mPosX, mPosY))
    {
        // Every worker standing on this spot: one at the wheel or turning it has it already.
        BaseGameObject* pObj = FindObjectOfType_425180(MivoTypes::eTallek_110, mPosX, feetY);
        // Bounds the walk through stacked workers by the number of objects alive, so it ends even
        // if the lookups lead round in a circle. With no object list the guard is 0, the loop is
        // skipped and the wheel counts as free.
        s32 guard = gBaseGameObject_list_BB47C4 ? gBaseGameObject_list_BB47C4->Size() : 0;
        while (pObj && guard-- > 0)
        {
            if (auto* pOther = dynamic_cast<Tallek*>(pObj))
            {
                if ((pOther->mBrainFlags & kAtWheel) || pOther->mCurrentMotion == kTurnWheel)
                {
                    return GoBackToWork();
                }
            }
            // The id of the worker just seen lets the lookup step on to the next one on the same
            // spot.
            pObj = GetStackedSlapTarget_425290(pObj->mObjectId, MivoTypes::eTallek_110, mPosX, feetY);
        }
        return GoTurnWheel();
    }
    const FixedPoint block = GridBlock();
    if (FindObjectOfType_425180(MivoTypes::eLever_139, mPosX + block, feetY) ||
        FindObjectOfType_425180(MivoTypes::eLever_139, mPosX - block, feetY))
    {
        // Sub-state 11 finds out on which side the lever is and turns the worker if needed.
        return 11;
    }
    return GoBackToWork();
}

// With one worker alerted, this is simply "not facing the hero". With several, a worker sharing
// its spot turns towards the other one first, even if it faces the hero already. When the other is
// in its turn already, or is faced, this worker stays as it is, so a stacked pair does not turn
// together; it turns to the hero only if nobody shares the spot.
bool Tallek::WantsToTurn()
{
    BaseGameObject* pFound = FindObjectOfType_425180(MivoTypes::eTallek_110, mPosX, mPosY - FP_FromInteger(5));
    auto* pOther = dynamic_cast<Tallek*>(pFound);
    if (sAlertedQelCount_5C3010 > 1 && pOther && !vIsFacingMe(pOther) && pOther->mCurrentMotion != kTurn)
    {
        return true;
    }
    if (FacesHero())
    {
        return false;
    }
    if (sAlertedQelCount_5C3010 <= 1)
    {
        return true;
    }
    return pOther == nullptr;
}

s16 Tallek::Brain_4_ListeningToJex_477B40()
{
    // Comes before all else: a portal puts the worker in the escape brain at once, and the events
    // of this call are not looked at.
    if (CheckForPortal_4775E0())
    {
        mBrainIndex = kEscapeBrain;
        mNextMotion = 0;
        return 0;
    }

    // There is room for one pending action, and each later test overwrites the earlier ones. If an
    // abuse and a laugh are both in range in the same call, eLaugh_12 is what remains to be
    // answered.
    if (Event_Is_Event_In_Range_422C30(kEventTallekAbuse, mPosX, mPosY, mScale))
    {
        mPendingAction = eAbuse_9;
    }
    if (Event_Is_Event_In_Range_422C30(kEventTallekDied, mPosX, mPosY, mScale))
    {
        mPendingAction = eQelDied_14;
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
    BaseAnimatedWithPhysicsGameObject* pNoise = Event_Is_Event_In_Range_422C30(kEventLoudNoise, mPosX, mPosY, mScale);
    if (pNoise && pNoise->Type() == MivoTypes::eBostrel_67)
    {
        // The first hearing sets the flag and gives action 15. From then on each hearing gives 16,
        // even one in the very next call.
        if (mBrainFlags & kHeardBostrelBefore)
        {
            mPendingAction = eBostrelNoiseAgain_16;
        }
        else
        {
            mBrainFlags |= kHeardBostrelBefore;
            mPendingAction = eBostrelNoise_15;
        }
    }

    if (mEmotion != eLaughing_6 && LaughingGasInCurrentScreen_4774A0())
    {
        // The gas sets the mood directly, past ApplyEmotionRule. Sub-state 7 then makes the worker
        // follow, and sub-state 4 sends it off at a run.
        mEmotion = eLaughing_6;
    }

    // An mAngryTimer of 0 means not armed. With the switch found on at frame 1000 the timer
    // becomes 1015, and the step below fires in the first call from frame 1015 on. The timer keeps
    // its value afterwards, so it is not armed again.
    if (mEmotion != eAngry_1 && mAngryTimer == 0 && SwitchStates_Get_466020(mAngrySwitchId))
    {
        mAngryTimer = Now() + kAngrySwitchDelay;
    }

    if (!(mBrainFlags & kAngrySwitchDone) && mAngryTimer > 0 && Now() >= mAngryTimer)
    {
        // Set before the zone is looked up: a worker standing outside such a zone when the timer
        // runs out has used its one chance.
        mBrainFlags |= kAngrySwitchDone;
        const s16 x = static_cast<s16>(FP_GetExponent(mPosX));
        const s16 y = static_cast<s16>(FP_GetExponent(mPosY - FP_FromInteger(5)));
        // The angry-trigger zone has the type number that water records use elsewhere.
        if (sPath_dword_BB47C0 && sPath_dword_BB47C0->TLV_Get_At_4DB4B0(x, y, x, y, TlvTypes::Water_77))
        {
            // mBrainSubState is written directly because the dispatch below reads it in this same
            // call. The response is taken as if the worker had been slapped, and sub-state 14
            // chooses whom to face before sub-state 12 carries it out.
            mEmotion = eAngry_1;
            mResponseEntry = ResponseTo_471730(eAngry_1, eSlapped_7);
            mBrainSubState = 14;
            mReturnSubState = 7;
        }
    }

    // Every sub-state looks at the hero; without one the worker only stands.
    if (!sActiveHero_5C1B68)
    {
        return static_cast<s16>(mBrainSubState);
    }

    using TSubState = s16 (Tallek::*)();
    // Indexed by mBrainSubState, so the order here is the meaning of each number the sub-states
    // return; a new one belongs at the end.
    static constexpr TSubState kSubStates[] = {
        &Tallek::Brain_ListeningToJex_State_0,  &Tallek::Brain_ListeningToJex_State_1,
        &Tallek::Brain_ListeningToJex_State_2,  &Tallek::Brain_ListeningToJex_State_3,
        &Tallek::Brain_ListeningToJex_State_4,  &Tallek::Brain_ListeningToJex_State_5,
        &Tallek::Brain_ListeningToJex_State_6,  &Tallek::Brain_ListeningToJex_State_7,
        &Tallek::Brain_ListeningToJex_State_8,  &Tallek::Brain_ListeningToJex_State_9,
        &Tallek::Brain_ListeningToJex_State_10, &Tallek::Brain_ListeningToJex_State_11,
        &Tallek::Brain_ListeningToJex_State_12, &Tallek::Brain_ListeningToJex_State_13,
        &Tallek::Brain_ListeningToJex_State_14, &Tallek::Brain_ListeningToJex_State_15,
        &Tallek::Brain_ListeningToJex_State_16, &Tallek::Brain_ListeningToJex_State_17,
        &Tallek::Brain_ListeningToJex_State_18, &Tallek::Brain_ListeningToJex_State_19,
        &Tallek::Brain_ListeningToJex_State_20, &Tallek::Brain_ListeningToJex_State_21,
        &Tallek::Brain_ListeningToJex_State_22,
    };
    // A number past the table is returned unchanged instead of being used as an index.
    if (mBrainSubState >= std::size(kSubStates))
    {
        return static_cast<s16>(mBrainSubState);
    }
    return (this->*kSubStates[mBrainSubState])();
}

// Entry point: clears the requested motion, makes the worker stand and forgets any return
// sub-state (-1) before the greeting.
s16 Tallek::Brain_ListeningToJex_State_0()
{
    mNextMotion = -1;
    ToStand_4724A0();
    mReturnSubState = -1;
    return 1;
}

// The greeting. It waits until the worker stands and faces the hero, then speaks once in a voice
// that fits its mood. kSelfAlerted changes some of these: an angry worker uses sound 5 instead of
// 18, a sad one 22 instead of 20.
s16 Tallek::Brain_ListeningToJex_State_1()
{
    if (mCurrentMotion != kIdle)
    {
        return 1;
    }
    if (!FacesHero())
    {
        mNextMotion = kTurn;
        return 1;
    }
    const bool selfAlerted = (mBrainFlags & kSelfAlerted) != 0;
    switch (mEmotion)
    {
        case eCalm_0:
            Sound_475EC0(3);
            break;
        case eAngry_1:
        case eFurious_2:
            Sound_475EC0(selfAlerted ? 5 : 18);
            break;
        case eSad_3:
        case eSick_7:
            Sound_475EC0(selfAlerted ? 22 : 20);
            break;
        case eDespairing_4:
            Sound_475EC0(22);
            break;
        case eCheerful_5:
        case eLaughing_6:
            Sound_475EC0(10);
            break;
        default:
            break;
    }
    mNextMotion = kSpeak;
    // A worker not alerted by itself, or one that is laughing, stays and waits for words in
    // sub-state 7.
    if (!selfAlerted || mEmotion == eLaughing_6)
    {
        return 7;
    }
    // Alerted by something else, it grumbles and goes back to its job.
    mBrainFlags &= static_cast<u16>(~(kSelfAlerted | kSpeechMakesNoise));
    // Sub-state 10 starts this motion once its timer has run out, then moves to mReturnSubState,
    // here 22, where the work brain takes over.
    mQueuedMotion = IsChiseller() ? kChisel : kCrouch;
    mReturnSubState = 22;
    mBrainFlags &= static_cast<u16>(~kFollowing);
    return 10;
}

// The first steps towards the hero after "follow me": turn, walk, and pass to sub-state 5 once
// walking. If the hero is within a block already, or the worker is knocked back, it stops and goes
// to 4. A blind worker walks on whatever the distance.
s16 Tallek::Brain_ListeningToJex_State_2()
{
    if (!FacesHero())
    {
        mNextMotion = kTurn;
        return 2;
    }
    if (mCurrentMotion == kIdle)
    {
        mNextMotion = kWalk;
        return 2;
    }
    if (mCurrentMotion == kWalk && ((mBrainFlags & kBlind) || !HeroNear(1)))
    {
        return 5;
    }
    if (mCurrentMotion == kWalk || mCurrentMotion == kKnockedBack)
    {
        mNextMotion = kIdle;
        return 4;
    }
    return 2;
}

// The reverse of sub-state 2: it steps away from the hero, so it turns when it does face him. As
// soon as the walk has begun it asks to stop, which keeps the move short. ListeningWord sends it
// here after kFart with the hero close by.
s16 Tallek::Brain_ListeningToJex_State_3()
{
    if (mCurrentMotion == kIdle)
    {
        mNextMotion = FacesHero() ? kTurn : kWalk;
        return 3;
    }
    if (mCurrentMotion != kWalk)
    {
        return 3;
    }
    mNextMotion = kIdle;
    if (mBrainFlags & kFollowing)
    {
        LOG_WARNING("bit5 to state 4 wrong?");
        return 5;
    }
    LOG_WARNING("not bit5 to state 7 wrong?");
    return 7;
}

s16 Tallek::Brain_ListeningToJex_State_4()
{
    // A mood that no longer listens ends the following, and the worker waits in sub-state 7.
    if (!HeardFromOrListens(mEmotion))
    {
        mBrainFlags &= static_cast<u16>(~kFollowing);
        return 7;
    }
    if (mCurrentMotion == kRun)
    {
        mNextMotion = kIdle;
    }
    if (IsBelowTheScreen() && mEmotion != eLaughing_6)
    {
        return GoBackToWork();
    }
    const FixedPoint block = GridBlock();
    // The side is taken from where the hero is and not from the facing, since the worker may still
    // have to turn towards him.
    const bool wall = WallWithin(sActiveHero_5C1B68->mPosX >= mPosX ? block : -block);

    if (mCurrentMotion != kIdle)
    {
        // While the worker moves, the idle count starts over and the next laugh is put off, so the
        // first laugh comes 30 to 60 frames after it was last seen moving.
        mIdleCounter = 0;
        const s16 laughIn = Math_RandomRange_496AB0(30, 60);
        mBrainTimer2 = Now() + laughIn;
        return 4;
    }

    // Sub-state 5 sets this flag when the worker stops at a wheel. GoToWork takes a flagged worker
    // on the spot as the wheel's owner, so one that only stands there must not keep the flag.
    mBrainFlags &= static_cast<u16>(~kAtWheel);
    mIdleCounter++;
    if (mIdleCounter > kIdleFramesBeforeWork && mEmotion != eLaughing_6)
    {
        return GoBackToWork();
    }
    if (WantsToTurn())
    {
        mNextMotion = kTurn;
        return 4;
    }

    const bool blind = (mBrainFlags & kBlind) != 0;
    // Sets off after the hero only if he is more than two blocks away, no wall is in between and
    // the worker is not at a wheel. The start goes through sub-state 10, which adds a delay:
    // running when laughing, otherwise sneaking or walking.
    if ((!HeroNear(2) || blind) && !wall && !FindWheel_4777B0(mPosX, mPosY))
    {
        mBrainTimer = Now() + StableDelay_477570();
        if (mEmotion == eLaughing_6)
        {
            mQueuedMotion = kRun;
            mReturnSubState = 6;
        }
        else if (!blind && IsMotionUnknown_4730F0())
        {
            mQueuedMotion = kSneak;
            mReturnSubState = 5;
        }
        else
        {
            mQueuedMotion = kWalk;
            mReturnSubState = 5;
        }
        return 10;
    }

    // Read every frame, so that a word is used up even when it is ignored.
    const s16 word = LastVoxcall_476FF0();
    // An event goes before a word; the word just read is then dropped.
    if (mPendingAction != eNone_17)
    {
        const s16 next = Answer(static_cast<QelAction>(mPendingAction));
        mBrainTimer = Now() + StableDelay_477570() + kAnswerDelay;
        mReturnSubState = 4;
        mPendingAction = eNone_17;
        return next;
    }
    if (word == kNothingHeard)
    {
        if (mEmotion == eLaughing_6 && Now() >= mBrainTimer2)
        {
            // In spite of its name this is a wait: sub-state 21 holds the worker for these 22 to
            // 30 frames and laughs after them.
            const s16 laughFor = Math_RandomRange_496AB0(22, 30);
            mBrainTimer = Now() + laughFor;
            mReturnSubState = 4;
            return 21;
        }
        return 4;
    }
    // Both are set before the call because ListeningWord may replace them: kFart can change the
    // return to 3, kFollowMe to 2, and kStopIt shortens the timer. Set afterwards, they would undo
    // that.
    mReturnSubState = 4;
    mBrainTimer = Now() + StableDelay_477570() + kAnswerDelay;
    return ListeningWord(word, wall);
}

// The words heard in sub-states 4 and 7; wallTowardsHero matters only to the first.
s16 Tallek::ListeningWord(s16 word, bool wallTowardsHero)
{
    // In sub-state 7 the worker is not following yet, so some words mean something else than they
    // do in 4.
    const bool waiting = mBrainSubState == 7;
    switch (word)
    {
        case kFart:
        {
            if (waiting)
            {
                mRememberedWord = -1;
            }
            const s16 next = Answer(eFart_6);
            // With the hero within a block on the same level, the worker steps away through
            // sub-state 3 after its answer. Sub-state 12 also looks at this 3 to choose the sound.
            if (HeroNear(1) && vOnSameYLevel(sActiveHero_5C1B68))
            {
                mReturnSubState = 3;
            }
            return next;
        }
        case kHello:
        case kAllYa:
            if (waiting)
            {
                mRememberedWord = -1;
            }
            return Answer(eHello_0);
        case kFollowMe:
        {
            if (!waiting)
            {
                // Being in sub-state 4 the worker follows already; with a wall towards the hero it
                // can only say no, in 19.
                if (wallTowardsHero)
                {
                    return 19;
                }
                const s16 next = Answer(eFollowMe_1);
                mReturnSubState = 2;
                return next;
            }
            const s16 next = GetBrainSubStateResponse_477AF0(eFollowMe_1);
            // The sound of the chosen response tells whether the worker agrees. If it does, a hero
            // between one and two blocks away is approached through 2; otherwise 4 decides. For
            // example, at one and a half blocks HeroNear(2) holds and HeroNear(1) does not, which
            // gives 2. If it refuses, the word is remembered for sub-states 7 and 15.
            if (mResponseEntry->mSound == kSoundAgree || mResponseEntry->mSound == kSoundGiggle)
            {
                mBrainFlags |= kFollowing;
                mRememberedWord = -1;
                mReturnSubState = (HeroNear(2) && !HeroNear(1)) ? 2 : 4;
            }
            else
            {
                mRememberedWord = kFollowMe;
            }
            return next ? next : static_cast<s16>(mBrainSubState);
        }
        case kAnger:
        case kSympathy:
            // These words get no answer; they only restart the idle count, which puts off the
            // return to work.
            mIdleCounter = 0;
            return static_cast<s16>(mBrainSubState);
        case kWait:
            if (waiting)
            {
                // Not following anyway, the worker merely shrugs, by way of sub-state 10, and
                // returns to 7.
                mBrainFlags &= static_cast<u16>(~kFollowing);
                mRememberedWord = -1;
                mQueuedMotion = kShrug;
                return 10;
            }
            if (mEmotion == eLaughing_6)
            {
                return 19;
            }
            {
                mBrainFlags &= static_cast<u16>(~kFollowing);
                const s16 next = Answer(eWait_2);
                mReturnSubState = 7;
                return next;
            }
        case kWork:
            if (mEmotion == eLaughing_6)
            {
                return 19;
            }
            mBrainFlags &= static_cast<u16>(~kFollowing);
            mRememberedWord = -1;
            return GoToWork();
        case kStopIt:
        {
            const s16 next = Answer(eStopIt_4);
            // Half the usual delay: a StableDelay_477570 of 10 gives 25 frames here instead of 30.
            mBrainTimer = Now() + StableDelay_477570() / 2 + kAnswerDelay;
            return next;
        }
        default:
            return static_cast<s16>(mBrainSubState);
    }
}

// Knocked back while following: a bump.
s16 Tallek::SlappedOrBumpedWhileFollowing()
{
    const s16 next = GetBrainSubStateResponse_477AF0(eBumped_11);
    Sound_475EC0(kSoundOuch);
    // Drops a waiting event, so that the bump gets the one answer and not a second one right after
    // it.
    mPendingAction = eNone_17;
    mBrainTimer = Now() + kAnswerDelay;
    // A blind worker gives up following and waits; one that can see returns to 4, which sets off
    // after the hero again.
    if (mBrainFlags & kBlind)
    {
        mBrainFlags &= static_cast<u16>(~kFollowing);
        mReturnSubState = 7;
    }
    else
    {
        mReturnSubState = 4;
    }
    return next ? next : static_cast<s16>(mBrainSubState);
}

s16 Tallek::Brain_ListeningToJex_State_5()
{
    const bool blind = (mBrainFlags & kBlind) != 0;
    // Idle with a walk still requested means the walk has yet to begin. Idle without one means it
    // has ended: a seeing worker returns to 4, a blind one asks for the walk again.
    if (mCurrentMotion == kIdle && mNextMotion != kWalk)
    {
        if (!blind)
        {
            return 4;
        }
        mNextMotion = kWalk;
    }
    if (mCurrentMotion == kKnockedBack)
    {
        return SlappedOrBumpedWhileFollowing();
    }
    if (mCurrentMotion != kWalk && mCurrentMotion != kSneak)
    {
        return 5;
    }
    const bool wall = WallWithin(BlockAhead());

    // A blind worker off the camera and facing away waits once well inside a screen.
    if (blind && !IsInCurrentCamera() && !FacesHero())
    {
        // Position within a 375-wide screen; 11 to 361 counts as well inside. At x = 1000 the rest
        // is 250 and the worker stops; at x = 1130 it is 5 and the worker walks on.
        const s32 intoScreen = FP_GetExponent(mPosX) % kScreenWidth;
        if (intoScreen > 10 && intoScreen < 362)
        {
            mBrainFlags &= static_cast<u16>(~kFollowing);
            mNextMotion = kIdle;
            return 7;
        }
    }
    // A blind worker does not see the wall coming. It walks on until M_WalkLoop_1_4728B0 knocks it
    // back, and that is handled above as a bump.
    if (wall && !blind)
    {
        mNextMotion = kIdle;
        return 4;
    }
    if (StopAtWheel_477880())
    {
        // In 4 the wheel underfoot keeps the worker from setting off again, so it stays here for
        // the order to work.
        mBrainFlags |= kAtWheel;
        mNextMotion = kIdle;
        return 4;
    }
    // Close enough, or already past the hero.
    if (!blind && (!FacesHero() || HeroNear(2)))
    {
        mNextMotion = kIdle;
        return 4;
    }
    if (LastVoxcall_476FF0() == kWait)
    {
        mBrainFlags &= static_cast<u16>(~kFollowing);
        mNextMotion = kIdle;
        return 9;
    }
    const s16 heroMotion = sActiveHero_5C1B68->mCurrentMotion;
    if (heroMotion == kHeroRun || heroMotion == kHeroRoll || mEmotion == eLaughing_6)
    {
        // M_SneakLoop_27_473C40 answers a request to walk but not one to run, so a sneaking worker
        // walks first and runs in a later call. A blind one keeps to a walk.
        if (mCurrentMotion == kSneak || blind)
        {
            mNextMotion = kWalk;
            return 5;
        }
        mNextMotion = kRun;
        return 6;
    }
    if (heroMotion == kHeroSneak && mCurrentMotion == kWalk && !blind)
    {
        mNextMotion = kSneak;
    }
    else if (heroMotion == kHeroWalk && mCurrentMotion == kSneak)
    {
        mNextMotion = kWalk;
    }
    return 5;
}

s16 Tallek::Brain_ListeningToJex_State_6()
{
    const bool blind = (mBrainFlags & kBlind) != 0;
    if (mCurrentMotion == kIdle)
    {
        if (!blind)
        {
            return 4;
        }
        mNextMotion = kRun;
    }
    if (mCurrentMotion == kKnockedBack)
    {
        return SlappedOrBumpedWhileFollowing();
    }
    if (mCurrentMotion != kRun)
    {
        return 6;
    }
    // Looks three blocks ahead, as the run ends in a slide that needs room. A laughing worker goes
    // straight to 4 on a roll of 0 to 19 out of 0 to 255, and otherwise laughs in 21 first.
    if (WallWithin(FP_Multiply(BlockAhead(), FP_FromInteger(3))) && !blind)
    {
        mNextMotion = kIdle;
        if (mEmotion != eLaughing_6)
        {
            return 4;
        }
        mBrainTimer = Now() + StableDelay_477570() + kAnswerDelay;
        const u8 roll = Math_NextRandom();
        if (roll < 20)
        {
            return 4;
        }
        mReturnSubState = 4;
        return 21;
    }

    const s16 heroMotion = sActiveHero_5C1B68->mCurrentMotion;
    bool keepsRunning = false;
    // A hero who sneaks slows the worker to a walk, and sub-state 5 turns that into a sneak; the
    // run loop has no direct way to sneak. A laughing worker copies only a hero who has stopped,
    // and otherwise skips both the pace and the kWait checks below.
    if (heroMotion == kHeroSneak || mEmotion == eLaughing_6)
    {
        if (mEmotion != eLaughing_6)
        {
            mNextMotion = kWalk;
            return 5;
        }
        if (heroMotion == kHeroSlideStop || heroMotion == kHeroIdle || heroMotion == kHeroKnockback ||
            heroMotion == kHeroCrouch)
        {
            mNextMotion = kIdle;
            mBrainTimer = Now() + StableDelay_477570() + kAnswerDelay;
            const u8 roll = Math_NextRandom();
            if (roll < 40)
            {
                return 4;
            }
            mReturnSubState = 4;
            return 21;
        }
        keepsRunning = true;
    }
    if (!keepsRunning)
    {
        if (heroMotion != kHeroRun && HeroNear(4))
        {
            mNextMotion = kWalk;
            return 5;
        }
        if (LastVoxcall_476FF0() == kWait)
        {
            mBrainFlags &= static_cast<u16>(~kFollowing);
            mNextMotion = kIdle;
            return 9;
        }
    }
    // The hero is about to be passed, or has been: slide round, and let sub-state 8 wait for the
    // turn to end.
    if (((HeroNear(1) && IsObj_GettingNear_On_X_425420(sActiveHero_5C1B68)) || !FacesHero()) && !blind)
    {
        mNextMotion = kSlideTurn;
        return 8;
    }
    return 6;
}

// Waiting without following. Despair leads to 16 and laughter to following in 4; leaving the
// camera or standing idle too long sends the worker back to work. Only then are events and words
// answered.
s16 Tallek::Brain_ListeningToJex_State_7()
{
    if (IsBelowTheScreen() && mEmotion != eLaughing_6)
    {
        return GoBackToWork();
    }
    if (mCurrentMotion != kIdle)
    {
        mIdleCounter = 0;
        const s16 laughIn = Math_RandomRange_496AB0(30, 60);
        mBrainTimer2 = Now() + laughIn;
        return 7;
    }
    if (mEmotion == eDespairing_4)
    {
        mBrainFlags &= static_cast<u16>(~kFollowing);
        return 16;
    }
    if (mEmotion == eLaughing_6)
    {
        mBrainFlags |= kFollowing;
        return 4;
    }
    mIdleCounter++;
    if ((mIdleCounter > kIdleFramesBeforeWork || !IsInCurrentCamera()) && mEmotion != eLaughing_6)
    {
        return GoBackToWork();
    }
    if (WantsToTurn())
    {
        mNextMotion = kTurn;
        return 7;
    }
    if (mPendingAction != eNone_17)
    {
        const s16 next = Answer(static_cast<QelAction>(mPendingAction));
        mBrainTimer = Now() + StableDelay_477570() + kAnswerDelay;
        mReturnSubState = 7;
        mPendingAction = eNone_17;
        return next;
    }
    s16 word = LastVoxcall_476FF0();
    // Silence counts as such only if no word is remembered or the mood is not a listening one.
    if (word == kNothingHeard && (mRememberedWord == -1 || !HeardFromOrListens(mEmotion)))
    {
        if (mEmotion == eLaughing_6 && Now() >= mBrainTimer2)
        {
            const s16 laughFor = Math_RandomRange_496AB0(22, 30);
            mBrainTimer = Now() + laughFor;
            mReturnSubState = 7;
            return 21;
        }
        return 7;
    }
    if (word == kNothingHeard)
    {
        // Takes up an order refused earlier: "follow me" said to an angry worker is tried again
        // here once it is calm.
        word = mRememberedWord;
    }
    mReturnSubState = 7;
    mBrainTimer = Now() + StableDelay_477570() + kAnswerDelay;
    return ListeningWord(word, false);
}

// Waits out the slide turn, whose motions 25 and 26 end in a run; a worker brought to a stand goes
// to 4 instead.
s16 Tallek::Brain_ListeningToJex_State_8()
{
    if (mCurrentMotion == kRun)
    {
        return 6;
    }
    return mCurrentMotion == kIdle ? 4 : 8;
}

// Lets the worker come to a stop after kWait, then has 20 say yes and return to 7.
s16 Tallek::Brain_ListeningToJex_State_9()
{
    if (mCurrentMotion != kIdle)
    {
        return 9;
    }
    mReturnSubState = 7;
    mBrainTimer = Now() + StableDelay_477570() + kAnswerDelay;
    return 20;
}

// The shared delayed start: face the hero, wait for mBrainTimer, then begin mQueuedMotion and go
// to mReturnSubState. Callers set these two first. The test is strict, so a timer of 1020 is over
// at frame 1021.
s16 Tallek::Brain_ListeningToJex_State_10()
{
    if (!FacesHero())
    {
        mNextMotion = kTurn;
        return 10;
    }
    // Takes back the request for a turn, so that nothing starts before the time is up.
    mNextMotion = -1;
    if (mBrainTimer < Now())
    {
        mNextMotion = mQueuedMotion;
        return mReturnSubState;
    }
    return 10;
}

s16 Tallek::Brain_ListeningToJex_State_11()
{
    // Looks only in front, so a worker with the lever behind it turns until the lever is found
    // here.
    auto* pLever = dynamic_cast<Lever*>(
        FindObjectOfType_425180(MivoTypes::eLever_139, mPosX + BlockAhead(), mPosY - FP_FromInteger(5)));
    if (!pLever || mCurrentMotion != kPullLever)
    {
        mNextMotion = pLever ? kPullLever : kTurn;
        return 11;
    }
    mNextMotion = -1;
    // Called once the pull motion has really begun; 1 stands for a lever to the worker's right.
    pLever->vPull_4D6050(mPosX < pLever->mPosX ? 1 : 0);
    mBrainFlags &= static_cast<u16>(~kFollowing);
    mNextMotion = IsChiseller() ? kChisel : kCrouch;
    return 22;
}

// Steps shared by the answering sub-states: an abuse or a death is answered at once, and stop it
// ends a punch. Empty when the sub-state goes on.
std::optional<s16> Tallek::AnswerPendingOrStopPunch(bool anyMotion)
{
    if (mPendingAction == eQelDied_14 || mPendingAction == eAbuse_9)
    {
        const s16 next = Answer(static_cast<QelAction>(mPendingAction));
        mBrainTimer = Now() + StableDelay_477570() + kAnswerDelay;
        mReturnSubState = 7;
        mPendingAction = eNone_17;
        return next;
    }
    const bool punching = mResponseEntry && mResponseEntry->mMotion == kPunch;
    // The word is read only if a punch is held or the caller asks for it; otherwise it stays
    // unread for a later sub-state.
    if ((anyMotion || punching) && LastVoxcall_476FF0() == kStopIt)
    {
        if (mCurrentMotion == kPunch || mNextMotion == kPunch)
        {
            // Breaks a punch off part way by putting the worker back to standing and marking its
            // motion as changed.
            ToStand_4724A0();
            mLivingFlags |= kMotionChanged;
            mNextMotion = -1;
        }
        const s16 next = GetBrainSubStateResponse_477AF0(eStopIt_4);
        mReturnSubState = 7;
        mPendingAction = eNone_17;
        mBrainTimer = Now() + kAnswerDelay;
        // With no answer to give, the calling sub-state goes on, though the pending action is
        // cleared and the timer restarted.
        if (next)
        {
            return next;
        }
    }
    return std::nullopt;
}

// Carries out the held answer after its delay: first the sound, then the motion, then the new
// mood. A blow or a death that comes in meanwhile replaces it.
s16 Tallek::Brain_ListeningToJex_State_12()
{
    if (std::optional<s16> next = AnswerPendingOrStopPunch(false))
    {
        return *next;
    }
    if (mBrainTimer >= Now())
    {
        return 12;
    }
    // Nothing held (only a damaged save brings this): nothing to say.
    if (!mResponseEntry)
    {
        return mReturnSubState;
    }
    s16 sound = mResponseEntry->mSound;
    // The worker makes this sound itself only when it is to step away next (return sub-state 3).
    // Otherwise it laughs on a roll of 0 to 79 out of 0 to 255 and giggles on the rest; a plain
    // giggle is mixed in the same way below.
    if (sound == kSoundFart && mReturnSubState != 3)
    {
        const u8 roll = Math_NextRandom();
        sound = roll < 80 ? kSoundLaugh : kSoundGiggle;
    }
    else if (sound == kSoundGiggle)
    {
        const u8 roll = Math_NextRandom();
        if (roll < 80)
        {
            sound = kSoundLaugh;
        }
    }
    if (sound != -1)
    {
        Sound_475EC0(sound);
    }
    mNextMotion = mResponseEntry->mMotion;
    ApplyEmotionRule();
    // Tested after ApplyEmotionRule, since it is the answer itself that can make the worker sick.
    if (mEmotion == eSick_7)
    {
        mBrainIndex = kSickBrain;
        return 0;
    }
    if (mNextMotion == kPunch)
    {
        const FixedPoint x = mPosX + BlockAhead();
        const FixedPoint y = mPosY - FP_FromInteger(5);
        // With the hero or another worker in reach, 18 and 17 follow: they turn the worker round
        // and ask for the punch again.
        if (FindObjectOfType_425180(MivoTypes::eJex_69, x, y) || FindObjectOfType_425180(MivoTypes::eTallek_110, x, y))
        {
            return 18;
        }
    }
    return mReturnSubState;
}

s16 Tallek::Brain_ListeningToJex_State_13()
{
    ToKnockback_473190();
    // Clears a last-frame mark left by the former animation, so that it is not taken for the end
    // of the knock.
    mAnimation.mAnimFlags &= ~AnimationBase::eBit18_IsLastFrame;
    mNextMotion = -1;
    if (mEmotion == eLaughing_6)
    {
        return 21;
    }
    if (mResponseEntry && mResponseEntry->mMotion == kPunch)
    {
        return 14;
    }
    return 12;
}

// Before striking, looks for someone to face. The first hit decides: hero in front, hero behind,
// worker in front, worker behind. With nobody near, the worker keeps its facing.
s16 Tallek::Brain_ListeningToJex_State_14()
{
    if (std::optional<s16> next = AnswerPendingOrStopPunch(true))
    {
        return *next;
    }
    if (Now() < mBrainTimer)
    {
        return 14;
    }
    const FixedPoint ahead = mPosX + BlockAhead();
    const FixedPoint behind = mPosX - BlockAhead();
    const FixedPoint y = mPosY - FP_FromInteger(5);
    bool turn = false;
    if (FindObjectOfType_425180(MivoTypes::eJex_69, ahead, y))
    {
        turn = false;
    }
    else if (FindObjectOfType_425180(MivoTypes::eJex_69, behind, y))
    {
        turn = true;
    }
    else if (FindObjectOfType_425180(MivoTypes::eTallek_110, ahead, y))
    {
        turn = false;
    }
    else if (FindObjectOfType_425180(MivoTypes::eTallek_110, behind, y))
    {
        turn = true;
    }
    if (turn)
    {
        mNextMotion = kTurn;
        // Gives the turn 15 frames before sub-state 12 acts on the held answer.
        mBrainTimer = Now() + 15;
    }
    return 12;
}

// A simpler form of sub-state 12, with no change of sound and no step for sickness or a punch.
s16 Tallek::Brain_ListeningToJex_State_15()
{
    if (mBrainTimer >= Now())
    {
        return 15;
    }
    if (!mResponseEntry)
    {
        return mReturnSubState;
    }
    if (mResponseEntry->mSound != -1)
    {
        Sound_475EC0(mResponseEntry->mSound);
    }
    mNextMotion = mResponseEntry->mMotion;
    ApplyEmotionRule();
    // The refused order is made good here: the worker follows from now on, whatever return
    // sub-state was set.
    if (mRememberedWord == kFollowMe)
    {
        mBrainFlags |= kFollowing;
        mRememberedWord = -1;
        return 4;
    }
    return mReturnSubState;
}

// Despair: the worker slaps its own head until it hears kStopIt or an eSorry_8 is pending. Other
// words are read and lost meanwhile, and if the lookup gives no new sub-state it carries on.
s16 Tallek::Brain_ListeningToJex_State_16()
{
    if (mCurrentMotion != kSlapOwnHead)
    {
        mNextMotion = kSlapOwnHead;
    }
    const s16 word = LastVoxcall_476FF0();
    if (word != kStopIt && mPendingAction != eSorry_8)
    {
        return 16;
    }
    const s16 next = GetBrainSubStateResponse_477AF0(eStopIt_4);
    mReturnSubState = 7;
    mPendingAction = eNone_17;
    mBrainTimer = Now() + kAnswerDelay;
    return next ? next : 16;
}

s16 Tallek::Brain_ListeningToJex_State_17()
{
    if (std::optional<s16> next = AnswerPendingOrStopPunch(true))
    {
        return *next;
    }
    if (mCurrentMotion != kIdle)
    {
        return 17;
    }
    mNextMotion = kPunch;
    return 7;
}

// Works as a pair with 17: this one waits for standing and asks for a turn, then 17 waits for
// standing again and asks for the punch.
s16 Tallek::Brain_ListeningToJex_State_18()
{
    if (std::optional<s16> next = AnswerPendingOrStopPunch(true))
    {
        return *next;
    }
    if (mCurrentMotion != kIdle)
    {
        return 18;
    }
    mNextMotion = kTurn;
    return 17;
}

// Says no in a voice that fits the mood. The delay comes from the sub-state that heard the word.
s16 Tallek::Brain_ListeningToJex_State_19()
{
    if (mBrainTimer >= Now())
    {
        return 19;
    }
    switch (mEmotion)
    {
        case eAngry_1:
        case eFurious_2:
            Sound_475EC0(kSoundAngryNo);
            break;
        case eSad_3:
        case eDespairing_4:
            Sound_475EC0(kSoundSadNo);
            break;
        default:
            Sound_475EC0(kSoundNo);
            break;
    }
    mNextMotion = kGesture;
    return 4;
}

s16 Tallek::Brain_ListeningToJex_State_20()
{
    if (mBrainTimer >= Now())
    {
        return 20;
    }
    Sound_475EC0(kSoundAgree);
    mNextMotion = kAgree;
    return mReturnSubState;
}

s16 Tallek::Brain_ListeningToJex_State_21()
{
    // Needs both a standing worker and a timer that has run out.
    if (mCurrentMotion != kIdle || mBrainTimer >= Now())
    {
        return 21;
    }
    mBrainFlags &= static_cast<u16>(~kSpeechMakesNoise);
    const u8 roll = Math_NextRandom();
    // A roll of 0 to 89 out of 0 to 255 laughs, the rest giggle.
    Sound_475EC0(roll < 90 ? kSoundLaugh : kSoundGiggle);
    mNextMotion = kGesture;
    return mReturnSubState;
}

s16 Tallek::Brain_ListeningToJex_State_22()
{
    const bool chiseller = IsChiseller();
    // Asked for again in each call until the worker is down, so a request used up by another
    // motion is not lost.
    mNextMotion = chiseller ? kChisel : kCrouch;
    if (mCurrentMotion != kCrouch && mCurrentMotion != kChisel)
    {
        return 22;
    }
    // Leaves the alerted workers, whose count WantsToTurn reads, only when the work brain really
    // takes over.
    RemoveAlerted();
    mBrainIndex = chiseller ? kChiselBrain : kScrubBrain;
    mRememberedWord = -1;
    return 0;
}
