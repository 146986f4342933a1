#pragma once

#include "Core/HeskBaseZaduzGameObject.hpp"
#include "Core/HeskBitFields.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Math/FlyDirections.hpp"
#include "Psx/Primitives.hpp"

#include <array>

struct PrimHeader;

namespace Hesk {

class BaseThrowable;
class BirdPortal;
class PullRingRope;
struct PathLine;

// The first game's hero. He has no brain: every frame his update runs the handler of his current
// motion, the handlers read the pad themselves, and the update switches the animation when the
// motion changed. He is made once per game and kept across camera, path and level changes.
class Jex : public BaseZaduzGameObject
{
public:
    using TJexMotionFn = void (Jex::*)();

    static constexpr s16 kMotionCount = 165;
    static constexpr s16 kResourceSlotCount = 65;
    // The motion in which the hero comes back after dying; cameras then stay loaded for it.
    static constexpr s16 kRespawnMotion = 61;

    enum JexFlags1 : u16
    {
        eResumePreviousMotion = 0x2,
        eStepSnapped = 0x4,
        eInWell = 0x8,
        eDead = 0x20,
        eControlJustReturned = 0x40,
        eSoftLanding = 0x80,
        ePossessedWasGuard = 0x400,
        eVelmorraDone = 0x800,
        eDuneskDone = 0x1000,
        eVortaalGranted = 0x2000,
        eGiveVortaalFromOldmask = 0x4000,
        eRespawnFacingLeft = 0x8000,
    };

    enum JexFlags2 : u16
    {
        eMountOneShot = 0x2,
        eYarbFreedInMountBegin = 0x4,
        eYarbFreedInMountEnd = 0x8,
        eYarbFreedInUnmountBegin = 0x10,
    };

    // Only the placeholders of tests are made this way; every real hero is built by ctor_420770.
    Jex() = default;
    ~Jex() override { dtor_420C80(); }

    // Only the frame table offset of the first animation is used; the creators pass 55888, 85, 57.
    void ctor_420770(s32 frameTableOffset, s32 arg2, s32 arg3, s32 arg4);
    void dtor_420C80();
    BaseGameObject* vdtor_422A70(s32 flags) { return Vdtor(flags); }

    void VUpdate() override { vUpdate_41FDB0(); }
    void VRender(PrimHeader** ot) override { vRender_420F30(ot); }
    void VScreenChanged() override { vScreenChanged_422640(); }
    s16 VTakeDamage(BaseGameObject* attacker) override { return VTakeDamage_4214E0(attacker); }
    void VOn_TLV_Collision(Path_TLV* tlv) override { VOn_Tlv_Collision_421130(tlv); }
    void VOnTrapDoorOpen() override { VOnTrapDoorOpen_42EED0(); }

    void vUpdate_41FDB0();
    void vRender_420F30(PrimHeader** ot);
    void vScreenChanged_422640();
    void VOnTrapDoorOpen_42EED0();
    // Forgets what the hero points at without holding a reference (the path record under him, the
    // fades, the whirlwind, the throwable in hand, the portal): a level change or a load's clear
    // destroys those objects.
    void ForgetUnheldObjects();

    // ---- Animation resources ----
    // The block of the motion's slot, switching slots (and references) when the slot changes; null
    // when the block is not loaded. A motion outside 0 to 164 is fatal.
    u8** StateToAnimResource_4204F0(s16 motion);
    static void Load_Basic_Resources_4228A0();
    void Free_Resources_422870();
    static void Get_Vortaal_Resources_42F480();
    static void Free_Vortaal_Resources_42F4C0();
    // The slot of the motion's animation block, and the "Anim" resource id a slot holds.
    static s16 MotionResourceSlot(s16 motion);
    static s32 SlotResourceId(s16 slot);
    static bool IsPermanentSlot(s16 slot);

