// The scared brain (away from a steered Vorn or Spindrel, striking it when cornered) and the
// death brain.
#include "Creatures/Wurmel/Wurmel.hpp"

#include "Logging/Logging.hpp"

s16 Wurmel::Brain_2_Scared_42D310()
{
    NOT_IMPLEMENTED();
    return static_cast<s16>(mBrainSubState);
}

s16 Wurmel::Brain_3_Death_42D1E0()
{
    NOT_IMPLEMENTED();
    return static_cast<s16>(mBrainSubState);
}
