#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"

// The iris fade around a point: closing (direction set) darkens the screen towards 255, opening
// brings it back to 0. While it runs it counts in the camera-swap counter, so the world stands
// still. Its spotlight picture and the bands around it are not drawn yet: the fade keeps its level,
// its done flag and the counter exactly, and draws nothing.
class CircularFade : public BaseAnimatedWithPhysicsGameObject
{
public:
    enum FadeFlags : u16
    {
        kFadeClosing = 0x1,
        kFadeDone = 0x2,
        kFadeDestroyWhenDone = 0x4,
    };

    ~CircularFade() override;

    void ctor_4CE100(FixedPoint x, FixedPoint y, FixedPoint scale, s16 direction, s8 destroyWhenDone);

    void vUpdate() override { vUpdate_4CE380(); }
    void vRender(PrimHeader** ppOt) override { vRender_4CE3F0(ppOt); }
    void vScreenChanged() override {}

    void vUpdate_4CE380();
    void vRender_4CE3F0(PrimHeader** ppOt);
    virtual void vFadeIn_4CE300(s16 direction, s8 destroyWhenDone);
    virtual s32 vDone_4CE0B0();

    u16 mFadeFlags = 0;
    s16 mFadeLevel = 0;
    s16 mStep = 0;
};

// Null when the object cannot be allocated.
CircularFade* Make_Circular_Fade_4CE8C0(FixedPoint x, FixedPoint y, FixedPoint scale, s16 direction, s8 destroyWhenDone,
                                        s8 survivesListClear);
