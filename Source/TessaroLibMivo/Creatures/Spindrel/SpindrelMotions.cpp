// The web spinner's motion table and its ground, jump and fall motions.
#include "Creatures/Spindrel/Spindrel.hpp"

#include "Logging/Logging.hpp"

const Spindrel::TSpindrelMotionFn sSpindrel_motion_table[Spindrel::kMotionCount] = {
    &Spindrel::M_Idle_0_489FB0,
    &Spindrel::M_WalkBegin_1_48A7B0,
    &Spindrel::M_Walking_2_48A2D0,
    &Spindrel::M_Running_3_48AA00,
    &Spindrel::M_Turn_4_48B180,
    &Spindrel::M_Hop_5_48B5B0,
    &Spindrel::M_Unused_6_48A930,
    &Spindrel::M_WalkRunTransition_7_48B0C0,
    &Spindrel::M_WalkEnd_8_48A870,
    &Spindrel::M_RunBegin_9_48AF10,
    &Spindrel::M_RunEnd_10_48B000,
    &Spindrel::M_Falling_11_48B200,
    &Spindrel::M_JumpUpBegin_12_48BE40,
    &Spindrel::M_JumpUpMidair_13_48BAF0,
    &Spindrel::M_JumpUpLand_14_48BF00,
    &Spindrel::M_RopePull_15_48D930,
    &Spindrel::M_CloseAttack_16_48DDA0,
    &Spindrel::M_Landing_17_48B590,
    &Spindrel::M_Unused_18_48DF60,
    &Spindrel::M_Knockback_19_48BF50,
    &Spindrel::M_VoxcallBegin_20_48C010,
    &Spindrel::M_PreHiss_21_48C180,
    &Spindrel::M_Hiss1_22_48C3E0,
    &Spindrel::M_Hiss2_23_48C600,
    &Spindrel::M_Empty_24_48C680,
    &Spindrel::M_AllOYaVoxcallBegin_25_48C6A0,
    &Spindrel::M_Hiss3_26_48C6F0,
    &Spindrel::M_PostHiss_27_48C780,
    &Spindrel::M_VoxcallEnd_28_48C8B0,
    &Spindrel::M_GetDepossessedBegin_29_48D9D0,
    &Spindrel::M_GetDepossessedEnd_30_48DB50,
    &Spindrel::M_RunningAttack_31_48C9E0,
    &Spindrel::M_Empty_32_48D740,
    &Spindrel::M_SurpriseWeb_33_48D760,
    &Spindrel::M_WebLeaveDown_34_48D870,
    &Spindrel::M_WebIdle_35_48D400,
    &Spindrel::M_WebGoingUp_36_48D000,
    &Spindrel::M_WebGoingDown_37_48CC60,
    &Spindrel::M_WebGrab_38_48D6C0,
    &Spindrel::M_WebLeaveUp_39_48D8C0,
    &Spindrel::M_Eating_40_48A0F0,
    &Spindrel::M_Death_41_48D8E0,
    &Spindrel::M_Squawk_42_48D900,
    &Spindrel::M_Attack_43_48DB70,
};

const s32 sSpindrel_motion_anim_ids[Spindrel::kMotionCount] = {
    391, 392, 396, 398, 405, 399, 406, 407, 408, 409, 410,
    411, 395, 393, 394, 412, 413, 414, 415, 416, 404, 400,
    418, 418, 418, 402, 418, 419, 403, 418, 419, 397, 417,
    417, 384, 386, 388, 383, 387, 385, 389, 390, 401, 379,
};

// Not built yet: a Spindrel in one of these motions stands as it is.

void Spindrel::M_Idle_0_489FB0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_WalkBegin_1_48A7B0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Walking_2_48A2D0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Running_3_48AA00()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Turn_4_48B180()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Hop_5_48B5B0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Unused_6_48A930()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_WalkRunTransition_7_48B0C0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_WalkEnd_8_48A870()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_RunBegin_9_48AF10()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_RunEnd_10_48B000()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Falling_11_48B200()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_JumpUpBegin_12_48BE40()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_JumpUpMidair_13_48BAF0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_JumpUpLand_14_48BF00()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Landing_17_48B590()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Unused_18_48DF60()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Knockback_19_48BF50()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Empty_32_48D740()
{
    NOT_IMPLEMENTED();
}
