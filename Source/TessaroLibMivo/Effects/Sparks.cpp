/*
 * Registers the spark through ConstructUnbuiltObject, then stores the caller's position and scale
 * in the object's fields.
 */
#include "Effects/Sparks.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Sparks::ctor_416390(FixedPoint xpos, FixedPoint ypos, FixedPoint scale)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eSparks_22, -1);
    mPosX = xpos;
    mPosY = ypos;
    mSpriteScale = scale;
}
