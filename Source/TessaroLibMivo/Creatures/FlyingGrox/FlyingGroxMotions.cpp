#include "Creatures/FlyingGrox/FlyingGrox.hpp"

void FlyingGrox::M_Idle_0_4385E0()
{
}

void FlyingGrox::M_HorizontalMovement_1_4386A0()
{
}

void FlyingGrox::M_IdleToTurn_2_4388B0()
{
}

void FlyingGrox::M_DownMovement_3_438AA0()
{
}

void FlyingGrox::M_DownMovementToTurn_4_438CC0()
{
}

void FlyingGrox::M_UpMovement_5_438DD0()
{
}

void FlyingGrox::M_UpMovementToTurn_6_439030()
{
}

void FlyingGrox::M_Voxcall_8_4391D0()
{
}

void FlyingGrox::M_Possession_9_434290()
{
}

void FlyingGrox::M_EndHorizontalMovement_10_4387D0()
{
}

void FlyingGrox::M_BeginUpMovement_11_438E40()
{
}

void FlyingGrox::M_HorizontalToDownMovement_12_438B10()
{
}

void FlyingGrox::M_UpToHorizontalMovement_13_438F60()
{
}

void FlyingGrox::M_DownToHorizontalMovement_14_438BF0()
{
}

void FlyingGrox::M_QuickTurn_15_4387F0()
{
}

void FlyingGrox::M_IdleToHorizontalMovement_16_438730()
{
}

void FlyingGrox::M_BeginDownMovement_17_438B80()
{
}

void FlyingGrox::M_EndDownMovement_18_438C90()
{
}

void FlyingGrox::M_DownKnockback_19_4390D0()
{
}

void FlyingGrox::M_UpKnockback_20_439110()
{
}

void FlyingGrox::M_EndUpMovement_21_438EB0()
{
}

void FlyingGrox::M_InstantUpXTurn_22_438EE0()
{
}

void FlyingGrox::M_InstantDownXTurn_23_438F20()
{
}

void FlyingGrox::M_HorizontalToUpMovement_24_438D60()
{
}

void FlyingGrox::M_TurnToHorizontalMovement_25_4389E0()
{
}
