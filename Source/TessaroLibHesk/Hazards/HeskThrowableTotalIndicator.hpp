#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

namespace Hesk {

// The floating count of throwables left (type id 35); count 11 shows the checkpoint mark. Not built
// yet: nothing is drawn.
class ThrowableTotalIndicator : public BaseGameObject
{
public:
    // Says "Not implemented" once, tells the test observer, and leaves the object list dead at once.
    ThrowableTotalIndicator* ctor_41B520(FixedPoint x, FixedPoint y, s16 layer, FixedPoint scale, s16 count,
                                         s16 fade);
};

// Set while an indicator is on screen, so that a second one is not made.
extern s16 bThrowableIndicatorExists_504C70;

// Test seam while the indicator is not built: sees each one asked for, with its constructor's
// arguments.
using ThrowableTotalIndicatorObserver = void (*)(FixedPoint x, FixedPoint y, s16 layer, FixedPoint scale, s16 count,
                                                 s16 fade);
extern ThrowableTotalIndicatorObserver gThrowableTotalIndicatorObserverForTests;

} // namespace Hesk
