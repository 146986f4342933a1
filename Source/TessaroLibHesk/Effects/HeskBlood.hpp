#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

namespace Hesk {

// A spray of blood drops. Not built yet: nothing is drawn.
class Blood : public BaseGameObject
{
public:
    // Says "Not implemented" once, tells the test observer, and leaves the object list dead at once.
    Blood* ctor_4072B0(FixedPoint x, FixedPoint y, FixedPoint xOffset, FixedPoint yOffset, FixedPoint scale, s16 count);
};

// Test seam while blood is not built: sees each spray asked for, with its constructor's arguments.
using BloodObserver = void (*)(FixedPoint x, FixedPoint y, FixedPoint xOffset, FixedPoint yOffset, FixedPoint scale,
                               s16 count);
extern BloodObserver gBloodObserverForTests;

} // namespace Hesk
