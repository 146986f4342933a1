#include "Creatures/CrawlingGrox/CrawlingGrox.hpp"

void CrawlingGrox::M_Idle_0_41B260() {}
void CrawlingGrox::M_UsingButton_1_41B890() {}
void CrawlingGrox::M_WakingUp_2_41BF00() {}
void CrawlingGrox::M_Crawling_3_41B280() {}
void CrawlingGrox::M_StartFalling_4_41B620() {}
void CrawlingGrox::M_Falling_5_41B650() {}
void CrawlingGrox::M_Landing_6_41B870() {}
void CrawlingGrox::M_ToShakingToIdle_7_41C010() {}
void CrawlingGrox::M_Speaking_8_41BF70() {}
void CrawlingGrox::M_Snoozing_9_41BD80() {}
void CrawlingGrox::M_PushingWall_10_41B400() {}
void CrawlingGrox::M_TurnAround_11_41B590() {}
void CrawlingGrox::M_Shaking_12_418C30() {}
void CrawlingGrox::M_Empty_13_418C50() {}
void CrawlingGrox::M_ShakingToIdle_14_41C040() {}
void CrawlingGrox::M_EndCrawling_15_41B600() {}
void CrawlingGrox::M_IdleToPushingWall_16_41B3C0() {}
void CrawlingGrox::M_EndPushingWall_17_41B3A0() {}

void CrawlingGrox::HandleCommon_41C0B0() {}

s16 CrawlingGrox::CanCrawl_41C5D0()
{
    return 0;
}

void CrawlingGrox::MoveOnLine_41C3D0() {}

void CrawlingGrox::PlatformCollide_41C500() {}
