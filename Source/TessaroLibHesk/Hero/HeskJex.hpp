#pragma once

#include "Core/HeskBaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

namespace Hesk {

// The first game's hero. Not built yet: it has only the fields the map reads and writes, and the
// game never makes one, so sActiveHero_507678 stays null.
class Jex : public BaseZaduzGameObject
{
public:
    // The motion in which the hero comes back after dying; cameras then stay loaded for it.
    static constexpr s16 kRespawnMotion = 61;

    // The door number the hero arrives at, copied from the door record it left through.
    s16 mTargetDoorNumber = 0;
};

} // namespace Hesk
