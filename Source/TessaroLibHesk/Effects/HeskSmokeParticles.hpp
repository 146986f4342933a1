#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

namespace Hesk {

// count smoke puffs around (x, y) at the scale; tint 1 makes them green, anything else grey. Not
// built yet: no particle exists, so it makes nothing.
void New_Smoke_Particles_419A80(FixedPoint x, FixedPoint y, FixedPoint scale, s16 count, s16 tint);

} // namespace Hesk
