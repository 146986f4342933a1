// The guard that has noticed something: its reaction to a seen target, the shooting bursts, the
// gloating over a dead hero, the answers to voices, the chase and the panic.

#include "Creatures/Grox/Grox.hpp"

#include "Core/Voxcall.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Sound/MusicController.hpp"

namespace {

// These numbers name motions. A brain writes one to mNextMotion to ask for it and compares
// mCurrentMotion to learn whether it is playing yet, so the two can differ for several frames
// after a request.
constexpr s16 kStand = 0;
constexpr s16 kRun = 4;
constexpr s16 kTurn = 5;
constexpr s16 kShoot = 6;
constexpr s16 kLaugh = 24;
constexpr s16 kChatter1 = 25;
constexpr s16 kChatter2 = 27;
constexpr s16 kPanicCry = 28;
constexpr s16 kWhat = 29;
constexpr s16 kFreezeCall = 30;
constexpr s16 kShootZ = 42;
constexpr s16 kNoMotion = -1;
// The two turning brains call TurnPastCheck only while the animation stands on this frame, so a
// sighting can cut a turn short at one fixed point and not on the frames around it.
constexpr s16 kTurnPastFrame = 4;

// Each brain here returns its one number on every path, so the value says nothing about what was
// decided. Decisions travel through SetBrain, mNextMotion and mBrainTimer.
constexpr s16 kSpottedEnemyReturns = 302;
constexpr s16 kEnemyDeadReturns = 113;
constexpr s16 kKilledEnemyReturns = 114;
constexpr s16 kPanicTurningReturns = 107;
constexpr s16 kPanicRunningReturns = 109;
constexpr s16 kPanicYellingReturns = 115;
constexpr s16 kStopChasingReturns = 119;
constexpr s16 kChasingReturns = 118;
constexpr s16 kStartChasingReturns = 122;
constexpr s16 kGetAlertedTurnReturns = 123;
constexpr s16 kGetAlertedReturns = 124;
constexpr s16 kDiscussionWhatReturns = 128;
constexpr s16 kZShootingReturns = 127;
constexpr s16 kShootingReturns = 111;
constexpr s16 kZSpottedEnemyReturns = 126;

// A possessed guard steering the hero's place is left alone from then on.
constexpr s16 kIgnorePossessed = 3;
// The times from here to kAnswerDelay are counts of game frames, added to Now() to give the frame
// on which mBrainTimer runs out.
constexpr s32 kGloatTime = 45;
constexpr s32 kBeforeGloating = 15;
constexpr s32 kChatterTime = 15;
constexpr s32 kAnswerDelay = 20;
// DiscussionWhat walks on once this many frames have passed since the answer was due, and one more.
constexpr s32 kAfterAnswer = 5;
constexpr s32 kSpottedNearBlocks = 3;
// Shared by the chase and the panic: how far ahead HandleEnemyStopper_4BBA00 is asked to look, and
// how far before the end of its beat a panicking guard turns.
constexpr s32 kChaseLookAheadBlocks = 4;
constexpr FixedPoint kPanicTurnSpeed = FP_FromInteger(4);
// The second frame after the guard became alerted.
constexpr s32 kSayWhatFrame = 2;
constexpr s16 kSayWhatRangeTop = 100;
// EnemyDead's byte: below the first the first chatter word, below the second the other.
constexpr u8 kGloatChatter1Below = 25;
constexpr u8 kGloatChatter2Below = 50;

// The voice-command buffer's answers when no new word is there.
constexpr s16 kNothingHeard = -1;
// Neither this nor kNothingHeard is a word in the reply table, so both end in the default answer,
// kWhat.
constexpr s16 kNothingNew = -2;

// The guard whose panic run is starting. A restored save can set the flag that sends every walking
// guard into a panic run, and a panic that is over walks on: starting the run inside its own start
// would go round that for ever, so the inner start only sets the brain and the run.
const Grox* sStartingPanicRun = nullptr;

// The cast to signed matters for expressions that subtract from the frame: on frame 3, Now() - 5
// is -2, where an unsigned counter would wrap to a huge number.
s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

bool Raised(s16 event)
{
    return Event_Get_422C00(event) != nullptr;
}

bool Invisible(const BaseZaduzGameObject* pObj)
{
    return (pObj->mLivingFlags & BaseZaduzGameObject::kInvisible) != 0;
}

// On true the guard already has its commanded brain. A caller that returns at once leaves that
// brain in place; one that ignores the result runs on, and a later transition in the same call can
// replace it.
bool Listened(Grox* pGuard)
{
    if (pGuard->ListenToBostrelCommands_4B95D0())
    {
        pGuard->ToUnderBostrelCommand_4B9660();
        return true;
    }
    return false;
}

// Flips whatever facing is there, so callers test vIsFacingMe first. A second call would undo the
// first.
void ToggleFacing(Grox* pGuard)
{
    pGuard->mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
}

void PlayChase(Grox* pGuard)
{
    MusicController::PlayMusic_47FD60(MusicController::MusicTypes::eChase_8, pGuard, 0, 0);
}

// One row of the reply table: the words it answers and the motion, or with a random bit the motion
// when the drawn byte has it and the motion when it has not.
struct VoxcallReply
{
    s16 word;
    s16 motion;
    u8 randomBit;
    s16 motionWhenBitClear;
};

// The first row with a matching word wins. For word 1, a drawn byte of 6 has bit 0x4 and gives
// kChatter2, while 3 lacks it and gives kChatter1. A randomBit of 0 means the motion is fixed and
// no random number is used up.
constexpr VoxcallReply kVoxcallReplies[] = {
    {1, kChatter2, 0x4, kChatter1}, {2, kChatter2, 0x4, kChatter1},
    {3, 31, 0, 0},   {4, 31, 0, 0},   {8, 31, 0, 0},   {14, 31, 0, 0},  {15, 31, 0, 0},  {29, 31, 0, 0},
    {34, 31, 0, 0},  {5, kChatter1, 0, 0},
    {6, kPanicCry, 0x4, kWhat},
    {7, kChatter2, 0, 0},
    {9, 21, 0, 0},   {27, 21, 0, 0},
    {10, kChatter1, 0x8, kChatter2}, {12, kChatter1, 0x8, kChatter2},
    {11, kLaugh, 0, 0}, {13, kLaugh, 0, 0}, {16, kLaugh, 0, 0}, {17, kLaugh, 0, 0}, {18, kLaugh, 0, 0},
    {19, kLaugh, 0, 0}, {20, kLaugh, 0, 0}, {25, kLaugh, 0, 0}, {26, kLaugh, 0, 0}, {30, kLaugh, 0, 0},
    {31, kLaugh, 0, 0}, {32, kLaugh, 0, 0}, {35, kLaugh, 0, 0},
};

} // namespace

