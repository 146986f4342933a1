#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Creatures/BrainTable.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

#include <cstddef>

class Bullet;
class LiftPoint;
class PlatformBase;
struct Path_TLV;
struct PrimHeader;

// Offsets of `Path_Grox` (80 bytes, every payload field s16). The guard spawner's record (37) and
// the trousers locker's (104) share the layout.
namespace GroxRecord {
inline constexpr s32 kLength = 80;
inline constexpr s32 kScale = 16; // 0 full, 1 half
inline constexpr s32 kStartState = 18;
inline constexpr s32 kPauseTime = 20;
inline constexpr s32 kPauseLeftMin = 22;
inline constexpr s32 kPauseLeftMax = 24;
inline constexpr s32 kPauseRightMin = 26;
inline constexpr s32 kPauseRightMax = 28;
inline constexpr s32 kPossessedReaction = 30;
inline constexpr s32 kShootOnSightDelay = 32;
inline constexpr s32 kNumShots = 34;
inline constexpr s32 kChaseWhenOutOfView = 42;
inline constexpr s32 kStartDirection = 44; // 0 faces left
inline constexpr s32 kPanicTimeout = 46;
inline constexpr s32 kStopChaseDelay = 52;
inline constexpr s32 kChaseDelay = 54;
inline constexpr s32 kBoundId = 56;
inline constexpr s32 kAlertedListenTime = 58;
inline constexpr s32 kPercentSayWhat = 60;
inline constexpr s32 kPercentBeatWorker = 62;
inline constexpr s32 kZShootDelay = 68;
inline constexpr s32 kStayAwake = 70;
inline constexpr s32 kDisabledResources = 72;
inline constexpr s32 kNoiseWakeUpDistance = 74;
} // namespace GroxRecord

// One of the guard's animation files: the slot it fills, its "Anim" id, and the bit of
// `disabledResources` that leaves it out (0: always loaded).
struct GroxResourceSlot
{
    s16 mSlot;
    s32 mResourceId;
    u16 mDisabledBit;
    const char* mFile;
};

// The armed guard.
class Grox : public BaseZaduzGameObject
{
public:
    using TGroxBrainFn = s16 (Grox::*)();

    static constexpr s16 kBrainCount = 36;
    static constexpr s16 kMotionCount = 52;
    static constexpr s16 kResourceSlots = 17;

    enum ListenFlags : u16
    {
        kListenFollow = 0x1,
        kListenStoppedAtObject = 0x2,
        kListenAllOfYou = 0x4,
        kListenClaimed = 0x8,
    };
    enum ChantFlags : u16
    {
        kPossessedDuringChant = 0x1,
    };

    // The key 0xFFFF is no key: the base keeps its own id's.
    void ctor_4B1370(Path_TLV* pTlv, s32 tlvInfo);
    ~Grox() override { dtor_4B1CF0(); }
    void dtor_4B1CF0();
    // The remaining animation files, the start brain, the facing and the keep-zaduz points.
    void Init_4BB0D0();

    void vUpdate() override { vUpdate_4B17C0(); }
    void vUpdate_4B17C0();
    void vRender(PrimHeader** ppOt) override { vRender_4B1F80(ppOt); }
    void vRender_4B1F80(PrimHeader** ppOt);
    // The animation of the current motion; an empty slot falls back to standing.
    void vUpdateAnim_4B1320();
    // Starts the motion a shot asked for and hands the guard to its death brain.
    void vShot_4B2EA0();

    void SetBrain(TGroxBrainFn fn)
    {
        mBrain.Set(fn);
    }

    bool BrainIs(TGroxBrainFn fn) const
    {
        return mBrain.Is(fn);
    }

    // The brain as the save record stores it, and back; an index outside the table is refused.
    s16 BrainSaveIndex() const;
    bool SetBrainFromSaveIndex(s32 index);

    // Runs the current brain once; its answer is the next sub-state.
    void RunBrain();

    void vScreenChanged() override { vScreenChanged_4B1E20(); }
    void vScreenChanged_4B1E20();

    // The resource of the motion's slot (null when that slot is empty); the slot is kept in
    // mAnimResIndex.
    u8** ResForMotion_4B1E90(s16 motion);

