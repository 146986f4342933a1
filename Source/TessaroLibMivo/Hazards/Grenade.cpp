#include "Hazards/Grenade.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

Grenade::~Grenade()
{
    RemoveFromInventoryOnDestroy(true);
}

void Grenade::ctor_447F70(FixedPoint /*xpos*/, FixedPoint /*ypos*/, s16 count, s16 thrownByCreature,
                          s16 /*kind24Mark*/, BaseGameObject* /*pThrower*/)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eGrenade_65, 0);
    // No path record: the second id is the object's own, as the base gives it.
    mTlvInfo = mObjectId;
    mCount = count;
    mAccounted = thrownByCreature ? 1 : 0;
}

void Grenade::vThrow_4482E0(FixedPoint /*xVelocity*/, FixedPoint /*yVelocity*/)
{
    NOT_IMPLEMENTED();
}

void Grenade::vTimeToExplodeRandom_4480A0()
{
    NOT_IMPLEMENTED();
}