bool Grox::IsHeroAlive()
{
    return sActiveHero_5C1B68 != nullptr && sActiveHero_5C1B68 != spJex_554D5C &&
           FP_Greater(sActiveHero_5C1B68->mHealth, FixedPoint{});
}

// ---- Transitions ----

void Grox::RespondToEnemyOrPatrol_4B3140()
{
    mSavedWordC = 0;
    BaseZaduzGameObject* pC = ControlledLiving();
    const s16 delay = RecordField(GroxRecord::kShootOnSightDelay);
    // With no delay in the record the guard reacts in this same frame: it turns if pC is behind
    // it, shoots if both have the same sprite scale, and takes the other shooting path if the
    // scales differ.
    if (delay == 0 && pC && !Invisible(pC))
    {
        if (!vIsFacingMe(pC))
        {
            ToTurn_4BE090();
        }
        else if (mSpriteScale == pC->mSpriteScale)
        {
            ToShoot_4BF9A0();
        }
        else
        {
            ToZShoot_4BF9E0();
        }
        return;
    }
    // Reached only when the record has a delay, or when pC is null or invisible. A guard without a
    // delay that sees a visible possessed guard has already returned above, whatever its
    // kPossessedReaction says.
    if (pC && pC->Type() == MivoTypes::eGrox_125 && RecordField(GroxRecord::kPossessedReaction) == kIgnorePossessed)
    {
        mIgnorePossessedGrox = 1;
        TurnOrWalk_4BD6A0(0);
        return;
    }
    SetBrain(&Grox::Brain_SpottedEnemy_7_4B3240);
    mNextMotion = kFreezeCall;
    // A delay of 0 can still arrive here when pC is null or invisible. The timer then equals the
    // present frame, and Brain_SpottedEnemy finds its wait already over.
    mBrainTimer = Now() + delay;
}

