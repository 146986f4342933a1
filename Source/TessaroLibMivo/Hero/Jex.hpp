#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

#include <array>
#include <cstddef>
#include <string>

class BaseGameObject;
class BirdPortal;
class Bullet;
class PullRingRope;
struct Path_TLV;
struct PrimHeader;

// The hero. He has no brain: every frame he runs the handler of his current motion, and the handlers
// read the controller and switch motions themselves. He keeps object ids of what he deals with, never
// pointers, and looks each one up when he uses it.
class Jex : public BaseZaduzGameObject
{
public:
    using TJexMotionFn = void (Jex::*)();

    static constexpr s16 kMotionCount = 130;
    static constexpr s16 kResourceArraySize = 28;
    // Slots 0 to 21 hold the animation files; the fart power's and the transformation's follow.
    static constexpr s16 kAnimResourceSlots = 22;
    static constexpr s16 kFartResourceSlot = 22;
    static constexpr s16 kVortaalResourceSlot = 25;
    // Entry 9 holds the fart power; entry 13 is the target door id: the door (or teleporter) the hero
    // comes out of after a camera change.
    static constexpr s32 kFartPowerEntry = 9;
    static constexpr s32 kTargetDoorIdEntry = 13;
    // The hero belongs to no path record.
    static constexpr s32 kNoRecordTlvInfo = -65536;
    static constexpr s32 kSaveStateBytes = 216;

    enum JexFlags : u16
    {
        eLiftDied = 0x1,
        eDeferredMotionSwitch = 0x2,
        eDroppedIntoWell = 0x4,
        eDead = 0x10,
        eChantBlocked = 0x20,
        eSoftLanding = 0x40,
        ePossessionSucceeded = 0x100,
        eFrozen = 0x800,
        eWobbleSoundPlayed = 0x1000,
        eUnused2000 = 0x2000,
        eHealingPower = 0x4000,
        eEnteredFromLevel7 = 0x8000,
    };

    enum JexFlags2 : u16
    {
        eEnteredFromLevel11 = 0x1,
        eWriteRestartSave = 0x2,
    };

    // The placeholder is default-initialised; every real hero is built by ctor_44AD10.
    Jex() = default;
    ~Jex() override { dtor_44B380(); }

    // The three arguments are not used (callers pass the walk animation's frame table, 85 and 57).
    void ctor_44AD10(s32 frameTableOffset, s32 arg2, s32 arg3);
    void dtor_44B380();

