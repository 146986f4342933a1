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

class Meat;
class PullRingRope;
struct PathLine;
struct SfxDefinition;

// How a web spinner enters its level.
enum class SpindrelEntrance : s16
{
    ePatrol_0 = 0,
    // Waits in its web above the floor.
    eSurpriseWeb_1 = 1,
    // The next three wait hidden for their switch.
    eDropsIn_2 = 2,
    eFromLeft_3 = 3,
    eFromRight_4 = 4,
};

// The web spinner's record (type 26): 38 bytes, every payload field 16 bits.
struct Path_Spindrel : Path_TLV
{
    s16 mScale;             // 0 full size, 1 half size
    s16 mEntrance;          // SpindrelEntrance; other values patrol
    s16 mAttackDelay;
    s16 mSurpriseWebDelay;
    s16 mMeatEatingTime;
    u16 mGroupChaseDelay;
    s16 mReserved;
    s16 mSwitchId;
    s16 mHissBeforeAttack;  // 1 sets kHissBeforeAttack
    s16 mDeleteWhenFar;     // 1 sets kDeleteWhenFar
    s16 mAttackWurmels;     // 1 sets kAttackWurmels
};
static_assert(sizeof(Path_Spindrel) == 38);

// Offsets of `Path_Spindrel`, for the bounds-checked record reader.
namespace SpindrelRecord {
inline constexpr s32 kLength = 38;
inline constexpr s32 kScale = 16;
inline constexpr s32 kEntrance = 18;
inline constexpr s32 kAttackDelay = 20;
inline constexpr s32 kSurpriseWebDelay = 22;
inline constexpr s32 kMeatEatingTime = 24;
inline constexpr s32 kGroupChaseDelay = 26;
inline constexpr s32 kSwitchId = 30;
inline constexpr s32 kHissBeforeAttack = 32;
inline constexpr s32 kDeleteWhenFar = 34;
inline constexpr s32 kAttackWurmels = 36;
} // namespace SpindrelRecord

// The sounds of `Spindrel::Sound_48F600`: rows 0 to 8 of its table, and the call to all of them.
enum class SpindrelSounds : s16
{
    // Bites, the second hiss.
    eBite_0 = 0,
    eHiss1_1 = 1,
    // The third hiss, the squawk.
    eHiss3_2 = 2,
    eFootfall_3 = 3,
    eFootfallTurn_4 = 4,
    // The greeting and the brains' calls; three times as loud from the steered one.
    eCall_5 = 5,
    // The surprise drop and web climbing.
    eWebClimb_6 = 6,
    eDisappointed_7 = 7,
    eUnused_8 = 8,
    // Not a row: sequence 20.
    eCallToAll_9 = 9,
};
inline constexpr s32 kSpindrelSoundCount = 9;

// The words a steered Spindrel pushes into the voice buffer, which the others answer.
enum class SpindrelWords : s16
{
    // The greeting.
    eGreeting_48 = 48,
    eHiss1_49 = 49,
    eHiss2_50 = 50,
    eHiss3_51 = 51,
    eCallToAll_52 = 52,
};

// The web spinner: patrols its floor, hunts in packs, eats meat, climbs and drops on webs, pulls
// ring ropes, and when possessed is steered and commands the others with hisses.
class Spindrel : public BaseZaduzGameObject
{
public:
    using TSpindrelMotionFn = void (Spindrel::*)();
    using TSpindrelBrainFn = s16 (Spindrel::*)();

    static constexpr s16 kMotionCount = 44;
    static constexpr s16 kBrainCount = 10;
    static constexpr s16 kResourceBlocks = 16;
    static constexpr s32 kSaveStateSize = 120;
    // The block the save loader looks for before it loads the archive.
    static constexpr s32 kFirstAnimBlock = 600;
    // The block added beside the eight slotted ones.
    static constexpr s32 kExtraAnimBlock = 2034;
    static constexpr s32 kSlotCount = 8;
    // Frames far from the controlled character before it freezes (inclusive limits).
    static constexpr s32 kFreezeRangeX = 750;
    static constexpr s32 kFreezeRangeY = 390;
    // The hunting music.
    static constexpr u16 kHuntSequence = 25;
    static constexpr u16 kCallToAllSequence = 20;
    static constexpr u16 kDeathSequence = 29;
    static constexpr s16 kFixedPitch = -520;
    static constexpr s32 kDeathTime = 90;
    static constexpr s32 kPossessionWait = 30;
    static constexpr s32 kAfterReleaseWait = 180;

