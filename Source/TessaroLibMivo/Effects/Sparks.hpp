#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// One glowing spark of a zap: it flies off in a random direction, falls with a wobble through
// floors and goes when it leaves the camera. Its animation restarts once, after a random delay.
class Sparks : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kAnimId = 829;

    void ctor_416390(FixedPoint xpos, FixedPoint ypos, FixedPoint scale);

    void vUpdate() override { vUpdate_416570(); }
    void vScreenChanged() override { vScreenChanged_416720(); }
    void vUpdate_416570();
    void vScreenChanged_416720();

    // Frames until the restart; -1 after it.
    s16 mRestartCountdown = 0;
};
