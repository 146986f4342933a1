// The crawler's 19 motions and the steps they share.
#include "Creatures/Wurmel/Wurmel.hpp"

#include "Logging/Logging.hpp"

void Wurmel::M_Sleeping_0_42F0B0()
{
    NOT_IMPLEMENTED();
}

void Wurmel::M_WakingUp_1_42F270()
{
    NOT_IMPLEMENTED();
}

void Wurmel::M_Unknown_2_42F2F0()
{
    NOT_IMPLEMENTED();
}

void Wurmel::M_Idle_3_42E850()
{
    NOT_IMPLEMENTED();
}

void Wurmel::M_Crawl_4_42E960()
{
    NOT_IMPLEMENTED();
}

void Wurmel::M_PatrolCry_5_42E810()
{
    NOT_IMPLEMENTED();
}

void Wurmel::M_Knockback_6_42EAF0()
{
    NOT_IMPLEMENTED();
}

void Wurmel::M_StopCrawling_7_42EBB0()
{
    NOT_IMPLEMENTED();
}

void Wurmel::M_StopMidCrawlCycle_8_42EB20()
{
    NOT_IMPLEMENTED();
}

void Wurmel::M_Fall_9_42ECD0()
{
    NOT_IMPLEMENTED();
}

void Wurmel::M_Land_10_42F330()
{
    NOT_IMPLEMENTED();
}

void Wurmel::M_RaiseHead_11_42F590()
{
    NOT_IMPLEMENTED();
}

void Wurmel::M_Climb_12_42F7F0()
{
    NOT_IMPLEMENTED();
}

void Wurmel::M_SettleOnGround_13_42FB00()
{
    NOT_IMPLEMENTED();
}

void Wurmel::M_ExtendTongueFromEnemy_14_42FBD0()
{
    NOT_IMPLEMENTED();
}

void Wurmel::M_RetractTongueFromEnemey_15_42FC40()
{
    NOT_IMPLEMENTED();
}

void Wurmel::M_DeathByFalling_16_42FCE0()
{
    NOT_IMPLEMENTED();
}

void Wurmel::M_SleepingWithTongue_17_42F370()
{
    NOT_IMPLEMENTED();
}

void Wurmel::M_Consume_18_42FDF0()
{
    NOT_IMPLEMENTED();
}

void Wurmel::ToIdle_42E520()
{
    NOT_IMPLEMENTED();
}

s16 Wurmel::CanMove_42E3E0()
{
    NOT_IMPLEMENTED();
    return 0;
}