    s16 Brain_Death_0_4BBFB0();
    s16 Brain_ReturnControlToJexAndDie_1_4BC410();
    s16 Brain_Possessed_2_4BBCF0();
    s16 Brain_DeathDropDeath_3_4BC1E0();
    s16 Brain_ListeningToBostrel_4_4B9D20();
    s16 Brain_Empty_5_4B3220();
    s16 Brain_Empty_6_4B3420();
    s16 Brain_SpottedEnemy_7_4B3240();
    s16 Brain_Empty_8_4B3120();
    s16 Brain_Empty_9_4B3440();
    s16 Brain_EnemyDead_10_4B3460();
    s16 Brain_KilledEnemy_10_4B35C0();
    s16 Brain_PanicTurning_12_4BC490();
    s16 Brain_PanicRunning_13_4BC780();
    s16 Brain_PanicYelling_14_4BCA70();
    s16 Brain_Idle_15_4BD800();
    s16 Brain_StopChasing_16_4BCE30();
    s16 Brain_Chasing_17_4BCBD0();
    s16 Brain_StartChasing_18_4BCEB0();
    s16 Brain_Turning_19_4BDDD0();
    s16 Brain_StoppingNextToTallek_20_4BF1E0();
    s16 Brain_Walking_21_4BE0C0();
    s16 Brain_GetAlertedTurn_22_4BE990();
    s16 Brain_GetAlerted_23_4BEC40();
    s16 Brain_BeatingUp_24_4BF2B0();
    s16 Brain_DiscussionWhat_25_4BF380();
    s16 Brain_Empty_26_4BF620();
    s16 Brain_Empty_27_4BF600();
    s16 Brain_ZShooting_28_4BFA70();
    s16 Brain_Shooting_29_4BF750();
    s16 Brain_ZSpottedEnemy_30_4BFA30();
    s16 Brain_WakingUp_31_4B9390();
    s16 Brain_Inactive_32_4B9430();
    s16 Brain_Paused_33_4B8DD0();
    s16 Brain_Sleeping_34_4B9170();
    s16 Brain_ChaseAndDisappear_35_4BF640();

    // ---- perception and patrol brains ----
    // The patrol's transitions.
    void ToTurn_4BE090();
    // Walks on, or pauses when the bound it faces is within two blocks.
    void WaitOrWalk_4BE870();
    void PauseALittle_4BDD00();
    void TurnOrWalk_4BD6A0(s16 unused);
    // True when an enemy stopper within gridBlocks ahead stops the guard.
    bool HandleEnemyStopper_4BBA00(s16 gridBlocks);

    // Facing left, read reversed late in a turn.
    bool IsFacingEffectiveLeft_4BB780();
    // A wall line of the guard's plane across the eye-height segment between the two. Where pLastWall
    // is given, the line it holds is tried alone first (a line the segment meets means the whole
    // search would hit one too), and a line the search hits is kept there for the next time.
    static bool IsWallBetween_4BB8B0(BaseAnimatedWithPhysicsGameObject* pGuard, BaseAnimatedWithPhysicsGameObject* pOther,
                                     PathLine** pLastWall = nullptr);
    static bool InZCover_4BB7C0(BaseAnimatedWithPhysicsGameObject* pObj);
    // Drawn on a layer of a character inside a well.
    static bool RenderLayerIs_4BBBC0(BaseAnimatedWithPhysicsGameObject* pObj);

    // Which brain asks: each adds its own tests to the common ones.
    enum class SightingRow : s16
    {
        eIdleOrWalking,
        ePaused,
        eGetAlerted,
        eChasing,
        eInactive,
        ePanicRunning,
        eShootingAfterBurst,
    };
    enum class TurnPastRow : s16
    {
        eTurning,
        eGetAlertedTurn,
        ePanicTurning,
    };

