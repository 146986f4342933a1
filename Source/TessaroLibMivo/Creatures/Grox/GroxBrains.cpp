/*
 * Decides what a guard does on patrol. RunBrain calls the member function held in mBrain, which
 * tests orders, sight, sound and timers in a fixed order; the first test that fires usually sets
 * another brain and, for a new movement, asks for it through mNextMotion. Walking up to a bound
 * leads to a pause in the idle brain, then a turn, then walking again, and mBrainTimer holds the
 * frame on which the pause runs out. The order of the tests is the priority of the reactions, so
 * moving one changes behaviour.
 */
#include "Creatures/Grox/Grox.hpp"

#include "Core/Grid.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Math/Math.hpp"
#include "Sound/MusicController.hpp"

// The position in this table, not the number in a function's name, is the save index:
// Brain_KilledEnemy_10 stands at 11. Inserting or moving an entry would make an index saved
// earlier select a different brain.
const Grox::TGroxBrainFn sGrox_brain_table[Grox::kBrainCount] = {
    &Grox::Brain_Death_0_4BBFB0,
    &Grox::Brain_ReturnControlToJexAndDie_1_4BC410,
    &Grox::Brain_Possessed_2_4BBCF0,
    &Grox::Brain_DeathDropDeath_3_4BC1E0,
    &Grox::Brain_ListeningToBostrel_4_4B9D20,
    &Grox::Brain_Empty_5_4B3220,
    &Grox::Brain_Empty_6_4B3420,
    &Grox::Brain_SpottedEnemy_7_4B3240,
    &Grox::Brain_Empty_8_4B3120,
    &Grox::Brain_Empty_9_4B3440,
    &Grox::Brain_EnemyDead_10_4B3460,
    &Grox::Brain_KilledEnemy_10_4B35C0,
    &Grox::Brain_PanicTurning_12_4BC490,
    &Grox::Brain_PanicRunning_13_4BC780,
    &Grox::Brain_PanicYelling_14_4BCA70,
    &Grox::Brain_Idle_15_4BD800,
    &Grox::Brain_StopChasing_16_4BCE30,
    &Grox::Brain_Chasing_17_4BCBD0,
    &Grox::Brain_StartChasing_18_4BCEB0,
    &Grox::Brain_Turning_19_4BDDD0,
    &Grox::Brain_StoppingNextToTallek_20_4BF1E0,
    &Grox::Brain_Walking_21_4BE0C0,
    &Grox::Brain_GetAlertedTurn_22_4BE990,
    &Grox::Brain_GetAlerted_23_4BEC40,
    &Grox::Brain_BeatingUp_24_4BF2B0,
    &Grox::Brain_DiscussionWhat_25_4BF380,
    &Grox::Brain_Empty_26_4BF620,
    &Grox::Brain_Empty_27_4BF600,
    &Grox::Brain_ZShooting_28_4BFA70,
    &Grox::Brain_Shooting_29_4BF750,
    &Grox::Brain_ZSpottedEnemy_30_4BFA30,
    &Grox::Brain_WakingUp_31_4B9390,
    &Grox::Brain_Inactive_32_4B9430,
    &Grox::Brain_Paused_33_4B8DD0,
    &Grox::Brain_Sleeping_34_4B9170,
    &Grox::Brain_ChaseAndDisappear_35_4BF640,
};

