#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// A leaf blown out of a well, drifting down. Not built yet: it keeps what it was made with, joins
// the object list and dies at once; it is not drawn and makes no sound.
class Leaf : public BaseGameObject
{
public:
    void ctor_4E3120(FixedPoint xpos, FixedPoint ypos, FixedPoint xVelocity, FixedPoint yVelocity, FixedPoint scale);

    FixedPoint mXPos;
    FixedPoint mYPos;
    FixedPoint mVelocityX;
    FixedPoint mVelocityY;
    FixedPoint mSpriteScale;
};
