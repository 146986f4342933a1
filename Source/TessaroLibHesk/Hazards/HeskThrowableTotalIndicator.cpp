/*
 * Builds an indicator that reports its arguments to the test observer, if one is set, and marks
 * itself dead before the constructor returns.
 */
#include "Hazards/HeskThrowableTotalIndicator.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

s16 bThrowableIndicatorExists_504C70 = 0;
ThrowableTotalIndicatorObserver gThrowableTotalIndicatorObserverForTests = nullptr;

ThrowableTotalIndicator* ThrowableTotalIndicator::ctor_41B520(FixedPoint x, FixedPoint y, s16 layer,
                                                               FixedPoint scale, s16 count, s16 fade)
{
    ctor_487E10(1);
    // Set after the base constructor, so that the base cannot overwrite the type.
    mTypeId = Types::eThrowableTotalIndicator_35;
    NOT_IMPLEMENTED();
    if (gThrowableTotalIndicatorObserverForTests)
    {
        gThrowableTotalIndicatorObserverForTests(x, y, layer, scale, count, fade);
    }
    SetDead();
    return this;
}

} // namespace Hesk
