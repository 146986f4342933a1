/*
 * Each method passes through NOT_IMPLEMENTED and returns a constant, reading neither the argument
 * nor any state.
 */
#include "Mechanisms/HeskPullRingRope.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

s16 PullRingRope::Pull_454CB0(BaseAnimatedWithPhysicsGameObject* /*object*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

s16 PullRingRope::vIsNotBeingPulled_454D60()
{
    NOT_IMPLEMENTED();
    return 1;
}

} // namespace Hesk