    // ---- Movement helpers ----
    void MoveForward_422FC0();
    void MoveWithVelocity_4257F0(FixedPoint slowDown);
    s16 ToLeftRightMovement_422AA0();
    void ToIdle_422D50();
    s32 IsStanding_41FC10() const;
    void FollowLift_42EE90();
    s16 MoveLiftUpOrDown_42F190(FixedPoint ySpeed);
    s16 Is_Ceiling_Above();

    // ---- Operations of later work, declared so that the motions built so far can call them ----
    s16 VTakeDamage_4214E0(BaseGameObject* attacker);
    void VOn_Tlv_Collision_421130(Path_TLV* tlv);
    void ToKnockback_422D90(s16 playSounds, s16 queueVoice);
    s16 TryMountYarb_42E600();
    void LoadMountYarbResources_42E690();

    // ---- Actions on the records and objects where the hero stands ----
    // The motion the action button starts from standing: a well, a lever, the grenade machine, or
    // the shrug.
    s16 HandleDoAction_429A70();
    // The hoist, short or long by the record's height, turning first when the record wants it.
    void TryHoist_423420();
    // 1 when up held during a run's slide or turn takes the hero into a door or a well.
    s16 RunTryEnterDoor_4259C0();
    s16 RunTryEnterWell_425880();
    // 0 when a closed door overlaps the hero, else 1.
    s16 NearDoorIsOpen();
    // A well record's scale word names the hero's size: 0 full, 1 half.
    bool WellFitsScale(const Path_TLV* well) const;
    // The ring rope in reach above the hero, or null.
    PullRingRope* GetPullRope_422580();
    // What lies at the point: a throwable is picked up, a bomb slapped; with actNow the pick-up
    // happens at once.
    void PickUpThrowabe_Or_PressBomb_428260(FixedPoint x, s32 y, s16 actNow);

    // ---- Bird-portal entry ----
    // With hop gathered during the run step: the run jump, into a travel portal in reach. 1 then.
    s16 RunJumpIntoPortal();
    void IntoPortalStates_4262A0();

    // ---- Standing, walking and turning ----
    // The portal the hero will jump into, within gridBlocks blocks ahead; only a travel portal.
    void BirdPortalCheck(s16 gridBlocks);