void Grox::ToShoot_4BF9A0()
{
    mNextMotion = kShoot;
    SetBrain(&Grox::Brain_Shooting_29_4BF750);
    mShotCount = 0;
    PlayChase(this);
}

// The guard stands until the record's delay has passed, and only then does Brain_ZSpottedEnemy ask
// for the shooting motion. Unlike ToShoot, this leaves mShotCount as it is.
void Grox::ToZShoot_4BF9E0()
{
    mNextMotion = kStand;
    SetBrain(&Grox::Brain_ZSpottedEnemy_30_4BFA30);
    mBrainTimer = Now() + RecordField(GroxRecord::kZShootDelay);
    PlayChase(this);
}

void Grox::ToJexDead_4B3580()
{
    mNextMotion = kLaugh;
    SetBrain(&Grox::Brain_EnemyDead_10_4B3460);
    mBrainTimer = Now() + kGloatTime;
}

// Adds a short stand before the laugh. If the burst ends on frame 1000, the laugh is asked for on
// 1015, its timer is 1060, and the first chatter byte is drawn on 1061.
void Grox::ToKilledJex_4B3600()
{
    mNextMotion = kStand;
    SetBrain(&Grox::Brain_KilledEnemy_10_4B35C0);
    mBrainTimer = Now() + kBeforeGloating;
}

void Grox::GoAlertedOrSayWhat_4BF140()
{
    BaseZaduzGameObject* pC = ControlledLiving();
    if (Raised(kEventSpeaking) && pC && !IsUnseen(pC))
    {
        // Stores the answer in mResponseMotion. The brain set by the next call plays it later, so
        // the two calls belong together.
        VoxcallResponse_4BF470();
        RespondWithWhat_4BF400();
        return;
    }
    mNextMotion = kStand;
    SetBrain(&Grox::Brain_GetAlerted_23_4BEC40);
    mBrainTimer = Now() + RecordField(GroxRecord::kAlertedListenTime);
}

void Grox::TurnOrSayWhat_4BEBC0()
{
    BaseZaduzGameObject* pC = ControlledLiving();
    if (Raised(kEventSpeaking) && pC && !IsUnseen(pC))
    {
        VoxcallResponse_4BF470();
        RespondWithWhat_4BF400();
        return;
    }
    mNextMotion = kTurn;
    SetBrain(&Grox::Brain_GetAlertedTurn_22_4BE990);
}

void Grox::RespondWithWhat_4BF400()
{
    BaseZaduzGameObject* pC = ControlledLiving();
    // A guard that is not facing pC spends the answer delay turning. Brain_DiscussionWhat gives
    // the answer only from kStand, so the turn has to be over by the time it is due.
    mNextMotion = pC && vIsFacingMe(pC) ? kStand : kTurn;
    SetBrain(&Grox::Brain_DiscussionWhat_25_4BF380);
    mBrainTimer = Now() + kAnswerDelay;
}

void Grox::ToChase_4BCFF0()
{
    mNextMotion = kStand;
    SetBrain(&Grox::Brain_StartChasing_18_4BCEB0);
    mBrainTimer = Now() + RecordField(GroxRecord::kChaseDelay);
    BaseZaduzGameObject* pC = ControlledLiving();
    if (pC && !vIsFacingMe(pC))
    {
        // Turns the guard round at once by flipping the sprite, without playing the turn motion.
        ToggleFacing(this);
    }
    PlayChase(this);
}

void Grox::ToPanicYelling_4BCBA0()
{
    mNextMotion = kPanicCry;
    SetBrain(&Grox::Brain_PanicYelling_14_4BCA70);
}

