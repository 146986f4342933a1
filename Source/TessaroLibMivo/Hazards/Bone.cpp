#include "Hazards/Bone.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

Bone::~Bone()
{
    RemoveFromInventoryOnDestroy(true);
}

void Bone::ctor_4112C0(FixedPoint /*xpos*/, FixedPoint /*ypos*/, s16 count)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eBone_11, 0);
    // No path record: the second id is the object's own, as the base gives it.
    mTlvInfo = mObjectId;
    mCount = count;
    mAccounted = 0;
}

void Bone::vThrow_411670(FixedPoint /*xVelocity*/, FixedPoint /*yVelocity*/)
{
    NOT_IMPLEMENTED();
}

bool Bone::vCanThrow_411530()
{
    NOT_IMPLEMENTED();
    return false;
}

bool Bone::vIsFalling_411510()
{
    NOT_IMPLEMENTED();
    return false;
}
