#include "Creatures/Grox/Grox.hpp"

#include "Logging/Logging.hpp"

const Grox::TGroxBrainFn sGrox_brain_table[Grox::kBrainCount] = {
    &Grox::Brain_Death_0_4BBFB0,
    &Grox::Brain_ReturnControlToJexAndDie_1_4BC410,
    &Grox::Brain_Possessed_2_4BBCF0,
    &Grox::Brain_DeathDropDeath_3_4BC1E0,
    &Grox::Brain_ListeningToBostrel_4_4B9D20,
    &Grox::Brain_Empty_5_4B3220,
    &Grox::Brain_Empty_6_4B3420,
    &Grox::Brain_SpottedEnemy_7_4B3240,
    &Grox::Brain_Empty_8_4B3120,
    &Grox::Brain_Empty_9_4B3440,
    &Grox::Brain_EnemyDead_10_4B3460,
    &Grox::Brain_KilledEnemy_10_4B35C0,
    &Grox::Brain_PanicTurning_12_4BC490,
    &Grox::Brain_PanicRunning_13_4BC780,
    &Grox::Brain_PanicYelling_14_4BCA70,
    &Grox::Brain_Idle_15_4BD800,
    &Grox::Brain_StopChasing_16_4BCE30,
    &Grox::Brain_Chasing_17_4BCBD0,
    &Grox::Brain_StartChasing_18_4BCEB0,
    &Grox::Brain_Turning_19_4BDDD0,
    &Grox::Brain_StoppingNextToTallek_20_4BF1E0,
    &Grox::Brain_Walking_21_4BE0C0,
    &Grox::Brain_GetAlertedTurn_22_4BE990,
    &Grox::Brain_GetAlerted_23_4BEC40,
    &Grox::Brain_BeatingUp_24_4BF2B0,
    &Grox::Brain_DiscussionWhat_25_4BF380,
    &Grox::Brain_Empty_26_4BF620,
    &Grox::Brain_Empty_27_4BF600,
    &Grox::Brain_ZShooting_28_4BFA70,
    &Grox::Brain_Shooting_29_4BF750,
    &Grox::Brain_ZSpottedEnemy_30_4BFA30,
    &Grox::Brain_WakingUp_31_4B9390,
    &Grox::Brain_Inactive_32_4B9430,
    &Grox::Brain_Paused_33_4B8DD0,
    &Grox::Brain_Sleeping_34_4B9170,
    &Grox::Brain_ChaseAndDisappear_35_4BF640,
};

