#include "Effects/HeskParticle.hpp"

namespace Hesk {

BaseAnimatedWithPhysicsGameObject* New_DestroyOrCreateObject_Particle_419D00(FixedPoint /*x*/, FixedPoint /*y*/,
                                                                             FixedPoint /*scale*/)
{
    return nullptr;
}

} // namespace Hesk
