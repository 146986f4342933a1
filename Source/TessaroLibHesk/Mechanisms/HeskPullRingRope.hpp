#pragma once

#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

namespace Hesk {

// A ring on a rope from the ceiling (type id 68) that the hoisting hero hangs from, working its
// switch. Not built yet: no record makes one, and a ring that exists refuses the hero.
class PullRingRope : public BaseAnimatedWithPhysicsGameObject
{
public:
    // Non-zero when the ring takes hold of the object hanging from it. Not built yet: 0.
    virtual s16 Pull_454CB0(BaseAnimatedWithPhysicsGameObject* object);
    // 1 unless the ring is in its pulled-down state. Not built yet: 1, as it is never pulled.
    virtual s16 vIsNotBeingPulled_454D60();
};

} // namespace Hesk
