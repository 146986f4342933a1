/*
 * Both functions ignore their arguments and return null, so a caller must be able to go on without
 * a particle.
 */
#include "Effects/ChantParticles.hpp"

#include "Logging/Logging.hpp"

Particle* New_RandomizedChant_Particle_45BC70(BaseAnimatedWithPhysicsGameObject* /*pObj*/)
{
    NOT_IMPLEMENTED();
    return nullptr;
}

Particle* New_TintChant_Particle_426BE0(FixedPoint /*xpos*/, FixedPoint /*ypos*/, FixedPoint /*scale*/, Layer /*layer*/)
{
    NOT_IMPLEMENTED();
    return nullptr;
}
