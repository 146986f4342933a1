#include "Effects/Blood.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Blood::ctor_40F0B0(FixedPoint xpos, FixedPoint ypos, FixedPoint xOff, FixedPoint yOff, FixedPoint scale,
                        s16 count)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, -1);
    mXPos = xpos;
    mYPos = ypos;
    mXOffset = xOff;
    mYOffset = yOff;
    mSpriteScale = scale;
    mCount = count;
}
