#include "Effects/Leaf.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Leaf::ctor_4E3120(FixedPoint xpos, FixedPoint ypos, FixedPoint xVelocity, FixedPoint yVelocity, FixedPoint scale)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, -1);
    mXPos = xpos;
    mYPos = ypos;
    mVelocityX = xVelocity;
    mVelocityY = yVelocity;
    mSpriteScale = scale;
}
