#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// The orange glow behind a burning flame, stretched over a rectangle that its flame recomputes, a
// pixel off here and there, every second frame. Its flame decides when it goes.
class FireBackgroundGlow : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kAnimId = 728;

    void ctor_45D890(FixedPoint xpos, FixedPoint ypos, FixedPoint scale);

    void vRender(PrimHeader** ppOt) override { vRender_45DCD0(ppOt); }
    void vRender_45DCD0(PrimHeader** ppOt);
    // Four draws, one for each edge's jitter of -1, 0 or +1.
    void Calc_Rect_45DA00();

    // Camera-relative world units.
    FixedPoint mX1;
    FixedPoint mY1;
    FixedPoint mX2;
    FixedPoint mY2;
};
