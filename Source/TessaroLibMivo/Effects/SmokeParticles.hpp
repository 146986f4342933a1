#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// The smoke puff animation's id in the animation table.
inline constexpr s32 kSmokeParticleAnimId = 698;

// count puffs of the colour around (xpos, ypos), alternating below and above the point and further
// out each time, each rising faster, playing slower and growing. The puffs use the smoke animation
// that the calling object has loaded; while it is not loaded none is made, though the random
// numbers a puff's place takes are still drawn, as for a puff that cannot be allocated.
void New_Smoke_Particles_426C70(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, s16 count, u8 r, u8 g, u8 b);
