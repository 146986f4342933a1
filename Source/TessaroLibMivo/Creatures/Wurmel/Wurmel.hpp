#pragma once

#include "Animation/Animation.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Creatures/BeastFrame.hpp"
#include "Map/Path.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

#include <array>
#include <cstddef>

struct PathLine;
struct PrimHeader;
struct SfxDefinition;

// The crawler's record (type 83): 46 bytes read, every payload field 16 bits.
struct Path_Wurmel : Path_TLV
{
    s16 mScale;               // 1 half size; any other value full size
    s16 mFacing;              // 0 faces left
    s16 mStartsAsleep;        // 1 sets kStartsAsleep
    s16 mUnread22;
    s16 mUnread24;
    s16 mAttackAngerBonus;
    s16 mUnread28;
    u16 mWakeUpSwitchId;
    s16 mHangsByTongue;       // 1 hangs asleep from the ceiling by its tongue
    s16 mChaseGiveUpCount;
    s16 mSleepsWhenCalm;      // 1 sets kSleepsWhenCalm
    s16 mPatrolRangeInBlocks;
    s16 mWakeUpSwitchAnger;
    s16 mWakeUpEnableSwitchId;
    s16 mStaysWhenFar;        // 1 sets kStaysWhenFar
};
static_assert(sizeof(Path_Wurmel) == 46);

// Offsets of `Path_Wurmel`, for the bounds-checked record reader.
namespace WurmelRecord {
inline constexpr s32 kLength = 46;
inline constexpr s32 kScale = 16;
inline constexpr s32 kFacing = 18;
inline constexpr s32 kStartsAsleep = 20;
inline constexpr s32 kAttackAngerBonus = 26;
inline constexpr s32 kWakeUpSwitchId = 30;
inline constexpr s32 kHangsByTongue = 32;
inline constexpr s32 kChaseGiveUpCount = 34;
inline constexpr s32 kSleepsWhenCalm = 36;
inline constexpr s32 kPatrolRangeInBlocks = 38;
inline constexpr s32 kWakeUpSwitchAnger = 40;
inline constexpr s32 kWakeUpEnableSwitchId = 42;
inline constexpr s32 kStaysWhenFar = 44;
} // namespace WurmelRecord

// The rows of the crawler's sound table.
enum class WurmelSound : s16
{
    kPatrolCry = 0,
    kSwallow = 1,
    kChew = 2,
    kSnoreIn = 3,
    kSnoreOut = 4,
    // Nothing plays it.
    kUnused5 = 5,
    kWakeUp = 6,
    kScared = 7,
    kDevour = 8,
    kLand = 9,
    kTongueHit = 10,
    kTongueToLedge = 11,
    kSplat = 12,
    kEatenBySpindrel = 13,
    // Played as 14 stands for a random one of the three.
    kCrawl1 = 14,
    kCrawl2 = 15,
    kCrawl3 = 16,
};
inline constexpr s32 kWurmelSoundCount = 17;

// The tongue-grabbing crawler: sleeps, wakes at noises, patrols its floor, hunts the hero and the
// workers, strikes them with its tongue, reels them in and eats them, climbs to ledges by its
// tongue, backs away from the territorial beast and the web spinner, and can hang asleep from a
// ceiling by its tongue.
class Wurmel : public BaseZaduzGameObject
{
public:
    using TWurmelMotionFn = void (Wurmel::*)();
    using TWurmelBrainFn = s16 (Wurmel::*)();

    static constexpr s16 kMotionCount = 19;
    static constexpr s16 kBrainCount = 4;
    static constexpr s16 kResourceBlocks = 2;
    static constexpr s32 kSaveStateSize = 180;
    // A record id that names no path record.
    static constexpr u32 kNoRecordId = 0xFFFF;
    static constexpr s32 kWurmelResourceId = 900;
    static constexpr s32 kWurmelBlowResourceId = 580;
    static constexpr s32 kIdleAnimId = 103;
    // The doves that fly off an eaten hero.
    static constexpr s32 kDoveAnimId = 754;

