#pragma once

#include "Core/Types.hpp"
#include "Hazards/BaseThrowable.hpp"
#include "Math/FixedPoint.hpp"

// The throwable of meat paths. Not built yet: it dies at once; its count still leaves the
// inventory when it is destroyed, whatever the infinite-throwables cheat says.
class Meat : public BaseThrowable
{
public:
    ~Meat() override;

    void ctor_4694A0(FixedPoint xpos, FixedPoint ypos, s16 count);

    void vThrow(FixedPoint xVelocity, FixedPoint yVelocity) override { vThrow_469790(xVelocity, yVelocity); }
    bool vCanThrow() override { return vCanThrow_469680(); }
    bool vIsFalling() override { return vIsFalling_469660(); }
    // Meat has no fuse.
    void vTimeToExplodeRandom() override {}

    void vThrow_469790(FixedPoint xVelocity, FixedPoint yVelocity);
    // Not built: never throwable, never falling.
    bool vCanThrow_469680();
    bool vIsFalling_469660();
};
