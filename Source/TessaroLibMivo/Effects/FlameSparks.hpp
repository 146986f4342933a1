#pragma once

#include "Animation/AnimationUnknown.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

struct FlameSpark
{
    FixedPoint x;
    FixedPoint y;
    FixedPoint dx;
    FixedPoint dy;
    // Frames left in the current wait or flight.
    s16 timer;
    // 1 while flying.
    s16 active;
    AnimationUnknown anim;
};

// Six sparks flying up from a flame now and then, each on its own timer, all drawing the current
// frame of one animation that is itself drawn just outside the camera. While the flame is off they
// are not drawn and their timers stand still.
class FlameSparks : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kAnimId = 889;
    static constexpr s32 kSparkCount = 6;

    void ctor_45DE00(FixedPoint xpos, FixedPoint ypos);
    ~FlameSparks() override { dtor_45DFC0(); }
    void dtor_45DFC0();

    void vUpdate() override { vUpdate_45DFE0(); }
    void vRender(PrimHeader** ppOt) override { vRender_45E260(ppOt); }

    void SetRenderEnabled_45E240(s16 enabled) { mDrawEnabled = enabled; }
    void vUpdate_45DFE0();
    void vRender_45E260(PrimHeader** ppOt);

    s16 mDrawEnabled = 0;
    FlameSpark mSparks[kSparkCount] = {};
    FixedPoint mOriginX;
    FixedPoint mOriginY;
};