// Kept in the same order as sGrox_brain_table. Some texts differ from the function they stand
// beside, such as Brain_GameEnder_35 for Brain_ChaseAndDisappear_35, so a search for one will not
// find the other.
const BrainFunctionData<Grox, s16> sGroxBrainFunctionData[Grox::kBrainCount] = {
    {&Grox::Brain_Death_0_4BBFB0, "Brain_Death_0"},
    {&Grox::Brain_ReturnControlToJexAndDie_1_4BC410, "Brain_ReturnControlToJexAndDie_1"},
    {&Grox::Brain_Possessed_2_4BBCF0, "Brain_Possessed_2"},
    {&Grox::Brain_DeathDropDeath_3_4BC1E0, "Brain_DeathDropDeath_3"},
    {&Grox::Brain_ListeningToBostrel_4_4B9D20, "Brain_ListeningToBostrel_4"},
    {&Grox::Brain_Empty_5_4B3220, "Brain_Empty_5"},
    {&Grox::Brain_Empty_6_4B3420, "Brain_Empty_6"},
    {&Grox::Brain_SpottedEnemy_7_4B3240, "Brain_SpottedEnemy_7"},
    {&Grox::Brain_Empty_8_4B3120, "Brain_Empty_8"},
    {&Grox::Brain_Empty_9_4B3440, "Brain_Empty_9"},
    {&Grox::Brain_EnemyDead_10_4B3460, "Brain_EnemyDead_10"},
    {&Grox::Brain_KilledEnemy_10_4B35C0, "Brain_KilledEnemy_10"},
    {&Grox::Brain_PanicTurning_12_4BC490, "Brain_PanicTurning_12"},
    {&Grox::Brain_PanicRunning_13_4BC780, "Brain_PanicRunning_13"},
    {&Grox::Brain_PanicYelling_14_4BCA70, "Brain_PanicYelling_14"},
    {&Grox::Brain_Idle_15_4BD800, "Brain_Idle_15"},
    {&Grox::Brain_StopChasing_16_4BCE30, "Brain_StopChasing_16"},
    {&Grox::Brain_Chasing_17_4BCBD0, "Brain_Chasing2_17"},
    {&Grox::Brain_StartChasing_18_4BCEB0, "Brain_Chasing1_18"},
    {&Grox::Brain_Turning_19_4BDDD0, "Brain_Turning_19"},
    {&Grox::Brain_StoppingNextToTallek_20_4BF1E0, "Brain_StoppingNextToTallek_20"},
    {&Grox::Brain_Walking_21_4BE0C0, "Brain_Walking_21"},
    {&Grox::Brain_GetAlertedTurn_22_4BE990, "Brain_GetAlertedTurn_22"},
    {&Grox::Brain_GetAlerted_23_4BEC40, "Brain_GetAlerted_23"},
    {&Grox::Brain_BeatingUp_24_4BF2B0, "Brain_BeatingUp_24"},
    {&Grox::Brain_DiscussionWhat_25_4BF380, "Brain_DiscussionWhat_25"},
    {&Grox::Brain_Empty_26_4BF620, "Brain_Empty_26"},
    {&Grox::Brain_Empty_27_4BF600, "Brain_Empty_27"},
    {&Grox::Brain_ZShooting_28_4BFA70, "Brain_ShootingFromBackground_28"},
    {&Grox::Brain_Shooting_29_4BF750, "Brain_Shooting_29"},
    {&Grox::Brain_ZSpottedEnemy_30_4BFA30, "Brain_SpottedEnemyFromBackground_30"},
    {&Grox::Brain_WakingUp_31_4B9390, "Brain_WakingUp_31"},
    {&Grox::Brain_Inactive_32_4B9430, "Brain_Inactive_32"},
    {&Grox::Brain_Paused_33_4B8DD0, "Brain_Paused_33"},
    {&Grox::Brain_Sleeping_34_4B9170, "Brain_Sleeping_34"},
    {&Grox::Brain_ChaseAndDisappear_35_4BF640, "Brain_GameEnder_35"},
};

s16 Grox::BrainSaveIndex() const
{
    return BrainToSaveIndex(mBrain, sGrox_brain_table, BrainIndexMatch::eLast);
}

bool Grox::SetBrainFromSaveIndex(s32 index)
{
    return BrainFromSaveIndex(mBrain, sGrox_brain_table, index);
}

void Grox::RunBrain()
{
    // The result is stored after the brain has run, so it replaces anything the brain or a helper
    // wrote to mBrainSubState during the call. A brain set during the call first runs on the next
    // RunBrain, unless a helper calls it directly as WaitOrWalk does.
    mBrainSubState = (this->*mBrain.Get())();
}

