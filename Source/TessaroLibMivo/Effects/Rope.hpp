#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// A rope hanging at x from its top to its bottom, drawn in segments, whose owner (a lift) moves its
// ends and its y every frame and finds it by id. It does not draw itself yet, and it lives until its
// owner kills it.
class Rope : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s16 kFullScaleSegment = 15;
    static constexpr s16 kHalfScaleSegment = 7;

    void ctor_4A0A70(u16 xpos, s16 top, u16 bottom, FixedPoint scale);

    void vUpdate() override {}
    void vRender(PrimHeader** /*ppOt*/) override {}
    // The owner decides when it goes, camera changes or not.
    void vScreenChanged() override {}

    s16 mTop = 0;
    s16 mBottom = 0;
    // The length of one drawn segment: 15 at full scale, 7 otherwise.
    s16 mRopeSegmentLength = 0;
};
