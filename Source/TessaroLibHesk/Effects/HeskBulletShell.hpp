#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

namespace Hesk {

// A spent shell casing thrown out of a gun. Not built yet: nothing is drawn.
class BulletShell : public BaseGameObject
{
public:
    // Direction 0 or 1. Says "Not implemented" once, tells the test observer, and leaves the
    // object list dead at once.
    BulletShell* ctor_462790(FixedPoint x, FixedPoint y, s16 direction, FixedPoint scale);
};

// Test seam while shells are not built: sees each shell asked for, with its constructor's arguments.
using BulletShellObserver = void (*)(FixedPoint x, FixedPoint y, s16 direction, FixedPoint scale);
extern BulletShellObserver gBulletShellObserverForTests;

} // namespace Hesk
