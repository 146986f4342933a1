#pragma once

#include "Animation/Animation.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Creatures/BrainTable.hpp"
#include "Map/Path.hpp"
#include "Math/FixedPoint.hpp"

#include <array>
#include <cstddef>

struct SfxDefinition;

// Where a new territorial beast appears: at its record, or one grid block to a side of it.
enum class VornSpawnDirection : u16
{
    eAtRecord_0 = 0,
    eLeft_1 = 1,
    eRight_2 = 2,
};

// The territorial beast's record (type 41): 44 bytes, every payload field 16 bits. The spawner's
// record (type 102) begins with the same fields.
struct Path_Vorn : Path_TLV
{
    u16 mScale;          // 1 half size; any other value full size
    u16 mAttackDelay;
    u16 mPatrolType;     // 0 to 3: the chance of walking rather than running
    u16 mLeftMinDelay;
    u16 mLeftMaxDelay;
    u16 mRightMinDelay;
    u16 mRightMaxDelay;
    u16 mLostSightGrace;
    u16 mUnread32;
    u16 mPathFlag34;     // 1 sets kPathFlag34
    u16 mStaysWhenFar;   // 1 sets kStaysWhenFar
    u16 mAttackSpinTime;
    u16 mUnreadValue;
    u16 mKillFilter;
};
static_assert(sizeof(Path_Vorn) == 44);

// Offsets of `Path_Vorn`, for the bounds-checked record reader.
namespace VornRecord {
inline constexpr s32 kLength = 44;
inline constexpr s32 kScale = 16;
inline constexpr s32 kAttackDelay = 18;
inline constexpr s32 kPatrolType = 20;
inline constexpr s32 kLeftMinDelay = 22;
inline constexpr s32 kLeftMaxDelay = 24;
inline constexpr s32 kRightMinDelay = 26;
inline constexpr s32 kRightMaxDelay = 28;
inline constexpr s32 kLostSightGrace = 30;
inline constexpr s32 kPathFlag34 = 34;
inline constexpr s32 kStaysWhenFar = 36;
inline constexpr s32 kAttackSpinTime = 38;
inline constexpr s32 kUnreadValue = 40;
inline constexpr s32 kKillFilter = 42;
} // namespace VornRecord

// The rows of the beast's sound table.
enum class VornSounds : s16
{
    // Shriek, lunge, end of a stamp.
    eShriek_0 = 0,
    eBattleEnd_1 = 1,
    eUnused_2 = 2,
    eUnused_3 = 3,
    // Landings and body thuds.
    eThud_4 = 4,
    // Battle and attack spin.
    eBattle_5 = 5,
    eFootstep_6 = 6,
    eUnused_7 = 7,
    // Howl, depossession, a fall into a death drop, end of a battle.
    eHowl_8 = 8,
};
inline constexpr s32 kVornSoundCount = 9;

// The territorial beast: patrols its floor, howls and shrieks, charges and tramples what it sees,
// fights any other of its kind it meets, and can be possessed and steered.
class Vorn : public BaseZaduzGameObject
{
public:
    using TVornMotionFn = void (Vorn::*)();
    using TVornBrainFn = s16 (Vorn::*)();

    static constexpr s16 kMotionCount = 40;
    static constexpr s16 kBrainCount = 6;
    static constexpr s16 kResourceBlocks = 14;
    static constexpr s32 kSaveStateSize = 160;
    // A record id that gives no stable id.
    static constexpr s32 kNoRecordId = 0xFFFF;
    // Answers given to voice words before it stops answering.
    static constexpr s16 kMaxResponses = 3;

    enum VornFlags : u16
    {
        // Its pre-fight shriek ended; cleared when a bout starts.
        kReadyToCharge = 0x01,
        // Never set; saved.
        kSpare02 = 0x02,
        // Cleared at construction; saved.
        kSpare04 = 0x04,
        // Switch the animation at the end of this update even when the motion is unchanged.
        kAnimNeedsUpdate = 0x08,
        // From the record; kept and saved, read by nothing.
        kPathFlag34 = 0x10,
        // Out of range it freezes instead of going.
        kStaysWhenFar = 0x20,
        kSavedFlags = 0x3F,
    };

