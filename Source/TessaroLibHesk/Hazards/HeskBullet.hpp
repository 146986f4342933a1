#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

namespace Hesk {

class BaseZaduzGameObject;

enum class BulletType : s16
{
    ePossessedGuardShot_0 = 0,
    eGuardShot_1 = 1,
};

// A hit-scan shot. Not built yet: no shot hits anything.
class Bullet : public BaseGameObject
{
public:
    // Says "Not implemented" once, tells the test observer, and leaves the object list dead at once.
    Bullet* ctor_409380(BaseZaduzGameObject* shooter, BulletType kind, FixedPoint x, FixedPoint y,
                        FixedPoint xDistance, s32 unused, FixedPoint scale, s16 count);
};

// Test seam while shots are not built: sees each shot asked for, with its constructor's arguments.
using BulletObserver = void (*)(BaseZaduzGameObject* shooter, BulletType kind, FixedPoint x, FixedPoint y,
                                FixedPoint xDistance, s32 unused, FixedPoint scale, s16 count);
extern BulletObserver gBulletObserverForTests;

} // namespace Hesk