    // The controlled character as a living object, and the hero: without both, nothing is perceived.
    static BaseZaduzGameObject* ControlledLiving();
    static bool PerceptionPossible();
    bool InView();
    static bool InViewOf(BaseAnimatedWithPhysicsGameObject* pObj);
    // In an invisible zone or invisible.
    static bool IsUnseen(BaseZaduzGameObject* pObj);
    static bool IsHeroDead();
    // Same level, facing, not unseen, no wall between, in view (withView), no reset under way, and
    // not a boss (withBossTest).
    bool SeesControlledCommon(bool withView, bool withBossTest);
    // A guard that ignores possessed guards and is steered by one.
    bool IgnoresControlledGuard();
    bool SightingTest(SightingRow row);
    bool ShotHeard();
    // The raiser of the voice the guard hears, or null.
    BaseAnimatedWithPhysicsGameObject* VoiceHeard();
    bool ZTargetSeen();
    // At frame 4 of a turn: true when the guard turned back to where the controlled character went.
    bool TurnPastCheck(TurnPastRow row);
    // What the patrol brains do with a shot or a voice heard: face it or turn to it.
    void ReactToShotHeard();
    void ReactToVoiceHeard();
    bool PanicsAtChantOrAlarm();

    // Transitions of the alert brains.
    void RespondToEnemyOrPatrol_4B3140();
    void ToShoot_4BF9A0();
    void ToZShoot_4BF9E0();
    void ToJexDead_4B3580();
    void GoAlertedOrSayWhat_4BF140();
    void TurnOrSayWhat_4BEBC0();
    void ToPanicYelling_4BCBA0();
    void ToPanicRunning_4BCA30();
    // Obeying a boss: true when a boss's word makes this guard start obeying.
    bool ListenToBostrelCommands_4B95D0();
    void ToUnderBostrelCommand_4B9660();
    // The first living worker, of the guard's scale and seen, standing across the two blocks high
    // probe gridBlocks ahead; null when there is none.
    BaseZaduzGameObject* FindBeatTarget_4BD070(s16 unused, s16 gridBlocks);
    // Bursts the guard into pieces, blood and smoke; it dies out of sight.
    void BlowToGibs_4B8020();
    // Boards every platform of the guard's plane whose box spans its feet.
    void PlatformCollide_4B4E00();

    // ---- end of perception and patrol brains ----

    // ---- alert, chase and spoken answers ----
    void ToKilledJex_4B3600();
    // Answers the word just heard after 20 frames, in the brain DiscussionWhat.
    void RespondWithWhat_4BF400();
    void ToChase_4BCFF0();
    void ToPanicTurn_4BC750();
    // The speech motion that answers the last word of the voice-command buffer, into
    // mResponseMotion; a word already read, or none, is answered with what.
    void VoxcallResponse_4BF470();
    // The hero is there and alive: the gloating ends.
    static bool IsHeroAlive();
    // ---- end of alert, chase and spoken answers ----

    // ---- the gunshot, the recoil and getting up ----
    // The gunshot: quieter from the background.
    void ShotSound();
    // Neither at the feet nor 45 up (scaled) does a wall line cross the way back to toX.
    bool RecoilPathClear(FixedPoint toX);
    // Getting up: the grunt on frames 2 to 10, and the step on frame 9.
    void StandUpSounds();
    // ---- end of the gunshot, the recoil and getting up ----

    // Back to the hero when the guard is the controlled character: the controlled character, music
    // kind 0 (first when musicFirst) and the camera where the possession began.
    void GiveControlBack(bool musicFirst);

    // ---- obeying a possessed boss ----
    // The newest word for this guard: -1 for none or the guard out of view, -2 for nothing new.
    s16 LastBostrelSpeak_4B3090();
    // Whether this guard is the one the controlled character addresses with the word.
    bool HeardBostrelToListenTo_4B9690(s16 word);
    bool NearOrFacingActiveChar_4B9930(BaseAnimatedWithPhysicsGameObject* pObj);
    void NextCommand_4B9A00(s16 row, s16 returnSubState);
    // Staggers guards that obey together; 0 for a guard alone.
    s16 GroxStableDelay_4B99B0();
    // No switch record at the guard's point but one a block ahead.
    bool FindSwitch_4B9A50();
    // The sub-states of the listening brain, each given the boss and the platform stood on.
    s16 ListenGreet(BaseZaduzGameObject* pBoss);
    s16 ListenPlayCommand();
    s16 ListenForWords(BaseZaduzGameObject* pBoss, BaseGameObject* pPlatform);
    s16 ListenDoIt(BaseGameObject* pPlatform);
    s16 ListenWalkToBoss(BaseZaduzGameObject* pBoss);
    s16 ListenStepUp(BaseZaduzGameObject* pBoss);
    s16 ListenAtSwitch();
    s16 ListenPullLever();
    s16 ListenStepOntoLift(BaseGameObject* pPlatform);
    s16 ListenKillEm();
    // ---- end of obeying a possessed boss ----