// Leaves mBrainTimer alone, so the time limit of the panic runs on across its runs and turns. A
// caller that begins a panic must set the timer first.
void Grox::ToPanicRunning_4BCA30()
{
    mNextMotion = kRun;
    SetBrain(&Grox::Brain_PanicRunning_13_4BC780);
    if (sStartingPanicRun != this)
    {
        // The former value is put back afterwards, so a start nested inside another guard's start
        // does not remove that guard's protection.
        const Grox* outer = sStartingPanicRun;
        sStartingPanicRun = this;
        // Runs the brain in this same frame instead of waiting for the next. It can already have
        // moved the guard on to a turn, a shot or a walk by the time it returns.
        Brain_PanicRunning_13_4BC780();
        sStartingPanicRun = outer;
    }
    PlayChase(this);
}

void Grox::ToPanicTurn_4BC750()
{
    mNextMotion = kTurn;
    SetBrain(&Grox::Brain_PanicTurning_12_4BC490);
}

void Grox::VoxcallResponse_4BF470()
{
    s16 word = kNothingHeard;
    if (pEventSystem_5BC11C)
    {
        // An unchanged write position means this guard has already dealt with the last word.
        // Reading a word stores the position, so a second call for the same word gives kWhat and
        // not the table's answer.
        if (pEventSystem_5BC11C->mWritePos == mLastVoxcallCounter)
        {
            word = pEventSystem_5BC11C->mLastWord == kNothingHeard ? kNothingHeard : kNothingNew;
        }
        else
        {
            mLastVoxcallCounter = pEventSystem_5BC11C->mWritePos;
            word = pEventSystem_5BC11C->mLastWord;
        }
    }

    // The default, kept for a word the table does not list, for no new word, and when there is no
    // event system.
    mResponseMotion = kWhat;
    for (const VoxcallReply& reply : kVoxcallReplies)
    {
        if (reply.word != word)
        {
            continue;
        }
        mResponseMotion = reply.motion;
        if (reply.randomBit)
        {
            const u8 r = Math_NextRandom();
            if (!(r & reply.randomBit))
            {
                mResponseMotion = reply.motionWhenBitClear;
            }
        }
        break;
    }
}

// ---- Sighting and shooting ----

s16 Grox::Brain_SpottedEnemy_7_4B3240()
{
    // Tested before all else, so a guard whose record allows it gives chase as soon as it is out
    // of view, without waiting for the delay to end.
    if (!InView() && RecordField(GroxRecord::kChaseWhenOutOfView) != 0)
    {
        ToChase_4BCFF0();
        return kSpottedEnemyReturns;
    }
    BaseZaduzGameObject* pC = ControlledLiving();
    // Cuts the delay short: a visible pC on the same level that comes closer within three blocks
    // is shot at immediately. The next test does the same for the kEventJexOhm event when the
    // guard faces pC.
    if (pC && vOnSameYLevel(pC) && vIsObj_GettingNear_On_X(pC) &&
        vIsObjNearby(BlockSize() * FP_FromInteger(kSpottedNearBlocks), pC) && !Raised(kEventResetting) &&
        !Invisible(pC))
    {
        ToShoot_4BF9A0();
        return kSpottedEnemyReturns;
    }
    if (pC && vOnSameYLevel(pC) && Raised(kEventJexOhm) && vIsFacingMe(pC))
    {
        ToShoot_4BF9A0();
        return kSpottedEnemyReturns;
    }
    if (Now() < mBrainTimer)
    {
        if (IsHeroDead())
        {
            ToJexDead_4B3580();
        }
        else
        {
            ShouldStillBeZaduz_4BBC00();
        }
        return kSpottedEnemyReturns;
    }
    // The delay is over. With no pC, an invisible one or one behind it, the guard turns to look
    // instead of shooting.
    if (!pC || !vIsFacingMe(pC) || Invisible(pC))
    {
        ToTurn_4BE090();
    }
    else
    {
        ToShoot_4BF9A0();
    }
    return kSpottedEnemyReturns;
}

