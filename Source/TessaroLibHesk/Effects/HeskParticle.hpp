#pragma once

#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

namespace Hesk {

// A sprite that plays its animation once, drifting by its speed and growing by its scale change,
// and marks itself dead on the update that sees the animation's last frame.
class Particle final : public BaseAnimatedWithPhysicsGameObject
{
public:
    // Installs only the dispatch table; hesk_new has zero-filled the memory.
    Particle() = default;

    // At (x, y), grey (128, 128, 128) and with no scale change, drawn from the loaded "Anim"
    // resource, whose reference the animation gives back when the particle goes. Dead at once
    // when it could not join its lists.
    Particle* ctor_478880(FixedPoint x, FixedPoint y, s32 frameTableOffset, s32 maxW, s32 maxH, u8** ppAnimData);

    void VUpdate() override;

    // Added to the sprite scale on every update.
    FixedPoint mScaleChange;
};

// The light particle over a creature, at (x, y) and the creature's scale. Not built yet: no light
// is made and null is returned.
BaseAnimatedWithPhysicsGameObject* New_DestroyOrCreateObject_Particle_419D00(FixedPoint x, FixedPoint y,
                                                                             FixedPoint scale);

// The muzzle flash of a shot at (x, y); direction 1 points it left. Not built yet: says "Not
// implemented" once, tells the test observer and makes nothing.
void New_ShootingFire_Particle_419720(FixedPoint x, FixedPoint y, s8 direction, FixedPoint scale);

// Test seam while the flash is not built: sees each flash asked for, with its arguments.
using ShootingFireObserver = void (*)(FixedPoint x, FixedPoint y, s8 direction, FixedPoint scale);
extern ShootingFireObserver gShootingFireObserverForTests;

} // namespace Hesk
