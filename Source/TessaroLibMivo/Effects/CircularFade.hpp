#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Psx/Primitives.hpp"

// The iris fade around a point: closing (direction set) darkens the screen towards 255, opening
// brings it back to 0. A soft spotlight sprite is subtracted over the point and four flat bands
// darken the rest of the screen around it. While it runs it counts in the camera-swap counter, so
// the world stands still.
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
    // Needs the screen manager's camera.
    void DrawSpotlightAndBands(PrimHeader** ppOt);
    virtual void vFadeIn_4CE300(s16 direction, s8 destroyWhenDone);
    virtual s32 vDone_4CE0B0();

    static constexpr s32 kBandCount = 4;

    u16 mFadeFlags = 0;
    // Top, left, right, bottom; one tile per display buffer.
    Prim_Tile mBands[kBandCount][2] = {};
    Prim_SetTPage mTPages[2] = {};
    s16 mFadeLevel = 0;
    s16 mStep = 0;
};

// Null when the object cannot be allocated.
CircularFade* Make_Circular_Fade_4CE8C0(FixedPoint x, FixedPoint y, FixedPoint scale, s16 direction, s8 destroyWhenDone,
                                        s8 survivesListClear);
