#pragma once

#include "Hazards/BaseThrowable.hpp"

// A throwable with no behaviour of its own, for tests to build doubles on.
class PlainThrowable : public BaseThrowable
{
public:
    void vThrow(FixedPoint /*xVelocity*/, FixedPoint /*yVelocity*/) override {}
    bool vCanThrow() override { return false; }
    bool vIsFalling() override { return false; }
    void vTimeToExplodeRandom() override {}
};
