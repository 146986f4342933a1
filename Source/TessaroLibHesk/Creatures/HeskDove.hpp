#pragma once

#include "Core/HeskDynamicArray.hpp"

namespace Hesk {

class Dove;

// The perched doves of the current camera, listed so that a flock flies away together.
extern DynamicArrayT<Dove>* gDovesArray_4FF938;

// Builds the dove list (capacity 10) and registers its release for process exit.
void Dove_StaticInit();

} // namespace Hesk