s16 Grox::Brain_Shooting_29_4BF750()
{
    // A shot is counted once per playing of the motion, on its last frame. On the other frames the
    // brain just checks its footing and waits.
    if (mCurrentMotion != kShoot || !OnLastFrame())
    {
        ShouldStillBeZaduz_4BBC00();
        return kShootingReturns;
    }
    mShotCount++;
    // With kNumShots at 3, the first two last frames ask for kShoot again and the third goes on to
    // the checks below. The count is not cleared here, so after a full burst every further shot is
    // followed by those checks.
    if (mShotCount < RecordField(GroxRecord::kNumShots))
    {
        mNextMotion = kShoot;
        return kShootingReturns;
    }
    BaseZaduzGameObject* pC = ControlledLiving();
    // Looks at pC's health as well as the hero's, so the burst also ends when the controlled
    // creature is a different one and has died.
    if (IsHeroDead() || (pC && FP_LessEqual(pC->mHealth, FixedPoint{})))
    {
        ToKilledJex_4B3600();
        return kShootingReturns;
    }
    // Still seen: the brain stays and the motion goes on, each later last frame another shot.
    if (SightingTest(SightingRow::eShootingAfterBurst))
    {
        ShouldStillBeZaduz_4BBC00();
    }
    else
    {
        PauseALittle_4BDD00();
    }
    return kShootingReturns;
}

s16 Grox::Brain_ZSpottedEnemy_30_4BFA30()
{
    if (Now() >= mBrainTimer)
    {
        mNextMotion = kShootZ;
        SetBrain(&Grox::Brain_ZShooting_28_4BFA70);
    }
    return kZSpottedEnemyReturns;
}

s16 Grox::Brain_ZShooting_28_4BFA70()
{
    if (mCurrentMotion != kShootZ || !OnLastFrame())
    {
        ShouldStillBeZaduz_4BBC00();
        return kZShootingReturns;
    }
    // Counts on from what it finds: only a shot from the ground or the end of this burst clears it.
    mShotCount++;
    if (mShotCount < RecordField(GroxRecord::kNumShots))
    {
        return kZShootingReturns;
    }
    mShotCount = 0;
    BaseZaduzGameObject* pC = ControlledLiving();
    // A dead hero is laughed at immediately. A missing pC, or one without health, gets the short
    // stand of ToKilledJex first, and a living one lets the guard go back to waiting or walking.
    if (IsHeroDead())
    {
        ToJexDead_4B3580();
    }
    else if (pC && FP_Greater(pC->mHealth, FixedPoint{}))
    {
        WaitOrWalk_4BE870();
    }
    else
    {
        ToKilledJex_4B3600();
    }
    return kZShootingReturns;
}

s16 Grox::Brain_KilledEnemy_10_4B35C0()
{
    if (Now() < mBrainTimer)
    {
        ShouldStillBeZaduz_4BBC00();
    }
    else
    {
        ToJexDead_4B3580();
    }
    return kKilledEnemyReturns;
}

s16 Grox::Brain_EnemyDead_10_4B3460()
{
    // A guard out of view is removed at the death reset. One in view stays and goes on gloating.
    if (Raised(kEventDeathReset) && !InView())
    {
        mFlags.Set(kDead);
        return kEnemyDeadReturns;
    }
    // The frame equal to the timer still waits, so after a chatter word the next byte is drawn 16
    // frames later, not 15.
    if (mBrainTimer >= Now())
    {
        ShouldStillBeZaduz_4BBC00();
        return kEnemyDeadReturns;
    }
    // While the hero stays dead a new byte is drawn every frame.
    const u8 r = Math_NextRandom();
    // A byte of 10 gives the first chatter, 30 the second, and from 50 up neither. Only in that
    // last case is IsHeroAlive asked, so the guard may chatter once or more before it walks off.
    if (r < kGloatChatter1Below)
    {
        mNextMotion = kChatter1;
        mBrainTimer = Now() + kChatterTime;
    }
    else if (r < kGloatChatter2Below)
    {
        mNextMotion = kChatter2;
        mBrainTimer = Now() + kChatterTime;
    }
    else if (IsHeroAlive())
    {
        TurnOrWalk_4BD6A0(0);
    }
    return kEnemyDeadReturns;
}

// ---- Voices ----

