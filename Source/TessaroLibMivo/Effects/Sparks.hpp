#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// One glowing spark of a zap, falling with a wobble. Not built yet: it joins the object list under
// its type and dies at once; it is not drawn.
class Sparks : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_416390(FixedPoint xpos, FixedPoint ypos, FixedPoint scale);
};
