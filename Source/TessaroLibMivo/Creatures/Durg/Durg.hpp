#pragma once

#include "Animation/Animation.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Creatures/BeastFrame.hpp"
#include "Creatures/BrainTable.hpp"
#include "Map/Path.hpp"
#include "Math/FixedPoint.hpp"

#include <array>
#include <cstddef>

class Bone;
class Bullet;
struct SfxDefinition;

// The guard dog's record (type 16): 36 bytes, every payload field 16 bits.
struct Path_Durg : Path_TLV
{
    s16 mScale;            // 0 full size, any other value half size
    s16 mDirection;        // 0 faces left
    s16 mStartAsleep;      // 1 asleep
    s16 mWakeThreshold;
    s16 mBarkThresholdAdd;  // added to the wake threshold
    s16 mChaseThresholdAdd; // added to the bark threshold
    u16 mChaseDelay;
    s16 mUnused;
    u16 mAngerSwitchId;
    u16 mBoneEatingTime;
};
static_assert(sizeof(Path_Durg) == 36);

// Offsets of `Path_Durg`, for the bounds-checked record reader.
namespace DurgRecord {
inline constexpr s32 kLength = 36;
inline constexpr s32 kScale = 0x10;
inline constexpr s32 kDirection = 0x12;
inline constexpr s32 kStartAsleep = 0x14;
inline constexpr s32 kWakeThreshold = 0x16;
inline constexpr s32 kBarkThresholdAdd = 0x18;
inline constexpr s32 kChaseThresholdAdd = 0x1A;
inline constexpr s32 kChaseDelay = 0x1C;
inline constexpr s32 kAngerSwitchId = 0x20;
inline constexpr s32 kBoneEatingTime = 0x22;
} // namespace DurgRecord

// The rows of the dog's sound table.
enum class DurgSound : u8
{
    eUnusedLow_0 = 0,
    eUnusedHigh_1 = 1,
    eBarkStart_2 = 2,
    eGrowl_3 = 3,
    eHeadRaiseEnd_4 = 4,
    eBark_5 = 5,
    eJumpUp_6 = 6,
    eUnused_7 = 7,
    eLeap_8 = 8,
    eHurt_9 = 9,
    eSnoreIn_10 = 10,
    eSnoreOut_11 = 11,
    eUnused_12 = 12,
    eJumpUpAtThrower_13 = 13,
    eStopRunning_14 = 14,
    eUnused_15 = 15,
    eLand_16 = 16,
    eRunStep_17 = 17,
    eWalkStep_18 = 18,
};
inline constexpr s32 kDurgSoundCount = 19;

// The guard dog: sleeps or idles, grows angry at noise, voices and the hero close by, chases and
// bites, eats bones and bodies, and obeys the armed guard that calls it.
class Durg : public BaseZaduzGameObject
{
public:
    using TDurgBrainFn = s16 (Durg::*)();
    using TDurgMotionFn = void (Durg::*)();

    static constexpr s16 kMotionCount = 24;
    static constexpr s16 kBrainCount = 4;
    static constexpr s16 kResourceBlocks = 5;
    static constexpr s32 kSaveStateSize = 120;
    // The info word of a dog that no record made.
    static constexpr s32 kSpawnedTlvInfo = 0xFFFF;

    enum DurgFlags : u16
    {
        // A wall or a stopper halted a chase on the dog's left.
        kStoppedOnLeft = 0x1,
        kListensToGrox = 0x2,
        // Already taken off the dog count.
        kUncounted = 0x4,
        // Stops a chase once while the hero holds a throwable ready.
        kWaryOfThrows = 0x8,
        // Sent by a guard: keeps its target.
        kSentByGrox = 0x10,
        kRingHit = 0x20,
        // Also keeps the dog from biting.
        kStartAsleep = 0x40,
        // The footfall of this step is handled.
        kStepDone = 0x80,
        // Set by nothing; cleared by the constructors and kept by the save record.
        kSpare = 0x100,
    };

