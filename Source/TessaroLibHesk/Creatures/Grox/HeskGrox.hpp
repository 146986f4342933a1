#pragma once

#include "Core/HeskBaseZaduzGameObject.hpp"

namespace Hesk {

// The armed guard. Only the start of the family: what its gun's frame callback reads is all in the
// living base (the possessed bit, the update delay, the scale). The guard's own work fills it in.
class Grox : public BaseZaduzGameObject
{
};

} // namespace Hesk