    enum WurmelFlags : u16
    {
        kClimbDone = 0x01,
        // A chase or flight stopped at an obstacle on its left.
        kBlockedLeft = 0x02,
        // Already taken off sWurmelCount_5BC20E.
        kCountedDead = 0x04,
        // The cry of a kill by a Vorn or Spindrel has been played.
        kDeathCried = 0x08,
        kStartsAsleep = 0x10,
        kSleepsWhenCalm = 0x20,
        // Far from the controlled character it goes on instead of being removed.
        kStaysWhenFar = 0x40,
        kSavedFlags = 0x7F,
    };

    enum TongueFlags : u16
    {
        // Thrown and not yet settled.
        kTongueActive = 0x1,
        kTongueDrawn = 0x2,
    };

    enum TongueState : s16
    {
        eTongueIdle_1 = 1,
        eTongueHanging_2 = 2,
        eTongueReachingLedge_3 = 3,
        eTongueOnLedge_4 = 4,
        eTongueLetGoLedge_5 = 5,
        eTongueStriking_6 = 6,
        eTongueReelingIn_7 = 7,
        eTongueSwallowed_8 = 8,
        eTongueLetGoPrey_9 = 9,
        eTongueWithdrawn_10 = 10,
    };

    enum Motion : s16
    {
        eSleeping_0 = 0,
        eWakingUp_1 = 1,
        eFallingAsleep_2 = 2,
        eIdle_3 = 3,
        eCrawl_4 = 4,
        ePatrolCry_5 = 5,
        eTurnAround_6 = 6,
        eTurnWhileCrawling_7 = 7,
        eStopCrawling_8 = 8,
        eFall_9 = 9,
        eLand_10 = 10,
        eRaiseHead_11 = 11,
        eClimb_12 = 12,
        eSettleOnGround_13 = 13,
        eExtendTongue_14 = 14,
        eRetractTongue_15 = 15,
        eDeathByFalling_16 = 16,
        eSleepingWithTongue_17 = 17,
        eConsume_18 = 18,
    };

    // The rows of the brain table; mBrainIndex holds the row.
    enum Brain : s16
    {
        eBrainPatrol_0 = 0,
        eBrainChasing_1 = 1,
        eBrainScared_2 = 2,
        eBrainDeath_3 = 3,
    };

    // The patrol brain's sub-states.
    enum PatrolState : s16
    {
        ePatrolStart_0 = 0,
        ePatrolAsleep_1 = 1,
        ePatrolWakingUp_2 = 2,
        ePatrolGoingToSleep_3 = 3,
        ePatrolAwake_4 = 4,
        ePatrolFacingAway_5 = 5,
        ePatrolCrawlingAway_6 = 6,
        ePatrolStopping_7 = 7,
        ePatrolAlert_8 = 8,
        ePatrolFacingLedge_9 = 9,
        ePatrolClimbing_10 = 10,
    };

    // The chasing brain's sub-states.
    enum ChaseState : s16
    {
        eChaseStart_0 = 0,
        eChaseHunting_1 = 1,
        eChaseSearch_2 = 2,
        eChaseIdleAfterFall_3 = 3,
        eChaseBlocked_4 = 4,
        eChaseBlockedWaiting_5 = 5,
        eChaseTurnAway_6 = 6,
        eChaseCrawlingAway_7 = 7,
        eChaseStopping_8 = 8,
        eChaseScaryNear_9 = 9,
        eChaseThrown_10 = 10,
        eChaseAfterStrike_11 = 11,
        eChaseStepBack_12 = 12,
        eChaseGiveUp_13 = 13,
        eChaseFacingLedge_14 = 14,
        eChaseClimbing_15 = 15,
        eChaseIdleAfterClimb_16 = 16,
    };

