#pragma once

#include "Core/Types.hpp"

namespace Hesk {

// An area of a level that changes the colour of the objects drawn inside it.
//
// Not built yet: no zone exists so far, so the colour query sees an empty set of zones.
class ShadowZone
{
public:
    // Adds the colour change of every zone at (x, y) that applies to the scale kind (1 full size,
    // 0 half size), then clamps each component to 0 to 255. With no zone, only the clamp remains.
    static void ShadowZones_Calculate_Colour_435FF0(s32 x, s32 y, s16 scaleKind, s16* red, s16* green, s16* blue);
};

} // namespace Hesk
