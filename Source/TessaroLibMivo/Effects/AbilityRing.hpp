#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// The kinds the hero, the bird portal and the destroyer form make.
enum class RingTypes : s16
{
    ePower_0 = 0,
    // The granted ring power, fired by the chant.
    eGrantedPower_1 = 1,
    eTransformation_4 = 4,
    // Around the destroyer form and its target at each zap.
    eDestroyerZap_5 = 5,
    // At the ends of an open bird portal.
    ePortal_6 = 6,
    eInvisibility_7 = 7,
    // The granted healing ring, fired by the chant.
    eGrantedHealing_12 = 12,
    eHealing_14 = 14,
};

// A power ring spreading from a point. Not built yet: a ring keeps its point, kind and scale, joins
// the object list under its type and dies at once.
class AbilityRing : public BaseGameObject
{
public:
    static AbilityRing* Factory_482F80(FixedPoint xpos, FixedPoint ypos, RingTypes kind, FixedPoint scale);

    RingTypes mKind = RingTypes::ePower_0;
    FixedPoint mXPos;
    FixedPoint mYPos;
    FixedPoint mScale;
};