    // The scared brain's sub-states.
    enum ScaredState : s16
    {
        eScaredStart_0 = 0,
        eScaredRunning_1 = 1,
        eScaredAfterFall_2 = 2,
        eScaredBlockedByWall_3 = 3,
        eScaredCornered_4 = 4,
        eScaredPreparing_5 = 5,
        eScaredStrikeThrown_6 = 6,
        eScaredAfterStrike_7 = 7,
        eScaredTurningBack_8 = 8,
        eScaredEnd_9 = 9,
        eScaredFacingLedge_10 = 10,
        eScaredClimbing_11 = 11,
    };
    // What the death brain returns; its sub-state is not used.
    static constexpr s16 kDeathBrainResult = 100;

    // ---- object (construction, frame, rendering, damage, sound, save) ----
    void ctor_429DC0(Path_TLV* pTlv, s32 tlvInfo);
    // What every construction shares: resources, animation, flags, floor snap, shadow, count. False
    // when its animations are not loaded: it then goes at once, never counted.
    bool Init_42A170();
    ~Wurmel() override { dtor_42A3A0(); }
    void dtor_42A3A0();

    void vUpdate() override { vUpdate_42AB20(); }
    void vUpdate_42AB20();
    void vRender(PrimHeader** ppOt) override { vRender_42A550(ppOt); }
    void vRender_42A550(PrimHeader** ppOt);
    void vScreenChanged() override { vScreenChanged_42A4C0(); }
    void vScreenChanged_42A4C0();
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_42FF80(pBuffer); }
    // Writes the Wurmel_State record (the buffer need not be aligned; the bytes the record leaves
    // out keep what the buffer held): 180, or 0 while not to be saved.
    s32 vGetSaveState_42FF80(u8* pBuffer);
    void vOnThrowableHit(BaseGameObject* pFrom) override { vOnThrowableHit_42A590(pFrom); }
    void vOnThrowableHit_42A590(BaseGameObject* pFrom);
    s16 vTakeDamage(BaseGameObject* pFrom) override { return vTakeDamage_42A5C0(pFrom); }
    // 1 when it took the hit, 0 when it was already dead.
    s16 vTakeDamage_42A5C0(BaseGameObject* pFrom);
    void vOn_TLV_Collision(Path_TLV* pTlv) override { vOn_Tlv_Collision_42AAB0(pTlv); }
    void vOn_Tlv_Collision_42AAB0(Path_TLV* pTlv);
    void vOnTrapDoorOpen() override { vOnTrapDoorOpen_42E5C0(); }
    void vOnTrapDoorOpen_42E5C0();

    // A crawler rebuilt from its save record (bytesLeft: what remains of the save image from it):
    // 180. A record that is short or holds a field the crawler cannot have is fatal before anything
    // is built; one whose path record is not in the loaded path builds nothing.
    static s32 CreateFromSaveState_42DD50(const u8* pBuffer, std::size_t bytesLeft);

    // Plays a row of the sound table, panned by where it is from the active camera: the play's
    // result, 0 when it is too far to be heard.
    s32 Sound_430520(WurmelSound soundId);
    // The crawler's own random stream: the byte of the shared table at sWurmelRandomIdx_5BC20C,
    // which then advances.
    static u8 NextRandom();

    // The animation of the current motion.
    void SetAnim_429D80();
    // The block of a motion's animation: slot 0 for every motion.
    u8** ResBlockForMotion_42A530(s16 motion);

    // The shared target claim: at most one crawler throws its tongue at a time.
    void SetTarget_42CF50();
    void ResetTarget_42CF70();
    // 1 when nobody holds the claim and this one may write a save record.
    s16 GotNoTarget_42CFA0() const;

    // The anger it wakes or settles to: halfway from waking to attacking.
    s16 CalmAnger() const;
    // Gibs of its kind where it is.
    void Gib();
    // Health 0 and the death brain: it smokes, shrinks and darkens away.
    void StartDying();

    // Its column of the beasts' frame, and the frame's steps that are its own.
    static constexpr BeastFrame::Column kFrameColumn = {FP_FromInteger(750), FP_FromInteger(520),
                                                        BeastFrame::OutOfRange::eMarkDead,
                                                        BeastFrame::OnDeathReset::eFrameGoesOn};
    std::array<s32*, 3> FrameReferences();
    // The brain, then the tongue, then the fall below the map's top.
    void FrameBrain();
    void FrameMotion();

    // ---- tongue ----
    void InitTonguePolys_42B6E0();
    // Fixed to the ceiling point of a hanging crawler.
    void TongueHangingFromWall_42B9A0(s32 x, s32 y);
    // Thrown at the ledge (mHoistX, mHoistY).
    void sub_42BA10();
    // Thrown at the prey mTargetId.
    void PullTargetIn_42BAF0();
    // Withdrawn; releases the claim.
    void sub_42B8C0();
    s16 TongueActive_42B8A0() const;
    void SetTongueState1_42B9F0();
    void SetTongueState5_42BAD0();
    // The mouth, from the point of the animation's frame.
    void vOnFrame_42BC50(s16* pPoint);
    void TongueUpdate_42BD30();
    void RenderEx_42C5A0(PrimHeader** ppOt);
    // One update of the strike (state 6) and of the reel-in (state 7) at the live prey.
    void StrikeStep(BaseZaduzGameObject& prey);
    void ReelInStep(BaseZaduzGameObject& prey);

    // ---- motions ----
    void M_Sleeping_0_42F0B0();
    void M_WakingUp_1_42F270();
    void M_Unknown_2_42F2F0();
    void M_Idle_3_42E850();
    void M_Crawl_4_42E960();
    void M_PatrolCry_5_42E810();
    void M_Knockback_6_42EAF0();
    void M_StopCrawling_7_42EBB0();
    void M_StopMidCrawlCycle_8_42EB20();
    void M_Fall_9_42ECD0();
    void M_Land_10_42F330();
    void M_RaiseHead_11_42F590();
    void M_Climb_12_42F7F0();
    void M_SettleOnGround_13_42FB00();
    void M_ExtendTongueFromEnemy_14_42FBD0();
    void M_RetractTongueFromEnemey_15_42FC40();
    void M_DeathByFalling_16_42FCE0();
    void M_SleepingWithTongue_17_42F370();
    void M_Consume_18_42FDF0();

    void ToIdle_42E520();
    // Idle's way out: 1 when it started a motion.
    s16 CanMove_42E3E0();
    void MoveAlongFloor_42E600();
    // Rides the platform whose box the rows top to bottom under its own box touch.
    void JoinPlatformUnder(s16 top, s16 bottom);

    // ---- senses ----
    BaseZaduzGameObject* FindQelOrJex_42CFD0();
    s16 IsNear_428670(BaseAnimatedWithPhysicsGameObject* pObj);
    s16 InRange_4307C0(BaseZaduzGameObject* pObj);
    s16 IsVornOrSpindrelNear_42B440(FixedPoint radius);
    void IncreaseAnger_430920();
    s16 UpdateWakeUpSwitchValue_4308B0();
    Path_TLV* TryGetHoist_42AFD0(s16 blocksAhead, s16 anyEdge);
    // 1 when there is no floor the blocks ahead (a drop).
    s16 Collision_42B290(s16 blocks);
    // 1 when an active enemy stopper or a closed slam door blocks the way the blocks ahead.
    s16 HandleEnemyStopperOrSlamDoor_42ADC0(s16 blocks);

    // ---- brains ----
    s16 Brain_0_Patrol_430BA0();
    s16 Brain_1_ChasingJex_428760();
    // The chase's sub-state 1, the hunt.
    s16 Brain_ChasingJex_State_1(BaseZaduzGameObject* pPrey);
    s16 Brain_2_Scared_42D310();
    s16 Brain_3_Death_42D1E0();

    // ---- fields, in the order of the class's own ----
    // The record id of its path record (kNoRecordId none); the base's stable id is kept apart.
    u32 mWurmelTlvInfo = kNoRecordId;
    // The creature it hunts, -1 none (a stable id until the first update after a load).
    s32 mTargetId = -1;
    s16 mBrainIndex = eBrainPatrol_0;
    u16 mBrainSubState = 0;
    // A frame number of sGnFrame_5C1B84: now + 127 when it dies.
    s32 mDeathTimer = 0;
    s16 mCrawlSnapDone = 0;
    // Kept and saved, read by nothing.
    s32 mIdleUntil = 0;
    FixedPoint mFallDrag;
    // Kept and saved, read by nothing.
    s16 mCryDone = 0;
    s16 mAnger = 0;
    u16 mAngerToWake = 2;
    s16 mAttackAnger = 2;
    s16 mWakeUpSwitchId = 0;
    s16 mWakeUpSwitchAnger = 0;
    s16 mWakeUpSwitchValue = 0;
    s16 mWakeUpEnableSwitchId = 0;
    s16 mNoiseX = -1;
    s16 mScaryNoiseX = -1;
    s16 mPatrolRange = 0;
    s16 mPatrolOriginX = 0;
    s16 mPatrolTargetX = 0;
    s16 mPatrolWait = 0;
    s16 mAlertLimit = 10;
    s16 mAlertCounter = 0;
    s16 mChaseGiveUpLimit = 0;
    s16 mChaseGiveUpCounter = 0;
    s16 mHoistX = 0;
    s16 mHoistY = 0;
    u8 mSwayAngle = 0;
    FixedPoint mClimbHeight;
    FixedPoint mClimbWidth;
    // The nearest Vorn or Spindrel that scares it, -1 none (likewise a stable id after a load).
    s32 mScaryCreatureId = -1;
    u16 mWurmelFlags = 0;
    // Never set: the update's restore of the saved motion and frame waits for it.
    s16 mResumeSavedMotion = 0;

    s16 mTongueState = eTongueIdle_1;
    s16 mTongueStep = 0;
    s16 mTongueTargetX = 0;
    s16 mTongueTargetY = 0;
    s16 mTongueOriginX = 0;
    s16 mTongueOriginY = 0;
    s16 mTongueTipX = -1;
    s16 mTongueTipY = -1;
    s16 mTongueWave = 0;
    u16 mTongueFlags = 0;
    static constexpr s32 kTongueSegments = 4;
    // One opaque and one glowing quad a segment, for each display buffer.
    Poly_G4 mTonguePolys[2][kTongueSegments] = {};
    Poly_G4 mTongueGlowPolys[2][kTongueSegments] = {};
    Prim_SetTPage mTongueTPage[2] = {};
};

