#pragma once

#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"

namespace Hesk {

class BaseZaduzGameObject;

// A cloud of bees (type id 95) that chases a living object. Not built yet: it has only the target
// that other objects look for.
class BeeSwarm : public BaseAnimatedWithPhysicsGameObject
{
public:
    // The object being chased, or null.
    BaseZaduzGameObject* mChaseTarget = nullptr;
};

// The swarms that exist, and those near the hero; the hero struggles while both are non-zero.
extern s16 gBeeInstanceCount_5076B0;
extern s16 gBeesNearJex_5076AC;

} // namespace Hesk