    enum Motion : s16
    {
        eIdle_0 = 0,
        eWalk_1 = 1,
        eRun_2 = 2,
        eTurnAround_3 = 3,
        eFall_4 = 4,
        eMoveHeadUpwards_5 = 5,
        eStopRunning_6 = 6,
        eSlideTurn_7 = 7,
        eStartWalking_8 = 8,
        eEndWalking_9 = 9,
        eLand_10 = 10,
        eUnused_11 = 11,
        eStartFastBarking_12 = 12,
        eEndFastBarking_13 = 13,
        eAngryBark_14 = 14,
        eSleeping_15 = 15,
        eMoveHeadDownwards_16 = 16,
        eWakeUp_17 = 17,
        eJumpForwards_18 = 18,
        eJumpUpwards_19 = 19,
        eEating_20 = 20,
        eDying_21 = 21,
        eScratch_22 = 22,
        eGrowl_23 = 23,
    };

    enum Brain : u16
    {
        eBrainListeningToGrox_0 = 0,
        eBrainIdle_1 = 1,
        eBrainChasingJex_2 = 2,
        eBrainDeath_3 = 3,
    };

    // ---- object (construction, damage, sound, save) ----
    // From the dog's record; runs one update at once.
    void ctor_4C42E0(Path_TLV* pTlv, s32 tlvInfo);
    // A dog made by a spawner (or a save record of one): it chases at once. Only bit 0 of
    // listenToGuards counts.
    void ctor_4C4540(FixedPoint x, FixedPoint y, FixedPoint scale, s16 listenToGuards, s16 chaseDelay);
    // What both constructors share: false when the dog's first block is not loaded (it then goes at
    // once).
    bool Init_4C46A0();
    ~Durg() override { dtor_4C49A0(); }
    void dtor_4C49A0();

