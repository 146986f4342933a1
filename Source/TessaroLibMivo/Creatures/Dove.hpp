#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// An ambient dove of a flock on the ground. Not built yet: a dove dies at once, and the static bird
// list does not exist.
class Dove : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_41F430(s32 frameTableOffset, s32 maxW, u16 maxH, s32 resourceId, s32 tlvInfo, FixedPoint scale);
};

void Dove_static_ctor_41F3A0();
