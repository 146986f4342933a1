#pragma once

#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/HeskDynamicArray.hpp"

namespace Hesk {

// A perched dove of a flock. Not built yet: it has only the flock's flight, which shots start.
class Dove : public BaseAnimatedWithPhysicsGameObject
{
public:
    // Every dove of the flock list flies away. Not built yet: says "Not implemented" once.
    static void All_FlyAway_40F390();
};

// The perched doves of the current camera, listed so that a flock flies away together.
extern DynamicArrayT<Dove>* gDovesArray_4FF938;

// Builds the dove list (capacity 10) and registers its release for process exit.
void Dove_StaticInit();

} // namespace Hesk
