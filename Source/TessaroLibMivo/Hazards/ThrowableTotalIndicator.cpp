#include "Hazards/ThrowableTotalIndicator.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

s16 bThrowableIndicatorExists_5C112C = 0;

void ThrowableTotalIndicator::ctor_431CB0(FixedPoint xpos, FixedPoint ypos, Layer layer, FixedPoint scale, s16 count,
                                          s16 bFade)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eThrowableTotalIndicator_53, -1);
    mXPos = xpos;
    mYPos = ypos;
    mLayer = layer;
    mSpriteScale = scale;
    mCount = count;
    mFade = bFade;
}