const BrainFunctionData<Grox, s16> sGroxBrainFunctionData[Grox::kBrainCount] = {
    {&Grox::Brain_Death_0_4BBFB0, "Brain_Death_0"},
    {&Grox::Brain_ReturnControlToJexAndDie_1_4BC410, "Brain_ReturnControlToJexAndDie_1"},
    {&Grox::Brain_Possessed_2_4BBCF0, "Brain_Possessed_2"},
    {&Grox::Brain_DeathDropDeath_3_4BC1E0, "Brain_DeathDropDeath_3"},
    {&Grox::Brain_ListeningToBostrel_4_4B9D20, "Brain_ListeningToBostrel_4"},
    {&Grox::Brain_Empty_5_4B3220, "Brain_Empty_5"},
    {&Grox::Brain_Empty_6_4B3420, "Brain_Empty_6"},
    {&Grox::Brain_SpottedEnemy_7_4B3240, "Brain_SpottedEnemy_7"},
    {&Grox::Brain_Empty_8_4B3120, "Brain_Empty_8"},
    {&Grox::Brain_Empty_9_4B3440, "Brain_Empty_9"},
    {&Grox::Brain_EnemyDead_10_4B3460, "Brain_EnemyDead_10"},
    {&Grox::Brain_KilledEnemy_10_4B35C0, "Brain_KilledEnemy_10"},
    {&Grox::Brain_PanicTurning_12_4BC490, "Brain_PanicTurning_12"},
    {&Grox::Brain_PanicRunning_13_4BC780, "Brain_PanicRunning_13"},
    {&Grox::Brain_PanicYelling_14_4BCA70, "Brain_PanicYelling_14"},
    {&Grox::Brain_Idle_15_4BD800, "Brain_Idle_15"},
    {&Grox::Brain_StopChasing_16_4BCE30, "Brain_StopChasing_16"},
    {&Grox::Brain_Chasing_17_4BCBD0, "Brain_Chasing2_17"},
    {&Grox::Brain_StartChasing_18_4BCEB0, "Brain_Chasing1_18"},
    {&Grox::Brain_Turning_19_4BDDD0, "Brain_Turning_19"},
    {&Grox::Brain_StoppingNextToTallek_20_4BF1E0, "Brain_StoppingNextToTallek_20"},
    {&Grox::Brain_Walking_21_4BE0C0, "Brain_Walking_21"},
    {&Grox::Brain_GetAlertedTurn_22_4BE990, "Brain_GetAlertedTurn_22"},
    {&Grox::Brain_GetAlerted_23_4BEC40, "Brain_GetAlerted_23"},
    {&Grox::Brain_BeatingUp_24_4BF2B0, "Brain_BeatingUp_24"},
    {&Grox::Brain_DiscussionWhat_25_4BF380, "Brain_DiscussionWhat_25"},
    {&Grox::Brain_Empty_26_4BF620, "Brain_Empty_26"},
    {&Grox::Brain_Empty_27_4BF600, "Brain_Empty_27"},
    {&Grox::Brain_ZShooting_28_4BFA70, "Brain_ShootingFromBackground_28"},
    {&Grox::Brain_Shooting_29_4BF750, "Brain_Shooting_29"},
    {&Grox::Brain_ZSpottedEnemy_30_4BFA30, "Brain_SpottedEnemyFromBackground_30"},
    {&Grox::Brain_WakingUp_31_4B9390, "Brain_WakingUp_31"},
    {&Grox::Brain_Inactive_32_4B9430, "Brain_Inactive_32"},
    {&Grox::Brain_Paused_33_4B8DD0, "Brain_Paused_33"},
    {&Grox::Brain_Sleeping_34_4B9170, "Brain_Sleeping_34"},
    {&Grox::Brain_ChaseAndDisappear_35_4BF640, "Brain_GameEnder_35"},
};

s16 Grox::BrainSaveIndex() const
{
    return BrainToSaveIndex(mBrain, sGrox_brain_table, BrainIndexMatch::eLast);
}

bool Grox::SetBrainFromSaveIndex(s32 index)
{
    return BrainFromSaveIndex(mBrain, sGrox_brain_table, index);
}

void Grox::RunBrain()
{
    mBrainSubState = (this->*mBrain.Get())();
}

// Nothing sets these brains; only a saved index can select them.
s16 Grox::Brain_Empty_5_4B3220()
{
    NOT_IMPLEMENTED();
    return 0;
}

s16 Grox::Brain_Empty_6_4B3420()
{
    NOT_IMPLEMENTED();
    return 0;
}

s16 Grox::Brain_Empty_8_4B3120()
{
    NOT_IMPLEMENTED();
    return 0;
}

s16 Grox::Brain_Empty_9_4B3440()
{
    NOT_IMPLEMENTED();
    return 0;
}

s16 Grox::Brain_Empty_26_4BF620()
{
    NOT_IMPLEMENTED();
    return 0;
}

s16 Grox::Brain_Empty_27_4BF600()
{
    NOT_IMPLEMENTED();
    return 0;
}

// The brains below do not think yet: each says so once and answers the sub-state that its finished
// form leaves behind.
s16 Grox::Brain_Death_0_4BBFB0()
{
    NOT_IMPLEMENTED();
    return 116;
}

s16 Grox::Brain_ReturnControlToJexAndDie_1_4BC410()
{
    NOT_IMPLEMENTED();
    return 117;
}

