// The boss's six brains and the tests they share: whether to panic, and whether it can see.
#include "Creatures/Bostrel/Bostrel.hpp"

#include "Errors/Errors.hpp"
#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Blood.hpp"
#include "Effects/DeathFadeOut.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/Particle.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/Spark.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Hero/Jex.hpp"
#include "Input/Input.hpp"
#include "Input/InputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Camera.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/PathTables.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/Movie.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"
#include "Sound/SoundApi.hpp"

// Around the feet of a boss that appears with sparks.
const PSX_Point sBostrelSpawnSparkOffsets[8] = {{-25, -5}, {-30, -22}, {-25, -39}, {-10, -51},
                                                {6, -39},   {9, -23},   {5, -6},    {0, 0}};

namespace {

using MusicTypes = MusicController::MusicTypes;

// A boss's remark that the other bosses in its cell answer.
constexpr s32 kEventBostrelRemark = 17;

// The brains write these numbers to mNextMotion to ask for a motion and read mCurrentMotion to
// learn which one is running. Most waits test for kMotionIdle, which stands for "the last action
// is over".
constexpr s16 kMotionIdle = 0;
constexpr s16 kMotionTurn = 2;
constexpr s16 kMotionKnockBack = 3;
constexpr s16 kMotionJump = 4;
constexpr s16 kMotionFall = 7;
constexpr s16 kMotionDeathFall = 8;
constexpr s16 kMotionChantShake = 10;
constexpr s16 kMotionBeginWalk = 14;

// The calm brain compares the record's behaviour with kWalkToAndFro alone. The panic brain also
// compares it with kStand, so a value that is neither stands still while calm but walks in panic.
constexpr s16 kWalkToAndFro = 1;
constexpr s16 kStand = 0;

// These counts are in frames. Each is added to Now() to make a deadline, except that kRestMin and
// kRestMax bound a random draw.
constexpr s32 kRandomTimer = 120;
constexpr s32 kRestMin = 30;
constexpr s32 kRestMax = 120;
constexpr s32 kHelpDelayWhileChanted = 10;
constexpr s32 kAnswerDelay = 20;
constexpr s32 kPanicCryRepeat = 60;
constexpr s32 kSlappedCryRepeat = 40;
constexpr s32 kChantOutFrames = 30;
constexpr s32 kLieDeadFrames = 90;
constexpr s32 kAfterBurstFrames = 40;
// The slapped brain looks four grid blocks ahead where the calm and panic brains look one, because
// it moves by jumps and needs more room before an edge.
constexpr s16 kSlappedLineEndBlocks = 4;

constexpr s16 kSoundChantOut = 17;
constexpr s16 kSoundGibs = 64;
constexpr s16 kSoundGibsVolume = 128;
constexpr s16 kSoundSplat = 47;
constexpr s16 kSoundSplatVolume = 90;
constexpr s16 kSoundSparkAppear = 49;
constexpr s16 kSoundSparkAppearVolume = 60;
constexpr s32 kSoundSparkAppearPitch = -300;
constexpr s16 kSoundAppear = 112;

constexpr s16 kSpawnWithSparks = 3;
constexpr u8 kSpawnSparkCount = 9;
constexpr s16 kSpawnSparkMinAngle = -31;
constexpr s16 kSpawnSparkMaxAngle = 159;
constexpr s32 kSpawnSparkDx = 13;
constexpr s32 kSpawnSparkDy = -11;
constexpr s32 kSpawnCreateParticleDy = 60;
constexpr s32 kSpawnBurstDy = 18;
constexpr u32 kSpawnBurstCount = 6;
constexpr s16 kSpawnBurstSpeedShift = 9;

constexpr s32 kBloodDy = 30;
constexpr s16 kBloodDrops = 20;
constexpr s16 kSmokePuffs = 3;
constexpr u8 kSmokeGrey = 128;
constexpr s16 kDarkenStep = 2;
// 0.008 of sprite scale a frame.
constexpr FixedPoint kShrinkStep = FP_FromRaw(0x20C);

// A particle is made on frames whose number divides by 4, so 30 frames of chanting give seven or
// eight. The Y range is subtracted from mPosY, which puts particles 20 to 50 units above the
// boss's position at full scale.
constexpr s32 kChantParticleEvery = 4;
constexpr s16 kChantParticleXMin = -20;
constexpr s16 kChantParticleXMax = 20;
constexpr s16 kChantParticleYMin = 20;
constexpr s16 kChantParticleYMax = 50;

constexpr Layer kMovieFadeLayer = static_cast<Layer>(40);
constexpr s16 kFadeToBlack = 1;
constexpr s16 kFadeFromBlack = 0;
constexpr s16 kMovieFadeSpeed = 8;
constexpr s32 kMovieUpdateDelay = 2;

// The two masks share no bit, so a sight ray cast for one scale asks for none of the line kinds
// asked for by the other.
constexpr u32 kSightMaskFull = 0x0F;
constexpr u32 kSightMaskHalf = 0xF0;

const FixedPoint kFullScale = FP(1);

// The frame counter is made signed so that deadlines, and differences such as Now() -
// mLastThreatFrame, are worked out and compared as signed numbers.
s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

// A deadline has passed once its frame lies strictly before this one.
bool Passed(s32 deadline)
{
    // A deadline set at frame 200 for 30 frames is 230: it still holds at frame 230 and has passed
    // at 231.
    return deadline < Now();
}

SoundEffect Sfx(s16 id)
{
    return static_cast<SoundEffect>(id);
}

// An id of -1 means "no object" and is answered without a search. Callers must be ready for null.
BaseGameObject* FindById(s32 id)
{
    return id == -1 ? nullptr : sObjectIds_5C1B70.Find_449CF0(id);
}

// The flag does not say which animation has ended, so the death brain tests mCurrentMotion along
// with it.
bool AnimationAtLastFrame(const Bostrel& boss)
{
    return (boss.mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame) != 0;
}

bool FacesLeft(const Bostrel& boss)
{
    return (boss.mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

// The kinds of the ending movie.
bool IsSpecialKind(s16 kind)
{
    // MovieFlagOfKind has a flag for these same three kinds. A kind added to one must be added to
    // the other, or its movie would leave no visited mark.
    return kind >= 1 && kind <= 3;
}

bool SwitchOn(s16 id)
{
    return SwitchStates_Get_466020(static_cast<u16>(id)) != 0;
}

// An absent hero is not dead.
bool HeroHealthBelowZero()
{
    // A health of exactly 0 does not count here, though it does in HeroHealthZeroOrBelow. The
    // calm, panic and slapped brains use this test to start the laugh; the possessed brain uses
    // the other to end a chant.
    return sActiveHero_5C1B68 && FP_Less(sActiveHero_5C1B68->mHealth, FP(0));
}

bool HeroHealthZeroOrBelow()
{
    return sActiveHero_5C1B68 && FP_LessEqual(sActiveHero_5C1B68->mHealth, FP(0));
}

// The lift the boss rides, or null when its platform is gone or is not a lift.
LiftPoint* RiddenLift(const Bostrel& boss)
{
    // Null does not mean that mPlatformId is -1: the id may still name an object that has gone.
    // The riding states of the calm and panic brains clear it when they see this.
    BaseGameObject* platform = FindById(boss.mPlatformId);
    if (!platform || platform->Type() != MivoTypes::eLiftPoint_78)
    {
        return nullptr;
    }
    return dynamic_cast<LiftPoint*>(platform);
}

DeathFadeOut* FadeById(s32 id)
{
    // A dynamic_cast of null gives null, so a missing object and an object of another class both
    // come back as "no fade".
    return dynamic_cast<DeathFadeOut*>(FindById(id));
}

// Kinds outside 0 to 5 burst as kind 0 does.
GibType GibsOfKind(s16 kind)
{
    switch (kind)
    {
        case 1:
            return GibType::eBostrelSecond_7;
        case 2:
            return GibType::eBostrelThird_8;
        case 3:
            return GibType::eBostrelFourth_9;
        default:
            return GibType::eBostrelFirst_6;
    }
}

// The pointer leads to a global, so the possessed brain can mark the matching place as visited
// without knowing which one it is. Kinds without a movie give null.
s16* MovieFlagOfKind(s16 kind)
{
    switch (kind)
    {
        case 1:
            return &sVisitedParceloEnder_5C1C06;
        case 2:
            return &sVisitedBarracks_5C1C04;
        case 3:
            return &sVisitedOssiworks_5C1C02;
        default:
            return nullptr;
    }
}

void RequestBrainMusic(Bostrel& boss, MusicTypes kind)
{
    // Each brain asks for its music on every run, before looking at its state. A boss for which
    // the map has no valid direction asks for nothing, so it does not disturb the music.
    if (gMap_5C3030.GetDirection_4811A0(boss.mLevelId, boss.mPathId, boss.mPosX, boss.mPosY) != CameraPos::eCamInvalid_m1)
    {
        MusicController::PlayMusic_47FD60(kind, &boss, 0, 0);
    }
}

bool ChantInRange(const Bostrel& boss)
{
    return Event_Is_Event_In_Range_422C30(kEventJexOhm, boss.mPosX, boss.mPosY, boss.mScale) != nullptr;
}

// The boss shouts and, some frames later, cries for help.
s16 StartPanic(Bostrel& boss)
{
    // A chant within range replaces the record's delay with 10 frames. The 0 returned is the first
    // state of the panic brain, which waits for this deadline before it cries for help.
    boss.mBrainTimer = Now() + (ChantInRange(boss) ? kHelpDelayWhileChanted : boss.mPathRecordCopy.mScreamHelpDelay);
    Bostrel::Speak_444640(&boss, BostrelSpeak::eHey_0);
    boss.SetBrain(&Bostrel::Brain_1_Panic_4412F0);
    return 0;
}

// Another boss's remark in this one's cell is answered 20 frames later.
bool HeardAnotherBoss(Bostrel& boss)
{
    // The event found may be the boss's own remark. Without the comparison with the boss itself it
    // would answer itself again and again.
    BaseAnimatedWithPhysicsGameObject* source =
        Event_Is_Event_In_Range_422C30(kEventBostrelRemark, boss.mPosX, boss.mPosY, boss.mScale);
    return source && source != &boss;
}

s16 WaitToAnswer(Bostrel& boss)
{
    // The 9 returned is a state of the calm brain, so this helper belongs to that brain alone.
    // That state speaks once the deadline has passed.
    boss.mBrainTimer = Now() + kAnswerDelay;
    return 9;
}

// Laughs once, then stays in a death state that does nothing.
s16 LaughAtDeadHero(Bostrel& boss)
{
    // State 6 has no case in the death brain and falls to its default, which returns the same
    // number, so the boss neither shrinks nor bursts.
    Bostrel::Speak_444640(&boss, BostrelSpeak::eLaugh_7);
    boss.SetBrain(&Bostrel::Brain_4_Death_442010);
    return 6;
}

bool NearLineEnd(Bostrel& boss, s16 gridBlocks)
{
    // The end tested is the one the boss is facing; an end close behind it does not count. The
    // boss needs a collision line: the calm and panic brains return early without one, and the
    // slapped brain checks for it before calling.
    return boss.Check_IsOnEndOfLine_408E90(FacesLeft(boss) ? 1 : 0, gridBlocks) != 0;
}

bool AtEndOrBlocked(Bostrel& boss)
{
    return NearLineEnd(boss, 1) || boss.PathBlocked_4442F0(FP(0), 1);
}

s16 Rest(Bostrel& boss, s16 subState)
{
    // The deadline falls 30 to 120 frames ahead. The state is handed straight back so that a
    // caller can set the rest and choose what follows in one return: in the calm brain, 4 rests
    // before a turn and 5 before a fresh start.
    const s16 frames = Math_RandomRange_496AB0(kRestMin, kRestMax);
    boss.mBrainTimer = Now() + frames;
    return subState;
}

void ClearHelpSwitch(const Bostrel& boss)
{
    // Used by the panic and slapped brains just before they hand over to the calm one, so the
    // record's help switch does not stay on after the scare.
    SwitchStates_Do_Operation_465F00(boss.mPathRecordCopy.mHelpSwitchId, SwitchOp::eSetFalse_1);
}

} // namespace

// ---- The tests ----

s16 Bostrel::ShouldPanic_440200(s16 evenIfNotFacing)
{
    // Being seen is the first of four causes, and it needs all of these conditions together. The
    // target is the controlled character, not the hero as such, so a possessed creature can
    // frighten the boss too. The calm brain passes 0 and must be facing the target; the panic and
    // slapped brains pass 1, so turning away does not calm the boss.
    auto* controlled = dynamic_cast<BaseZaduzGameObject*>(sControlledCharacter_5C1B8C);
    if (controlled && IsLineOfSightBetween_4403B0(this, controlled) && !(controlled->mLivingFlags & kInvisible) &&
        !BaseZaduzGameObject::IsInInvisibleZone_425710(controlled) && !Event_Get_422C00(kEventResetting) &&
        gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0) &&
        gMap_5C3030.Is_Point_In_Current_Camera_4810D0(controlled->mLevelId, controlled->mPathId, controlled->mPosX,
                                                      controlled->mPosY, 0) &&
        (evenIfNotFacing || vIsFacingMe(controlled)))
    {
        return 1;
    }
    // A chant within range is enough without sight or facing.
    if (Event_Is_Event_In_Range_422C30(kEventJexOhm, mPosX, mPosY, mScale))
    {
        return 1;
    }
    // The alarm is tested without a position, so it frightens the boss wherever it is.
    if (Event_Get_422C00(kEventAlarm))
    {
        return 1;
    }
    // Speech counts when it comes from the controlled character; speech from any other creature
    // found in range is ignored.
    BaseAnimatedWithPhysicsGameObject* speaker = Event_Is_Event_In_Range_422C30(kEventSpeaking, mPosX, mPosY, mScale);
    if (speaker && speaker == sControlledCharacter_5C1B8C)
    {
        return 1;
    }
    return 0;
}

s32 Bostrel::IsLineOfSightBetween_4403B0(Bostrel* pBoss, BaseZaduzGameObject* pObj)
{
    if (!pBoss || !pObj)
    {
        return 0;
    }
    // The ray runs from the boss's position to the middle of the target's rectangle. The sums
    // treat w and h as the right and bottom edges, not as sizes: edges at 100 and 140 give a
    // middle of 120.
    PSX_RECT rect{};
    pObj->vGetBoundingRect(&rect, 1);
    const FixedPoint targetX = FP_FromInteger((rect.x + rect.w) / 2);
    const FixedPoint targetY = FP_FromInteger((rect.y + rect.h) / 2);
    PathLine* line = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    const u32 mask = pBoss->mScale == 1 ? kSightMaskFull : kSightMaskHalf;
    // A ray that hits a line means the view is blocked, so the result is turned round: hit gives
    // 0, no hit gives 1.
    return RaycastCurrentPath(pBoss->mPosX, pBoss->mPosY, targetX, targetY, &line, &hitX, &hitY, mask) ? 0 : 1;
}

void Bostrel::SpeakRandomish_4405D0()
{
    // The choice follows the parity of the frame counter: frame 500 gives a laugh, frame 501 a
    // remark. No random number is used up.
    Speak_444640(this, (sGnFrame_5C1B84 % 2) == 0 ? BostrelSpeak::eLaugh_7 : BostrelSpeak::eRemark_5);
}

// ---- Calm ----

s16 Bostrel::Brain_0_Calm_WalkAround_440B40()
{
    // State 0 chooses what to do, 1 carries it on, 2 and 8 wait for the boss to stand, 3 to 6
    // handle speech and rests, and 9 answers another boss. The number returned is the state for
    // the next run, or the first state of a new brain when SetBrain was called.
    RequestBrainMusic(*this, MusicTypes::ePatrol_4);

    constexpr s16 kRidingLift = 7;
    LiftPoint* lift = RiddenLift(*this);
    // A lift between floors overrides whatever the boss was doing. The riding state itself is let
    // through, so that its own case below can notice the arrival.
    if (lift && !lift->vOnAnyFloor_461920() && mBrainSubState != kRidingLift)
    {
        mNextMotion = kMotionIdle;
        return kRidingLift;
    }
    // Without a collision line there is nothing to walk on, and the line-end tests further down
    // need one. State 8 then waits for the boss to stand before it chooses again.
    if (!mCollisionLine)
    {
        return 8;
    }
    if (HeroHealthBelowZero())
    {
        return LaughAtDeadHero(*this);
    }

    const s16 behaviour = mPathRecordCopy.mBehaviour;
    switch (mBrainSubState)
    {
        case 0:
            // Nothing is chosen until the last motion is over, so a turn or a landing is not cut
            // short by a new request.
            if (mCurrentMotion != kMotionIdle)
            {
                return 0;
            }
            if (ShouldPanic_440200(0))
            {
                return StartPanic(*this);
            }
            if (HeardAnotherBoss(*this))
            {
                return WaitToAnswer(*this);
            }
            if (behaviour != kWalkToAndFro)
            {
                mNextMotion = kMotionIdle;
                return 1;
            }
            // The way ahead is tested before the walk begins, so a boss standing at an edge or a
            // wall turns first instead of stepping into it.
            if (AtEndOrBlocked(*this))
            {
                mNextMotion = kMotionTurn;
                return 2;
            }
            mNextMotion = kMotionBeginWalk;
            return 1;

        case 1:
        {
            if (ShouldPanic_440200(0))
            {
                return StartPanic(*this);
            }
            if (HeardAnotherBoss(*this))
            {
                return WaitToAnswer(*this);
            }
            if (behaviour == kWalkToAndFro)
            {
                if (AtEndOrBlocked(*this))
                {
                    // At the end of its walk the boss may speak, if its last calm remark is far
                    // enough back. Both ways lead to a rest in state 4 and then a turn; speaking
                    // just puts state 3 in between.
                    if (mRandomSpeakTimer < Now())
                    {
                        mRandomSpeakTimer = Now() + kRandomTimer;
                        SpeakRandomish_4405D0();
                        return 3;
                    }
                    mNextMotion = kMotionIdle;
                    return Rest(*this, 4);
                }
            }
            else
            {
                // A byte below 5 comes up 5 times in 256, about once in 51 frames. The timer then
                // keeps turns more than 120 frames apart, however the numbers fall.
                const u8 turnByte = Math_NextRandom();
                if (turnByte < 5 && mRandomTurnTimer < Now())
                {
                    mRandomTurnTimer = Now() + kRandomTimer;
                    mNextMotion = kMotionTurn;
                    return 2;
                }
            }
            // A second random byte is drawn for speech, so a turn and a remark are separate
            // chances. After the remark, state 6 waits for the boss to stand and state 5 gives it
            // a rest.
            const u8 speakByte = Math_NextRandom();
            if (speakByte < 5 && mRandomSpeakTimer < Now())
            {
                mRandomSpeakTimer = Now() + kRandomTimer;
                SpeakRandomish_4405D0();
                return 6;
            }
            return 1;
        }

        case 2:
        case 8:
            return mCurrentMotion == kMotionIdle ? 0 : mBrainSubState;

        case 3:
            // Standing is not enough here: the word must be over too, or the rest would begin
            // while the boss is still speaking.
            if (mCurrentMotion == kMotionIdle && mSpeechWord == BostrelSpeak::eNone_255)
            {
                return Rest(*this, 4);
            }
            return 3;

        case 4:
            if (ShouldPanic_440200(0))
            {
                return StartPanic(*this);
            }
            if (HeardAnotherBoss(*this))
            {
                return WaitToAnswer(*this);
            }
            // The rest can be broken by a threat or a remark, tested above on each run. If nothing
            // happens the boss turns, and state 2 leads back to state 0 for the walk the other
            // way.
            if (!Passed(mBrainTimer))
            {
                return 4;
            }
            mNextMotion = kMotionTurn;
            return 2;

        case 5:
            if (ShouldPanic_440200(0))
            {
                return StartPanic(*this);
            }
            if (HeardAnotherBoss(*this))
            {
                return WaitToAnswer(*this);
            }
            return Passed(mBrainTimer) ? 0 : 5;

        case 6:
            return mCurrentMotion == kMotionIdle ? Rest(*this, 5) : 6;

        case kRidingLift:
            // When the lift has gone, the old id is cleared so that later runs do not go on
            // looking for it.
            if (lift)
            {
                return lift->vOnAnyFloor_461920() ? 0 : kRidingLift;
            }
            mPlatformId = -1;
            return 0;

        case 9:
            // Threats are not tested during this short wait, nor in state 6 after it. One that
            // arrives meanwhile is noticed in state 5, during the rest that follows the answer.
            if (!Passed(mBrainTimer))
            {
                return 9;
            }
            mBroadcastHelp = 1;
            Speak_444640(this, BostrelSpeak::eRemark_5);
            return 6;

        default:
            return mBrainSubState;
    }
}

// ---- Panic ----

s16 Bostrel::Brain_1_Panic_4412F0()
{
    // State 0 waits to cry for help, 1 decides, 2 carries on, 3 and 7 wait for the boss to stand,
    // and 4 and 5 wait for a cry to end. The numbers differ from those of the calm brain: riding a
    // lift is 6 here and 7 there.
    RequestBrainMusic(*this, MusicTypes::eChase_8);

    constexpr s16 kRidingLift = 6;
    LiftPoint* lift = RiddenLift(*this);
    if (lift && !lift->vOnAnyFloor_461920() && mBrainSubState != kRidingLift)
    {
        mNextMotion = kMotionIdle;
        return kRidingLift;
    }
    if (!mCollisionLine)
    {
        return 7;
    }
    if (HeroHealthBelowZero())
    {
        return LaughAtDeadHero(*this);
    }

    const s16 behaviour = mPathRecordCopy.mBehaviour;
    switch (mBrainSubState)
    {
        case 0:
            // Both the delay set by StartPanic and the end of the shout are needed. The threat
            // frame is set here so that the calming delay counts from the first cry for help, not
            // from some earlier scare.
            if (Passed(mBrainTimer) && mCurrentMotion == kMotionIdle)
            {
                mLastThreatFrame = Now();
                Speak_444640(this, BostrelSpeak::eHelp_6);
                return 4;
            }
            return 0;

        case 1:
            if (mCurrentMotion != kMotionIdle)
            {
                return 1;
            }
            // A threat restarts the calming delay. With a delay of 100 and a last threat at frame
            // 500, the boss is still in panic at frame 600 and calms down at 601. This is tested
            // in this state alone; state 2 comes back here after each cry or turn.
            if (ShouldPanic_440200(1))
            {
                mLastThreatFrame = Now();
            }
            else if (Now() - mLastThreatFrame > mPathRecordCopy.mToCalmDelay)
            {
                ClearHelpSwitch(*this);
                SetBrain(&Bostrel::Brain_0_Calm_WalkAround_440B40);
                return 0;
            }
            if (behaviour == kStand)
            {
                mNextMotion = kMotionIdle;
                return 2;
            }
            if (AtEndOrBlocked(*this))
            {
                mNextMotion = kMotionTurn;
                return 3;
            }
            mNextMotion = kMotionBeginWalk;
            return 2;

        case 2:
        {
            // The boss cries before it turns: state 5 waits until it stands and the word is over,
            // and then asks for the turn.
            if (behaviour == kWalkToAndFro)
            {
                if (AtEndOrBlocked(*this))
                {
                    Speak_444640(this, BostrelSpeak::eHelp_6);
                    return 5;
                }
            }
            else
            {
                const u8 turnByte = Math_NextRandom();
                if (turnByte < 5 && mRandomTurnTimer < Now())
                {
                    mRandomTurnTimer = Now() + kRandomTimer;
                    Speak_444640(this, BostrelSpeak::eHelp_6);
                    return 5;
                }
            }
            const u8 cryByte = Math_NextRandom();
            // The chance is 10 in 256 on each run, about once in 26 frames. The timer is not set
            // here but in state 4, so the 60 frames of quiet count from the end of the cry.
            if (cryByte < 10 && mRandomSpeakTimer < Now())
            {
                Speak_444640(this, BostrelSpeak::eHelp_6);
                return 4;
            }
            return 2;
        }

        case 3:
        case 7:
            return mCurrentMotion == kMotionIdle ? 1 : mBrainSubState;

        case 4:
            if (mCurrentMotion == kMotionIdle)
            {
                mRandomSpeakTimer = Now() + kPanicCryRepeat;
                return 1;
            }
            return 4;

        case 5:
            if (mCurrentMotion == kMotionIdle && mSpeechWord == BostrelSpeak::eNone_255)
            {
                mNextMotion = kMotionTurn;
                return 3;
            }
            return 5;

        case kRidingLift:
            // The same ending as in the calm brain, but back to state 1, so that the boss decides
            // again without repeating the opening wait and cry.
            if (!lift)
            {
                mPlatformId = -1;
                return 1;
            }
            return lift->vOnAnyFloor_461920() ? 1 : kRidingLift;

        default:
            return mBrainSubState;
    }
}

// ---- Slapped ----

s16 Bostrel::Brain_2_Slapped_441720()
{
    // State 0 decides between jumping, turning and calming down, 1 keeps the jumps going, and 2
    // and 3 wait for the boss to stand.
    RequestBrainMusic(*this, MusicTypes::eChase_8);

    // A fall goes before everything else, even the laugh at a dead hero. State 3 holds until the
    // boss has landed and stands.
    if (mCurrentMotion == kMotionFall)
    {
        return 3;
    }
    if (HeroHealthBelowZero())
    {
        return LaughAtDeadHero(*this);
    }

    switch (mBrainSubState)
    {
        case 0:
            if (mCurrentMotion != kMotionIdle)
            {
                return 0;
            }
            if (ShouldPanic_440200(1))
            {
                mLastThreatFrame = Now();
            }
            else if (Now() - mLastThreatFrame > mPathRecordCopy.mToCalmDelay)
            {
                ClearHelpSwitch(*this);
                SetBrain(&Bostrel::Brain_0_Calm_WalkAround_440B40);
                // The calm brain's turning state only waits for the boss to stand.
                const bool recordStartAhead = FP_GreaterEqual(FP_FromInteger(mPathRecordCopy.mTopLeft.x), mPosX);
                if (recordStartAhead)
                {
                    return FacesLeft(*this) ? 0 : 2;
                }
                return FacesLeft(*this) ? 2 : 0;
            }
            // The edge test needs a line and is skipped without one, while the blocked test runs
            // either way. State 1 asks for a line before both, so a boss in mid-air does not ask
            // for a turn.
            if ((mCollisionLine && NearLineEnd(*this, kSlappedLineEndBlocks)) || PathBlocked_4442F0(FP(0), 0))
            {
                mNextMotion = kMotionTurn;
                return 2;
            }
            mNextMotion = kMotionJump;
            return 1;

        case 1:
        {
            if (ShouldPanic_440200(1))
            {
                mLastThreatFrame = Now();
            }
            else if (Now() - mLastThreatFrame > mPathRecordCopy.mToCalmDelay)
            {
                // The boss just stops jumping here. State 0 makes the same test once it stands,
                // and that is where the switch is cleared and the brain changed.
                mNextMotion = kMotionIdle;
                return 0;
            }
            if (mCollisionLine && (NearLineEnd(*this, kSlappedLineEndBlocks) || PathBlocked_4442F0(FP(0), 0)))
            {
                mNextMotion = kMotionTurn;
                return 2;
            }
            const u8 cryByte = Math_NextRandom();
            // The cry does not change the state, so the jumps go on through it. As no later state
            // marks its end, the 40-frame pause is set at once.
            if (cryByte < 10 && mRandomSpeakTimer < Now())
            {
                PlaySound_Voxcall_444AF0(BostrelSpeak::eHelp_6, 0, 0, nullptr);
                mRandomSpeakTimer = Now() + kSlappedCryRepeat;
            }
            return 1;
        }

        case 2:
        case 3:
            return mCurrentMotion == kMotionIdle ? 0 : mBrainSubState;

        default:
            return mBrainSubState;
    }
}

// ---- Possessed ----

s16 Bostrel::Brain_3_PlayerControlled_441A30()
{
    // States 0 and 1 wait and stand under control, 2 is the chant that bursts the boss, and 3 to 6
    // play the movie: fade out, start it, wait for its end, fade in. State 6 then joins the chant
    // of state 2.
    RequestBrainMusic(*this, MusicTypes::ePossessed_9);

    DeathFadeOut* fade = FadeById(mFadeId);
    const s16 kind = mPathRecordCopy.mKind;
    // Worked out afresh on each run, because it is needed twice: state 1 starts the movie by it,
    // and state 2 uses it to keep the chant going after the movie without the player's input.
    const bool movie = IsSpecialKind(kind) && SwitchOn(mPathRecordCopy.mPlayMovieSwitchId);

    switch (mBrainSubState)
    {
        case 0:
            if (Passed(mBrainTimer))
            {
                ToStand_443B70();
                return 1;
            }
            return 0;

        case 1:
            if (!movie)
            {
                // A non-zero mPossessedDuringChant holds this back, so the boss does not start to
                // burst while that flag is set.
                if (Input_IsChanting_45F260() && mCurrentMotion != kMotionJump && mPossessedDuringChant == 0)
                {
                    mBrainTimer = Now() + kChantOutFrames;
                    SFX_Play_46FA90(Sfx(kSoundChantOut), 0, kFullScale);
                    SetAnim_43F9C0(kMotionChantShake, 1);
                    return 2;
                }
                return 1;
            }
            if (s16* flag = MovieFlagOfKind(kind))
            {
                *flag = 1;
            }
            // The id is kept, not the pointer, so each run looks the fade up again and gets null
            // if it has gone. State 3 does not wait when there is no fade.
            if (auto* toBlack = mivo_new<DeathFadeOut>())
            {
                toBlack->ctor_427030(kMovieFadeLayer, kFadeToBlack, 0, kMovieFadeSpeed, TPageAbr::eBlend_2);
                mFadeId = toBlack->mObjectId;
            }
            return 3;

        case 2:
            // The player must hold the chant for the whole 30 frames. Letting go returns the boss
            // to standing, and the next try starts with a new deadline.
            if (Input_IsChanting_45F260() || movie)
            {
                if (sGnFrame_5C1B84 % kChantParticleEvery == 0)
                {
                    const s16 dx = Math_RandomRange_496AB0(kChantParticleXMin, kChantParticleXMax);
                    const s16 dy = Math_RandomRange_496AB0(kChantParticleYMin, kChantParticleYMax);
                    New_TintChant_Particle_426BE0(mPosX + Scaled(mSpriteScale, dx), mPosY - Scaled(mSpriteScale, dy),
                                                  mSpriteScale, static_cast<Layer>(0));
                }
                // The 2 returned belongs to the death brain, where it is the burst; in this brain
                // 2 is the chant. The possessed mark is cleared first, and the music is stopped
                // directly, without the direction test of RequestBrainMusic.
                if (Passed(mBrainTimer) || HeroHealthZeroOrBelow())
                {
                    mLivingFlags &= static_cast<u16>(~kPossessed);
                    SetBrain(&Bostrel::Brain_4_Death_442010);
                    mBrainSubState = 2;
                    MusicController::PlayMusic_47FD60(MusicTypes::eNone_0, this, 0, 0);
                    return 2;
                }
                return 2;
            }
            ToStand_443B70();
            return 1;

        case 3:
            if (fade && !fade->mDone)
            {
                return 3;
            }
            // This runs when the screen has finished fading out, or at once if there is no fade.
            // Null entries are skipped, and the objects are marked dead, not deleted, so the list
            // is not changed while it is being walked.
            for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
            {
                BaseGameObject* obj = gBaseZaduzGameObjects_5C1B7C->ItemAt(i);
                if (obj && obj->Type() == MivoTypes::eGrox_125)
                {
                    obj->mFlags.Set(BaseGameObject::kDead);
                }
            }
            SetUpdateDelay(kMovieUpdateDelay);
            return 4;

        case 4:
        {
            // Drawing is switched off for the length of the movie. State 6 switches it on again,
            // so each way out of this state must still lead there.
            if (pScreenManager_5BB5F4)
            {
                pScreenManager_5BB5F4->mScreenFlags &= ~ScreenManager::kRenderEnabled;
            }
            sLevelId_dword_5CA408 = gMap_5C3030.currentLevel;
            const LevelIds level = static_cast<LevelIds>(gMap_5C3030.currentLevel);
            const FmvInfo* record = Path_Get_FMV_Record_460F70(level, static_cast<u16>(mPathRecordCopy.mMovieId));
            // A missing record costs the movie but not the rest: going on to state 5 still
            // restores the picture and the drawing.
            if (!record)
            {
                LOG_ERROR("Boss names movie " << mPathRecordCopy.mMovieId << " which level " << gMap_5C3030.currentLevel
                                              << " has no record of: no movie is played");
                return 5;
            }
            u32 position = 0;
            Get_fmvs_sectors_494460(record->fmvFileName, nullptr, nullptr, &position, nullptr, nullptr);
            if (auto* player = mivo_new<Movie>())
            {
                player->ctor_4DFDE0(record->fmvParam1, position, static_cast<s16>(record->fmvFlags & 1),
                                    record->fmvParam2, record->fmvParam3);
            }
            return 5;
        }

        case 5:
            // The count stays above zero while a movie is there. If none could be made and no
            // other is playing, the wait ends at once.
            if (sMovie_ref_count_BB4AE4)
            {
                return 5;
            }
            gPsxDisplay_5C1130.PutCurrentDispEnv_41DFA0();
            if (pScreenManager_5BB5F4)
            {
                // The current camera's picture is put back into video memory before drawing is
                // switched on again, so the fade has the right room behind it.
                const Camera* current = gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)];
                if (current && current->cameraImage)
                {
                    pScreenManager_5BB5F4->DecompressCameraToVRam_40EF60(reinterpret_cast<u16**>(current->cameraImage));
                }
            }
            // The same fade object is used again for the way back from black, so no second one is
            // needed. Without it the picture simply returns.
            if (fade)
            {
                fade->Init_427140(kMovieFadeLayer, kFadeFromBlack, 1, kMovieFadeSpeed);
            }
            return 6;