s16 Grox::Brain_DiscussionWhat_25_4BF380()
{
    // An obeying guard's brain is set, and this brain goes on all the same.
    Listened(this);
    // The equality gives the answer a single frame. With the timer at 1020, a guard not standing
    // on frame 1020 stays silent, and on 1026 the guard moves on either way.
    if (mCurrentMotion == kStand && Now() == mBrainTimer)
    {
        mNextMotion = static_cast<s16>(mResponseMotion);
    }
    if (mBrainTimer < Now() - kAfterAnswer)
    {
        WaitOrWalk_4BE870();
    }
    return kDiscussionWhatReturns;
}

s16 Grox::Brain_GetAlerted_23_4BEC40()
{
    bool saysWhat = false;
    // True on one frame only. Entered on frame 1000 with a listening time of 60, the timer is
    // 1060, and on frame 1002 the right side is 1002 + 60 - 2 = 1060. The test relies on the timer
    // having been set from this same record field.
    if (mBrainTimer == Now() + RecordField(GroxRecord::kAlertedListenTime) - kSayWhatFrame)
    {
        const s16 chance = Math_RandomRange_496AB0(0, kSayWhatRangeTop);
        saysWhat = chance < RecordField(GroxRecord::kPercentSayWhat);
    }
    if (saysWhat)
    {
        mNextMotion = kWhat;
    }
    else
    {
        // Commands are not listened to on the frame that asks for kWhat.
        Listened(this);
    }

    // The order ranks the reactions: a seen target comes before a panic, a panic before a heard
    // shot, and noises and voices come last.
    if (SightingTest(SightingRow::eGetAlerted))
    {
        RespondToEnemyOrPatrol_4B3140();
        return kGetAlertedReturns;
    }
    if (PanicsAtChantOrAlarm())
    {
        ToPanicYelling_4BCBA0();
        return kGetAlertedReturns;
    }
    if (ShotHeard())
    {
        ReactToShotHeard();
        return kGetAlertedReturns;
    }

    BaseZaduzGameObject* pC = ControlledLiving();
    BaseGameObject* pRaiser = Event_Get_422C00(kEventSuspiciousNoise);
    // Only one raiser is examined per frame, and speech counts only when there is no suspicious
    // noise.
    if (!pRaiser)
    {
        pRaiser = Event_Get_422C00(kEventSpeaking);
    }
    // The flag has to be tested before the static_cast below, which checks nothing at run time: an
    // event can be raised by an object of another class.
    if (pC && pRaiser && pRaiser->mFlags.Get(kIsAnimatedObject))
    {
        auto* pW = static_cast<BaseAnimatedWithPhysicsGameObject*>(pRaiser);
        const bool isC = pRaiser == pC;
        const MivoTypes type = pRaiser->Type();
        if (InViewOf(pW))
        {
            // An alerted guard shoots at a speaking worker in front of it too.
            if ((isC || type == MivoTypes::eTallek_110) && vOnSameYLevel(pW) && vIsFacingMe(pW) &&
                (!isC || (!Invisible(pC) && InView() && !Raised(kEventResetting))))
            {
                ToShoot_4BF9A0();
                return kGetAlertedReturns;
            }
            // A sound from behind makes the guard turn. Other guards are left out, unless the
            // guard making the sound is the one under control.
            if ((isC || type != MivoTypes::eGrox_125) && !vIsFacingMe(pW) && InView() && !Raised(kEventResetting))
            {
                TurnOrSayWhat_4BEBC0();
                return kGetAlertedReturns;
            }
        }
    }

    if (Now() < mBrainTimer)
    {
        ShouldStillBeZaduz_4BBC00();
    }
    else
    {
        WaitOrWalk_4BE870();
    }
    return kGetAlertedReturns;
}

