#pragma once

#include "Animation/HeskAnimation.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

struct PrimHeader;

namespace Hesk {

// The drop shadow an animated object casts on the floor line below it, owned by the object
// through its shadow pointer; the owner frees the memory after dtor_462030.
//
// Not built yet: no object makes a shadow so far, so placing one finds nothing and drawing one
// adds nothing.
class Shadow
{
public:
    // Places and sizes the shadow on the floor below the point. Not built yet: does nothing.
    void Calculate_Position_462040(FixedPoint x, FixedPoint y, const PSX_RECT* frameRect, FixedPoint spriteScale);
    // Draws the shadow when it is placed. Not built yet: draws nothing.
    void Render_462410(PrimHeader** ot);
    // Releases the shadow's animation. Not built yet: a shadow holds nothing to release.
    void dtor_462030();

    u32 mFlags = 0;
    Animation mAnimation;
};

} // namespace Hesk
