#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// The blast an unexploded bomb, a land mine or a timed mine leaves behind. Not built yet: it dies
// at once.
class BaseBomb : public BaseAnimatedWithPhysicsGameObject
{
public:
    // The integer is passed as 0 by every caller and not read.
    void ctor_423E70(FixedPoint xpos, FixedPoint ypos, s32 unused, FixedPoint scale);
};
