#pragma once

#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

namespace Hesk {

// The lever (type id 97) that the hero pulls. Not built yet: it has only the pull the hero starts.
class Lever : public BaseAnimatedWithPhysicsGameObject
{
public:
    // pulledFromLeft: the puller stands left of the lever.
    virtual s16 VPull(s16 pulledFromLeft) { return vPull_481640(pulledFromLeft); }
    // Not built yet: says "Not implemented" once and starts nothing (0).
    s16 vPull_481640(s16 pulledFromLeft);
};

} // namespace Hesk
