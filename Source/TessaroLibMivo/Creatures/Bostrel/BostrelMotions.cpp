#include "Creatures/Bostrel/Bostrel.hpp"

#include "Logging/Logging.hpp"

void Bostrel::M_Idle_0_442D10()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_Walk_1_442D30()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_Turn_2_442F10()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_KnockBack_3_442F40()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_Jump_4_443030()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_JumpToFall_5_4434C0()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_WalkToFall_6_4434E0()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_Fall_7_443510()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_DeathFall_8_443760()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_Land_9_443790()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_ChantShake_10_443B50()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_Speak2_12_4438F0()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_LongLaugh_13_443930()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_BeginWalk_14_443950()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_EndWalk_15_443970()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_StandToJump_16_4439B0()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_JumpToStand_17_4439D0()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_WalkToJump_18_443A00()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_JumpToWalk_19_443A30()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_KnockBackStandBegin_20_442FC0()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_KnockBackStandEnd_22_443010()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_Speak3_23_443910()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_EndSingleStep_24_443990()
{
    NOT_IMPLEMENTED();
}