s16 Grox::Brain_GetAlertedTurn_22_4BE990()
{
    // The turn must play to its last frame before the guard starts listening in its new direction.
    // GoAlertedOrSayWhat answers instead if someone is speaking then.
    if (mCurrentMotion == kTurn && OnLastFrame())
    {
        GoAlertedOrSayWhat_4BF140();
        return kGetAlertedTurnReturns;
    }
    if (Listened(this))
    {
        return kGetAlertedTurnReturns;
    }
    if (mAnimation.mCurrentFrame == kTurnPastFrame && TurnPastCheck(TurnPastRow::eGetAlertedTurn))
    {
        return kGetAlertedTurnReturns;
    }
    if (mCurrentMotion != kStand)
    {
        ShouldStillBeZaduz_4BBC00();
    }
    else
    {
        // If the guard has fallen back to standing before the turn was done, the turn is asked for
        // again. Without this the brain would have no last turn frame to wait for.
        mNextMotion = kTurn;
    }
    return kGetAlertedTurnReturns;
}

// ---- The chase ----

s16 Grox::Brain_StartChasing_18_4BCEB0()
{
    BaseZaduzGameObject* pC = ControlledLiving();
    if (Now() < mBrainTimer)
    {
        // During the delay the chase can still be called off: a visible pC met in view is shot at,
        // unless it is of type eBostrel_67.
        if (InView() && pC && !Invisible(pC) && pC->Type() != MivoTypes::eBostrel_67)
        {
            mIsChasing = 0;
            ToShoot_4BF9A0();
        }
        return kStartChasingReturns;
    }
    // Marked dead on another path, and the rest still runs.
    if (mPathId != gMap_5C3030.currentPath || mLevelId != gMap_5C3030.currentLevel)
    {
        mFlags.Set(kDead);
    }
    // ToChase has already faced the guard towards pC, but pC may have passed it during the delay.
    if (pC && !vIsFacingMe(pC))
    {
        ToggleFacing(this);
    }
    mIsChasing = 1;
    mNextMotion = kRun;
    SetBrain(&Grox::Brain_Chasing_17_4BCBD0);
    return kStartChasingReturns;
}

s16 Grox::Brain_Chasing_17_4BCBD0()
{
    if (InView() && SightingTest(SightingRow::eChasing))
    {
        mIsChasing = 0;
        RespondToEnemyOrPatrol_4B3140();
        return kChasingReturns;
    }
    // Something ahead stops the run, so the guard stands and idles from here. Testing this before
    // the path and view checks makes it hold for a guard running out of view too.
    if (HandleEnemyStopper_4BBA00(kChaseLookAheadBlocks))
    {
        mNextMotion = kStand;
        SetBrain(&Grox::Brain_Idle_15_4BD800);
        mBrainTimer = Now() + 1;
        return kChasingReturns;
    }
    if (mPathId != gMap_5C3030.currentPath || mLevelId != gMap_5C3030.currentLevel ||
        (Raised(kEventDeathReset) && !InView()))
    {
        mFlags.Set(kDead);
        return kChasingReturns;
    }
    // Out of view the brain stays as it is and the guard keeps running.
    if (!InView())
    {
        return kChasingReturns;
    }
    // In view and nothing seen: it runs on a while before it turns.
    SetBrain(&Grox::Brain_StopChasing_16_4BCE30);
    mBrainTimer = Now() + RecordField(GroxRecord::kStopChaseDelay);
    return kChasingReturns;
}

s16 Grox::Brain_StopChasing_16_4BCE30()
{
    // The timer comes first: on the frame it runs out the guard turns, even if a stopper lies
    // ahead.
    if (Now() >= mBrainTimer)
    {
        mIsChasing = 0;
        ToTurn_4BE090();
    }
    else if (HandleEnemyStopper_4BBA00(kChaseLookAheadBlocks))
    {
        mNextMotion = kStand;
        SetBrain(&Grox::Brain_Idle_15_4BD800);
        mBrainTimer = Now() + 1;
    }
    return kStopChasingReturns;
}

// ---- The panic ----

