#pragma once

#include "Core/HeskBaseZaduzGameObject.hpp"

namespace Hesk {

// The first game's rideable mount. Not built yet: the map reads and writes only the fields of its
// living base (path, level, scale, animation layer), and the game never makes one.
class Yarb : public BaseZaduzGameObject
{
};

// The mount of the current level, or null.
extern Yarb* gYarb_507680;

} // namespace Hesk
