// The beast's possession and its two deaths. Not built yet: each keeps its sub-state.
#include "Creatures/Vorn/Vorn.hpp"

s16 Vorn::Brain_3_Death_4A62B0()
{
    return mBrainSubState;
}

s16 Vorn::Brain_4_ShrinkDeath_4A6420()
{
    return mBrainSubState;
}

s16 Vorn::Brain_5_Possessed_4A6180()
{
    return mBrainSubState;
}

// Not built yet: possession changes nothing.
void Vorn::vPossesed_4A5620()
{
}
