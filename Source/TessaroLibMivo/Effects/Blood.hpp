#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// A burst of blood drops. Not built yet: it keeps what it was asked for, joins the object list and
// dies at once.
class Blood : public BaseGameObject
{
public:
    void ctor_40F0B0(FixedPoint xpos, FixedPoint ypos, FixedPoint xOff, FixedPoint yOff, FixedPoint scale,
                     s16 count);

    FixedPoint mXPos;
    FixedPoint mYPos;
    FixedPoint mXOffset;
    FixedPoint mYOffset;
    FixedPoint mSpriteScale;
    s16 mCount = 0;
};
