#pragma once

#include "Math/FixedPoint.hpp"

namespace Hesk {

class BaseAnimatedWithPhysicsGameObject;

// The light particle over a creature, at (x, y) and the creature's scale. Not built yet: there is
// no particle object, so none is made and null is returned.
BaseAnimatedWithPhysicsGameObject* New_DestroyOrCreateObject_Particle_419D00(FixedPoint x, FixedPoint y,
                                                                             FixedPoint scale);

} // namespace Hesk
