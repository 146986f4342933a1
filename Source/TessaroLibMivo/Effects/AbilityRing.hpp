#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// The kinds the hero makes: a plain power ring, the transformation's, invisibility's and healing's.
enum class RingTypes : s16
{
    ePower_0 = 0,
    eTransformation_4 = 4,
    eInvisibility_7 = 7,
    eHealing_14 = 14,
};

// A power ring spreading from a point. Not built yet: a ring joins the object list under its type
// and dies at once.
class AbilityRing : public BaseGameObject
{
public:
    static AbilityRing* Factory_482F80(FixedPoint xpos, FixedPoint ypos, RingTypes kind, FixedPoint scale);

    RingTypes mKind = RingTypes::ePower_0;
};