        case 6:
            if (GetSoundAPI().mRestart)
            {
                GetSoundAPI().mRestart();
            }
            if (pScreenManager_5BB5F4)
            {
                pScreenManager_5BB5F4->mScreenFlags |= ScreenManager::kRenderEnabled;
            }
            // The same start as the chant in state 1, but begun by the movie's end. State 2 goes
            // on without the player as long as the movie switch stays on, and so leads to the
            // burst.
            mBrainTimer = Now() + kChantOutFrames;
            SFX_Play_46FA90(Sfx(kSoundChantOut), 0, kFullScale);
            SetAnim_43F9C0(kMotionChantShake, 1);
            return 2;

        default:
            return mBrainSubState;
    }
}

// ---- Death ----

s16 Bostrel::Brain_4_Death_442010()
{
    // There are three ways in: state 0 after a death fall, 2 for the burst that ends a possession,
    // and 4 or 5 after a knock back. State 6 is the laughing boss and has no case.
    RequestBrainMusic(*this, MusicTypes::eNone_0);

    switch (mBrainSubState)
    {
        case 0:
            // Health goes to 0 when the fall has played to its end, not at its start.
            if (mCurrentMotion == kMotionDeathFall && AnimationAtLastFrame(*this))
            {
                mHealth = FP(0);
                mBrainTimer = Now() + kLieDeadFrames;
                return 1;
            }
            return 0;

        case 1:
            // The deadline allows 90 runs of shrinking at one a frame. Each takes about 0.008, so
            // a boss at scale 1 ends near 0.28.
            if (Passed(mBrainTimer))
            {
                ToDead_43F640();
                // A respawn has set the waiting brain's first state.
                return mBrainSubState;
            }
            // A half-scale boss ends below 0: the respawn reads the scale it shrank to.
            mSpriteScale = mSpriteScale - kShrinkStep;
            // Over the same 90 runs each colour channel falls by 180, so the body darkens while it
            // shrinks.
            mRed = static_cast<s16>(mRed - kDarkenStep);
            mGreen = static_cast<s16>(mGreen - kDarkenStep);
            mBlue = static_cast<s16>(mBlue - kDarkenStep);
            DeathSmokeEffect(true);
            return 1;

        case 2:
        {
            const s16 kind = mPathRecordCopy.mKind;
            if (kind == 4)
            {
                Sys_FatalError("Didn't expect bostrel type 4 for gibs!");
            }
            if (kind == 5)
            {
                Sys_FatalError("Didn't expect bostrel type 5 for gibs!");
            }
            const GibType gibs = GibsOfKind(kind);
            // The pieces take over the boss's velocity, so they must be made before it is set to 0
            // below.
            if (auto* pieces = mivo_new<Gibs>())
            {
                pieces->ctor_40FB40(gibs, mPosX, mPosY, mVelocityX, mVelocityY, mSpriteScale, 0);
            }
            // The height of 30 is scaled with the boss: at scale 0.5 the blood and the smoke start
            // 15 units above its position.
            const FixedPoint bloodY = mPosY - Scaled(mSpriteScale, kBloodDy);
            if (auto* blood = mivo_new<Blood>())
            {
                blood->ctor_40F0B0(mPosX, bloodY, FP(0), FP(0), mSpriteScale, kBloodDrops);
            }
            New_Smoke_Particles_426C70(mPosX, bloodY, mSpriteScale, kSmokePuffs, kSmokeGrey, kSmokeGrey, kSmokeGrey);
            SFX_Play_46FA90(Sfx(kSoundGibs), kSoundGibsVolume, mSpriteScale);
            SFX_Play_46FA90(Sfx(kSoundSplat), kSoundSplatVolume, mSpriteScale);
            mAnimation.mAnimFlags &= ~static_cast<u32>(AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render);
            SetAnim_43F9C0(kMotionChantShake, 1);
            mVelocityX = FP(0);
            mVelocityY = FP(0);
            mHealth = FP(0);
            // The boss stays on as an object for 40 more frames, not drawn, so that state 3 can
            // time its end.
            mBrainTimer = Now() + kAfterBurstFrames;
            return 3;
        }

        case 3:
            if (Passed(mBrainTimer))
            {
                ToDead_43F640();
                // The state is read again after ToDead_43F640, because a respawn may have changed
                // it; a fixed number would overwrite that.
                return mBrainSubState;
            }
            return 3;

        case 4:
        case 5:
            // The knock back must be over and the boss on a line, so a body still in the air does
            // not begin to shrink. From here it shares the shrinking state with the death fall.
            if (mCollisionLine && mCurrentMotion == kMotionKnockBack && AnimationAtLastFrame(*this))
            {
                mBrainTimer = Now() + kLieDeadFrames;
                return 1;
            }
            return mBrainSubState;

        default:
            return mBrainSubState;
    }
}