    enum Motion : s16
    {
        eStand_0 = 0,
        eWalk_1 = 1,
        eRun_2 = 2,
        eTurn_3 = 3,
        eRunToStand_4 = 4,
        eHopBegin_5 = 5,
        eHopMidair_6 = 6,
        eHopLand_7 = 7,
        eJumpToFall_8 = 8,
        eStandToWalk_9 = 9,
        eStandToRun_10 = 10,
        eWalkToStand_11 = 11,
        eRunJumpBegin_12 = 12,
        eRunJumpEnd_13 = 13,
        eWalkToFall_14 = 14,
        eRunToFall_15 = 15,
        eWalkToRun_16 = 16,
        eRunToWalk_17 = 17,
        eKnockback_18 = 18,
        eGetEaten_19 = 19,
        eFall_20 = 20,
        eStamp_21 = 21,
        eGetPossessed_22 = 22,
        eEmpty_23 = 23,
        eDeathEnd_24 = 24,
        eEmpty_25 = 25,
        eHowlBegin_26 = 26,
        eHowlEnd_27 = 27,
        eGetDepossessedBegin_28 = 28,
        eGetDepossessedEnd_29 = 29,
        eShriek_30 = 30,
        eVornBattleAnim_31 = 31,
        eAttackSpin_32 = 32,
        eFeedToGulp_33 = 33,
        eGulpToStand_34 = 34,
        eStandToFeed_35 = 35,
        eFeed_36 = 36,
        eAttackLunge_37 = 37,
        eLegKick_38 = 38,
        eDeathBegin_39 = 39,
    };

    // The rows of the brain table; the save record keeps the row.
    enum Brain : s16
    {
        eBrainPatrol_0 = 0,
        eBrainChasingEnemy_1 = 1,
        eBrainFighting_2 = 2,
        eBrainDeath_3 = 3,
        eBrainShrinkDeath_4 = 4,
        eBrainPossessed_5 = 5,
    };

    // ---- object (construction, frame, damage, sound, save) ----
    // From its record (or the spawner's, whose record begins alike).
    void ctor_4A3C40(Path_TLV* pTlv, s32 tlvInfo, VornSpawnDirection spawnDirection);
    ~Vorn() override { dtor_4A42B0(); }
    // Hands the camera and control back when it was the controlled character.
    void dtor_4A42B0();

