/*
 * Ties the hero's motion numbers to code and pictures: two constant arrays share one index, the
 * first giving a member function and the second an animation id. Control enters through
 * CheckedMotionHandler, which tests the number and hands back the handler; vUpdate_41FDB0 asks for
 * the handler of mCurrentMotion and calls it on the hero. A handler that writes a new
 * mCurrentMotion therefore chooses what the next update runs, not a second handler. Position is
 * the only key, so the order of both arrays must match the motion numbers that the movement code
 * writes as literals, such as 72 or 93.
 */
#include "Hero/HeskJex.hpp"

#include "Errors/Errors.hpp"

#include <string>

namespace Hesk {

// Motion n runs handler n of this table and shows animation n of the next.
const std::array<Jex::TJexMotionFn, Jex::kMotionCount> sJex_motion_table = {{
    &Jex::Motion_0_Idle_423520,
    &Jex::Motion_1_WalkLoop_423F90,
    &Jex::Motion_2_StandingTurn_426040,
    &Jex::Motion_3_Fall_42E7F0,
    &Jex::Motion_4_WalkToIdle_4243C0,
    &Jex::Motion_5_MidWalkToIdle_424490,
    &Jex::Motion_6_WalkBegin_424300,
    &Jex::Motion_7_Speak_42F950,
    &Jex::Motion_8_Speak_42F9D0,
    &Jex::Motion_9_Speak_42FA50,
    &Jex::Motion_10_Speak_42FAD0,
    &Jex::Motion_11_Speak_42FB50,
    &Jex::Motion_12_Speak_42FBD0,
    &Jex::Motion_13_Speak_42FC50,
    &Jex::Motion_14_Speak_42FCD0,
    &Jex::Motion_15_Null_42A210,
    &Jex::Motion_16_HoistBegin_426E40,
    &Jex::Motion_17_HoistIdle_4269E0,
    &Jex::Motion_18_HoistLand_426EB0,
    &Jex::Motion_19_CrouchIdle_4284C0,
    &Jex::Motion_20_CrouchToStand_428AF0,
    &Jex::Motion_21_StandToCrouch_427F40,
    &Jex::Motion_22_CrouchSpeak_428A30,
    &Jex::Motion_23_CrouchSpeak_428A90,
    &Jex::Motion_24_RollBegin_427A20,
    &Jex::Motion_25_RollLoop_427BB0,
    &Jex::Motion_26_RollEnd_427EA0,
    &Jex::Motion_27_RunSlideStop_425B60,
    &Jex::Motion_28_RunTurn_425CE0,
    &Jex::Motion_29_HopBegin_4267B0,
    &Jex::Motion_30_HopMid_4264D0,
    &Jex::Motion_31_HopLand_426940,
    &Jex::Motion_32_RunJumpBegin_427440,
    &Jex::Motion_33_RunJumpMid_426FA0,
    &Jex::Motion_34_RunJumpLand_427560,
    &Jex::Motion_35_RunLoop_425060,
    &Jex::Motion_36_DunnoBegin_423260,
    &Jex::Motion_37_DunnoMid_4232C0,
    &Jex::Motion_38_DunnoEnd_423310,
    &Jex::Motion_39_CrouchTurn_4288C0,
    &Jex::Motion_40_RunToRoll_427AE0,
    &Jex::Motion_41_StandingToRun_425530,
    &Jex::Motion_42_SneakLoop_424BB0,
    &Jex::Motion_43_WalkToSneak_424790,
    &Jex::Motion_44_SneakToWalk_4249A0,
    &Jex::Motion_45_MidWalkToSneak_424890,
    &Jex::Motion_46_MidSneakToWalk_424AA0,
    &Jex::Motion_47_SneakBegin_424ED0,
    &Jex::Motion_48_SneakToIdle_424F80,
    &Jex::Motion_49_MidSneakToIdle_424FF0,
    &Jex::Motion_50_WalkToRun_424560,
    &Jex::Motion_51_MidWalkToRun_424670,
    &Jex::Motion_52_RunToWalk_4255E0,
    &Jex::Motion_53_MidRunToWalk_4256E0,
    &Jex::Motion_54_RunTurnToRun_425EA0,
    &Jex::Motion_55_RunTurnToWalk_425F70,
    &Jex::Motion_56_RunJumpLandRun_4278E0,
    &Jex::Motion_57_RunJumpLand_Walk_427980,
    &Jex::Motion_58_ToSpeak_42F8D0,
    &Jex::Motion_59_DeathDropFall_42CBE0,
    &Jex::Motion_60_Dead_42C4C0,
    &Jex::Motion_61_Respawn_42CD20,
    &Jex::Motion_62_LoadedSaveSpawn_45ADD0,
    &Jex::Motion_63_TurnToRun_42A0A0,
    &Jex::Motion_64_LedgeAscend_428B60,
    &Jex::Motion_65_LedgeDescend_428C00,
    &Jex::Motion_66_LedgeHang_428D90,
    &Jex::Motion_67_ToOffScreenHoist_428C50,
    &Jex::Motion_68_LedgeHangWobble_428E50,
    &Jex::Motion_69_RingRopePullHang_4299B0,
    &Jex::Motion_70_Knockback_428FB0,
    &Jex::Motion_71_KnockbackGetUp_429240,
    &Jex::Motion_72_PushWall_4292A0,
    &Jex::Motion_73_RollingKnockback_4291D0,
    &Jex::Motion_74_JumpIntoWell_430EC0,
    &Jex::Motion_75_ToInsideOfAWellLocal_431090,
    &Jex::Motion_76_ToWellShotOut_431720,
    &Jex::Motion_77_WellBegin_430F10,
    &Jex::Motion_78_InsideWellLocal_4310A0,
    &Jex::Motion_79_WellShotOut_431730,
    &Jex::Motion_80_ToWellBegin_430EF0,
    &Jex::Motion_81_InsideWellExpress_431320,
    &Jex::Motion_82_WellExpressShotOut_4315A0,
    &Jex::Motion_83_ToWellBegin_430F00,
    &Jex::Motion_84_ToInsideWellLocal_431080,
    &Jex::Motion_85_ToWellShotOut_431710,
    &Jex::Motion_86_FallLandDie_42EDD0,
    &Jex::Motion_87_ToFall_428FA0,
    &Jex::Motion_88_HandstoneBegin_430590,
    &Jex::Motion_89_HandstoneEnd_430E80,
    &Jex::Motion_90_GrenadeMachineUse_430EA0,
    &Jex::Motion_91_FallingFromGrab_429780,
    &Jex::Motion_92_ForceDownFromHoist_4297C0,
    &Jex::Motion_93_WalkOffEdge_429840,
    &Jex::Motion_94_RunOffEdge_429860,
    &Jex::Motion_95_SneakOffEdge_429880,
    &Jex::Motion_96_HopToFall_4298A0,
    &Jex::Motion_97_RunJumpToFall_429930,
    &Jex::Motion_98_LandSoft_42ED40,
    &Jex::Motion_99_HoistBeginLong_426DC0,
    &Jex::Motion_100_RollOffLedge_429950,
    &Jex::Motion_101_LeverUse_429970,
    &Jex::Motion_102_YarbWalkLoop_42DCA0,
    &Jex::Motion_103_YarbIdle_42DCD0,
    &Jex::Motion_104_YarbRunSlideStop_42DF00,
    &Jex::Motion_105_YarbRunTurn_42DF10,
    &Jex::Motion_106_Null_42DF20,
    &Jex::Motion_107_YarbHopBegin_42DF30,
    &Jex::Motion_108_YarbHopMid_42DF40,
    &Jex::Motion_109_YarbHopLand_42DF50,
    &Jex::Motion_110_YarbRunJumpBegin_42DF60,
    &Jex::Motion_111_YarbRunJumpMid_42DF70,
    &Jex::Motion_112_YarbRunJumpLand_42DF80,
    &Jex::Motion_113_YarbTurn_42DF90,
    &Jex::Motion_114_YarbRunLoop_42DFA0,
    &Jex::Motion_115_YarbSpeak_4299F0,
    &Jex::Motion_116_Null_42DFB0,
    &Jex::Motion_117_YarbWalkBegin_42DFC0,
    &Jex::Motion_118_YarbRunBegin_42DFD0,
    &Jex::Motion_119_Null_42DFE0,
    &Jex::Motion_120_YarbRunToWalk_42DFF0,
    &Jex::Motion_121_YarbMidRunToWalk_42E000,
    &Jex::Motion_122_YarbRunTurnToRun_42E010,
    &Jex::Motion_123_YarbRunTurnToWalk_42E020,
    &Jex::Motion_124_YarbWalkEnd_42DCB0,
    &Jex::Motion_125_YarbMidWalkEnd_42DCC0,
    &Jex::Motion_126_YarbBeesStruggling_42E080,
    &Jex::Motion_127_SlapBomb_429A20,
    &Jex::Motion_128_KnockForward_429330,
    &Jex::Motion_129_RollingKnockForward_4294F0,
    &Jex::Motion_130_KnockForwardGetUp_429560,
    &Jex::Motion_131_LiftUseUp_42F150,
    &Jex::Motion_132_LiftUseDown_42F170,
    &Jex::Motion_133_LiftGrabBegin_42EF20,
    &Jex::Motion_134_LiftGrabEnd_42EFE0,
    &Jex::Motion_135_LiftGrabIdle_42F000,
    &Jex::Motion_136_YarbMountEnd_42E110,
    &Jex::Motion_137_YarbUnmountBegin_42E2B0,
    &Jex::Motion_138_YarbUnmountEnd_42E390,
    &Jex::Motion_139_YarbMountBegin_42E090,
    &Jex::Motion_140_BeesStruggling_423F30,
    &Jex::Motion_141_BeesStrugglingOnLift_42F390,
    &Jex::Motion_142_RockThrowStandingHold_429CE0,
    &Jex::Motion_143_RockThrowStandingThrow_429FD0,
    &Jex::Motion_144_RockThrowStandingEnd_429DE0,
    &Jex::Motion_145_RockThrowCrouchingHold_428930,
    &Jex::Motion_146_RockThrowCrouchingThrow_4289F0,
    &Jex::Motion_147_ShotRolling_4295C0,
    &Jex::Motion_148_Shot_4296A0,
    &Jex::Motion_149_PickupItem_42A030,
    &Jex::Motion_150_Chant_42FD50,
    &Jex::Motion_151_ChantEnd_430530,
    &Jex::Motion_152_YarbFallOffEdge_42E030,
    &Jex::Motion_153_YarbFall_42E040,
    &Jex::Motion_154_YarbLand_42E050,
    &Jex::Motion_155_YarbJumpToFall_42E060,
    &Jex::Motion_156_DoorEnter_42D370,
    &Jex::Motion_157_DoorExit_42D780,
    &Jex::Motion_158_YarbKnockback_42E070,
    &Jex::Motion_159_Idle_RubEyes_423360,
    &Jex::Motion_160_Idle_Stretch_Arms_4233A0,
    &Jex::Motion_161_Idle_Yawn_4233E0,
    &Jex::Motion_162_ToVortaal_42F410,
    &Jex::Motion_163_VortaalEnd_42F520,
    &Jex::Motion_164_PoisonGasDeath_42A120,
}};

// Ids may repeat, because several motions can share one animation: 0, 3 and 130 show 271, while 19
// and 59 to 62 show 259. To find an entry, take the row by tens and count from its left: motion 93
// is the fourth number of the row 90 to 99, which is 42. An id inserted or dropped in the middle
// shifts every later motion to its neighbour's animation. The compiler rejects too many entries
// but fills missing ones at the end with 0, so a short list still builds. MotionResourceSlot picks
// the resource block for a motion separately.
const std::array<s32, Jex::kMotionCount> sJex_motion_anim_ids = {{
    271, 375, 354, 271, 356, 356, 355, 350, 351, 352, // 0 to 9
    353, 350, 352, 351, 353, 302, 270, 268, 269, 259, // 10 to 19
    261, 349, 303, 304, 75, 73, 74, 276, 277, 55, // 20 to 29
    53, 54, 280, 279, 84, 275, 282, 300, 76, 262, // 30 to 39
    33, 372, 346, 348, 366, 367, 368, 369, 370, 371, // 40 to 49
    361, 362, 363, 364, 365, 85, 86, 87, 82, 259, // 50 to 59
    259, 259, 259, 88, 52, 49, 48, 48, 51, 50, // 60 to 69
    273, 266, 67, 57, 94, 92, 92, 93, 92, 92, // 70 to 79
    93, 92, 92, 93, 92, 92, 36, 265, 47, 45, // 80 to 89
    46, 373, 373, 42, 43, 44, 89, 90, 345, 344, // 90 to 99
    91, 274, 305, 306, 307, 308, 309, 310, 311, 312, // 100 to 109
    313, 314, 315, 316, 317, 318, 319, 320, 321, 322, // 110 to 119
    323, 324, 325, 326, 327, 328, 329, 79, 272, 58, // 120 to 129
    271, 358, 61, 63, 62, 59, 330, 331, 332, 333, // 130 to 139
    296, 296, 68, 72, 69, 70, 71, 38, 39, 56, // 140 to 149
    256, 257, 334, 335, 336, 337, 40, 41, 338, 339, // 150 to 159
    340, 341, 342, 343, 37, // 160 to 164
}};

// Turns a motion number into its handler without running it. The result is a pointer to a member
// function, so the caller supplies the hero, as vUpdate_41FDB0 does with this->*. The test happens
// at the moment of use, since mCurrentMotion is a plain field that the movement code assigns
// without a check. The lower bound matters as much as the upper: motion is signed, and -1 cast to
// std::size_t would become a huge index. Motion 164 is the last that passes and 165 the first that
// fails.
Jex::TJexMotionFn Jex::CheckedMotionHandler(s16 motion)
{
    // Saves, hits and other objects write the motion: a number past the table is a fault, never a
    // call through whatever lies beyond it.
    if (motion < 0 || motion >= kMotionCount)
    {
        // The range in the text is written out by hand while the test uses kMotionCount, so a
        // change to the number of motions must be made in both, here and in RequireValidMotion,
        // which builds the same message. The temporary string lives until the call has finished,
        // so the pointer from c_str() stays valid for it.
        Sys_FatalError(("Jex motion " + std::to_string(motion) + " is outside 0 to 164").c_str());
    }
    // The cast comes after the test, since a motion that passed it is not negative and keeps its
    // value as an unsigned index. The array's operator[] promises no bounds check of its own,
    // which is why this lookup has to stay behind the test above. For motion 2 it yields
    // Motion_2_StandingTurn_426040.
    return sJex_motion_table[static_cast<std::size_t>(motion)];
}

} // namespace Hesk
