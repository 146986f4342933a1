// The beast's fighting brain. Not built yet: each keeps its sub-state.
#include "Creatures/Vorn/Vorn.hpp"

s16 Vorn::Brain_2_Fighting_4A5840()
{
    return mBrainSubState;
}