    // The key of the record the guard was built from (the base's may be its own id).
    s32 mGuardTlvInfo = 0;
    s16 mBrainSubState = 0;
    s16 mVoicePitch = 0;
    s32 mBrainTimer = 0;
    s16 mApplyPendingMotion = 0;
    s16 mStepSnapDone = 0;
    u32 mBufferedInput = 0;
    s32 mMotionTimer = 0;
    FixedPoint mFallDeceleration{};
    s16 mAnimResIndex = 0;
    s16 mShotMotion = -1;
    s16 mLeftBoundX = 0;
    s16 mBoundPadA = 0;
    s16 mRightBoundX = 0;
    s16 mBoundPadB = 0;
    s16 mSavedWordA = 0;
    s16 mSavedWordB = 0;
    s16 mSavedWordC = 0;
    s16 mReturnLevel = 0;
    s16 mReturnPath = 0;
    s16 mReturnCamera = 0;
    s32 mKnockdownTime = 0;
    s32 mExplodeTime = 0;
    s16 mShotCount = 0;
    s16 mIsChasing = 0;
    s16 mIgnorePossessedGrox = 0;
    // The wall the guard's last sight line hit: a guard looking again from about the same place
    // most often looks at the same wall. Only ever tried, never trusted; not saved.
    PathLine* mLastSightWall = nullptr;
    s32 mLastVoxcallCounter = -1;
    u16 mTintedPalette[64] = {};
    PSX_RECT mPaletteRect{};
    s16 mLastTintR = 0;
    s16 mLastTintG = 0;
    s16 mLastTintB = 0;
    s32 mBostrelId = 0;
    s16 mCommandReturnSubState = -1;
    s16 mListenFrames = 0;
    s16 mSavedWordD = 0;
    s16 mCommandSequence = 0;
    s16 mCommandStep = 0;
    u16 mListenFlags = 0;
    u8 mPathRecordCopy[GroxRecord::kLength] = {};
    PSX_Point mKeepZaduzPoints[10] = {};
    s16 mKeepZaduzPointCount = 0;
    u16 mChantFlags = 0;
    s32 mResponseMotion = 0;

    using TGroxMotionFn = void (Grox::*)();

    void M_StandIdle_0_4B4EC0();
    void M_StandToWalk_1_4B5F70();
    void M_Walking_2_4B5BC0();
    void M_StandToRun_3_4B62F0();
    void M_Running_4_4B6000();
    void M_TurnAroundStanding_5_4B6390();
    void M_Shoot_6_4B55A0();
    void M_Falling_7_4B42D0();
    void M_SlidingToStand_8_4B6520();
    void M_SlidingTurn_9_4B6680();
    void M_SlidingTurnToWalk_10_4B6800();
    void M_SlidingTurnToRun_11_4B6850();
    void M_ReloadGun_12_4B5530();
    void M_ShootToStand_13_4B5580();
    void M_SteppingToStand_14_4B8480();
    void M_StandingToStep_15_4B83B0();
    void M_DepossessingAbort_16_4B8250();
    void M_Voxcall_17_4B5290();
    void M_WalkToStand_18_4B5FC0();
    void M_Recoil_19_4B8270();
    void M_SpeakHereBoy_20_4B5330();
    void M_SpeakHi_21_4B53D0();
    void M_SpeakFreeze_22_4B53F0();
    void M_SpeakGetHim_23_4B5410();
    void M_SpeakLaugh_24_4B5430();
    void M_SpeakBullshit1_25_4B5450();
    void M_SpeakLookOut_26_4B5470();
    void M_SpeakBullshit2_27_4B5490();
    void M_SpeakPanic_28_4B54B0();
    void M_SpeakWhat_29_4B54D0();
    void M_SpeakAIFreeze_30_4B54F0();
    void M_Blurgh_31_4B5510();
    void M_Sleeping_32_4B89A0();
    void M_SleepingToStand_33_4B8C50();
    void M_Knockback_34_4B68A0();
    void M_KnockbackToStand_35_4B6A30();
    void M_Depossessing_36_4B7F30();
    void M_Possess_37_4B72C0();
    void M_OutToFall_38_4B4570();
    void M_FallingInitiate_39_4B4640();
    void M_LandingSoft_40_4B4530();
    void M_LandingFatal_41_4B4680();
    void M_ShootZ_42_4B7560();
    void M_ShootZtoStand_43_4B77E0();
    void M_Smash_44_4B6B90();
    void M_PullLever_45_4B8950();
    void M_LiftGrip_46_4B3700();
    void M_LiftUngrip_47_4B3820();
    void M_LiftGripping_48_4B3850();
    void M_LiftUp_49_4B3930();
    void M_LiftDown_50_4B3960();
    void M_Beat_51_4B6C00();

