/*
 * Forwards a spray's arguments unchanged to the observer, if one is set, and hands back the object
 * itself, already marked dead, rather than null.
 */
#include "Effects/HeskBlood.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

BloodObserver gBloodObserverForTests = nullptr;

Blood* Blood::ctor_4072B0(FixedPoint x, FixedPoint y, FixedPoint xOffset, FixedPoint yOffset, FixedPoint scale,
                          s16 count)
{
    ctor_487E10(1);
    NOT_IMPLEMENTED();
    if (gBloodObserverForTests)
    {
        gBloodObserverForTests(x, y, xOffset, yOffset, scale, count);
    }
    SetDead();
    return this;
}

} // namespace Hesk
