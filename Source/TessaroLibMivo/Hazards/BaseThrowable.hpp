#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// A thing the hero carries and throws: bone, grenade, meat or rock.
class BaseThrowable : public BaseZaduzGameObject
{
public:
    virtual void VThrow(FixedPoint /*xVelocity*/, FixedPoint /*yVelocity*/) {}
    virtual void VTimeToExplodeRandom() {}
    // The count it adds when picked up.
    virtual s16 VGetCount() { return 0; }
    virtual void VToDead() { mFlags.Set(kDead); }
};

// A new throwable of the current level's kind at the point. The levels' throwable kinds are not
// built yet, so no level names one and nothing is made: null.
BaseThrowable* Make_Throwable_49AF30(FixedPoint xpos, FixedPoint ypos, s16 count);

// Test seam: while a maker is set, Make_Throwable_49AF30 returns what it makes. Null (the engine's
// state) removes it.
using ThrowableMaker = BaseThrowable* (*)(FixedPoint xpos, FixedPoint ypos, s16 count);
void Make_Throwable_SetMakerForTests(ThrowableMaker maker);