    void Motion_0_Idle_423520();
    void Motion_1_WalkLoop_423F90();
    void Motion_2_StandingTurn_426040();
    void Motion_3_Fall_42E7F0();
    void Motion_4_WalkToIdle_4243C0();
    void Motion_5_MidWalkToIdle_424490();
    void Motion_6_WalkBegin_424300();
    void Motion_7_Speak_42F950();
    void Motion_8_Speak_42F9D0();
    void Motion_9_Speak_42FA50();
    void Motion_10_Speak_42FAD0();
    void Motion_11_Speak_42FB50();
    void Motion_12_Speak_42FBD0();
    void Motion_13_Speak_42FC50();
    void Motion_14_Speak_42FCD0();
    void Motion_15_Null_42A210();
    void Motion_16_HoistBegin_426E40();
    void Motion_17_HoistIdle_4269E0();
    void Motion_18_HoistLand_426EB0();
    void Motion_19_CrouchIdle_4284C0();
    void Motion_20_CrouchToStand_428AF0();
    void Motion_21_StandToCrouch_427F40();
    void Motion_22_CrouchSpeak_428A30();
    void Motion_23_CrouchSpeak_428A90();
    void Motion_24_RollBegin_427A20();
    void Motion_25_RollLoop_427BB0();
    void Motion_26_RollEnd_427EA0();
    void Motion_27_RunSlideStop_425B60();
    void Motion_28_RunTurn_425CE0();
    void Motion_29_HopBegin_4267B0();
    void Motion_30_HopMid_4264D0();
    void Motion_31_HopLand_426940();
    void Motion_32_RunJumpBegin_427440();
    void Motion_33_RunJumpMid_426FA0();
    void Motion_34_RunJumpLand_427560();
    void Motion_35_RunLoop_425060();
    void Motion_36_DunnoBegin_423260();
    void Motion_37_DunnoMid_4232C0();
    void Motion_38_DunnoEnd_423310();
    void Motion_39_CrouchTurn_4288C0();
    void Motion_40_RunToRoll_427AE0();
    void Motion_41_StandingToRun_425530();
    void Motion_42_SneakLoop_424BB0();
    void Motion_43_WalkToSneak_424790();
    void Motion_44_SneakToWalk_4249A0();
    void Motion_45_MidWalkToSneak_424890();
    void Motion_46_MidSneakToWalk_424AA0();
    void Motion_47_SneakBegin_424ED0();
    void Motion_48_SneakToIdle_424F80();
    void Motion_49_MidSneakToIdle_424FF0();
    void Motion_50_WalkToRun_424560();
    void Motion_51_MidWalkToRun_424670();
    void Motion_52_RunToWalk_4255E0();
    void Motion_53_MidRunToWalk_4256E0();
    void Motion_54_RunTurnToRun_425EA0();
    void Motion_55_RunTurnToWalk_425F70();
    void Motion_56_RunJumpLandRun_4278E0();
    void Motion_57_RunJumpLand_Walk_427980();
    void Motion_58_ToSpeak_42F8D0();
    void Motion_59_DeathDropFall_42CBE0();
    void Motion_60_Dead_42C4C0();
    void Motion_61_Respawn_42CD20();
    void Motion_62_LoadedSaveSpawn_45ADD0();
    void Motion_63_TurnToRun_42A0A0();
    void Motion_64_LedgeAscend_428B60();
    void Motion_65_LedgeDescend_428C00();
    void Motion_66_LedgeHang_428D90();
    void Motion_67_ToOffScreenHoist_428C50();
    void Motion_68_LedgeHangWobble_428E50();
    void Motion_69_RingRopePullHang_4299B0();
    void Motion_70_Knockback_428FB0();
    void Motion_71_KnockbackGetUp_429240();
    void Motion_72_PushWall_4292A0();
    void Motion_73_RollingKnockback_4291D0();
    void Motion_74_JumpIntoWell_430EC0();
    void Motion_75_ToInsideOfAWellLocal_431090();
    void Motion_76_ToWellShotOut_431720();
    void Motion_77_WellBegin_430F10();
    void Motion_78_InsideWellLocal_4310A0();
    void Motion_79_WellShotOut_431730();
    void Motion_80_ToWellBegin_430EF0();
    void Motion_81_InsideWellExpress_431320();
    void Motion_82_WellExpressShotOut_4315A0();
    void Motion_83_ToWellBegin_430F00();
    void Motion_84_ToInsideWellLocal_431080();
    void Motion_85_ToWellShotOut_431710();
    void Motion_86_FallLandDie_42EDD0();
    void Motion_87_ToFall_428FA0();
    void Motion_88_HandstoneBegin_430590();
    void Motion_89_HandstoneEnd_430E80();
    void Motion_90_GrenadeMachineUse_430EA0();
    void Motion_91_FallingFromGrab_429780();
    void Motion_92_ForceDownFromHoist_4297C0();
    void Motion_93_WalkOffEdge_429840();
    void Motion_94_RunOffEdge_429860();
    void Motion_95_SneakOffEdge_429880();
    void Motion_96_HopToFall_4298A0();
    void Motion_97_RunJumpToFall_429930();
    void Motion_98_LandSoft_42ED40();
    void Motion_99_HoistBeginLong_426DC0();
    void Motion_100_RollOffLedge_429950();
    void Motion_101_LeverUse_429970();
    void Motion_102_YarbWalkLoop_42DCA0();
    void Motion_103_YarbIdle_42DCD0();
    void Motion_104_YarbRunSlideStop_42DF00();
    void Motion_105_YarbRunTurn_42DF10();
    void Motion_106_Null_42DF20();
    void Motion_107_YarbHopBegin_42DF30();
    void Motion_108_YarbHopMid_42DF40();
    void Motion_109_YarbHopLand_42DF50();
    void Motion_110_YarbRunJumpBegin_42DF60();
    void Motion_111_YarbRunJumpMid_42DF70();
    void Motion_112_YarbRunJumpLand_42DF80();
    void Motion_113_YarbTurn_42DF90();
    void Motion_114_YarbRunLoop_42DFA0();
    void Motion_115_YarbSpeak_4299F0();
    void Motion_116_Null_42DFB0();
    void Motion_117_YarbWalkBegin_42DFC0();
    void Motion_118_YarbRunBegin_42DFD0();
    void Motion_119_Null_42DFE0();
    void Motion_120_YarbRunToWalk_42DFF0();
    void Motion_121_YarbMidRunToWalk_42E000();
    void Motion_122_YarbRunTurnToRun_42E010();
    void Motion_123_YarbRunTurnToWalk_42E020();
    void Motion_124_YarbWalkEnd_42DCB0();
    void Motion_125_YarbMidWalkEnd_42DCC0();
    void Motion_126_YarbBeesStruggling_42E080();
    void Motion_127_SlapBomb_429A20();
    void Motion_128_KnockForward_429330();
    void Motion_129_RollingKnockForward_4294F0();
    void Motion_130_KnockForwardGetUp_429560();
    void Motion_131_LiftUseUp_42F150();
    void Motion_132_LiftUseDown_42F170();
    void Motion_133_LiftGrabBegin_42EF20();
    void Motion_134_LiftGrabEnd_42EFE0();
    void Motion_135_LiftGrabIdle_42F000();
    void Motion_136_YarbMountEnd_42E110();
    void Motion_137_YarbUnmountBegin_42E2B0();
    void Motion_138_YarbUnmountEnd_42E390();
    void Motion_139_YarbMountBegin_42E090();
    void Motion_140_BeesStruggling_423F30();
    void Motion_141_BeesStrugglingOnLift_42F390();
    void Motion_142_RockThrowStandingHold_429CE0();
    void Motion_143_RockThrowStandingThrow_429FD0();
    void Motion_144_RockThrowStandingEnd_429DE0();
    void Motion_145_RockThrowCrouchingHold_428930();
    void Motion_146_RockThrowCrouchingThrow_4289F0();
    void Motion_147_ShotRolling_4295C0();
    void Motion_148_Shot_4296A0();
    void Motion_149_PickupItem_42A030();
    void Motion_150_Chant_42FD50();
    void Motion_151_ChantEnd_430530();
    void Motion_152_YarbFallOffEdge_42E030();
    void Motion_153_YarbFall_42E040();
    void Motion_154_YarbLand_42E050();
    void Motion_155_YarbJumpToFall_42E060();
    void Motion_156_DoorEnter_42D370();
    void Motion_157_DoorExit_42D780();
    void Motion_158_YarbKnockback_42E070();
    void Motion_159_Idle_RubEyes_423360();
    void Motion_160_Idle_Stretch_Arms_4233A0();
    void Motion_161_Idle_Yawn_4233E0();
    void Motion_162_ToVortaal_42F410();
    void Motion_163_VortaalEnd_42F520();
    void Motion_164_PoisonGasDeath_42A120();