    static constexpr BeastFrame::Column kFrameColumn = {FP_FromInteger(kFreezeRangeX), FP_FromInteger(kFreezeRangeY),
                                                        BeastFrame::OutOfRange::eFreeze,
                                                        BeastFrame::OnDeathReset::eFrameGoesOn};

    enum SpindrelFlags : u16
    {
        // From the record: it hisses before it attacks.
        kHissBeforeAttack = 0x01,
        // At the end of this update, back to the saved motion at its saved frame.
        kResumeMotion = 0x02,
        // The current step's or hiss frame's action already ran.
        kStepDone = 0x04,
        // From the record: an appeared one frozen far away goes.
        kDeleteWhenFar = 0x08,
        // Set on possession, cleared by a frame without a chant: no release while set.
        kPossessionChantHeld = 0x10,
        // Its switch released it from the spawn brain.
        kAppeared = 0x20,
        // It answered the steered one's greeting.
        kAcceptedGreeting = 0x40,
        // From the record: the attack bites a Wurmel ahead when it has no target.
        kAttackWurmels = 0x80,
    };

    // The flag word of the save record.
    enum SavedFlags : u16
    {
        kSavedControlled = 0x01,
        kSavedResumeMotion = 0x02,
        kSavedStepDone = 0x04,
        kSavedChantHeld = 0x08,
        kSavedAppeared = 0x10,
        kSavedAcceptedGreeting = 0x20,
        kSavedCanBePossessed = 0x40,
    };

    enum Motion : s16
    {
        eIdle_0 = 0,
        eWalkBegin_1 = 1,
        eWalking_2 = 2,
        eRunning_3 = 3,
        eTurn_4 = 4,
        eHop_5 = 5,
        eUnused_6 = 6,
        eWalkRunTransition_7 = 7,
        eWalkEnd_8 = 8,
        eRunBegin_9 = 9,
        eRunEnd_10 = 10,
        eFalling_11 = 11,
        eJumpUpBegin_12 = 12,
        eJumpUpMidair_13 = 13,
        eJumpUpLand_14 = 14,
        eRopePull_15 = 15,
        eCloseAttack_16 = 16,
        eLanding_17 = 17,
        eUnused_18 = 18,
        eKnockback_19 = 19,
        eVoxcallBegin_20 = 20,
        ePreHiss_21 = 21,
        eHiss1_22 = 22,
        eHiss2_23 = 23,
        eEmpty_24 = 24,
        eAllOYaVoxcallBegin_25 = 25,
        eHiss3_26 = 26,
        ePostHiss_27 = 27,
        eVoxcallEnd_28 = 28,
        eGetDepossessedBegin_29 = 29,
        eGetDepossessedEnd_30 = 30,
        eRunningAttack_31 = 31,
        eEmpty_32 = 32,
        eSurpriseWeb_33 = 33,
        eWebLeaveDown_34 = 34,
        eWebIdle_35 = 35,
        eWebGoingUp_36 = 36,
        eWebGoingDown_37 = 37,
        eWebGrab_38 = 38,
        eWebLeaveUp_39 = 39,
        eEating_40 = 40,
        eDeath_41 = 41,
        eSquawk_42 = 42,
        eAttack_43 = 43,
    };

    // The rows of the brain table; the save record keeps the row.
    enum Brain : s16
    {
        eBrainPatrol_0 = 0,
        eBrainDeath_1 = 1,
        eBrainChasingJex_2 = 2,
        eBrainSurpriseWeb_3 = 3,
        eBrainUnused_4 = 4,
        eBrainSpottedMeat_5 = 5,
        eBrainPossessed_6 = 6,
        eBrainDeathDrop_7 = 7,
        eBrainControlledByVoxcall_8 = 8,
        eBrainSpindrelSpawn_9 = 9,
    };

    // ---- object: construction, frame, damage, possession, records, save ----
    // From its record (factory and save loader).
    void ctor_4879B0(Path_TLV* pTlv, s32 tlvInfo);
    ~Spindrel() override { dtor_487FC0(); }
    // Its web and platform let go, its record reset (consumed for a killed level one), the music
    // stopped, control and the camera handed back.
    void dtor_487FC0();

