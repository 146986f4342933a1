#pragma once

#include "Core/Types.hpp"
#include "Hazards/BaseThrowable.hpp"
#include "Math/FixedPoint.hpp"

// The throwable of bone paths. Not built yet: it dies at once; its count still leaves the
// inventory when it is destroyed.
class Bone : public BaseThrowable
{
public:
    ~Bone() override;

    void ctor_4112C0(FixedPoint xpos, FixedPoint ypos, s16 count);

    void vThrow(FixedPoint xVelocity, FixedPoint yVelocity) override { vThrow_411670(xVelocity, yVelocity); }
    bool vCanThrow() override { return vCanThrow_411530(); }
    bool vIsFalling() override { return vIsFalling_411510(); }
    // A bone has no fuse.
    void vTimeToExplodeRandom() override {}

    void vThrow_411670(FixedPoint xVelocity, FixedPoint yVelocity);
    // Not built: never throwable, never falling.
    bool vCanThrow_411530();
    bool vIsFalling_411510();
};
