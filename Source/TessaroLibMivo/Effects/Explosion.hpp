#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// A blast that damages what it reaches. Not built yet: it keeps where it went off, its scale and
// its kind, joins the object list under its type and dies at once; nothing is damaged or drawn.
class Explosion : public BaseGameObject
{
public:
    void ctor_4A1200(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, s16 bSmall);

    FixedPoint mPosX;
    FixedPoint mPosY;
    FixedPoint mSpriteScale;
    s16 mSmall = 0;
};
