#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// What a spark burst shows at its centre.
enum class SparkType : s16
{
    eFlash_0 = 0,
    eChantSparkle_1 = 1,
};

// A short burst of bright streaks flying out from a point. Not built yet: it keeps what it was
// asked for, joins the object list and dies at once.
class Spark : public BaseGameObject
{
public:
    // Directions are in 256 steps a turn, from minAngle to maxAngle.
    void ctor_4CBBB0(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, u8 count, s16 minAngle, s16 maxAngle,
                     SparkType type);

    FixedPoint mXPos;
    FixedPoint mYPos;
    FixedPoint mSpriteScale;
    u8 mCount = 0;
    s16 mMinAngle = 0;
    s16 mMaxAngle = 0;
    SparkType mSparkType = SparkType::eFlash_0;
};
