#pragma once

#include "Core/HeskBaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

namespace Hesk {

// What the hero picks up and throws. Not built yet: it has only the throw the hero's frame
// callback starts and the count the hero's pick-up asks for.
class BaseThrowable : public BaseZaduzGameObject
{
public:
    // Sets the object flying from where it is. Not built yet: says "Not implemented" once.
    virtual void VThrow(FixedPoint xVelocity, FixedPoint yVelocity);
    // How many the stack holds. Not built yet: says "Not implemented" once and holds none (0).
    virtual s16 VGetCount();
};

// The current level's throwable, a stack of count, at (x, y). Not built yet: says "Not implemented"
// once and makes nothing (null).
BaseThrowable* Make_Throwable_454560(FixedPoint x, FixedPoint y, s16 count);

} // namespace Hesk
