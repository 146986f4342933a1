#pragma once

#include "Core/Types.hpp"
#include "Map/Map.hpp"

#include <initializer_list>

// True when the map's current level is one of the levels: sounds and art that only some levels
// have are chosen this way.
inline bool CurrentLevelIn(std::initializer_list<s16> levels)
{
    for (const s16 level : levels)
    {
        if (gMap_5C3030.currentLevel == level)
        {
            return true;
        }
    }
    return false;
}