    void vUpdate() override { vUpdate_4A3530(); }
    void vUpdate_4A3530();
    void vRender(PrimHeader** ppOt) override { vRender_4A45B0(ppOt); }
    void vRender_4A45B0(PrimHeader** ppOt);
    void vScreenChanged() override { vScreenChanged_4A5560(); }
    void vScreenChanged_4A5560();
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_4AB020(pBuffer); }
    // Writes the Vorn_State record (the buffer need not be aligned; the bytes the record leaves out
    // keep what the buffer held): 160, or 0 while not to be saved.
    s32 vGetSaveState_4AB020(u8* pBuffer);
    s16 vOnSameYLevel(BaseAnimatedWithPhysicsGameObject* pOther) override { return vOnSameYLevel_4A5400(pOther); }
    s16 vOnSameYLevel_4A5400(BaseAnimatedWithPhysicsGameObject* pOther);
    void vPossessed() override { vPossesed_4A5620(); }
    void vPossesed_4A5620();
    s16 vTakeDamage(BaseGameObject* pFrom) override { return vTakeDamage_4A45E0(pFrom); }
    s16 vTakeDamage_4A45E0(BaseGameObject* pFrom);
    void vOn_TLV_Collision(Path_TLV* pTlv) override { vOn_TLV_Collision_4A4B80(pTlv); }
    void vOn_TLV_Collision_4A4B80(Path_TLV* pTlv);
    void vOnTrapDoorOpen() override { vOnTrapDoorOpen_4A7ED0(); }
    // Leaves the platform it rides and starts falling.
    void vOnTrapDoorOpen_4A7ED0();

    // A beast rebuilt from its save record (bytesLeft: what remains of the save image from it): 160.
    // A record that is short or holds a field the beast cannot have is fatal before anything is
    // built; one whose path record is not in the loaded path builds nothing.
    static s32 CreateFromSaveState_4A70A0(const u8* pBuffer, std::size_t bytesLeft);

    // Plays a row of the sound table (volume 0 or less: the row's; pitch 0x7FFF: the row's range),
    // panned by where the beast is from the active camera when directional: the voice mask, 0 when
    // it is too far to be heard.
    s32 Vorn_SFX_4AADB0(VornSounds soundId, s16 volume, s16 pitch, s16 directional);

    // The floor under it at construction: true when it stands.
    bool OnFloor_4A41E0();
    void ToStand_4A75A0();
    // The patrol brain; the caller sets the sub-state.
    void ToPatrol_4AA600();
    // Along the collision line by velocity x, falling off its end.
    void MoveOnLine_4A7D20();
    // Rides the platform that its bounding rectangle, moved 5 down, touches.
    void PlatformCollide_4A7E50();
    // The animation of the current motion, from the motion's block.
    void vUpdateAnim_4A34F0();
    // The resource of the motion's block; the slot is kept in mResBlockIndex.
    u8** ResBlockForMotion_4A43E0(s16 motion);
    // The slot of a motion's block: 0 for any number outside the table.
    static u16 ResBlockIndexOfMotion(s16 motion);
    // While walking, running, stamping or spinning on a line, on odd frames: a footstep for the small
    // critters, at most five a set.
    void Update_Quibb_Step_Watch_Points_4A5780();

    bool BrainIs(TVornBrainFn fn) const;
    void SetBrain(TVornBrainFn fn);
    // The row of the brain table the brain is in: the first that matches, 0 when none.
    s16 BrainIndex() const;

    // ---- motions ----
    void M_Stand_0_4A8220();
    void M_Walk_1_4A84D0();
    void M_Run_2_4A89C0();
    void M_Turn_3_4A91A0();
    void M_RunToStand_4_4A90C0();
    void M_HopBegin_5_4A96C0();
    void M_HopMidair_6_4A9490();
    void M_HopLand_7_4A9890();
    void M_JumpToFall_8_4A9220();
    void M_StandToWalk_9_4A8450();
    void M_StandToRun_10_4A8900();
    void M_WalkToStand_11_4A8880();
    void M_RunJumpBegin_12_4A99C0();
    void M_RunJumpEnd_13_4A9BE0();
    void M_WalkToFall_14_4A9460();
    void M_RunToFall_15_4A9430();
    void M_WalkToRun_16_4A8D60();
    void M_RunToWalk_17_4A8D90();
    void M_Knockback_18_4AA490();
    void M_GetEaten_19_4AA3E0();
    void M_Fall_20_4A93E0();
    void M_Stamp_21_4A9CC0();
    void M_GetPossessed_22_4AA420();
    void M_Empty_23_4A9D80();
    void M_DeathEnd_24_4AA140();
    void M_Empty_25_4A34D0();
    void M_HowlBegin_26_4A9DA0();
    void M_HowlEnd_27_4A9E60();
    void M_GetDepossessedBegin_28_4AA200();
    void M_GetDepossessedEnd_29_4AA3C0();
    void M_Shriek_30_4A9EA0();
    void M_VornBattleAnim_31_4A9F30();
    void M_AttackSpin_32_4A8DC0();
    void M_FeedToGulp_33_4A9FA0();
    void M_GulpToStand_34_4A9FF0();
    void M_StandToFeed_35_4AA010();
    void M_Feed_36_4AA030();
    void M_AttackLunge_37_4AA0B0();
    void M_LegKick_38_4AA120();
    void M_DeathBegin_39_4AA190();

    // The brain's next motion made the current one: true when a motion was started.
    bool ToNextMotion_4A7920();
    // ToNextMotion_4A7920, else a stand.
    void TryMoveOrStand_4A7570();
    void KnockBack_4AA530();
    // The running jump.
    void ToJump_4A75E0();

    // ---- brains ----
    s16 Brain_0_Patrol_4AA630();
    s16 Brain_1_ChasingEnemy_4A6470();
    s16 Brain_2_Fighting_4A5840();
    s16 Brain_3_Death_4A62B0();
    s16 Brain_4_ShrinkDeath_4A6420();
    s16 Brain_5_Possessed_4A6180();

    // Chasing sub-state 2, the approach.
    s16 Chase_Approach();
    // Picks a target into mTargetId: true when one was found.
    bool FindJexOrQel_4A4FD0();
    bool CanSeeJex_4A51A0(BaseAnimatedWithPhysicsGameObject* pObj);
    bool LineOfSightTo_4A52D0(BaseAnimatedWithPhysicsGameObject* pObj);
    // A Wurmel in its way, facing it, or none.
    BaseZaduzGameObject* Find_Wurmel_4A4C90();
    // True when the way ahead is blocked (a wall, a closed slam door, an enemy stopper that is on,
    // and with checkBounds a bound of its patrol).
    bool Handle_SlamDoor_or_EnemyStopper_4A4830(FixedPoint velX, s16 checkBounds);
    // Attacks what it touches: the object given, or with none the first living object that qualifies.
    void KillTarget_4A7F20(BaseZaduzGameObject* pTarget);
    // The new voice word, -1 after silence or out of the camera, -2 for nothing new.
    s16 LastSpeak_4A56F0();
    // Another of its kind to fight, or none.
    Vorn* FindVornToFight_4A4E20();
    // The controls of the possessed beast's motions: true when a motion was started.
    bool PlayerControlled_4A76A0();
    // Control and the camera back to the hero; patrol again.
    void Depossess();

    // ---- fields ----
    CreatureBrain<Vorn, s16> mBrain;
    s16 mBrainSubState = 0;
    // Never set: the update's restore of the saved motion and frame waits for it.
    s16 mResumeSavedMotion = 0;
    // The creature it chases and attacks, -1 none (a stable id until the first update after a load).
    s32 mTargetId = -1;
    // The beast it fights, -1 none (likewise).
    s32 mFightTargetId = -1;
    s16 mAttackDelay = 0;
    s16 mPatrolType = 0;
    // A frame number of sGnFrame_5C1B84 (in a won fight's trampling, a stamp count).
    s32 mTimer = 0;
    s32 mControlTimer = 0;
    // Taken off velocity x (times the sprite scale) each frame while falling.
    FixedPoint mFallDrag;
    // Read by nothing.
    FixedPoint mPatrolOriginX;
    FixedPoint mPreviousY;
    u16 mResBlockIndex = 0;
    // The record id of its path record; the base's stable id is kept apart.
    s32 mVornTlvInfo = kNoRecordId;
    s32 mLostSightGrace = 0;
    s32 mLostSightUntil = 0;
    s32 mChargeNotBefore = 0;
    s32 mLastCallTime = 0;
    s16 mLeftPauseMin = 0;
    s16 mLeftPauseMax = 0;
    s16 mRightPauseMin = 0;
    s16 mRightPauseMax = 0;
    // The voice mask of the running battle sound, so that it can be stopped.
    u32 mBattleSoundChannels = 0;
    // 1 from possession until the chant is first seen released.
    s16 mChantHeld = 0;
    s16 mReturnLevel = 0;
    s16 mReturnPath = 0;
    s16 mReturnCamera = 0;
    // Command bits; kept through saves.
    u32 mInput = 0;
    s32 mCreatedFrame = 0;
    s16 mAttackSpinTime = 0;
    // Kept, read by nothing.
    s16 mUnreadPathValue = 0;
    // 1 after a finished howl: the attack spin and the possession sparkle.
    s16 mRoused = 0;
    s32 mLastVoxcallCounter = -1;
    s16 mLastWordHeard = 0;
    FixedPoint mPrevX;
    FixedPoint mPrevY;
    s16 mMaxResponses = kMaxResponses;
    s16 mResponses = 0;
    // Kept and saved, read by nothing.
    s16 mSavedWordA = 0;
    s16 mSavedWordB = 25;
    // Decides nothing in the kill test.
    s16 mKillFilter = 0;
    u16 mVornFlags = 0;
};

