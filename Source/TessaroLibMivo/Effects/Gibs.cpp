#include "Effects/Gibs.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Gibs::ctor_40FB40(GibType type, FixedPoint xpos, FixedPoint ypos, FixedPoint xVelocity, FixedPoint yVelocity,
                       FixedPoint scale, s16 bMakeSmaller)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, -1);
    mGibType = type;
    mXPos = xpos;
    mYPos = ypos;
    mVelocityX = xVelocity;
    mVelocityY = yVelocity;
    mSpriteScale = scale;
    mMakeSmaller = bMakeSmaller;
}
