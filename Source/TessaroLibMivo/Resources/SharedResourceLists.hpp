#pragma once

#include "Resources/ResourceLists.hpp"

// Resource lists of the second game that more than one factory entry passes, built at start-up.

// The guard's bundle: Anim 412, 414, 319, 360.
extern ResourcesToLoadList_N<4> sGroxResources;
// The guard's extra bundle: Anim 417, 344, 28.
extern ResourcesToLoadList_N<3> sGroxExtraResources;
// The flying guard's bundle: Anim 450.
extern ResourcesToLoadList_N<1> sFlyingGroxResources;
// The territorial beast's bundle: Anim 700, 706, 708, 710, 705, 709, 704, 711, 701, 702, 703, 713.
extern ResourcesToLoadList_N<12> sVornResources;
