#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

class BaseAnimatedWithPhysicsGameObject;
class Particle;
enum class Layer : s16;

// The sparkles of a chant. Not built yet: none is made (the result is always null, as for a
// particle that cannot be allocated).

// One chant particle at a random place near the object.
Particle* New_RandomizedChant_Particle_45BC70(BaseAnimatedWithPhysicsGameObject* pObj);
// One chant sparkle at the point.
Particle* New_TintChant_Particle_426BE0(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, Layer layer);