    // ---- Fields, in order ----
    u16 mInputBuffer = 0;
    u16 mReleasedBuffer = 0;
    s16 mSubState = 0;
    s16 mHitMotion = -1;
    s32 mStateTimer = 0;
    s32 mSubStateTimer = 0;
    s32 mHealthRegenFrame = 0;
    FixedPoint mVelXDecay;
    s16 mAnimResourceSlot = 45;
    s32 mAnimStartFrame = 0;
    s16 mQueuedVoice = -1;
    s32 mQueuedVoiceFrame = 0;
    PSX_Point mContinueTopLeft = {};
    PSX_Point mContinueBottomRight = {};
    u16 mContinueCamera = 0xFFFF;
    s16 mContinuePath = -1;
    s16 mContinueLevel = 0;
    s16 mContinueZone = 0;
    s16 mContinueParam1 = 0;
    s16 mContinueParam2 = 0;
    FixedPoint mContinueSpriteScale;
    s32 mContinuePowerFramesLeft = 0;
    s16 mContinueHasVortaalPower = 0;
    // Each of these four holds a reference while set.
    BaseGameObject* mDeathFadeOut = nullptr;
    BaseGameObject* mPickupObject = nullptr;
    BaseGameObject* mPullRingRope = nullptr;
    BaseGameObject* mCircularFade = nullptr;
    s32 mPowerRingTimer = 0;
    s16 mHasVortaalPower = 0;
    s16 mStoneStep = 0;
    std::array<u8, 24> mStoneRecord = {};
    BaseGameObject* mOrbWhirlWind = nullptr;
    // Holds a reference while set.
    BaseZaduzGameObject* mPossessTarget = nullptr;
    s16 mDestLevel = 0;
    s16 mDestPath = 0;
    s16 mDestCamera = 0;
    // The door the hero comes out of after a camera change.
    s16 mDestId = 0;
    BaseThrowable* mThrowable = nullptr;
    s8 mThrowableCount = 0;
    // The row of the throw velocities the hero's frame callback takes; saves can hold any byte here.
    s8 mThrowDirection = 0;
    s16 mPortalSubState = 0;
    BirdPortal* mBirdPortal = nullptr;
    std::array<u8**, kResourceSlotCount> mAnimResources = {};
    BitField16_JexFlags1 mJexFlags1{eSoftLanding};
    BitField16_JexFlags2 mJexFlags2;
    u8* mSaveData = nullptr;

private:
    // The motion's animation record's frame table in the motion's slot block, from its start.
    void SwitchToMotionAnimation(s16 motion);
    // Fly mode of the debug overlay; true when it ran, and then nothing else of the update runs.
    bool UpdateFlyMode();
    void UpdatePowerAura();
    void UpdateQueuedVoice();
    void UpdateOldmaskPower();
    // Construction step 3: the resource files and a reference on each resource.
    void AcquireResources();
    void ReleaseResources();