    void vUpdate() override { Update_449DC0(); }
    void vRender(PrimHeader** ppOt) override { vRender_44B580(ppOt); }
    void vScreenChanged() override { vScreenChanged_44D240(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_457110(pBuffer); }
    s16 vTakeDamage(BaseGameObject* pFrom) override { return vTakeDamage_44BB50(pFrom); }
    void vOn_TLV_Collision(Path_TLV* pTlv) override { vOn_TLV_Collision_44B5D0(pTlv); }
    BirdPortal* vIntoBirdPortal(s16 gridBlocks) override { return vIntoBirdPortal_44E970(gridBlocks); }
    void vOnTrapDoorOpen() override { vOnTrapDoorOpen_45A570(); }

    void Update_449DC0();
    void vRender_44B580(PrimHeader** ppOt);
    void vScreenChanged_44D240();
    // Writes the 216-byte save record; ids of objects that exist go out as their path-record
    // references.
    s32 vGetSaveState_457110(u8* pBuffer);
    // Rebuilds the hero from a save record of kSaveStateBytes bytes (constructing him when there is
    // none) and returns the bytes it used (bytesLeft: what remains of the save image from it). A
    // record that is short or has a value the game never writes is fatal before anything changes.
    // The loader sets kRestoredFromSave afterwards.
    static s32 CreateFromSaveState_44D4F0(const u8* pSaveState, std::size_t bytesLeft);
    // The first field of a save record that the reader would refuse and that can be told before the
    // level is loaded (its motions, render layer and frame), and its offset; empty when there is none.
    // Reads the record's 216 bytes and changes nothing.
    static std::string SaveRecordFault(const u8* pRecord, std::size_t* pField = nullptr);
    // The restart block of the active save image, written when a continue point was crossed, then
    // the quick save.
    void WriteRestartBlock();
    s16 vTakeDamage_44BB50(BaseGameObject* pFrom);
    // Continue points, death drops and switch resetters along the chain of records at his point.
    void vOn_TLV_Collision_44B5D0(Path_TLV* pTlv);
    // The living base's search, counting only a portal that the hero goes through.
    BirdPortal* vIntoBirdPortal_44E970(s16 gridBlocks);
    // The platform he rides opens: he walks off its edge unless dead, and his wheel stops.
    void vOnTrapDoorOpen_45A570();
    // One step of the flight through the portal mBirdPortalId, by mPortalSubState.
    void IntoPortalStates_451990();

    // The block of the motion's animation file, moved into its slot when needed; null for a motion
    // outside 0-129. A slot whose file is not loaded is fatal.
    u8** MotionToAnimResource_44AAB0(s16 motion);
    void Load_Basic_Resources_44D460();
    void Free_Resources_44D420();
    s16 IsStanding_449D30() const;

    // ---- Helpers the motions share ----
    void ToIdle_44E6B0();
    s16 ToLeftRightMovement_44E340();
    void MoveForward_44E9A0();
    void MoveWithVelocity_450FA0(FixedPoint deceleration);
    void PushWall_44E890();
    s32 Is_Celling_Above_44E8D0();
    void TryHoist_44ED30();
    s16 HandleDoAction_455BD0();
    void PickUpThrowabe_Or_PressBomb_454090(FixedPoint x, s16 y, s16 bAtOnce);
    s32 NearDoorIsOpen_44EE10();
    s32 RunTryEnterDoor_451220();
    s32 RunTryEnterWell_451060();
    s32 TryEnterMineCar_4569E0();
    PullRingRope* GetPullRope_44D120();
    void Calc_Well_Velocity_45C530(s16 x1, s16 y1, s16 x2, s16 y2);
    void FollowLift_45A500();
    s16 MoveLiftUpOrDown_45A7E0(FixedPoint yVelocity);
    bool HoistRecordScaleMatches(const Path_TLV* pHoist) const;
    bool EdgeRecordScaleMatches(const Path_TLV* pEdge) const;
    bool HoistRecordFacingMatches(const Path_TLV* pHoist) const;
    bool EdgeRecordFacingMatches(const Path_TLV* pEdge) const;

    // ---- Damage and death ----
    void BulletDamage_44C980(Bullet* pBullet);
    void ToKnockback_44E700(s16 bPlaySounds, s16 bSayOuch);
    // Drops a hero hanging from a ledge (motion 92); 1 when he was hanging.
    s16 ForceDownIfHoisting_44BA30();
    s16 CantBeDamaged_44BAB0();
    void FallOnBombs_44EC10();
    // The death starters: into a death drop (56), dead where he stands (57), swallowed (58).
    void ToDie_4588D0();
    void ToDieFinal_458910();
    void WurmelDeath_459350();
    void SetAsDead_459430();

    // ---- Voice commands, chanting and possession ----
    // The motion the latched command bits lead to (a spoken word, the chant, a punch or an
    // apology), or -1 for none.
    s16 DoVoxcall_45AB70(s32 commandBits);
    // 1 when a word was spoken crouching (the motion is switched already), else 0.
    s16 CrouchingVoxcall_453E10();
    void ChangeChantState_45BB90(s16 bSuccess);
    BaseZaduzGameObject* FindObjectToPossess_44B7B0();
    void GiveControlBackToMe_44BA10();
    void Get_Vortaal_Resources_45AA20();
    void Free_Vortaal_Resources_45AA90();
    void ExitVortaal_45A9D0(s16 bEndPower);
    // 1 when a brew machine under the hero can serve him a fart; with bTake it serves it.
    s16 GetEvilFart_4585F0(s16 bTake);
    static void Create_Fart_421D20();

    // ---- Operations of later parts of the hero, not built yet ----
    // The run loop's jump: a portal within three blocks is recorded, then the running jump begins.
    void EnterRunningJump();

    // ---- Motions ----
    void Motion_0_Idle_44EEB0();
    void Motion_1_WalkLoop_44FBA0();
    void Motion_2_StandingTurn_451830();
    void Motion_3_Fall_459B60();
    void Motion_4_WalkToIdle_44FFC0();
    void Motion_5_MidWalkToIdle_450080();
    void Motion_6_WalkBegin_44FEE0();
    void Motion_7_Speak_45B140();
    void Motion_8_Speak_45B160();
    void Motion_9_Speak_45B180();
    void Motion_10_Fart_45B1A0();
    void Motion_11_ToSpeak_45B0A0();
    void Motion_12_Null_4569C0();
    void Motion_13_HoistBegin_452B20();
    void Motion_14_HoistIdle_452440();
    void Motion_15_HoistLand_452BA0();
    void Motion_16_LandSoft_45A360();
    void Motion_17_CrouchIdle_456BC0();
    void Motion_18_CrouchToStand_454600();
    void Motion_19_StandToCrouch_453DC0();
    void Motion_20_CrouchSpeak_454550();
    void jMotion_21_ToCrouchSpeak_4545E0();
    void Motion_22_RollBegin_4539A0();
    void Motion_23_RollLoop_453A90();
    void Motion_24_453D00();
    void Motion_25_RunSlideStop_451330();
    void Motion_26_RunTurn_451500();
    void Motion_27_HopBegin_4521C0();
    void Motion_28_HopMid_451C50();
    void Motion_29_HopLand_4523D0();
    void Motion_30_RunJumpBegin_4532E0();
    void Motion_31_RunJumpMid_452C10();
    void Motion_32_RunJumpLand_453460();
    void Motion_33_RunLoop_4508E0();
    void Motion_34_DunnoBegin_44ECF0();
    void Motion_35_DunnoEnd_44ED10();
    void Motion_36_Null_45BC50();
    void Motion_37_CrouchTurn_454390();
    void jMotion_38_RunToRoll_453A70();
    void Motion_39_StandingToRun_450D40();
    void Motion_40_SneakLoop_450550();
    void Motion_41_WalkToSneak_450250();
    void Motion_42_SneakToWalk_4503D0();
    void Motion_43_MidWalkToSneak_450380();
    void Motion_44_MidSneakToWalk_450500();
    void Motion_45_SneakBegin_4507A0();
    void Motion_46_SneakToIdle_450870();
    void jMotion_47_MidSneakToIdle_4508C0();
    void Motion_48_WalkToRun_4500A0();
    void Motion_49_MidWalkToRun_450200();
    void Motion_50_RunToWalk_450E20();
    void Motion_51_MidRunToWalk_450F50();
    void Motion_52_RunTurnToRun_451710();
    void Motion_53_RunTurnToWalk_451800();
    void Motion_54_RunJumpLandRun_4538F0();
    void Motion_55_RunJumpLandWalk_453970();
    void Motion_56_DeathDropFall_4591F0();
    void Motion_57_Dead_4589A0();
    void Motion_58_DeadPre_4593E0();
    void Motion_59_Null_459450();
    void Motion_60_Unused_4A3200();
    void Motion_61_TurnToRun_456530();
    void Motion_62_Punch_454750();
    void Motion_63_Sorry_454670();
    void Motion_64_AfterSorry_454730();
    void Motion_65_LedgeAscend_4548E0();
    void Motion_66_LedgeDescend_454970();
    void Motion_67_LedgeHang_454E20();
    void Motion_68_ToOffScreenHoist_454B80();
    void Motion_69_LedgeHangWobble_454EF0();
    void Motion_70_RingRopePullHang_455AF0();
    void Motion_71_Knockback_455090();
    void Motion_72_KnockbackGetUp_455340();
    void Motion_73_PushWall_4553A0();
    void Motion_74_RollingKnockback_455290();
    void Motion_75_JumpIntoWell_45C7B0();
    void Motion_76_ToInsideOfAWellLocal_45CA40();
    void Motion_77_ToWellShotOut_45D130();
    void Motion_78_WellBegin_45C810();
    void Motion_79_InsideWellLocal_45CA60();
    void Motion_80_WellShotOut_45D150();
    void jMotion_81_WellBegin_4017F8();
    void Motion_82_InsideWellExpress_45CC80();
    void Motion_83_WellExpressShotOut_45CF70();
    void Motion_84_FallLandDie_45A420();
    void jMotion_85_Fall_455070();
    void Motion_86_HandstoneBegin_45BD00();
    void Motion_87_HandstoneEnd_45C4F0();
    void Motion_88_GrenadeMachineUse_45C510();
    void Motion_89_BrewMachineBegin_4584C0();
    void Motion_90_BrewMachineEnd_4585B0();
    void Motion_91_FallingFromGrab_4557B0();
    void Motion_92_ForceDownFromHoist_455800();
    void Motion_93_WalkOffEdge_455970();
    void Motion_94_RunOffEdge_4559A0();
    void Motion_95_SneakOffEdge_4559C0();
    void Motion_96_HopToFall_4559E0();
    void Motion_97_RunJumpToFall_455A80();
    void Motion_98_RollOffEdge_455AA0();
    void Motion_99_LeverUse_455AC0();
    void Motion_100_SlapBomb_455B60();
    void Motion_101_KnockForward_455420();
    void Motion_102_RollingKnockForward_455310();
    void jMotion_103_KnockForwardGetUp_455380();
    void Motion_104_RockThrowStandingHold_455DF0();
    void Motion_105_RockThrowStandingThrow_456460();
    void Motion_106_RockThrowStandingEnd_455F20();
    void Motion_107_RockThrowCrouchingHold_454410();
    void Motion_108_RockThrowCrouchingThrow_454500();
    void Motion_109_ZShotRolling_455550();
    void Motion_110_ZShot_455670();
    void Motion_111_PickupItem_4564A0();
    void Motion_112_Chant_45B1C0();
    void Motion_113_ChantEnd_45BBE0();
    void Motion_114_DoorEnter_459470();
    void Motion_115_DoorExit_459A40();
    void Motion_116_MineCarEnter_458780();
    void Motion_117_InMineCar_4587C0();
    void Motion_118_MineCarExit_458890();
    void Motion_119_ToVortaal_45A990();
    void Motion_120_EndVortaal_45AB00();
    void Motion_121_LiftGrabBegin_45A600();
    void Motion_122_LiftGrabEnd_45A670();
    void Motion_123_LiftGrabIdle_45A6A0();
    void Motion_124_LiftUseUp_45A780();
    void Motion_125_LiftUseDown_45A7B0();
    void Motion_126_TurnWheelBegin_456700();
    void Motion_127_TurnWheelLoop_456750();
    void Motion_128_TurnWheelEnd_4569A0();
    void Motion_129_PoisonGasDeath_4565C0();

    // ---- Fields ----
    s32 mInputLatch = 0;
    s32 mInputLatch2 = 0;
    u16 mActionState = 0;
    s16 mShotMotion = -1;
    s32 mMotionCounter = 0;
    s32 mWaitUntilFrame = 0;
    s32 mHealthRegainFrame = 0;
    FixedPoint mXDeceleration;
    s32 mSpareValue = 0;
    u16 mAnimResourceSlot = 0;
    s16 mMood = 0;
    s32 mAnimSetFrame = 0;
    s16 mPendingVoice = -1;
    s32 mPendingVoiceFrame = 0;
    s32 mHandStoneFadeId = -1;
    s32 mCircularFadeId = -1;
    s32 mOrbWhirlWindId = -1;
    s32 mPossessTargetId = -1;
    s32 mThrowableId = -1;
    s32 mPullRopeId = -1;
    s32 mSlapTargetId = -1;
    s32 mWorkWheelId = -1;
    s32 mPowerExpiryFrame = 0;
    s16 mHasVortaalPower = 0;
    s16 mHasInvisibilityPower = 0;
    s32 mInvisibleUntilFrame = 0;
    s16 mChantReleased = 0;
    s16 mInvisibilityDuration = 0;
    s32 mInvisibleEffectId = -1;
    s8 mHandStoneCamIndex = 0;
    s32 mHandStoneRecordType = 0;
    s16 mHandStoneMovieId = 0;
    s16 mDestination[14] = {};
    s8 mThrowableCount = 0;
    s8 mThrowDirection = 0;
    s16 mPortalSubState = 0;
    s32 mBirdPortalId = -1;
    u16 mJexFlags = 0;
    u16 mJexFlags2 = 0;
    s16 mContinuePointSaveId = 0;

private:
    // The motion's animation at its frame table in the block of the motion's slot.
    void SetMotionAnimation(s16 motion);
    void EndInvisibilityAtOnce();
    // A fart: the possessable one while the power lasts (which it spends), else a puff of smoke
    // behind and above the feet, in units of the sprite scale.
    void ReleaseFart(s32 smokeBehind, s32 smokeUp);
    // The bullet rules for a shot of the kind at height shotY, moving right when shotXVelocity > 0.
    void ShotDamage(s16 kind, FixedPoint shotY, FixedPoint shotXVelocity);
    void LeavePlatform();
    void SchedulePendingVoice(s16 voice);
    // Pushes the word into the Voxcall buffer and says its voice (-1: none).
    void SayWord(s16 code, s16 voice);
    s16 HelloVoice() const;
    // The loaded block of the resource in the slot, with a reference; a block already there is
    // released first.
    void PutLoadedBlockInSlot(s16 slot, s32 resourceId);
    FixedPoint GridSize() const;
    bool FacingLeft() const;
    u32 FloorMask() const;
    void MovementNoise();
    // The first record of the type at the point, or null.
    Path_TLV* RecordAt(FixedPoint x, FixedPoint y, s32 type) const;
    void LandOnFloor(PathLine* pLine, FixedPoint hitX, FixedPoint hitY);
    void AttachToPlatformUnder(s16 x1, s16 y1, s16 x2, s16 y2);
    void GrabLedge(Path_TLV* pRecord);
    // After a grab: a short hoist record climbs onto the ledge, anything else hangs.
    void HangOrClimbAfterGrab(Path_TLV* pRecord);

    // ---- Shared by the running, sneaking, jumping and rolling motions ----
    // +v facing right, -v facing left.
    FixedPoint ByFacing(FixedPoint v) const;
    // A wall ahead within dx at the upper (50) or the lower (20) test height.
    bool WallAhead(FixedPoint dx);
    // The portal query of a take-off: a portal in reach is recorded unless one is already.
    void RecordPortalInReach(s16 gridBlocks);
    void SwitchLater(s16 motion, s16 frame);
    bool AtLastFrame() const;
    // The transition motions between walk, run and sneak: a velocity divisor of 0 keeps the velocity.
    void StrideTransition(bool bNoise, s32 velocityDivisor, s16 target, bool bClearLatch, bool bSnapOnWall);
    // A mid-stride motion: the partner's step, and its target reached at a fixed frame instead.
    void MidStride(void (Jex::*partner)(), s16 self, s16 target, s16 targetFrame);
    void RunJumpLandHeld(bool bLeft);
};

// The motion table: a handler, an animation id and a debug name per motion 0-129.
extern const std::array<Jex::TJexMotionFn, Jex::kMotionCount> sJex_motion_table;
extern const std::array<s32, Jex::kMotionCount> sJex_motion_anim_ids;
extern const std::array<const char*, Jex::kMotionCount> sJex_motion_names;
// Slots 0-21: the resource id and file name of each animation file.
extern const std::array<s32, Jex::kAnimResourceSlots> sJexAnimResourceIds;
extern const std::array<const char*, Jex::kAnimResourceSlots> sJexAnimFileNames;
// The resource slot of each motion's animation file.
s16 Jex_MotionResourceSlot(s16 motion);

// Per level id the hero's tint; a row with level -1 ends it.
extern const TintEntry sJexTintTable[];

// The hero, or the placeholder spJex_554D5C points at while there is none.
extern Jex* sActiveHero_5C1B68;
extern Jex* spJex_554D5C;
extern BaseGameObject* sControlledCharacter_5C1B8C;

// The voices of the hum a hand stone plays while it shows its movie or cameras; 0 when none.
extern u32 sHandstoneSoundChannels_5C2C68;
