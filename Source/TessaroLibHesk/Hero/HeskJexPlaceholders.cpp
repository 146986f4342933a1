#include "Hero/HeskJex.hpp"

namespace Hesk {

// Temporary stand-in until the motions land: dropped when they do.

void Jex::Motion_3_Fall_42E7F0()
{
}

void Jex::Motion_7_Speak_42F950()
{
}

void Jex::Motion_8_Speak_42F9D0()
{
}

void Jex::Motion_9_Speak_42FA50()
{
}

void Jex::Motion_10_Speak_42FAD0()
{
}

void Jex::Motion_11_Speak_42FB50()
{
}

void Jex::Motion_12_Speak_42FBD0()
{
}

void Jex::Motion_13_Speak_42FC50()
{
}

void Jex::Motion_14_Speak_42FCD0()
{
}

void Jex::Motion_16_HoistBegin_426E40()
{
}

void Jex::Motion_17_HoistIdle_4269E0()
{
}

void Jex::Motion_18_HoistLand_426EB0()
{
}

void Jex::Motion_19_CrouchIdle_4284C0()
{
}

void Jex::Motion_20_CrouchToStand_428AF0()
{
}

void Jex::Motion_21_StandToCrouch_427F40()
{
}

void Jex::Motion_22_CrouchSpeak_428A30()
{
}

void Jex::Motion_23_CrouchSpeak_428A90()
{
}

void Jex::Motion_24_RollBegin_427A20()
{
}

void Jex::Motion_25_RollLoop_427BB0()
{
}

void Jex::Motion_26_RollEnd_427EA0()
{
}

void Jex::Motion_27_RunSlideStop_425B60()
{
}

void Jex::Motion_28_RunTurn_425CE0()
{
}

void Jex::Motion_29_HopBegin_4267B0()
{
}

void Jex::Motion_30_HopMid_4264D0()
{
}

void Jex::Motion_31_HopLand_426940()
{
}

void Jex::Motion_32_RunJumpBegin_427440()
{
}

void Jex::Motion_33_RunJumpMid_426FA0()
{
}

void Jex::Motion_34_RunJumpLand_427560()
{
}

void Jex::Motion_35_RunLoop_425060()
{
}

void Jex::Motion_39_CrouchTurn_4288C0()
{
}

void Jex::Motion_40_RunToRoll_427AE0()
{
}

void Jex::Motion_41_StandingToRun_425530()
{
}

void Jex::Motion_42_SneakLoop_424BB0()
{
}

void Jex::Motion_43_WalkToSneak_424790()
{
}

void Jex::Motion_44_SneakToWalk_4249A0()
{
}

void Jex::Motion_45_MidWalkToSneak_424890()
{
}

void Jex::Motion_46_MidSneakToWalk_424AA0()
{
}

void Jex::Motion_47_SneakBegin_424ED0()
{
}

void Jex::Motion_48_SneakToIdle_424F80()
{
}

void Jex::Motion_49_MidSneakToIdle_424FF0()
{
}

void Jex::Motion_50_WalkToRun_424560()
{
}

void Jex::Motion_51_MidWalkToRun_424670()
{
}

void Jex::Motion_52_RunToWalk_4255E0()
{
}

void Jex::Motion_53_MidRunToWalk_4256E0()
{
}

void Jex::Motion_54_RunTurnToRun_425EA0()
{
}

void Jex::Motion_55_RunTurnToWalk_425F70()
{
}

void Jex::Motion_56_RunJumpLandRun_4278E0()
{
}

void Jex::Motion_57_RunJumpLand_Walk_427980()
{
}

void Jex::Motion_58_ToSpeak_42F8D0()
{
}

void Jex::Motion_59_DeathDropFall_42CBE0()
{
}

void Jex::Motion_60_Dead_42C4C0()
{
}

void Jex::Motion_61_Respawn_42CD20()
{
}

void Jex::Motion_62_LoadedSaveSpawn_45ADD0()
{
}

void Jex::Motion_63_TurnToRun_42A0A0()
{
}

void Jex::Motion_64_LedgeAscend_428B60()
{
}

void Jex::Motion_65_LedgeDescend_428C00()
{
}

void Jex::Motion_66_LedgeHang_428D90()
{
}

void Jex::Motion_67_ToOffScreenHoist_428C50()
{
}

void Jex::Motion_68_LedgeHangWobble_428E50()
{
}

void Jex::Motion_69_RingRopePullHang_4299B0()
{
}

void Jex::Motion_70_Knockback_428FB0()
{
}

void Jex::Motion_71_KnockbackGetUp_429240()
{
}

void Jex::Motion_73_RollingKnockback_4291D0()
{
}

void Jex::Motion_74_JumpIntoWell_430EC0()
{
}

void Jex::Motion_75_ToInsideOfAWellLocal_431090()
{
}

void Jex::Motion_76_ToWellShotOut_431720()
{
}

void Jex::Motion_77_WellBegin_430F10()
{
}

void Jex::Motion_78_InsideWellLocal_4310A0()
{
}

void Jex::Motion_79_WellShotOut_431730()
{
}

void Jex::Motion_80_ToWellBegin_430EF0()
{
}

void Jex::Motion_81_InsideWellExpress_431320()
{
}

void Jex::Motion_82_WellExpressShotOut_4315A0()
{
}

void Jex::Motion_83_ToWellBegin_430F00()
{
}

void Jex::Motion_84_ToInsideWellLocal_431080()
{
}

void Jex::Motion_85_ToWellShotOut_431710()
{
}

void Jex::Motion_86_FallLandDie_42EDD0()
{
}

void Jex::Motion_87_ToFall_428FA0()
{
}

void Jex::Motion_88_HandstoneBegin_430590()
{
}

void Jex::Motion_89_HandstoneEnd_430E80()
{
}

void Jex::Motion_90_GrenadeMachineUse_430EA0()
{
}

void Jex::Motion_91_FallingFromGrab_429780()
{
}

void Jex::Motion_92_ForceDownFromHoist_4297C0()
{
}

void Jex::Motion_93_WalkOffEdge_429840()
{
}

void Jex::Motion_94_RunOffEdge_429860()
{
}

void Jex::Motion_95_SneakOffEdge_429880()
{
}

void Jex::Motion_96_HopToFall_4298A0()
{
}

void Jex::Motion_97_RunJumpToFall_429930()
{
}

void Jex::Motion_98_LandSoft_42ED40()
{
}

void Jex::Motion_99_HoistBeginLong_426DC0()
{
}

void Jex::Motion_100_RollOffLedge_429950()
{
}

void Jex::Motion_101_LeverUse_429970()
{
}

void Jex::Motion_102_YarbWalkLoop_42DCA0()
{
}

void Jex::Motion_103_YarbIdle_42DCD0()
{
}

void Jex::Motion_104_YarbRunSlideStop_42DF00()
{
}

void Jex::Motion_105_YarbRunTurn_42DF10()
{
}

void Jex::Motion_106_Null_42DF20()
{
}

void Jex::Motion_107_YarbHopBegin_42DF30()
{
}

void Jex::Motion_108_YarbHopMid_42DF40()
{
}

void Jex::Motion_109_YarbHopLand_42DF50()
{
}

void Jex::Motion_110_YarbRunJumpBegin_42DF60()
{
}

void Jex::Motion_111_YarbRunJumpMid_42DF70()
{
}

void Jex::Motion_112_YarbRunJumpLand_42DF80()
{
}

void Jex::Motion_113_YarbTurn_42DF90()
{
}

void Jex::Motion_114_YarbRunLoop_42DFA0()
{
}

void Jex::Motion_115_YarbSpeak_4299F0()
{
}

void Jex::Motion_116_Null_42DFB0()
{
}

void Jex::Motion_117_YarbWalkBegin_42DFC0()
{
}

void Jex::Motion_118_YarbRunBegin_42DFD0()
{
}

void Jex::Motion_119_Null_42DFE0()
{
}

void Jex::Motion_120_YarbRunToWalk_42DFF0()
{
}

void Jex::Motion_121_YarbMidRunToWalk_42E000()
{
}

void Jex::Motion_122_YarbRunTurnToRun_42E010()
{
}

void Jex::Motion_123_YarbRunTurnToWalk_42E020()
{
}

void Jex::Motion_124_YarbWalkEnd_42DCB0()
{
}

void Jex::Motion_125_YarbMidWalkEnd_42DCC0()
{
}

void Jex::Motion_126_YarbBeesStruggling_42E080()
{
}

void Jex::Motion_127_SlapBomb_429A20()
{
}

void Jex::Motion_128_KnockForward_429330()
{
}

void Jex::Motion_129_RollingKnockForward_4294F0()
{
}

void Jex::Motion_130_KnockForwardGetUp_429560()
{
}

void Jex::Motion_131_LiftUseUp_42F150()
{
}

void Jex::Motion_132_LiftUseDown_42F170()
{
}

void Jex::Motion_133_LiftGrabBegin_42EF20()
{
}

void Jex::Motion_134_LiftGrabEnd_42EFE0()
{
}

void Jex::Motion_135_LiftGrabIdle_42F000()
{
}

void Jex::Motion_136_YarbMountEnd_42E110()
{
}

void Jex::Motion_137_YarbUnmountBegin_42E2B0()
{
}

void Jex::Motion_138_YarbUnmountEnd_42E390()
{
}

void Jex::Motion_139_YarbMountBegin_42E090()
{
}

void Jex::Motion_140_BeesStruggling_423F30()
{
}

void Jex::Motion_141_BeesStrugglingOnLift_42F390()
{
}

void Jex::Motion_142_RockThrowStandingHold_429CE0()
{
}

void Jex::Motion_143_RockThrowStandingThrow_429FD0()
{
}

void Jex::Motion_144_RockThrowStandingEnd_429DE0()
{
}

void Jex::Motion_145_RockThrowCrouchingHold_428930()
{
}

void Jex::Motion_146_RockThrowCrouchingThrow_4289F0()
{
}

void Jex::Motion_147_ShotRolling_4295C0()
{
}

void Jex::Motion_148_Shot_4296A0()
{
}

void Jex::Motion_149_PickupItem_42A030()
{
}

void Jex::Motion_150_Chant_42FD50()
{
}

void Jex::Motion_151_ChantEnd_430530()
{
}

void Jex::Motion_152_YarbFallOffEdge_42E030()
{
}

void Jex::Motion_153_YarbFall_42E040()
{
}

void Jex::Motion_154_YarbLand_42E050()
{
}

void Jex::Motion_155_YarbJumpToFall_42E060()
{
}

void Jex::Motion_156_DoorEnter_42D370()
{
}

void Jex::Motion_157_DoorExit_42D780()
{
}

void Jex::Motion_158_YarbKnockback_42E070()
{
}

void Jex::Motion_162_ToVortaal_42F410()
{
}

void Jex::Motion_163_VortaalEnd_42F520()
{
}

void Jex::Motion_164_PoisonGasDeath_42A120()
{
}

void Jex::ToKnockback_422D90(s16 /*playSounds*/, s16 /*queueVoice*/)
{
}

s16 Jex::TryMountYarb_42E600()
{
    return 0;
}

void Jex::LoadMountYarbResources_42E690()
{
}

void Jex::TryHoist_423420()
{
}

s16 Jex::HandleDoAction_429A70()
{
    return 36;
}

s16 Jex::NearDoorIsOpen()
{
    return 1;
}

} // namespace Hesk
