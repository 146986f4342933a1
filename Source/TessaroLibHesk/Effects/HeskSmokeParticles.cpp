#include "Effects/HeskSmokeParticles.hpp"

namespace Hesk {

void New_Smoke_Particles_419A80(FixedPoint /*x*/, FixedPoint /*y*/, FixedPoint /*scale*/, s16 /*count*/, s16 /*tint*/)
{
}

} // namespace Hesk
