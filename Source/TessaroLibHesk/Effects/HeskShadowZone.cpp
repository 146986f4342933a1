#include "Effects/HeskShadowZone.hpp"

#include <algorithm>

namespace Hesk {

void ShadowZone::ShadowZones_Calculate_Colour_435FF0(s32 /*x*/, s32 /*y*/, s16 /*scaleKind*/, s16* red, s16* green,
                                                     s16* blue)
{
    for (s16* component : {red, green, blue})
    {
        *component = std::clamp<s16>(*component, 0, 255);
    }
}

} // namespace Hesk