    void vUpdate() override { vUpdate_4871B0(); }
    void vUpdate_4871B0();
    void vRender(PrimHeader** ppOt) override { vRender_488220(ppOt); }
    // Drawn only while its update delay is 0.
    void vRender_488220(PrimHeader** ppOt);
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_48F220(pBuffer); }
    // Writes the Spindrel_State record (the buffer need not be aligned; the bytes the record leaves
    // out keep what the buffer held): 120, or 0 while not to be saved.
    s32 vGetSaveState_48F220(u8* pBuffer);
    s16 vOnSameYLevel(BaseAnimatedWithPhysicsGameObject* pOther) override { return vOnSameYLevel_488A40(pOther); }
    s16 vOnSameYLevel_488A40(BaseAnimatedWithPhysicsGameObject* pOther);
    void vUnPosses() override { vUnPosses_488BE0(); }
    void vUnPosses_488BE0();
    void vPossessed() override { vPossessed_488B60(); }
    void vPossessed_488B60();
    s16 vTakeDamage(BaseGameObject* pFrom) override { return vTakeDamage_488250(pFrom); }
    // 1 when hurt or already dead, 0 when ignored or killed by a Wurmel.
    s16 vTakeDamage_488250(BaseGameObject* pFrom);
    void vOn_TLV_Collision(Path_TLV* pTlv) override { vOn_TLV_Collision_488640(pTlv); }
    void vOn_TLV_Collision_488640(Path_TLV* pTlv);
    void vOnTrapDoorOpen() override { vOnTrapDoorOpen_489F60(); }
    // Leaves the platform it rides and falls.
    void vOnTrapDoorOpen_489F60();

    // A Spindrel rebuilt from its save record (bytesLeft: what remains of the save image from it):
    // 120. A record that is short or holds a field the Spindrel cannot have is fatal before anything
    // is built; one whose path record is not in the loaded path builds nothing.
    static s32 CreateFromSaveState_4855A0(const u8* pBuffer, std::size_t bytesLeft);

    // The animation of the current motion, from the motion's block.
    void vUpdateAnim_487170();
    u8** ResBlockForMotion_488130(s16 motion);
    // The slot of a motion's block: 0 for any number outside the table.
    static u16 ResBlockIndexOfMotion(s16 motion);

    bool BrainIs(TSpindrelBrainFn fn) const;
    void SetBrain(TSpindrelBrainFn fn);
    // The row of the brain table the brain is in: the first that matches, 0 when none.
    s16 BrainIndex() const;

    // When it holds control: control back to the hero and the view to the camera of the possession.
    void HandControlBack();

    // ---- senses and sound ----
    // Plays sound 0 to 9, panned by the camera it stands in; callers pass pitch 0.
    void Sound_48F600(SpindrelSounds soundId, s16 pitch);
    // Picks a target into mTargetId: 1 when found.
    s16 FindTarget_488C30();
    // The other Spindrel within 100 (times the sprite scale) vertically.
    s16 IsNear_488B10(BaseAnimatedWithPhysicsGameObject* pOther);
    // Another Spindrel in the current camera.
    s16 Find_Spindrel_488810();
    // Another Spindrel of its scale, near, patrolling or chasing, both in the current camera.
    s16 AnotherSpindrelNear_4886E0();
    // Edible meat in view, or none.
    Meat* FindMeat_488930();
    // An enemy stopper that is on and stops it, within the given grid blocks ahead.
    s16 HandleEnemyStopper_4893B0(s16 blocks);
    // A footfall for the small critters, at most five a set.
    void UpdateQuibbWatchPoints_4890D0();
    // 0, 5, 10, 0, ... shared by all Spindrels, so that a pack reacts a few frames apart.
    static u16 StableDelay_48DF80();

    // ---- movement shared by the motions ----
    // The brain's or the player's next motion started: 1 when one was.
    s16 ToNextMotion_4898A0();
    void ToIdle_489B70();
    void ToKnockBack_489BB0();
    void ToHop_489C20();
    void MoveOnLine_489CA0();
    void CheckForPlatform_489EA0();
    // A web line across the step at the height dy from its feet; it moves to the hit point.
    PathLine* WebCollision_4888A0(FixedPoint dy, FixedPoint dx);
    // A pull-ring rope within reach above it, or none.
    PullRingRope* FindPullRope_488F20();

    // ---- player control and voice words ----
    s16 NextPlayerInputMotion_4894C0();
    void HandleStopWalking_48A720();
    void HandleInputRunning_48ADB0();
    s16 CanIAcceptAVoxcallCommand_489160();
    // The newest word when the buffer's counter moved, -2 when it did not, -1 for none or out of view.
    s16 LastSpeak_489040();

    // ---- motions ----
    void M_Idle_0_489FB0();
    void M_WalkBegin_1_48A7B0();
    void M_Walking_2_48A2D0();
    void M_Running_3_48AA00();
    void M_Turn_4_48B180();
    void M_Hop_5_48B5B0();
    void M_Unused_6_48A930();
    void M_WalkRunTransition_7_48B0C0();
    void M_WalkEnd_8_48A870();
    void M_RunBegin_9_48AF10();
    void M_RunEnd_10_48B000();
    void M_Falling_11_48B200();
    void M_JumpUpBegin_12_48BE40();
    void M_JumpUpMidair_13_48BAF0();
    void M_JumpUpLand_14_48BF00();
    void M_RopePull_15_48D930();
    void M_CloseAttack_16_48DDA0();
    void M_Landing_17_48B590();
    void M_Unused_18_48DF60();
    void M_Knockback_19_48BF50();
    void M_VoxcallBegin_20_48C010();
    void M_PreHiss_21_48C180();
    void M_Hiss1_22_48C3E0();
    void M_Hiss2_23_48C600();
    void M_Empty_24_48C680();
    void M_AllOYaVoxcallBegin_25_48C6A0();
    void M_Hiss3_26_48C6F0();
    void M_PostHiss_27_48C780();
    void M_VoxcallEnd_28_48C8B0();
    void M_GetDepossessedBegin_29_48D9D0();
    void M_GetDepossessedEnd_30_48DB50();
    void M_RunningAttack_31_48C9E0();
    void M_Empty_32_48D740();
    void M_SurpriseWeb_33_48D760();
    void M_WebLeaveDown_34_48D870();
    void M_WebIdle_35_48D400();
    void M_WebGoingUp_36_48D000();
    void M_WebGoingDown_37_48CC60();
    void M_WebGrab_38_48D6C0();
    void M_WebLeaveUp_39_48D8C0();
    void M_Eating_40_48A0F0();
    void M_Death_41_48D8E0();
    void M_Squawk_42_48D900();
    void M_Attack_43_48DB70();

    // ---- brains ----
    s16 Brain_0_Patrol_4835B0();
    s16 Brain_1_Death_484CD0();
    s16 Brain_2_ChasingJex_4859D0();
    s16 Brain_3_SurpriseWeb_4851B0();
    s16 Brain_4_Unused_48F8F0();
    s16 Brain_5_SpottedMeat_486880();
    s16 Brain_6_Possessed_484BC0();
    s16 Brain_7_DeathDrop_484FF0();
    s16 Brain_8_ControlledByVoxcall_48DFC0();
    s16 Brain_9_SpindrelSpawn_48ED80();

    // ---- fields ----
    // The meat it goes for or eats, -1 none (a stable id until the first update after a load).
    s32 mMeatId = -1;
    // The strand shown above it on a web, -1 none.
    s32 mWebId = -1;
    // The creature it hunts or attacks, -1 none.
    s32 mTargetId = -1;
    // The ring rope it hangs from, -1 none.
    s32 mPullRopeId = -1;
    CreatureBrain<Spindrel, s16> mBrainState;
    u16 mBrainSubState = 0;
    s16 mSurpriseWebDelayTimer = 0;
    // A frame number of sGnFrame_5C1B84.
    s32 mBrainTimer = 0;
    s16 mMeatEatingTime = 0;
    s16 mAttackDelay = 0;
    // A frame number: the patrol's idle wait, and the chant's wait before a release.
    s32 mPatrolTimer = 0;
    // Taken off velocity x (times the sprite scale) each falling frame.
    FixedPoint mFallXVelocityFactor;
    // The record id of its path record; the base's stable id is kept apart.
    u32 mSpindrelTlvInfo = 0;
    s32 mGroupChaseDelay = 0;
    // A frame number: a chase goes on this long after its target left its floor.
    s32 mGroupChaseTimer = 0;
    s16 mSwitchId = 0;
    s16 mPossessedLevel = 0;
    s16 mPossessedPath = 0;
    s16 mPossessedCamera = 0;
    // Command bits gathered while steered.
    u32 mInputCommands = 0;
    s16 mVoxcallReturnSubState = -1;
    s16 mVoxcallAnswerMotion = -1;
    s16 mSavedXOffset = 0;
    s32 mLastVoxcallCounter = -1;
    u16 mSpindrelFlags = 0;
};

