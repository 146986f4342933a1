#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// The shared wobble index of all leaves into the random byte table; read directly, so it does not
// pass through record and playback.
extern u8 sLeafRandIdx_563AA4;

// A leaf blown out of a well: it rustles as it is made, drifts down with a wobble, stops once on the
// first floor of its plane it meets and then sinks on through it until it leaves the camera.
class Leaf : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kAnimId = 884;
    enum Flags : u16
    {
        kLanded = 0x1,
    };

    // The velocities are at full size; they are scaled by the scale.
    void ctor_4E3120(FixedPoint xpos, FixedPoint ypos, FixedPoint xVelocity, FixedPoint yVelocity, FixedPoint scale);

    void vUpdate() override { vUpdate_4E3330(); }
    void vScreenChanged() override { vScreenChanged_4E35B0(); }
    void vUpdate_4E3330();
    void vScreenChanged_4E35B0();

    u16 mLeafFlags = 0;
};