// ---- Waiting to appear ----

s16 Bostrel::Brain_5_WaitToSpawn_442490()
{
    RequestBrainMusic(*this, MusicTypes::eNone_0);

    switch (mBrainSubState)
    {
        case 0:
            // The switch is read in this state alone. Once the delay has begun, turning the switch
            // off again does not stop the boss from appearing.
            if (SwitchOn(mPathRecordCopy.mSpawnSwitchId))
            {
                mBrainTimer = Now() + mPathRecordCopy.mSpawnDelay;
                return 1;
            }
            return 0;

        case 1:
            if (!Passed(mBrainTimer))
            {
                return 1;
            }
            // Drawing, possession and the type are all set when the delay is over, so the boss
            // becomes visible and open to possession in the same run.
            mFlags.Set(BaseGameObject::kDrawable);
            mLivingFlags |= kCanBePossessed;
            SetType(MivoTypes::eBostrel_67);
            if (mPathRecordCopy.mSpawnType == kSpawnWithSparks)
            {
                SFX_Play_46FBA0(Sfx(kSoundSparkAppear), kSoundSparkAppearVolume, kSoundSparkAppearPitch, kFullScale);
                for (const PSX_Point& offset : sBostrelSpawnSparkOffsets)
                {
                    // For a boss at 100, 200 the first offset, -25, -5, puts a spark at 88, 184,
                    // and the last, 0, 0, puts one at 113, 189. The fraction of the position is
                    // dropped.
                    const s32 sparkX = FP_GetExponent(mPosX) + offset.x + kSpawnSparkDx;
                    const s32 sparkY = FP_GetExponent(mPosY) + offset.y + kSpawnSparkDy;
                    if (auto* spark = mivo_new<Spark>())
                    {
                        spark->ctor_4CBBB0(FP(sparkX), FP(sparkY), kFullScale, kSpawnSparkCount, kSpawnSparkMinAngle,
                                           kSpawnSparkMaxAngle, SparkType::eChantSparkle_1);
                    }
                }
                PSX_RECT rect{};
                vGetBoundingRect(&rect, 1);
                // The middle of the rectangle is found as in the line-of-sight test, then moved 60
                // scaled units down.
                New_DestroyOrCreateObject_Particle_426F40(
                    FP_FromInteger((rect.x + rect.w) / 2),
                    FP_FromInteger((rect.y + rect.h) / 2) + Scaled(mSpriteScale, kSpawnCreateParticleDy), mSpriteScale);
                if (auto* burst = mivo_new<ParticleBurst>())
                {
                    burst->ctor_41CF50(mPosX, mPosY - FP(kSpawnBurstDy), kSpawnBurstCount, kFullScale,
                                       BurstType::eOrangeSparks_3, kSpawnBurstSpeedShift);
                }
            }
            else
            {
                SFX_Play_46FA90(Sfx(kSoundAppear), 0, kFullScale);
            }
            // Both kinds of arrival end with a remark, and state 2 keeps the calm brain waiting
            // until it has been spoken.
            Speak_444640(this, BostrelSpeak::eRemark_5);
            return 2;

        case 2:
            if (mCurrentMotion == kMotionIdle && mSpeechWord == BostrelSpeak::eNone_255)
            {
                SetBrain(&Bostrel::Brain_0_Calm_WalkAround_440B40);
                // The 0 is both stored and returned, so the calm brain starts by choosing what to
                // do.
                mBrainSubState = 0;
                return 0;
            }
            return 2;

        default:
            return mBrainSubState;
    }
}
