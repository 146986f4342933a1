#include "Hazards/Rock.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

Rock::~Rock()
{
    RemoveFromInventoryOnDestroy(true);
}

void Rock::ctor_49E150(FixedPoint /*xpos*/, FixedPoint /*ypos*/, s16 count)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eRock_105, 0);
    // No path record: the second id is the object's own, as the base gives it.
    mTlvInfo = mObjectId;
    mCount = count;
    mAccounted = 0;
}

void Rock::vThrow_49E460(FixedPoint /*xVelocity*/, FixedPoint /*yVelocity*/)
{
    NOT_IMPLEMENTED();
}

bool Rock::vCanThrow_49E350()
{
    NOT_IMPLEMENTED();
    return false;
}

bool Rock::vIsFalling_49E330()
{
    NOT_IMPLEMENTED();
    return false;
}