// Nothing sets these brains; only a saved index can select them.
s16 Grox::Brain_Empty_5_4B3220()
{
    NOT_IMPLEMENTED();
    return 0;
}

s16 Grox::Brain_Empty_6_4B3420()
{
    NOT_IMPLEMENTED();
    return 0;
}

s16 Grox::Brain_Empty_8_4B3120()
{
    NOT_IMPLEMENTED();
    return 0;
}

s16 Grox::Brain_Empty_9_4B3440()
{
    NOT_IMPLEMENTED();
    return 0;
}

s16 Grox::Brain_Empty_26_4BF620()
{
    NOT_IMPLEMENTED();
    return 0;
}

s16 Grox::Brain_Empty_27_4BF600()
{
    NOT_IMPLEMENTED();
    return 0;
}

// ---- The patrol ----

namespace {

constexpr s16 kStand = 0;
constexpr s16 kWalk = 2;
constexpr s16 kTurn = 5;
// Marks that no motion is waiting in mNextMotion; 0 cannot serve for that because it asks for
// standing.
constexpr s16 kNoMotion = -1;
// The patrol brains below each return one fixed value on every path, whichever branch was taken,
// so the value says which brain ran and not what it decided.
constexpr s16 kPausedReturns = 101;
constexpr s16 kInactiveReturns = 103;
constexpr s16 kIdleReturns = 104;
constexpr s16 kTurningReturns = 106;
constexpr s16 kWalkingReturns = 108;
// Idle guards let one voice in four that is not the controlled character's pass.
constexpr u8 kIgnoreOtherVoicesFrom = 192;
constexpr s32 kBeatWorkerStopTime = 30;

// Deadlines are kept as absolute frames: Now() plus a delay when set, compared with Now() later.
s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

// Tells only that the event is up, not who raised it; code that cares about the raiser calls
// Event_Get itself.
bool Raised(s16 event)
{
    return Event_Get_422C00(event) != nullptr;
}

} // namespace

void Grox::ToTurn_4BE090()
{
    mNextMotion = kTurn;
    SetBrain(&Grox::Brain_Turning_19_4BDDD0);
}

// Starts walking, or pauses at once when the guard faces a bound no more than two blocks away.
// With a block of 25 and a right bound of 1000, a guard facing right pauses from x 950 on.
void Grox::WaitOrWalk_4BE870()
{
    // Walk has to be pending before the walking brain runs, because that brain sends a standing
    // guard with no walk pending back to a pause.
    mNextMotion = kWalk;
    SetBrain(&Grox::Brain_Walking_21_4BE0C0);
    const FixedPoint twoBlocks = ScaleToGridSize_4498B0(mSpriteScale) * FP_FromInteger(2);
    const bool left = IsFacingEffectiveLeft_4BB780();
    if ((!left && mPosX + twoBlocks >= FP_FromInteger(mRightBoundX)) ||
        (left && mPosX - twoBlocks <= FP_FromInteger(mLeftBoundX)))
    {
        PauseALittle_4BDD00();
    }
    else
    {
        // Run directly so that the guard reacts in this same frame. The call may itself change the
        // brain, and its return value is dropped.
        Brain_Walking_21_4BE0C0();
    }
    MusicController::PlayMusic_47FD60(MusicController::MusicTypes::ePatrol_4, this, 0, 0);
}