    // ---- locomotion and control ----
    // Standing, still, with a fresh reload timer 120 to 180 frames ahead (one random draw).
    void ToStand_4B4A20();
    // Starts what the next motion asks for, or for the steered guard what the pad asks for: 1 when
    // a motion was started.
    s16 MainMovement_4B4720();
    // Along the floor line by x velocity; off its end the guard starts to fall.
    void MoveOnLine_4B4C40();
    // Moves, then brakes x velocity toward 0 by amount times the sprite scale; nothing below a
    // whole unit of speed.
    void SlowDown_4B6450(FixedPoint amount);
    // Bounced off a wall: back a step, thrown away from it unless a second wall is behind.
    void FallKnockBackOrSmash_4B4A90();

    // The steered guard's choice from the pad: 1 when a motion was started.
    s16 HandlePlayerControlled_4B7800();
    // The speech motion to start next (36 for a chant that ends the possession), saying its word;
    // -1 for none.
    s16 GetNextMotionIncVoxcall_4B5080(u32 commandBits);
    // direction: 1 right, 0 left.
    s16 PlayerControlWalkRunOrTurn(s16 direction);
    void PlayerControlPullLeverOrSayWhat();
    void PlayerControlStartShooting();
    s16 PlayerControlTryZShoot();
    s16 PlayerControlTryGripLift();
    void PlayerControlStopWalkingIfRequired_4B8540();
    void PlayerControlRunningSlideStopOrTurnFrame4_4B85D0();
    void PlayerControlRunningSlideStopOrTurnFrame12_4B8790();

    s16 vIsFacingMe(BaseAnimatedWithPhysicsGameObject* pOther) override { return vIsFacingMe_4B23D0(pOther); }
    // Late in a turn the guard counts as facing its new way already.
    s16 vIsFacingMe_4B23D0(BaseAnimatedWithPhysicsGameObject* pOther);
    s16 vOnSameYLevel(BaseAnimatedWithPhysicsGameObject* pOther) override { return vOnSameYLevel_4BB6C0(pOther); }
    s16 vOnSameYLevel_4BB6C0(BaseAnimatedWithPhysicsGameObject* pOther);
    void vPossessed() override { vPossessed_4B2F10(); }
    void vPossessed_4B2F10();
    void vUnPosses() override { vUnPosses_4B3050(); }
    void vUnPosses_4B3050();
    bool vUnderBostrelCommand_4B1760() const;
    // The hero going through a door late in the motion, or any object early in coming out of one;
    // false for null.
    static bool IsJexEnteringDoor_4BB990(BaseGameObject* pObj);
    // Marks the guard dead once nothing of it and of its keep-zaduz points is on screen.
    void ShouldStillBeZaduz_4BBC00();

