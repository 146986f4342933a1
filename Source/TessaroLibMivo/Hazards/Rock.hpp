#pragma once

#include "Core/Types.hpp"
#include "Hazards/BaseThrowable.hpp"
#include "Math/FixedPoint.hpp"

// The throwable of rock paths. Not built yet: it dies at once; its count still leaves the
// inventory when it is destroyed.
class Rock : public BaseThrowable
{
public:
    ~Rock() override;

    void ctor_49E150(FixedPoint xpos, FixedPoint ypos, s16 count);

    void vThrow(FixedPoint xVelocity, FixedPoint yVelocity) override { vThrow_49E460(xVelocity, yVelocity); }
    bool vCanThrow() override { return vCanThrow_49E350(); }
    bool vIsFalling() override { return vIsFalling_49E330(); }
    // A rock has no fuse.
    void vTimeToExplodeRandom() override {}

    void vThrow_49E460(FixedPoint xVelocity, FixedPoint yVelocity);
    // Not built: never throwable, never falling.
    bool vCanThrow_49E350();
    bool vIsFalling_49E330();
};