s16 Grox::Brain_PanicYelling_14_4BCA70()
{
    Listened(this);
    // Asks for the cry again each frame until it is playing. The alarm and the run wait for its
    // last frame, so a cry that is broken off raises no alarm.
    if (mCurrentMotion != kPanicCry)
    {
        mNextMotion = kPanicCry;
        ShouldStillBeZaduz_4BBC00();
        return kPanicYellingReturns;
    }
    if (!OnLastFrame())
    {
        ShouldStillBeZaduz_4BBC00();
        return kPanicYellingReturns;
    }
    // Every guard that reads the alarm next frame panics too.
    Event_Broadcast_422BC0(kEventAlarm, this);
    // Must be set before ToPanicRunning, which runs its brain at once and compares this timer. An
    // old value there would end the panic in its first frame.
    mBrainTimer = Now() + RecordField(GroxRecord::kPanicTimeout);

    // Runs on when the longer part of its beat lies ahead.
    const FixedPoint mid = FP_FromInteger((mLeftBoundX + mRightBoundX) / 2);
    // With bounds 100 and 500 the middle is 300. At 200 a guard facing right runs on and one
    // facing left turns. Exactly in the middle it runs on either way.
    if ((!FacesLeft() && mPosX <= mid) || (FacesLeft() && mPosX >= mid))
    {
        ToPanicRunning_4BCA30();
    }
    else
    {
        ToPanicTurn_4BC750();
    }
    return kPanicYellingReturns;
}

s16 Grox::Brain_PanicRunning_13_4BC780()
{
    const FixedPoint fourBlocks = BlockSize() * FP_FromInteger(kChaseLookAheadBlocks);
    // Each bound counts only while the guard runs towards it faster than kPanicTurnSpeed. Without
    // the velocity test, a guard that had just turned within four blocks of a bound would turn
    // again at once.
    if ((mVelocityX > kPanicTurnSpeed && mPosX + fourBlocks > FP_FromInteger(mRightBoundX)) ||
        (mVelocityX < -kPanicTurnSpeed && mPosX - fourBlocks < FP_FromInteger(mLeftBoundX)))
    {
        ToPanicTurn_4BC750();
        return kPanicRunningReturns;
    }
    if (HandleEnemyStopper_4BBA00(kChaseLookAheadBlocks))
    {
        ToPanicTurn_4BC750();
        return kPanicRunningReturns;
    }
    if (Listened(this))
    {
        return kPanicRunningReturns;
    }
    // Standing with no motion asked for means the run has lapsed, so it is started again.
    if (mCurrentMotion == kStand && mNextMotion == kNoMotion)
    {
        ToPanicRunning_4BCA30();
        return kPanicRunningReturns;
    }
    // A seen target ends the panic: the guard shoots instead of running on.
    if (SightingTest(SightingRow::ePanicRunning))
    {
        ToShoot_4BF9A0();
        return kPanicRunningReturns;
    }
    if (IsHeroDead())
    {
        ToJexDead_4B3580();
        return kPanicRunningReturns;
    }
    if (Now() < mBrainTimer)
    {
        ShouldStillBeZaduz_4BBC00();
    }
    else
    {
        WaitOrWalk_4BE870();
    }
    return kPanicRunningReturns;
}

s16 Grox::Brain_PanicTurning_12_4BC490()
{
    if (Raised(kEventDeathReset) && !InView())
    {
        mFlags.Set(kDead);
        return kPanicTurningReturns;
    }
    if (Listened(this))
    {
        return kPanicTurningReturns;
    }
    bool turnUnfinished = false;
    if (mCurrentMotion != kTurn)
    {
        // Another motion is still playing, so the turn is asked for only on its last frame. Until
        // then the guard is treated like one in the middle of a turn.
        if (OnLastFrame())
        {
            mNextMotion = kTurn;
            return kPanicTurningReturns;
        }
        turnUnfinished = true;
    }
    else
    {
        turnUnfinished = !OnLastFrame();
    }

    if (turnUnfinished)
    {
        if (mAnimation.mCurrentFrame == kTurnPastFrame && TurnPastCheck(TurnPastRow::ePanicTurning))
        {
            return kPanicTurningReturns;
        }
        ShouldStillBeZaduz_4BBC00();
        return kPanicTurningReturns;
    }
    // The timer is the one set at the end of the cry. While time is left the guard runs the other
    // way, and after that it returns to waiting or walking.
    if (Now() < mBrainTimer)
    {
        ToPanicRunning_4BCA30();
    }
    else
    {
        WaitOrWalk_4BE870();
    }
    return kPanicTurningReturns;
}
