#include "Hero/HeskJex.hpp"

namespace Hesk {

// Temporary stand-in until the motions land: dropped when they do.

void Jex::Motion_0_Idle_423520()
{
}

void Jex::Motion_1_WalkLoop_423F90()
{
}

void Jex::Motion_2_StandingTurn_426040()
{
}

void Jex::Motion_4_WalkToIdle_4243C0()
{
}

void Jex::Motion_5_MidWalkToIdle_424490()
{
}

void Jex::Motion_6_WalkBegin_424300()
{
}

void Jex::Motion_15_Null_42A210()
{
}

void Jex::Motion_36_DunnoBegin_423260()
{
}

void Jex::Motion_37_DunnoMid_4232C0()
{
}

void Jex::Motion_38_DunnoEnd_423310()
{
}

void Jex::Motion_72_PushWall_4292A0()
{
}

void Jex::Motion_159_Idle_RubEyes_423360()
{
}

void Jex::Motion_160_Idle_Stretch_Arms_4233A0()
{
}

void Jex::Motion_161_Idle_Yawn_4233E0()
{
}

void Jex::BirdPortalCheck(s16 /*gridBlocks*/)
{
}

} // namespace Hesk
