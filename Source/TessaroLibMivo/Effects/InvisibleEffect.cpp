#include "Effects/InvisibleEffect.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void InvisibleEffect::ctor_45F280(BaseAnimatedWithPhysicsGameObject* /*pTarget*/)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eInvisibleEffect_75, -1);
}

void InvisibleEffect::InstantInvisibility_45FA00()
{
    NOT_IMPLEMENTED();
}

void InvisibleEffect::BecomeInvisible_45F9E0()
{
    NOT_IMPLEMENTED();
}

void InvisibleEffect::BecomeVisible_45FA30()
{
    NOT_IMPLEMENTED();
}

void InvisibleEffect::ClearInvisibility_45FA50()
{
    NOT_IMPLEMENTED();
}