    void vUpdate() override { vUpdate_4C50D0(); }
    void vUpdate_4C50D0();
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_4C78F0(pBuffer); }
    // Writes the Durg_State record (the buffer need not be aligned; the bytes the record leaves out
    // keep what the buffer held): 120, or 0 while not to be saved.
    s32 vGetSaveState_4C78F0(u8* pBuffer);
    void vOnThrowableHit(BaseGameObject* pFrom) override { vOnThrowableHit_4C4B50(pFrom); }
    void vOnThrowableHit_4C4B50(BaseGameObject* pFrom);
    s16 vTakeDamage(BaseGameObject* pFrom) override { return vTakeDamage_4C4B80(pFrom); }
    s16 vTakeDamage_4C4B80(BaseGameObject* pFrom);
    void vOn_TLV_Collision(Path_TLV* pTlv) override { vOn_Tlv_Collision_4C5060(pTlv); }
    void vOn_Tlv_Collision_4C5060(Path_TLV* pTlv);
    void vOnTrapDoorOpen() override { vOn_TrapDoor_Open_4C5D50(); }
    void vOn_TrapDoor_Open_4C5D50();

    // A dog rebuilt from its save record (bytesLeft: what remains of the save image from it): 120.
    // A record that is short, of another kind or holds a field the dog cannot have is fatal before
    // anything is built; one whose path record is gone builds nothing.
    static s32 CreateFromSaveState_4C54F0(const u8* pBuffer, std::size_t bytesLeft);

    // Plays a row of the sound table, panned by where the dog is from the active camera.
    void Sfx_4C7D30(DurgSound soundId);
    // The left and right volumes of a row's volume where the dog is; false when it is too far to be
    // heard.
    bool SfxVolumes(s32 volume, s16* pLeft, s16* pRight);
    // The dog's own random stream: the byte of the shared table at sDurgRandomIdx_BAF7F0, which
    // then advances.
    static u8 NextRandom();

    // The animation of the current motion, from the motion's block.
    void SetAnimFrame_4C42A0();
    // The resource of the motion's block; the block is kept in mResBlockIndex.
    u8** ResBlockForMotion_4C4A80(s16 motion);
    // The block index of a motion: 0 for any number outside the table.
    static u16 ResBlockIndexOfMotion(s16 motion);

    // Rides the platform of the list that its bounding rectangle, moved 5 down, touches.
    void JoinPlatformBelow();

    // The beasts' frame's hooks.
    static constexpr BeastFrame::Column kFrameColumn = {FP_FromInteger(750), FP_FromInteger(390),
                                                        BeastFrame::OutOfRange::eFreeze,
                                                        BeastFrame::OnDeathReset::eFrameGoesOn};
    std::array<s32*, 3> FrameReferences();
    void FrameBrain();
    void FrameDebugLine();
    void FrameMotion();
    void FrameSwitchAnim();

    // ---- motions ----
    void M_Idle_0_4C5F90();
    void M_Walk_1_4C60C0();
    void M_Run_2_4C6340();
    void M_TurnAround_3_4C65C0();
    void M_Fall_4_4C6930();
    void M_MoveHeadUpwards_5_4C5F20();
    void M_StopRunning_6_4C66C0();
    void M_SlideTurn_7_4C6790();
    void M_StartWalking_8_4C62E0();
    void M_EndWalking_9_4C6310();
    void M_Land_10_4C7820();
    void M_Unused_11_4C7860();
    void M_StartFastBarking_12_4C7880();
    void M_EndFastBarking_13_4C78D0();
    void M_AngryBark_14_4C6CF0();
    void M_Sleeping_15_4C6D60();
    void M_MoveHeadDownwards_16_4C70D0();
    void M_WakeUp_17_4C7000();
    void M_JumpForwards_18_4C7210();
    void M_JumpUpwards_19_4C7470();
    void M_Eating_20_4C75F0();
    void M_Dying_21_4C77F0();
    void M_Scratch_22_4C7120();
    void M_Growl_23_4C7170();

    void ToIdle_4C5C10();
    // The forward leap; clears the bitten mark.
    void ToJump_4C5C60();
    // 1 when a wall lies at the distance (signed) at the height above the dog's feet.
    s32 CollisionCheck_4C5480(FixedPoint height, FixedPoint distance);
    // Idle's way out: 1 when it set a motion.
    s16 ToNextMotion_4C5A30();
    void MoveOnLine_4C5DA0();

    // ---- brains ----
    s16 Brain_ListeningToGrox_0_4C3790();
    s16 Brain_Idle_1_4C2830();
    s16 Brain_ChasingJex_2_4C0A00();
    s16 Brain_Death_3_4C3250();

    // 1 when x lies strictly on the side the dog faces.
    s16 Facing_4C4020(FixedPoint x);
    void DelayedResponse_4C3750(s16 row);
    s16 PlayerOrNakedGroxNear_4C26A0();
    BaseZaduzGameObject* FindTarget_4C33C0(s16 sentByGrox, s16 wide);
    Bone* FindBone_4C25B0();
    s16 HandleEnemyStopper_4C5340();

    // ---- fields, in the order of the class's own ----
    s32 mTargetId = -1;
    s16 mSpareFlag = 0;
    u16 mBrainIndex = eBrainIdle_1;
    s16 mBrainSubState = 0;
    // A frame number of sGnFrame_5C1B84 that a brain state waits for.
    s32 mTimer = 0;
    FixedPoint mFallSlowdown;
    // The record info word of its path record; kSpawnedTlvInfo for a spawned dog. The base's own
    // info word is kept apart.
    s32 mDurgTlvInfo = kSpawnedTlvInfo;
    u16 mResBlockIndex = 0;
    s16 mGrowlPending = 0;
    s32 mLastVoiceCounter = -1;
    s32 mListenedGroxId = -1;
    s16 mAckCount = 0;
    s16 mResponseIndex = 0;
    s16 mResponseStep = 0;
    s16 mAnger = 0;
    s16 mWakeThreshold = 0;
    s16 mBarkThreshold = 0;
    s16 mChaseThreshold = 0;
    s32 mScratchTimer = 0;
    s32 mGrowlTimer = 0;
    u16 mAngerSwitchId = 0;
    u16 mBoneEatingTime = 0;
    u16 mChaseDelay = 0;
    s16 mJumpEffort = 0;
    s32 mBoneId = -1;
    u16 mDurgFlags = 0;
    // Set by the bite, so that one leap bites once; cleared when a leap starts.
    s16 mBitten = 0;

    // ---- motion helpers ----
    // With a next motion set and at the last frame: the next motion becomes current (true).
    bool TakeNextMotionAtLastFrame();
    // Rides the platform that the dog's box, its top and bottom replaced by these, touches.
    void JoinPlatformUnder(s16 top, s16 bottom);
    // The camera follows on the first game frame of a footfall in the step (kStepDone).
    void Footfall();
    // ---- end of motion helpers ----

    // ---- hearing, idling, chasing and the bone ----
    // The voice buffer's word if it is new to this dog (the counter it saw is then moved on), else
    // -1 after silence or -2 for nothing new.
    s16 HeardVoiceWord();
    // On a new word 28 from the guard the player controls: the dog listens to that guard (brain 0).
    bool CalledByControlledGuard();
    // Scratch timer, then growl timer, each from a shared draw.
    void ResetIdleTimers();
    // The idle dog's growl, then its scratch, once their timers have passed.
    void GrowlOrScratch();
    // The wait before a run at the target.
    void PauseBeforeRun();