// Live crawlers: one more in every construction, one fewer when one dies by a fall or is eaten
// by a Vorn or Spindrel, otherwise in its destructor.
extern s16 sWurmelCount_5BC20E;
// The position of the crawlers' own stream in sRandomBytes_546744; saved and restored by every one.
extern u8 sWurmelRandomIdx_5BC20C;
// The object id of the one crawler that may throw its tongue now; -1 none.
extern s32 current_target_object_id_551840;

extern const Wurmel::TWurmelMotionFn sWurmel_motion_table[Wurmel::kMotionCount];
extern const s32 sWurmel_motion_anim_ids[Wurmel::kMotionCount];
extern const Wurmel::TWurmelBrainFn sWurmel_brain_table[Wurmel::kBrainCount];
extern const SfxDefinition sWurmelSounds[kWurmelSoundCount];

// The crawler's save record, little-endian as the save image holds it; the mSkip fields are bytes
// the writer leaves as the image held them.
struct Wurmel_State
{
    u16 mType;
    u16 mSkip2;
    s32 mObjTlvInfo;
    FixedPoint mPosX;
    FixedPoint mPosY;
    FixedPoint mVelocityX;
    FixedPoint mVelocityY;
    u16 mPathId;
    u16 mLevelId;
    FixedPoint mSpriteScale;
    u16 mRed;
    u16 mGreen;
    u16 mBlue;
    u16 mFlipX;
    u16 mAnimMotion;
    u16 mCurrentFrame;
    u16 mFrameChangeCounter;
    u8 mRender;
    u8 mDrawable;
    FixedPoint mHealth;
    s16 mCurrentMotion;
    s16 mNextMotion;
    s16 mLastLineY;
    s16 mLineType;
    s32 mPlatformTlvInfo;
    u32 mWurmelTlvInfo;
    s32 mTargetTlvInfo;
    u16 mReserved72;
    s16 mTongueState;
    s16 mTongueStep;
    s16 mTongueTargetX;
    s16 mTongueTargetY;
    s16 mTongueOriginX;
    s16 mTongueOriginY;
    s16 mTongueTipX;
    s16 mTongueTipY;
    s16 mTongueWave;
    u8 mTongueActive;
    u8 mTongueDrawn;
    u16 mBrainIndex;
    u16 mBrainSubState;
    u16 mResumeSavedMotion;
    s32 mDeathTimerLeft;
    u8 mRandomIdx;
    u8 mSkip105;
    u16 mCrawlSnapDone;
    u32 mIdleUntil;
    FixedPoint mFallDrag;
    s16 mCryDone;
    s16 mAnger;
    s16 mAngerToWake;
    s16 mAttackAnger;
    s16 mWakeUpSwitchId;
    s16 mWakeUpSwitchAnger;
    s16 mWakeUpSwitchValue;
    s16 mWakeUpEnableSwitchId;
    s16 mNoiseX;
    s16 mScaryNoiseX;
    s16 mPatrolRange;
    s16 mPatrolOriginX;
    s16 mPatrolTargetX;
    s16 mPatrolWait;
    s16 mAlertLimit;
    s16 mAlertCounter;
    s16 mChaseGiveUpLimit;
    s16 mChaseGiveUpCounter;
    s16 mHoistX;
    s16 mHoistY;
    s16 mReserved156;
    u8 mSwayAngle;
    u8 mSkip159;
    FixedPoint mClimbHeight;
    FixedPoint mClimbWidth;
    s32 mScaryCreatureTlvInfo;
    s32 mClaimHolderTlvInfo;
    u16 mWurmelFlags;
    u16 mSkip178;
};
static_assert(sizeof(Wurmel_State) == Wurmel::kSaveStateSize);
static_assert(offsetof(Wurmel_State, mSpriteScale) == 28);
static_assert(offsetof(Wurmel_State, mAnimMotion) == 40);
static_assert(offsetof(Wurmel_State, mCurrentFrame) == 42);
static_assert(offsetof(Wurmel_State, mRender) == 46);
static_assert(offsetof(Wurmel_State, mHealth) == 48);
static_assert(offsetof(Wurmel_State, mCurrentMotion) == 52);
static_assert(offsetof(Wurmel_State, mNextMotion) == 54);
static_assert(offsetof(Wurmel_State, mLineType) == 58);
static_assert(offsetof(Wurmel_State, mPlatformTlvInfo) == 60);
static_assert(offsetof(Wurmel_State, mWurmelTlvInfo) == 64);
static_assert(offsetof(Wurmel_State, mTargetTlvInfo) == 68);
static_assert(offsetof(Wurmel_State, mTongueState) == 74);
static_assert(offsetof(Wurmel_State, mTongueActive) == 92);
static_assert(offsetof(Wurmel_State, mBrainIndex) == 94);
static_assert(offsetof(Wurmel_State, mResumeSavedMotion) == 98);
static_assert(offsetof(Wurmel_State, mDeathTimerLeft) == 100);
static_assert(offsetof(Wurmel_State, mRandomIdx) == 104);
static_assert(offsetof(Wurmel_State, mCrawlSnapDone) == 106);
static_assert(offsetof(Wurmel_State, mIdleUntil) == 108);
static_assert(offsetof(Wurmel_State, mFallDrag) == 112);
static_assert(offsetof(Wurmel_State, mCryDone) == 116);
static_assert(offsetof(Wurmel_State, mReserved156) == 156);
static_assert(offsetof(Wurmel_State, mSwayAngle) == 158);
static_assert(offsetof(Wurmel_State, mClimbHeight) == 160);
static_assert(offsetof(Wurmel_State, mScaryCreatureTlvInfo) == 168);
static_assert(offsetof(Wurmel_State, mClaimHolderTlvInfo) == 172);
static_assert(offsetof(Wurmel_State, mWurmelFlags) == 176);