    FixedPoint GridSize() const;
    bool FacingLeft() const;
    // Broadcasts the noise of walking, running and pushing.
    void MovementNoise();
    // The update's and the slot switch's guard: a motion outside 0 to 164 is fatal, naming it.
    static void RequireValidMotion(s16 motion);

    // The resources construction takes a reference on besides slots 0 and 45, in the order the
    // destructor gives them back.
    static constexpr std::size_t kHeldResourceCount = 12;
    static const std::array<u32, kHeldResourceCount> kHeldResourceOrder;
    std::array<u8**, kHeldResourceCount> mHeldResources = {};
    // Set by ctor_420770: a hero made only for a test holds nothing to give back.
    bool mConstructed = false;

    // Snaps to the grid once per step.
    void FootfallSnap();
    bool IsOnLiftNearLineMiddle() const;
    void StandingThrow();
    // The walk loop's mid-step decision at frames 2 and 11.
    void WalkStepDecision(s16 stopMotion);

    // The handler of a motion; a motion outside 0 to 164 is fatal, naming it.
    static TJexMotionFn CheckedMotionHandler(s16 motion);
    // Idle's steps 6 and 7 (down or up held, with the records and objects at the hero), and the
    // throw, action, bees and fidget choice after them.
    void IdleDownHeld();
    void IdleUpHeld();
    void IdleLastChoices();
    void IdleFidget();
    // Grabs the lift he stands on: at once when facing right, else after turning.
    void GrabLift();
    // The end of the standing turn, by the motion it was asked to lead to.
    void StandingTurnEnd();
    bool IsAnimationAtEnd() const;
    // Onto the platform under his feet, when one is there.
    void CatchPlatformUnderFeet();
    // The line types he walks on at his scale (platform lines count by their type modulo 32).
    bool IsWalkableLine(const PathLine* line) const;

