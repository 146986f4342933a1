#include "Creatures/Durg/Durg.hpp"

// The dog listening to a guard, idle and dying. Not built yet: each brain keeps its sub-state.

s16 Durg::Brain_ListeningToGrox_0_4C3790()
{
    return mBrainSubState;
}

s16 Durg::Brain_Idle_1_4C2830()
{
    return mBrainSubState;
}

s16 Durg::Brain_Death_3_4C3250()
{
    return mBrainSubState;
}

s16 Durg::Facing_4C4020(FixedPoint /*x*/)
{
    return 0;
}

void Durg::DelayedResponse_4C3750(s16 /*row*/) {}

s16 Durg::PlayerOrNakedGroxNear_4C26A0()
{
    return 0;
}
