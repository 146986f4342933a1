// The patrol brain: asleep, waking, patrolling, backing away and climbing, until prey is seen.
#include "Creatures/Wurmel/Wurmel.hpp"

#include "Logging/Logging.hpp"

s16 Wurmel::Brain_0_Patrol_430BA0()
{
    NOT_IMPLEMENTED();
    return static_cast<s16>(mBrainSubState);
}
