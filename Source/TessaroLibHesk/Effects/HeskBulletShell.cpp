/*
 * Forwards a shell's arguments unchanged to the observer, when one is set, then marks the new
 * object dead and returns it.
 */
#include "Effects/HeskBulletShell.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

BulletShellObserver gBulletShellObserverForTests = nullptr;

BulletShell* BulletShell::ctor_462790(FixedPoint x, FixedPoint y, s16 direction, FixedPoint scale)
{
    ctor_487E10(1);
    NOT_IMPLEMENTED();
    if (gBulletShellObserverForTests)
    {
        gBulletShellObserverForTests(x, y, direction, scale);
    }
    SetDead();
    return this;
}

} // namespace Hesk
