#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

enum class Layer : s16;

// The floating count of throwables. Not built yet: it keeps what it was asked to show and where,
// joins the object list under its type and dies at once.
class ThrowableTotalIndicator : public BaseGameObject
{
public:
    void ctor_431CB0(FixedPoint xpos, FixedPoint ypos, Layer layer, FixedPoint scale, s16 count, s16 bFade);

    FixedPoint mXPos;
    FixedPoint mYPos;
    Layer mLayer{};
    FixedPoint mSpriteScale;
    s16 mCount = 0;
    s16 mFade = 0;
};

// Non-zero while an indicator is on screen.
extern s16 bThrowableIndicatorExists_5C112C;