    bool PlayerDriven() const;
    bool FacesLeft() const;
    // A distance ahead of the guard: negated while it faces left.
    FixedPoint Ahead(FixedPoint distance) const;
    FixedPoint BlockSize() const;
    FixedPoint WalkSpeed() const;
    FixedPoint StepSpeed() const;
    FixedPoint RunSpeed() const;
    FixedPoint SlideSpeed() const;
    // A wall within the signed distance, 45 above the feet at the guard's scale.
    bool WallWithin(FixedPoint distance);
    bool OnLastFrame() const;
    void SayWord(s16 word);
    // The body of every speech motion and of the wind-up before the first word.
    void SpeechMotion();
    // The music kind when the guard is in the camera or beside it and the condition on the kind
    // playing now holds.
    void MusicCheck(s16 kind, bool (*playingAllows)(s16 kindNow));
    // The cyclers' footfalls: a body sound and the grid snap once per footfall.
    void Footfall(s16 sound);

    // ---- platforms, lifts, falling and damage ----
    void vOnTrapDoorOpen() override { vOnTrapDoorOpen_4B3690(); }
    // Leaves the platform stood on and starts to fall; nothing without one.
    void vOnTrapDoorOpen_4B3690();
    // Leaves a platform that was marked dead, keeping the motion.
    void CheckPlatformVanished_4B3640();
    // Drives the gripped lift at the y speed: the motion to go on with.
    s16 MoveLift_4B3990(FixedPoint ySpeed);
    // The platform or lift of the platform id; null when the id names nothing or no such object.
    PlatformBase* StoodOnPlatform() const;
    LiftPoint* GrippedLift() const;

    // 1 when the hit was taken or acknowledged, 0 when it did not touch the guard.
    s16 vTakeDamage(BaseGameObject* pFrom) override { return vTakeDamage_4B2470(pFrom); }
    s16 vTakeDamage_4B2470(BaseGameObject* pFrom);
    // A death drop among the records at the guard's point kills it.
    void vOn_TLV_Collision(Path_TLV* pTlv) override { vOnTlvCollision_4B2FB0(pTlv); }
    void vOnTlvCollision_4B2FB0(Path_TLV* pTlv);
    // Gets up; its own record remembers that it woke.
    void WakeUp_4B93B0();
    // A lift stop two blocks ahead whose middle is within two blocks.
    bool FindLiftPoint_4B9B40();
    // The rows of the damage by attacker.
    s16 ShotByBullet(Bullet* pBullet);
    void BlownUp();
    void HitByJex(BaseZaduzGameObject* pJex);
    void BittenBy(BaseAnimatedWithPhysicsGameObject* pDog);
    // After a landing from more than 180 above without a soft-landing record under the feet: the
    // fatal landing, health 0 and the worker's comfort event; false when the landing stays soft.
    bool LandFatallyFromHigh();
    // ---- end of platforms, lifts, falling and damage ----

    // ---- saves ----
    static constexpr s32 kSaveStateSize = 164;
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_4BFB10(pBuffer); }
    // Writes the Grox_State record (the buffer need not be aligned; the bytes the record leaves out
    // keep what the buffer held): 164, or 0 while electrocuted.
    s32 vGetSaveState_4BFB10(u8* pBuffer);
    // A guard rebuilt from its save record (bytesLeft: what remains of the save image from it).
    // Nothing is built when the record's path record is not in the current path; a record that is
    // short, names a record of another kind, or holds a brain, motion or frame the guard cannot
    // have, is fatal before anything is built.
    static s32 CreateFromSaveState_4B3B50(const u8* pBuffer, std::size_t bytesLeft);
    // The slot whose animation file the motion plays from, as ResForMotion_4B1E90 picks it.
    static s16 ResourceSlotOfMotion(s16 motion);
    // The first update's restore step alone, for the tests: the line, its platform and the boss
    // found again.
    void RestoreStepForTests() { FindLineAfterRestore(); }
    // ---- end of saves ----

private:
    // A field of the record's copy.
    s16 RecordField(s32 offset) const;
    // Debug flying of the steered guard: true when it took the frame.
    bool DebugFly();
    // After a restore: the line under the guard again, its platform and its boss.
    void FindLineAfterRestore();

    CreatureBrain<Grox, s16> mBrain;
};

