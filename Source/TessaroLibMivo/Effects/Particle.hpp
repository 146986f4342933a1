#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// A sprite that plays its animation once, drifting by its velocity and growing by its scale step,
// and marks itself dead on the update that sees the animation's last frame.
class Particle : public BaseAnimatedWithPhysicsGameObject
{
public:
    // The resource must already be loaded; the particle holds a reference to it.
    void ctor_4CC4C0(FixedPoint xpos, FixedPoint ypos, s32 frameTableOffset, s32 maxW, s32 maxH, u8** ppAnimData);

    void vUpdate() override { vUpdate_4CC620(); }
    void vUpdate_4CC620();

    // Added to the sprite scale on every update.
    FixedPoint mScaleStep;
};

// The puff shown where an object vanishes or comes into being. Not built yet: its animation's
// record is not in the animation table, so no particle is made and null comes back.
Particle* New_DestroyOrCreateObject_Particle_426F40(FixedPoint xpos, FixedPoint ypos, FixedPoint scale);
