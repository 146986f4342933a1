#include "Creatures/Durg/Durg.hpp"

// The dog's body: its motions and the movement steps they share. Not built yet: every motion
// leaves the dog as it stands.

void Durg::M_Idle_0_4C5F90() {}

void Durg::M_Walk_1_4C60C0() {}

void Durg::M_Run_2_4C6340() {}

void Durg::M_TurnAround_3_4C65C0() {}

void Durg::M_Fall_4_4C6930() {}

void Durg::M_MoveHeadUpwards_5_4C5F20() {}

void Durg::M_StopRunning_6_4C66C0() {}

void Durg::M_SlideTurn_7_4C6790() {}

void Durg::M_StartWalking_8_4C62E0() {}

void Durg::M_EndWalking_9_4C6310() {}

void Durg::M_Land_10_4C7820() {}

void Durg::M_Unused_11_4C7860() {}

void Durg::M_StartFastBarking_12_4C7880() {}

void Durg::M_EndFastBarking_13_4C78D0() {}

void Durg::M_AngryBark_14_4C6CF0() {}

void Durg::M_Sleeping_15_4C6D60() {}

void Durg::M_MoveHeadDownwards_16_4C70D0() {}

void Durg::M_WakeUp_17_4C7000() {}

void Durg::M_JumpForwards_18_4C7210() {}

void Durg::M_JumpUpwards_19_4C7470() {}

void Durg::M_Eating_20_4C75F0() {}

void Durg::M_Dying_21_4C77F0() {}

void Durg::M_Scratch_22_4C7120() {}

void Durg::M_Growl_23_4C7170() {}

void Durg::ToIdle_4C5C10() {}

void Durg::ToJump_4C5C60() {}

s32 Durg::CollisionCheck_4C5480(FixedPoint /*height*/, FixedPoint /*distance*/)
{
    return 0;
}

s16 Durg::ToNextMotion_4C5A30()
{
    return 0;
}

void Durg::MoveOnLine_4C5DA0() {}
