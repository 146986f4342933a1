#include "Creatures/FlyingGrox/FlyingGrox.hpp"

void FlyingGrox::Brain_0_Inactive_4355B0()
{
}

void FlyingGrox::Brain_1_Death_4364E0()
{
}

void FlyingGrox::Brain_2_Moving_4356D0()
{
}

void FlyingGrox::Brain_3_GetAlerted_435750()
{
}

void FlyingGrox::Brain_4_ChasingEnemy_435BC0()
{
}

void FlyingGrox::Brain_5_Idle_435820()
{
}

void FlyingGrox::Brain_6_VoxcallToMoving_435940()
{
}

void FlyingGrox::Brain_7_PanicMoving_435990()
{
}

void FlyingGrox::Brain_8_PanicIdle_435AC0()
{
}

void FlyingGrox::Brain_9_SpottedEnemy_435E40()
{
}

void FlyingGrox::Brain_10_LaunchingGrenade_435F10()
{
}

void FlyingGrox::Brain_11_JexDead_435FD0()
{
}

void FlyingGrox::Brain_12_Possessed_436040()
{
}

void FlyingGrox::Brain_13_Possession_4360F0()
{
}

void FlyingGrox::Brain_14_DePossession_436180()
{
}

void FlyingGrox::Brain_15_FlyingGroxSpawn_4362C0()
{
}

void FlyingGrox::Brain_17_FromCrawlingGrox_4355E0()
{
}

void FlyingGrox::ToMoving_435720()
{
}

void FlyingGrox::ToPanicIdle_435B50()
{
}

void FlyingGrox::ToPanicMoving_435A50()
{
}

void FlyingGrox::ToChase_435E10()
{
}

void FlyingGrox::ToSpottedEnemy_435E70()
{
}

void FlyingGrox::ToAlerted_4357E0()
{
}

void FlyingGrox::ToJexDead_436010()
{
}

void FlyingGrox::ToLaunchingGrenade_435F50()
{
}

void FlyingGrox::ToChantShake_436270()
{
}

void FlyingGrox::ToPossesed_436130()
{
}

void FlyingGrox::ToPlayerControlled_4360C0()
{
}

void FlyingGrox::PatrolDelay_435860()
{
}

void FlyingGrox::ChooseChaseDirection()
{
}

s16 FlyingGrox::CanChase_436850(BaseZaduzGameObject* /*pTarget*/)
{
    return 0;
}

s16 FlyingGrox::CanHearJex_4369C0()
{
    return 0;
}

s16 FlyingGrox::PatrolReaction()
{
    return 0;
}

s16 FlyingGrox::FindThrowSpotOnLine(const PSX_RECT* /*pLine*/, s16 /*compute*/)
{
    return 0;
}

s32 FlyingGrox::FindThrowSpotOnNeighbourLines()
{
    return 0;
}