s16 Grox::Brain_Possessed_2_4BBCF0()
{
    NOT_IMPLEMENTED();
    return mBrainSubState;
}

s16 Grox::Brain_DeathDropDeath_3_4BC1E0()
{
    NOT_IMPLEMENTED();
    return mBrainSubState;
}

s16 Grox::Brain_ListeningToBostrel_4_4B9D20()
{
    NOT_IMPLEMENTED();
    return mBrainSubState;
}

s16 Grox::Brain_SpottedEnemy_7_4B3240()
{
    NOT_IMPLEMENTED();
    return 302;
}

s16 Grox::Brain_EnemyDead_10_4B3460()
{
    NOT_IMPLEMENTED();
    return 113;
}

s16 Grox::Brain_KilledEnemy_10_4B35C0()
{
    NOT_IMPLEMENTED();
    return 114;
}

s16 Grox::Brain_PanicTurning_12_4BC490()
{
    NOT_IMPLEMENTED();
    return 107;
}

s16 Grox::Brain_PanicRunning_13_4BC780()
{
    NOT_IMPLEMENTED();
    return 109;
}

s16 Grox::Brain_PanicYelling_14_4BCA70()
{
    NOT_IMPLEMENTED();
    return 115;
}

s16 Grox::Brain_Idle_15_4BD800()
{
    NOT_IMPLEMENTED();
    return 104;
}

s16 Grox::Brain_StopChasing_16_4BCE30()
{
    NOT_IMPLEMENTED();
    return 119;
}

s16 Grox::Brain_Chasing_17_4BCBD0()
{
    NOT_IMPLEMENTED();
    return 118;
}

s16 Grox::Brain_StartChasing_18_4BCEB0()
{
    NOT_IMPLEMENTED();
    return 122;
}

s16 Grox::Brain_Turning_19_4BDDD0()
{
    NOT_IMPLEMENTED();
    return 106;
}

s16 Grox::Brain_StoppingNextToTallek_20_4BF1E0()
{
    NOT_IMPLEMENTED();
    return 128;
}

s16 Grox::Brain_Walking_21_4BE0C0()
{
    NOT_IMPLEMENTED();
    return 108;
}

s16 Grox::Brain_GetAlertedTurn_22_4BE990()
{
    NOT_IMPLEMENTED();
    return 123;
}

s16 Grox::Brain_GetAlerted_23_4BEC40()
{
    NOT_IMPLEMENTED();
    return 124;
}

s16 Grox::Brain_BeatingUp_24_4BF2B0()
{
    NOT_IMPLEMENTED();
    return 129;
}

s16 Grox::Brain_DiscussionWhat_25_4BF380()
{
    NOT_IMPLEMENTED();
    return 128;
}

s16 Grox::Brain_ZShooting_28_4BFA70()
{
    NOT_IMPLEMENTED();
    return 127;
}

s16 Grox::Brain_Shooting_29_4BF750()
{
    NOT_IMPLEMENTED();
    return 111;
}

s16 Grox::Brain_ZSpottedEnemy_30_4BFA30()
{
    NOT_IMPLEMENTED();
    return 126;
}

s16 Grox::Brain_WakingUp_31_4B9390()
{
    NOT_IMPLEMENTED();
    return 0;
}

s16 Grox::Brain_Inactive_32_4B9430()
{
    NOT_IMPLEMENTED();
    return 103;
}

s16 Grox::Brain_Paused_33_4B8DD0()
{
    NOT_IMPLEMENTED();
    return 101;
}

s16 Grox::Brain_Sleeping_34_4B9170()
{
    NOT_IMPLEMENTED();
    return 102;
}

s16 Grox::Brain_ChaseAndDisappear_35_4BF640()
{
    NOT_IMPLEMENTED();
    return mBrainSubState;
}

// Not built yet: the guard neither bursts nor boards a platform under its feet.
void Grox::BlowToGibs_4B8020()
{
    NOT_IMPLEMENTED();
}

void Grox::PlatformCollide_4B4E00()
{
    NOT_IMPLEMENTED();
}
