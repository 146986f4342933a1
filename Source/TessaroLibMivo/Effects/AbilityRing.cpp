#include "Effects/AbilityRing.hpp"

#include "Core/MivoMemory.hpp"
#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

AbilityRing* AbilityRing::Factory_482F80(FixedPoint xpos, FixedPoint ypos, RingTypes kind, FixedPoint scale)
{
    NOT_IMPLEMENTED();
    AbilityRing* ring = mivo_new<AbilityRing>();
    if (ring)
    {
        ConstructUnbuiltObject(*ring, MivoTypes::eAbilityRing_104, -1);
        ring->mKind = kind;
        ring->mXPos = xpos;
        ring->mYPos = ypos;
        ring->mScale = scale;
        ring->mTargetId = -1;
    }
    return ring;
}

void AbilityRing::vSetTarget_49D140(BaseGameObject* pTarget)
{
    mTargetId = pTarget ? pTarget->mObjectId : -1;
}
