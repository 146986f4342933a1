// The beast's 40 motions. Not built yet: each does nothing, so a beast stays in the motion its brain
// or its body set.
#include "Creatures/Vorn/Vorn.hpp"

void Vorn::M_Stand_0_4A8220()
{
}

void Vorn::M_Walk_1_4A84D0()
{
}

void Vorn::M_Run_2_4A89C0()
{
}

void Vorn::M_Turn_3_4A91A0()
{
}

void Vorn::M_RunToStand_4_4A90C0()
{
}

void Vorn::M_HopBegin_5_4A96C0()
{
}

void Vorn::M_HopMidair_6_4A9490()
{
}

void Vorn::M_HopLand_7_4A9890()
{
}

void Vorn::M_JumpToFall_8_4A9220()
{
}

void Vorn::M_StandToWalk_9_4A8450()
{
}

void Vorn::M_StandToRun_10_4A8900()
{
}

void Vorn::M_WalkToStand_11_4A8880()
{
}

void Vorn::M_RunJumpBegin_12_4A99C0()
{
}

void Vorn::M_RunJumpEnd_13_4A9BE0()
{
}

void Vorn::M_WalkToFall_14_4A9460()
{
}

void Vorn::M_RunToFall_15_4A9430()
{
}

void Vorn::M_WalkToRun_16_4A8D60()
{
}

void Vorn::M_RunToWalk_17_4A8D90()
{
}

void Vorn::M_Knockback_18_4AA490()
{
}

void Vorn::M_GetEaten_19_4AA3E0()
{
}

void Vorn::M_Fall_20_4A93E0()
{
}

void Vorn::M_Stamp_21_4A9CC0()
{
}

void Vorn::M_GetPossessed_22_4AA420()
{
}

void Vorn::M_Empty_23_4A9D80()
{
}

void Vorn::M_DeathEnd_24_4AA140()
{
}

void Vorn::M_Empty_25_4A34D0()
{
}

void Vorn::M_HowlBegin_26_4A9DA0()
{
}

void Vorn::M_HowlEnd_27_4A9E60()
{
}

void Vorn::M_GetDepossessedBegin_28_4AA200()
{
}

void Vorn::M_GetDepossessedEnd_29_4AA3C0()
{
}

void Vorn::M_Shriek_30_4A9EA0()
{
}

void Vorn::M_VornBattleAnim_31_4A9F30()
{
}

void Vorn::M_AttackSpin_32_4A8DC0()
{
}

void Vorn::M_FeedToGulp_33_4A9FA0()
{
}

void Vorn::M_GulpToStand_34_4A9FF0()
{
}

void Vorn::M_StandToFeed_35_4AA010()
{
}

void Vorn::M_Feed_36_4AA030()
{
}

void Vorn::M_AttackLunge_37_4AA0B0()
{
}

void Vorn::M_LegKick_38_4AA120()
{
}

void Vorn::M_DeathBegin_39_4AA190()
{
}
