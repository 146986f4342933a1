#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

class BaseZaduzGameObject;
enum class Layer : s16;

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

// The animation rows of the spawned kinds.
inline constexpr s32 kDestroyOrCreateParticleAnimId = 682;
inline constexpr s32 kShootingFireParticleAnimId = 696;
inline constexpr s32 kOrbParticleAnimId = 697;
inline constexpr s32 kSmokeParticleAnimId = 698;
inline constexpr s32 kShootingZFireParticleAnimId = 703;

// The spawners below play an animation that the calling object has loaded; while it is not loaded,
// or the allocation fails, no particle is made (null comes back) though every random number the
// spawner takes for the particle's place is still drawn.

// The flare where an object vanishes or comes into being, at twice the scale.
Particle* New_DestroyOrCreateObject_Particle_426F40(FixedPoint xpos, FixedPoint ypos, FixedPoint scale);

// An orb sparkle of the colour drifting by the velocity; layer 0 takes the scale's layer.
Particle* New_Orb_Particle_426AA0(FixedPoint xpos, FixedPoint ypos, FixedPoint velX, FixedPoint velY, FixedPoint scale,
                                  Layer layer, u8 r, u8 g, u8 b);
// A still chant sparkle at the point; layer 0 takes the scale's layer.
Particle* New_TintChant_Particle_426BE0(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, Layer layer);
// The dimmer still glint of a thrown item; layer 0 takes the scale's layer.
Particle* New_TintShiny_Particle_426C30(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, Layer layer);

// count puffs of the colour around (xpos, ypos), alternating below and above the point and further
// out each time, each rising faster, playing slower and growing. A puff that is not made draws only
// its x spread.
void New_Smoke_Particles_426C70(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, s16 count, u8 r, u8 g, u8 b);

// One chant sparkle at a random place above the creature.
void New_RandomizedChant_Particle_45BC70(BaseZaduzGameObject* pObj);

// The muzzle flash of a guard shooting towards the screen.
void New_ShootingZFire_Particle_4269B0(FixedPoint xpos, FixedPoint ypos, FixedPoint scale);
// The muzzle flash of a guard shooting sideways, mirrored when bit 0 of the direction is set.
void New_ShootingFire_Particle_426890(FixedPoint xpos, FixedPoint ypos, s8 direction, FixedPoint scale);