private:
    s16 ChaseSubState(BaseZaduzGameObject& target);
    s16 Stopped(BaseZaduzGameObject& target);
    // The bone it goes for; none (bone id -1, next motion idle) when it is gone or falling.
    Bone* BoneGoneOrFalling();
    s16 GoForBone(bool running);
    s16 WalkToBone();
    s16 EatBone();
    // ---- end of hearing, idling, chasing and the bone ----

private:
    // Health 0, the death brain and the dying motion.
    void Kill();
    void BulletBlood(const Bullet& bullet);
};

// The dogs in existence and not yet killed by a bullet.
extern s16 sDurgCount_BAF7F2;
// The position of the dogs' own stream in sRandomBytes_546744; saved and restored by every dog.
extern u8 sDurgRandomIdx_BAF7F0;

extern const Durg::TDurgMotionFn sDurg_motion_table[Durg::kMotionCount];
extern const s32 sDurg_motion_anim_ids[Durg::kMotionCount];
extern const Durg::TDurgBrainFn sDurg_brain_table[Durg::kBrainCount];
extern const BrainFunctionData<Durg, s16> sDurg_brain_function_data[Durg::kBrainCount];
extern const SfxDefinition sDurgSounds[kDurgSoundCount];

// The dog's save record, little-endian as the save image holds it; the mSkip fields are bytes the
// writer leaves as the image held them.
struct Durg_State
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
    s32 mPlatformId;
    s32 mDurgTlvInfo;
    s32 mTargetTlvInfo;
    u16 mBrainIndex;
    s16 mBrainSubState;
    s32 mTimer;
    FixedPoint mFallSlowdown;
    s32 mListenedGroxTlvInfo;
    s16 mGrowlPending;
    s16 mAckCount;
    s16 mResponseIndex;
    s16 mResponseStep;
    s16 mAnger;
    s16 mJumpEffort;
    s32 mScratchTimer;
    s32 mGrowlTimer;
    s32 mBoneTlvInfo;
    u16 mChaseDelay;
    u8 mRandomIdx;
    u8 mSkip73;
    u16 mFlags;
    u16 mSkip76;

    enum Flags : u16
    {
        kSpareFlag = 0x1,
        // Written, never read back.
        kWasControlled = 0x2,
        kStepDone = 0x4,
        kSpare = 0x8,
        kStoppedOnLeft = 0x10,
        kUncounted = 0x20,
        kWaryOfThrows = 0x40,
        kSentByGrox = 0x80,
        kRingHit = 0x100,
        kListensToGrox = 0x200,
    };
};
static_assert(sizeof(Durg_State) == Durg::kSaveStateSize);
static_assert(offsetof(Durg_State, mSpriteScale) == 0x1C);
static_assert(offsetof(Durg_State, mRender) == 0x2E);
static_assert(offsetof(Durg_State, mHealth) == 0x30);
static_assert(offsetof(Durg_State, mLineType) == 0x3A);
static_assert(offsetof(Durg_State, mDurgTlvInfo) == 0x40);
static_assert(offsetof(Durg_State, mBrainIndex) == 0x48);
static_assert(offsetof(Durg_State, mListenedGroxTlvInfo) == 0x54);
static_assert(offsetof(Durg_State, mScratchTimer) == 0x64);
static_assert(offsetof(Durg_State, mRandomIdx) == 0x72);
static_assert(offsetof(Durg_State, mFlags) == 0x74);

// The dog's bite: blood and a sound when its target, overlapping it on the full-size plane, takes
// the damage.
s32 Animation_OnFrame_DurgBite(BaseGameObject* pObj, s16* pData);

extern const TFrameCallBackType kDurg_Anim_Frame_Fns[2];