// The side the sprite faces picks which pair of pause times from the record applies, so the two
// ends of a patrol can have different waits.
void Grox::PauseALittle_4BDD00()
{
    const bool left = (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    const s16 least = RecordField(left ? GroxRecord::kPauseLeftMin : GroxRecord::kPauseRightMin);
    const s16 most = RecordField(left ? GroxRecord::kPauseLeftMax : GroxRecord::kPauseRightMax);
    mBrainTimer = Now() + least;
    // Keeps the remainder below from dividing by zero; when the two times are equal, or the larger
    // is given first, the wait is simply the least.
    if (most > least)
    {
        const u8 extra = Math_NextRandom();
        // With least 30 and most 60, a random 200 gives 200 % 30 = 20, a wait of 50 frames. The
        // most itself is never reached, and the byte limits the extra to 255.
        mBrainTimer += extra % (most - least);
    }
    mNextMotion = kStand;
    SetBrain(&Grox::Brain_Idle_15_4BD800);
}

// Turns when the bound ahead is less than four blocks off, otherwise goes through the usual start
// of a walk. With a block of 25 and a left bound of 200, a guard facing left turns at x 290 and
// walks at x 300.
void Grox::TurnOrWalk_4BD6A0(s16 /*unused*/)
{
    const FixedPoint fourBlocks = ScaleToGridSize_4498B0(mSpriteScale) * FP_FromInteger(4);
    const bool left = (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    if ((left && mPosX < FP_FromInteger(mLeftBoundX) + fourBlocks) ||
        (!left && mPosX > FP_FromInteger(mRightBoundX) - fourBlocks))
    {
        ToTurn_4BE090();
    }
    else
    {
        WaitOrWalk_4BE870();
    }
}

s16 Grox::Brain_Paused_33_4B8DD0()
{
    if (ListenToBostrelCommands_4B95D0())
    {
        ToUnderBostrelCommand_4B9660();
        return kPausedReturns;
    }
    if (SeesControlledCommon(true, true))
    {
        if (!IgnoresControlledGuard())
        {
            RespondToEnemyOrPatrol_4B3140();
        }
        else
        {
            ToShoot_4BF9A0();
        }
        return kPausedReturns;
    }
    if (IsHeroDead())
    {
        ToJexDead_4B3580();
        return kPausedReturns;
    }
    // No view test: the record's pause time keeps a paused guard deaf for that long.
    if (PerceptionPossible())
    {
        BaseGameObject* pRaiser = Event_Get_422C00(kEventSuspiciousNoise);
        if (!pRaiser)
        {
            pRaiser = Event_Get_422C00(kEventSpeaking);
        }
        // The animated-object flag must be tested before the cast, since any game object can raise
        // an event. The scale test then drops noises made at another sprite scale, and the timer
        // test is what keeps the guard deaf until its pause is over.
        if (pRaiser && pRaiser != this && pRaiser->mFlags.Get(kIsAnimatedObject) &&
            static_cast<BaseAnimatedWithPhysicsGameObject*>(pRaiser)->mSpriteScale == mSpriteScale &&
            Now() >= mBrainTimer && !Raised(kEventResetting))
        {
            ToTurn_4BE090();
            return kPausedReturns;
        }
    }
    if (ZTargetSeen())
    {
        ToZShoot_4BF9E0();
        return kPausedReturns;
    }
    ShouldStillBeZaduz_4BBC00();
    return kPausedReturns;
}

s16 Grox::Brain_Inactive_32_4B9430()
{
    if (ListenToBostrelCommands_4B95D0())
    {
        ToUnderBostrelCommand_4B9660();
        return kInactiveReturns;
    }
    // The timer comes before the sight test: on the frame it runs out the guard goes back to
    // patrol, and any sighting is left to the walking brain.
    if (Now() >= mBrainTimer)
    {
        WaitOrWalk_4BE870();
    }
    else if (IsHeroDead())
    {
        ToJexDead_4B3580();
    }
    else if (SightingTest(SightingRow::eInactive))
    {
        ToShoot_4BF9A0();
    }
    else
    {
        ShouldStillBeZaduz_4BBC00();
    }
    return kInactiveReturns;
}

// The facing test is made against the controlled character, not against the source of the shot. A
// guard turned the other way first turns, and leaves the response to the brains that follow.
void Grox::ReactToShotHeard()
{
    if (vIsFacingMe(ControlledLiving()))
    {
        RespondToEnemyOrPatrol_4B3140();
    }
    else
    {
        ToTurn_4BE090();
    }
}

void Grox::ReactToVoiceHeard()
{
    if (vIsFacingMe(ControlledLiving()))
    {
        GoAlertedOrSayWhat_4BF140();
    }
    else
    {
        TurnOrSayWhat_4BEBC0();
    }
}

// A record with a panic timeout of 0 makes a guard that neither a chant nor an alarm can panic
// here, and nothing panics while a reset is under way.
bool Grox::PanicsAtChantOrAlarm()
{
    return (Raised(kEventJexOhm) || Raised(kEventAlarm)) && !Raised(kEventResetting) &&
           RecordField(GroxRecord::kPanicTimeout) != 0;
}

// Panic comes even before a boss's orders. The turn that continues the patrol comes last, so it
// happens only on a frame where nothing was seen or heard.
s16 Grox::Brain_Idle_15_4BD800()
{
    if (PanicsAtChantOrAlarm())
    {
        ToPanicYelling_4BCBA0();
        return kIdleReturns;
    }
    if (ListenToBostrelCommands_4B95D0())
    {
        ToUnderBostrelCommand_4B9660();
        return kIdleReturns;
    }
    if (SightingTest(SightingRow::eIdleOrWalking))
    {
        RespondToEnemyOrPatrol_4B3140();
        return kIdleReturns;
    }
    if (IsHeroDead())
    {
        ToJexDead_4B3580();
        return kIdleReturns;
    }
    if (ShotHeard())
    {
        ReactToShotHeard();
        return kIdleReturns;
    }
    if (BaseAnimatedWithPhysicsGameObject* pVoice = VoiceHeard())
    {
        if (pVoice != ControlledLiving())
        {
            // Drawn only for a voice other than the controlled character's. A byte of 100 lets the
            // guard react, while 200 makes it ignore the voice.
            const u8 chance = Math_NextRandom();
            if (chance >= kIgnoreOtherVoicesFrom)
            {
                // An ignored voice still ends the brain for this frame, so the background check
                // and the pause timer wait for the next one.
                return kIdleReturns;
            }
        }
        ReactToVoiceHeard();
        return kIdleReturns;
    }
    if (ZTargetSeen())
    {
        ToZShoot_4BF9E0();
        return kIdleReturns;
    }
    // The pause may run out while another motion is still playing; the turn waits until the guard
    // really stands.
    if (mCurrentMotion == kStand && mBrainTimer <= Now())
    {
        ToTurn_4BE090();
    }
    else
    {
        ShouldStillBeZaduz_4BBC00();
    }
    return kIdleReturns;
}

s16 Grox::Brain_Turning_19_4BDDD0()
{
    // The guard is removed only while out of view, so it does not vanish on screen; in view the
    // turn goes on as usual.
    if (Raised(kEventDeathReset) && !InView())
    {
        mFlags.Set(kDead);
        return kTurningReturns;
    }
    if (ListenToBostrelCommands_4B95D0())
    {
        ToUnderBostrelCommand_4B9660();
        return kTurningReturns;
    }
    // The turn is over on the last frame of its motion, or when the guard already stands and
    // nothing is pending. The second case does not match a turn that has yet to begin, because
    // ToTurn leaves the turn in mNextMotion.
    if ((mCurrentMotion == kTurn && (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)) ||
        (mCurrentMotion == kStand && mNextMotion == kNoMotion))
    {
        WaitOrWalk_4BE870();
    }
    else if (!TurnPastCheck(TurnPastRow::eTurning))
    {
        ShouldStillBeZaduz_4BBC00();
    }
    return kTurningReturns;
}

// Stopping at a bound comes before orders, sight and sound, so a guard that reaches its bound
// pauses first and reacts from the idle brain.
s16 Grox::Brain_Walking_21_4BE0C0()
{
    if (unused_BAF7E4 != 0)
    {
        ToPanicRunning_4BCA30();
        return kWalkingReturns;
    }
    // Split from the chant, unlike in PanicsAtChantOrAlarm: an alarm panics at once, while a chant
    // is looked at only after the guard has had its chance to shoot the chanter.
    if (Raised(kEventAlarm) && RecordField(GroxRecord::kPanicTimeout) != 0)
    {
        ToPanicYelling_4BCBA0();
        return kWalkingReturns;
    }
    const FixedPoint twoBlocks = ScaleToGridSize_4498B0(mSpriteScale) * FP_FromInteger(2);
    const FixedPoint still{};
    // The sign of the speed picks the bound, so a guard outside its range can still walk back in.
    // The enemy stopper is asked last, and only if no earlier test has already stopped the guard.
    if ((mVelocityX > still && mPosX + twoBlocks >= FP_FromInteger(mRightBoundX)) ||
        (mVelocityX < still && mPosX - twoBlocks <= FP_FromInteger(mLeftBoundX)) ||
        (mVelocityX == still && mCurrentMotion == kStand && mNextMotion != kWalk) || HandleEnemyStopper_4BBA00(2))
    {
        PauseALittle_4BDD00();
        return kWalkingReturns;
    }
    if (ListenToBostrelCommands_4B95D0())
    {
        ToUnderBostrelCommand_4B9660();
        return kWalkingReturns;
    }
    if (SightingTest(SightingRow::eIdleOrWalking))
    {
        RespondToEnemyOrPatrol_4B3140();
        return kWalkingReturns;
    }
    if (ShotHeard())
    {
        ReactToShotHeard();
        return kWalkingReturns;
    }
    // A chanting hero in front is shot at even while invisible. Every test is a pure query: the
    // event goes first, the boxes and the ray only when someone chants.
    BaseZaduzGameObject* pC = ControlledLiving();
    if (Raised(kEventJexOhm) && PerceptionPossible() && vOnSameYLevel(pC) && vIsFacingMe(pC) &&
        !IsWallBetween_4BB8B0(this, pC, &mLastSightWall) && InView() && !Raised(kEventResetting))
    {
        ToShoot_4BF9A0();
        return kWalkingReturns;
    }
    if (Raised(kEventJexOhm) && !Raised(kEventResetting) && RecordField(GroxRecord::kPanicTimeout) != 0)
    {
        ToPanicYelling_4BCBA0();
        return kWalkingReturns;
    }
    if (IsHeroDead())
    {
        ToJexDead_4B3580();
        return kWalkingReturns;
    }
    // Unlike the idle brain, a walking guard makes no random choice here and reacts to each voice
    // that VoiceHeard reports.
    if (VoiceHeard())
    {
        ReactToVoiceHeard();
        return kWalkingReturns;
    }
    if (ZTargetSeen())
    {
        ToZShoot_4BF9E0();
        return kWalkingReturns;
    }
    // The search is a pure query, so a standing guard, which would not stop for what it finds,
    // does not search.
    const u8 beatChance = Math_NextRandom();
    // The record's number is compared with a byte from 0 to 255, not with a percentage: 64 gives
    // one chance in four on each frame that gets this far, and 0 gives none.
    if (beatChance < RecordField(GroxRecord::kPercentBeatWorker) && mCurrentMotion != kStand &&
        FindBeatTarget_4BD070(0, 2))
    {
        mNextMotion = kStand;
        SetBrain(&Grox::Brain_StoppingNextToTallek_20_4BF1E0);
        mBrainTimer = Now() + kBeatWorkerStopTime;
        return kWalkingReturns;
    }
    ShouldStillBeZaduz_4BBC00();
    return kWalkingReturns;
}

// ---- Obeying a boss ----

void Grox::ToUnderBostrelCommand_4B9660()
{
    SetBrain(&Grox::Brain_ListeningToBostrel_4_4B9D20);
    mBrainSubState = 0;
}

