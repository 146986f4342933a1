#pragma once

#include "Core/HeskBaseZaduzGameObject.hpp"

namespace Hesk {

// The first game's rideable mount. Not built yet: the map reads and writes only the fields of its
// living base (path, level, scale, animation layer), and the game never makes one.
class Yarb : public BaseZaduzGameObject
{
public:
    enum YarbFlags : u16
    {
        // Stung by bees: the hero cannot mount it.
        kStungByBees = 0x1,
    };

    u16 mYarbFlags = 0;
};

// The mount of the current level, or null.
extern Yarb* gYarb_507680;

} // namespace Hesk
