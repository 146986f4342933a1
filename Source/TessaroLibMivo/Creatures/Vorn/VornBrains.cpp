// The beast's patrol and chasing brains. Not built yet: each keeps its sub-state.
#include "Creatures/Vorn/Vorn.hpp"

s16 Vorn::Brain_0_Patrol_4AA630()
{
    return mBrainSubState;
}

s16 Vorn::Brain_1_ChasingEnemy_4A6470()
{
    return mBrainSubState;
}
