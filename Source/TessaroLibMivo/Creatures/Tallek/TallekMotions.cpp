#include "Creatures/Tallek/Tallek.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/AnimationBase.hpp"
#include "Logging/Logging.hpp"

const Tallek::TTallekMotionFn sTallek_motion_table[Tallek::kMotionCount] = {
    &Tallek::M_Idle_0_4724E0,
    &Tallek::M_WalkLoop_1_4728B0,
    &Tallek::M_StandingTurn_2_472BF0,
    &Tallek::M_Speak_472FA0,
    &Tallek::M_Speak_472FA0,
    &Tallek::M_Speak_472FA0,
    &Tallek::M_Speak_472FA0,
    &Tallek::M_WalkBegin_7_472AB0,
    &Tallek::M_WalkToIdle_8_472B30,
    &Tallek::M_MidWalkToIdle_9_472BD0,
    &Tallek::M_LeverUse_10_473020,
    &Tallek::M_Chisel_11_4732D0,
    &Tallek::M_StartChisel_12_473500,
    &Tallek::M_StopChisel_13_473530,
    &Tallek::M_CrouchScrub_14_473560,
    &Tallek::M_CrouchIdle_15_474040,
    &Tallek::M_CrouchTurn_16_4740E0,
    &Tallek::M_StandToCrouch_17_474120,
    &Tallek::M_CrouchToStand_18_474150,
    &Tallek::M_WalkToRun_19_473600,
    &Tallek::M_MidWalkToRun_20_4736D0,
    &Tallek::M_RunLoop_21_473720,
    &Tallek::M_RunToWalk_22_4738E0,
    &Tallek::M_MidRunToWalk_23_4739B0,
    &Tallek::M_RunSlideStop_24_473A00,
    &Tallek::M_RunSlideTurn_25_473AA0,
    &Tallek::M_RunTurnToRun_26_473BB0,
    &Tallek::M_SneakLoop_27_473C40,
    &Tallek::M_MidWalkToSneak_28_473D60,
    &Tallek::M_SneakToWalk_29_473E20,
    &Tallek::M_WalkToSneak_30_473EE0,
    &Tallek::M_MidSneakToWalk_31_473F30,
    &Tallek::M_SneakBegin_32_473F80,
    &Tallek::M_SneakToIdle_33_473FF0,
    &Tallek::M_MidSneakToIdle_34_474020,
    &Tallek::M_RunJumpBegin_35_474460,
    &Tallek::M_RunJumpMid_36_474570,
    &Tallek::M_StandToRun_37_4749A0,
    &Tallek::M_Punch_38_474AA0,
    &Tallek::M_HoistBegin_39_4748E0,
    &Tallek::M_HoistLand_40_474780,
    &Tallek::M_LandSoft1_41_474960,
    &Tallek::M_LandSoft2_42_4743F0,
    &Tallek::M_DunnoBegin_43_472790,
    &Tallek::M_DunnoEnd_44_4727B0,
    &Tallek::M_KnockForward_45_474180,
    &Tallek::M_Knockback_46_4742A0,
    &Tallek::M_KnockbackGetUp_47_474380,
    &Tallek::M_WalkOffEdge_48_4743C0,
    &Tallek::M_Fall_49_472C60,
    &Tallek::M_Chant_50_473040,
    &Tallek::M_ChantEnd_51_4730D0,
    &Tallek::M_ToDuck_52_474A20,
    &Tallek::M_Duck_53_474A40,
    &Tallek::M_DuckToCrouch_54_474A80,
    &Tallek::M_DuckKnockback_55_474250,
    &Tallek::M_SlapOwnHead_56_4727D0,
    &Tallek::M_TurnWheelBegin_57_474C00,
    &Tallek::M_TurnWheelLoop_58_474CC0,
    &Tallek::M_TurnWheelEnd_59_474D30,
};

// Motions 3 to 6 are four speaking animations of one handler; 41 and 42 share one animation.
const s32 sTallek_motion_anim_ids[Tallek::kMotionCount] = {
    271, 375, 354, 350, 351, 352, 353, 355, 356, 357, // 0-9
    274, 258, 359, 360, 281, 259, 262, 349, 261, 361, // 10-19
    362, 275, 363, 364, 276, 277, 365, 346, 348, 366, // 20-29
    367, 368, 369, 370, 371, 280, 279, 372, 283, 270, // 30-39
    268, 269, 269, 282, 76, 272, 273, 266, 42, 373, // 40-49
    256, 257, 260, 263, 264, 374, 267, 378, 376, 377, // 50-59
};

// Only the motion's own animation counts: the first frame of a motion still shows the one before.
void Tallek::PlayOnceThenStand()
{
    const u32 ownTable = static_cast<u32>(AnimRec_Mivo(sTallek_motion_anim_ids[mCurrentMotion]).mFrameTableOffset);
    if (mCurrentMotion != 0 && mAnimation.mFrameTableOffset == ownTable &&
        (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame))
    {
        mCurrentMotion = 0;
    }
}

// The motions below do not move the worker yet.
void Tallek::M_Idle_0_4724E0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_WalkLoop_1_4728B0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_StandingTurn_2_472BF0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_Speak_472FA0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_WalkBegin_7_472AB0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_WalkToIdle_8_472B30()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_MidWalkToIdle_9_472BD0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_LeverUse_10_473020()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_Chisel_11_4732D0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_StartChisel_12_473500()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_StopChisel_13_473530()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_CrouchScrub_14_473560()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_CrouchIdle_15_474040()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_CrouchTurn_16_4740E0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_StandToCrouch_17_474120()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_CrouchToStand_18_474150()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_WalkToRun_19_473600()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_MidWalkToRun_20_4736D0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_RunLoop_21_473720()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_RunToWalk_22_4738E0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_MidRunToWalk_23_4739B0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_RunSlideStop_24_473A00()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_RunSlideTurn_25_473AA0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_RunTurnToRun_26_473BB0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_SneakLoop_27_473C40()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_MidWalkToSneak_28_473D60()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_SneakToWalk_29_473E20()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_WalkToSneak_30_473EE0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_MidSneakToWalk_31_473F30()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_SneakBegin_32_473F80()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_SneakToIdle_33_473FF0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_MidSneakToIdle_34_474020()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_RunJumpBegin_35_474460()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_RunJumpMid_36_474570()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_StandToRun_37_4749A0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_Punch_38_474AA0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_HoistBegin_39_4748E0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_HoistLand_40_474780()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_LandSoft1_41_474960()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_LandSoft2_42_4743F0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_DunnoBegin_43_472790()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_DunnoEnd_44_4727B0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_KnockForward_45_474180()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_Knockback_46_4742A0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_KnockbackGetUp_47_474380()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_WalkOffEdge_48_4743C0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_Fall_49_472C60()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_Chant_50_473040()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_ChantEnd_51_4730D0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_ToDuck_52_474A20()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_Duck_53_474A40()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_DuckToCrouch_54_474A80()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_DuckKnockback_55_474250()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_SlapOwnHead_56_4727D0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_TurnWheelBegin_57_474C00()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_TurnWheelLoop_58_474CC0()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}

void Tallek::M_TurnWheelEnd_59_474D30()
{
    NOT_IMPLEMENTED();
    PlayOnceThenStand();
}
