/*
 * Builds a shot that reports its arguments to the test observer, if one is set, and ends its own
 * life in the constructor.
 */
#include "Hazards/HeskBullet.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

BulletObserver gBulletObserverForTests = nullptr;

Bullet* Bullet::ctor_409380(BaseZaduzGameObject* shooter, BulletType kind, FixedPoint x, FixedPoint y,
                            FixedPoint xDistance, s32 unused, FixedPoint scale, s16 count)
{
    ctor_487E10(1);
    NOT_IMPLEMENTED();
    if (gBulletObserverForTests)
    {
        gBulletObserverForTests(shooter, kind, x, y, xDistance, unused, scale, count);
    }
    // The caller still gets the pointer back, but to an object already marked dead.
    SetDead();
    return this;
}

} // namespace Hesk
