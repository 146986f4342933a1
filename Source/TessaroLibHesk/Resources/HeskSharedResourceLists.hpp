#pragma once

#include "Resources/ResourceLists.hpp"

namespace Hesk {

// Resource lists of the first game's guard factory, built at start-up.

// The guard's bundle: Anim 412, 414, 319, 360.
extern ResourcePairList<4> sGroxResources;
// The guard's extra bundle: Anim 417, 344, 28.
extern ResourcePairList<3> sGroxExtraResources;

} // namespace Hesk
