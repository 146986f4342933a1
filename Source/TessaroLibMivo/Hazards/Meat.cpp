#include "Hazards/Meat.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

Meat::~Meat()
{
    RemoveFromInventoryOnDestroy(false);
}

void Meat::ctor_4694A0(FixedPoint /*xpos*/, FixedPoint /*ypos*/, s16 count)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eMeat_84, 0);
    // No path record: the second id is the object's own, as the base gives it.
    mTlvInfo = mObjectId;
    mCount = count;
    mAccounted = 0;
}

void Meat::vThrow_469790(FixedPoint /*xVelocity*/, FixedPoint /*yVelocity*/)
{
    NOT_IMPLEMENTED();
}

bool Meat::vCanThrow_469680()
{
    NOT_IMPLEMENTED();
    return false;
}

bool Meat::vIsFalling_469660()
{
    NOT_IMPLEMENTED();
    return false;
}
