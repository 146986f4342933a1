/*
 * Defines the two bee counters that objects share, both starting at 0.
 */
#include "Hazards/HeskBeeSwarm.hpp"

namespace Hesk {

s16 gBeeInstanceCount_5076B0 = 0;
s16 gBeesNearJex_5076AC = 0;

} // namespace Hesk