    // ---- HeskJexJumpsAndFalls.cpp ----
    // The floors of the airborne motions: plain floors and both platforms' lines, at any scale.
    static bool IsFloorLine(const PathLine* line);
    // Onto a platform whose rectangle overlaps the given one.
    void CatchPlatformIn(PSX_Point topLeft, PSX_Point bottomRight);
    // The landings' catch: the bounding rectangle taken 5 further down.
    void CatchPlatformBelowFeet();
    // The platform catch of a hang, only from the line of a platform he is not on yet.
    void CatchPlatformOfLedge(const PathLine* line);
    FixedPoint ByFacing(FixedPoint speed) const;
    // A wall ahead at the height of a hop or jump, within this frame's step.
    bool AirborneWallAhead();
    // The hop's and jump's wall: noise, the creature-start sound where that record is, knockback.
    void AirborneIntoWall();
    // The jump's ledge catch at the point it left this frame; true when he hangs.
    bool CatchLedgeInJump();
    void CatchLedgeInFall();
    // Puts the fallen hero on the floor he hit: softly, or to die.
    void LandFromFall(PathLine* line, FixedPoint hitX, FixedPoint hitY);
    // A floor line within height above the feet, down to them.
    bool LedgeFloorBelow(FixedPoint height, PathLine** line, FixedPoint* hitY);
    void SetHanging(bool on);
    void FlipHanging();
    // The hop's and the run jump's frame in the air: a chosen portal takes him, a wall ahead knocks
    // him back (false for both); else the in-air step, its hit given back.
    bool HopOrJumpAirStep(PathLine** line, FixedPoint* hitX, FixedPoint* hitY, s16* hit);
    // The run jump's landing into a run (56) or a walk (57): moving on, stopped by a wall, and at
    // the animation's end the next motion.
    void RunJumpLandingInto(s16 landing, s16 next);
    // Enters death: the motion, flag and health of a hero who has died.
    void ToDieFinal_42C400();

    // ---- HeskJexLedges.cpp ----
    void HoistTakeOff(FixedPoint speedY);
    // At the top of a hoist (or falling back from it): a hoist record at the hands is caught.
    void HoistAtTop();
    // Stands on the ledge floor within 80 above the feet and takes its platform; without one, back
    // to flying (motion 17) and false.
    bool StandOnLedgeFloorBelow();
    // Hangs on the ledge whose floor lies within 80 above the feet; without one, back to flying.
    void HangOnLedgeFloor();
    void LetGoOfLedge();

    // ---- HeskJexRunAndSneak.cpp ----
    // One walk, sneak or run transition: its speed, noise, and the motion it ends in.
    struct RunTransition;
    static const RunTransition kRunTransitions[];
    void RunTransitionStep(const RunTransition& step);
    // The run turn's two ends: on into a run or a walk, facing the new way.
    void RunTurnEnd(s16 target);
    void SneakStop();
};

// Motion n's handler and animation id.
extern const std::array<Jex::TJexMotionFn, Jex::kMotionCount> sJex_motion_table;
extern const std::array<s32, Jex::kMotionCount> sJex_motion_anim_ids;

// Per level the hero's tint; the row with level -1 ends it and colours every other level.
extern const TintEntry kJexTints[];

// The fly mode's step per pad direction 0 to 7.
inline bool BitField16_JexFlags1_Get(const BitField16_JexFlags1& flags, Jex::JexFlags1 bit)
{
    return flags.Get(bit);
}
inline void BitField16_JexFlags1_Set(BitField16_JexFlags1& flags, Jex::JexFlags1 bit)
{
    flags.Set(bit);
}
inline void BitField16_JexFlags1_Clear(BitField16_JexFlags1& flags, Jex::JexFlags1 bit)
{
    flags.Clear(bit);
}
inline void BitField16_JexFlags1_SetTo(BitField16_JexFlags1& flags, Jex::JexFlags1 bit, bool on)
{
    flags.SetTo(bit, on);
}

// Debug and cheat switches the hero reads.
extern s16 gJexInvulnerableCheat_5076E4;
extern s16 sQwCheat_FlyingEnabled_50771C;
extern s16 gInfiniteGrenades_5076EC;

} // namespace Hesk
