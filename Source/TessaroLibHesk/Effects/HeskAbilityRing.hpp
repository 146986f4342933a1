#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

namespace Hesk {

enum class RingTypes : s16
{
    eHealing_0 = 0,
    eVortaalPower_4 = 4,
    eStrike_5 = 5,
};

// The expanding rings of the powers. Not built yet: no ring is made.
class AbilityRing : public BaseGameObject
{
public:
    // Makes a ring of the kind at the point. Not built yet: says "Not implemented" once and makes
    // nothing (null).
    static AbilityRing* Factory_447590(FixedPoint x, FixedPoint y, RingTypes type);
};

} // namespace Hesk