extern const Spindrel::TSpindrelMotionFn sSpindrel_motion_table[Spindrel::kMotionCount];
extern const s32 sSpindrel_motion_anim_ids[Spindrel::kMotionCount];
extern const Spindrel::TSpindrelBrainFn sSpindrel_brain_table[Spindrel::kBrainCount];
extern const BrainFunctionData<Spindrel, s16> sSpindrel_brain_function_data[Spindrel::kBrainCount];
extern const SfxDefinition sSpindrel_sfx_table[kSpindrelSoundCount];
// The "Anim" resource ids and the slots they go in.
extern const std::array<s32, Spindrel::kSlotCount> kSpindrelAnimIds;
extern const std::array<u16, Spindrel::kSlotCount> kSpindrelAnimSlots;
// Shared by every Spindrel's StableDelay_48DF80.
extern u16 sSpindrelDelayIdx_5C92EC;

// The save record, little-endian as the save image holds it; the mSkip fields are bytes the writer
// leaves as the image held them.
struct Spindrel_State
{
    u16 mType;
    u16 mSkip2;
    FixedPoint mPosX;
    FixedPoint mPosY;
    FixedPoint mVelocityX;
    FixedPoint mVelocityY;
    s16 mPathId;
    s16 mLevelId;
    FixedPoint mSpriteScale;
    s16 mRed;
    s16 mGreen;
    s16 mBlue;
    s16 mFlipX;
    s16 mAnimMotion;
    s16 mCurrentFrame;
    s16 mFrameChangeCounter;
    u8 mRender;
    u8 mDrawable;
    FixedPoint mHealth;
    s16 mCurrentMotion;
    s16 mNextMotion;
    s16 mLastLineY;
    s16 mLineType;
    u8 mSkip56[4];
    u32 mSpindrelTlvInfo;
    s32 mMeatTlvInfo;
    s32 mWebTlvInfo;
    s32 mTargetTlvInfo;
    s32 mPullRopeTlvInfo;
    s32 mBrainIndex;
    u8 mSkip84[4];
    u16 mBrainSubState;
    u16 mSkip90;
    s32 mBrainTimer;
    s32 mPatrolTimer;
    FixedPoint mFallXVelocityFactor;
    s32 mGroupChaseTimer;
    s16 mPossessedLevel;
    s16 mPossessedPath;
    s16 mPossessedCamera;
    s16 mInputButtons;
    s16 mVoxcallReturnSubState;
    u16 mFlags;
};
static_assert(sizeof(Spindrel_State) == Spindrel::kSaveStateSize);
static_assert(offsetof(Spindrel_State, mPathId) == 20);
static_assert(offsetof(Spindrel_State, mSpriteScale) == 24);
static_assert(offsetof(Spindrel_State, mFlipX) == 34);
static_assert(offsetof(Spindrel_State, mRender) == 42);
static_assert(offsetof(Spindrel_State, mHealth) == 44);
static_assert(offsetof(Spindrel_State, mLineType) == 54);
static_assert(offsetof(Spindrel_State, mSpindrelTlvInfo) == 60);
static_assert(offsetof(Spindrel_State, mPullRopeTlvInfo) == 76);
static_assert(offsetof(Spindrel_State, mBrainIndex) == 80);
static_assert(offsetof(Spindrel_State, mBrainSubState) == 88);
static_assert(offsetof(Spindrel_State, mBrainTimer) == 92);
static_assert(offsetof(Spindrel_State, mFallXVelocityFactor) == 100);
static_assert(offsetof(Spindrel_State, mPossessedLevel) == 108);
static_assert(offsetof(Spindrel_State, mInputButtons) == 114);
static_assert(offsetof(Spindrel_State, mFlags) == 118);