// Counts the guards that obey a boss.
extern s16 sGroxsUnderControlCount_BAF7E8;
// ---- obeying a possessed boss ----
// The next entry of the staggered delays.
extern s16 sDelayIdx_BAF7EC;
extern const s16 sGrox_command_sequences[8][6];
extern const s16 sGrox_stable_delays[6];
// ---- end of obeying a possessed boss ----
// Cleared by every guard constructor; only saved and restored.
extern s32 unused_BAF7E4;

// The files of the 17 slots (slot 14 is never filled).
extern const GroxResourceSlot kGroxResourceSlots[16];
extern const s32 sGrox_motion_anim_ids[Grox::kMotionCount];

// The rectangle between two corners as integer parts: {smaller x, smaller y, larger x, larger y},
// or with swapped {larger x, larger y, smaller x, smaller y}.
PSX_RECT RectFromCorners(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, bool swapped);

extern const Grox::TGroxMotionFn sGrox_motion_table[Grox::kMotionCount];
extern const Grox::TGroxBrainFn sGrox_brain_table[Grox::kBrainCount];
extern const BrainFunctionData<Grox, s16> sGroxBrainFunctionData[Grox::kBrainCount];

// ---- the save record ----
// The guard's save record, little-endian as the save image holds it; the mSkip fields are bytes
// the writer leaves as the image held them.
struct Grox_State
{
    s16 mType;
    s16 mSkip2;
    FixedPoint mPosX;
    FixedPoint mPosY;
    FixedPoint mVelocityX;
    FixedPoint mVelocityY;
    s16 mPathId;
    s16 mLevelId;
    FixedPoint mSpriteScale;
    s16 mScale;
    s16 mRed;
    s16 mGreen;
    s16 mBlue;
    s16 mFlipX;
    s16 mAnimMotion;
    s16 mCurrentFrame;
    s16 mFrameChangeCounter;
    u8 mAnimRender;
    u8 mDrawable;
    s16 mSkip46;
    FixedPoint mHealth;
    s16 mCurrentMotion;
    s16 mNextMotion;
    s16 mLastLineY;
    s16 mLineType;
    s32 mSkip60;
    u8 mIsControlled;
    u8 mSkip65;
    s16 mBrainSubState;
    s16 mVoicePitch;
    s16 mSkip70;
    s32 mBrainTimer;
    s16 mApplyPendingMotion;
    s16 mStepSnapDone;
    s16 mBufferedInput;
    s16 mSkip82;
    s32 mMotionTimer;
    FixedPoint mFallDeceleration;
    s32 mTlvInfo;
    s16 mAnimResIndex;
    s16 mShotMotion;
    s16 mLeftBoundX;
    s16 mBoundPadA;
    s16 mRightBoundX;
    s16 mBoundPadB;
    s16 mSavedWordA;
    s16 mSavedWordB;
    s16 mSavedWordC;
    s16 mReturnLevel;
    s16 mReturnPath;
    s16 mReturnCamera;
    s32 mKnockdownTime;
    s32 mExplodeTime;
    s32 mBrainIndex;
    s32 mSkip132;
    s32 mUnused;
    s32 mShotCount;
    s16 mIsChasing;
    s16 mIgnorePossessedGrox;
    s32 mBostrelTlvInfo;
    s16 mCommandReturnSubState;
    s16 mListenFrames;
    s16 mSavedWordD;
    s16 mCommandSequence;
    s16 mCommandStep;
    u16 mListenFlags;
};
static_assert(sizeof(Grox_State) == Grox::kSaveStateSize);
static_assert(offsetof(Grox_State, mSpriteScale) == 24);
static_assert(offsetof(Grox_State, mAnimRender) == 44);
static_assert(offsetof(Grox_State, mHealth) == 48);
static_assert(offsetof(Grox_State, mIsControlled) == 64);
static_assert(offsetof(Grox_State, mBrainTimer) == 72);
static_assert(offsetof(Grox_State, mTlvInfo) == 92);
static_assert(offsetof(Grox_State, mKnockdownTime) == 120);
static_assert(offsetof(Grox_State, mBrainIndex) == 128);
static_assert(offsetof(Grox_State, mUnused) == 136);
static_assert(offsetof(Grox_State, mBostrelTlvInfo) == 148);
static_assert(offsetof(Grox_State, mListenFlags) == 162);
// ---- end of the save record ----