extern const Vorn::TVornMotionFn sVorn_motion_table[Vorn::kMotionCount];
extern const s32 sVorn_motion_anim_ids[Vorn::kMotionCount];
extern const Vorn::TVornBrainFn sVorn_brain_table[Vorn::kBrainCount];
extern const BrainFunctionData<Vorn, s16> sVorn_brain_function_data[Vorn::kBrainCount];
extern const SfxDefinition sVorn_sfx_table[kVornSoundCount];
// The "Anim" resource ids of the 14 slots; 0 for the two that stay empty.
extern const s32 kVornResourceIds[Vorn::kResourceBlocks];

// The beast's save record, little-endian as the save image holds it; the mSkip fields are bytes the
// writer leaves as the image held them.
struct Vorn_State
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
    u8 mSkip60[4];
    u8 mIsControlled;
    u8 mSkip65[3];
    s32 mVornTlvInfo;
    s32 mBrainIndex;
    u8 mSkip76[4];
    s16 mBrainSubState;
    u16 mSkip82;
    s32 mTargetTlvInfo;
    s32 mFightTargetTlvInfo;
    s32 mTimer;
    s32 mControlTimer;
    FixedPoint mFallDrag;
    u16 mResBlockIndex;
    u16 mSkip106;
    s32 mLostSightUntil;
    s32 mChargeNotBefore;
    s32 mLastCallTime;
    u32 mBattleSoundChannels;
    s16 mChantHeld;
    s16 mReturnLevel;
    s16 mReturnPath;
    s16 mReturnCamera;
    s16 mInputButtons;
    u16 mSkip134;
    s32 mCreatedFrame;
    s16 mRoused;
    s16 mLastWordHeard;
    FixedPoint mPrevX;
    FixedPoint mPrevY;
    s16 mResponses;
    s16 mSavedWordA;
    s16 mSavedWordB;
    u16 mVornFlags;
};
static_assert(sizeof(Vorn_State) == Vorn::kSaveStateSize);
static_assert(offsetof(Vorn_State, mSpriteScale) == 28);
static_assert(offsetof(Vorn_State, mRender) == 46);
static_assert(offsetof(Vorn_State, mHealth) == 48);
static_assert(offsetof(Vorn_State, mLineType) == 58);
static_assert(offsetof(Vorn_State, mIsControlled) == 64);
static_assert(offsetof(Vorn_State, mVornTlvInfo) == 68);
static_assert(offsetof(Vorn_State, mBrainSubState) == 80);
static_assert(offsetof(Vorn_State, mTargetTlvInfo) == 84);
static_assert(offsetof(Vorn_State, mResBlockIndex) == 104);
static_assert(offsetof(Vorn_State, mLostSightUntil) == 108);
static_assert(offsetof(Vorn_State, mChantHeld) == 124);
static_assert(offsetof(Vorn_State, mReturnLevel) == 126);
static_assert(offsetof(Vorn_State, mInputButtons) == 132);
static_assert(offsetof(Vorn_State, mCreatedFrame) == 136);
static_assert(offsetof(Vorn_State, mPrevX) == 144);
static_assert(offsetof(Vorn_State, mResponses) == 152);
static_assert(offsetof(Vorn_State, mVornFlags) == 158);
