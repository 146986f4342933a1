#pragma once

#include "Map/ObjectFactory.hpp"

// Resource lists of the second game that more than one factory entry passes, built at start-up.

// The guard's pairs, constant so that the first game's guard lists can be built from them too,
// whatever the order in which the two libraries' lists are initialised.
inline constexpr ResourcePair kGroxResourcePairs[4] = {
    {ResourceManager::Resource_Anim, 412},
    {ResourceManager::Resource_Anim, 414},
    {ResourceManager::Resource_Anim, 319},
    {ResourceManager::Resource_Anim, 360},
};
inline constexpr ResourcePair kGroxExtraResourcePairs[3] = {
    {ResourceManager::Resource_Anim, 417},
    {ResourceManager::Resource_Anim, 344},
    {ResourceManager::Resource_Anim, 28},
};

// The guard's bundle: Anim 412, 414, 319, 360.
extern ResourcesToLoadList_N<4> sGroxResources;
// The guard's extra bundle: Anim 417, 344, 28.
extern ResourcesToLoadList_N<3> sGroxExtraResources;
// The flying guard's bundle: Anim 450.
extern ResourcesToLoadList_N<1> sFlyingGroxResources;
// The territorial beast's bundle: Anim 700, 706, 708, 710, 705, 709, 704, 711, 701, 702, 703, 713.
extern ResourcesToLoadList_N<12> sVornResources;
