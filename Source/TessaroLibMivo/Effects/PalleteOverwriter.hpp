#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

// A band of one solid colour swept through a palette in video memory, 8 entries a step. It is not
// in the object list: its owner steps it and deletes it. It is on the drawable list, and its render
// writes the band straight into video memory; entry 0 (the transparent one) is never written.
class PalleteOverwriter : public BaseGameObject
{
public:
    static constexpr s16 kRunLength = 8;

    ~PalleteOverwriter() override;

    void ctor_4228D0(PSX_Point palXY, s16 palDepth, s16 colour);

    void vUpdate() override { vUpdate_422A70(); }
    void vRender(PrimHeader** ppOt) override { vRender_422B30(ppOt); }
    // It never dies of a screen change: its owner decides.
    void vScreenChanged() override {}
    void vUpdate_422A70();
    void vRender_422B30(PrimHeader** ppOt);

    PSX_Point mPalXY = {};
    s16 mPalDepth = 0;
    u16 mPalColours[kRunLength] = {};
    s16 mFirstBadPalIdx = 0;
    s16 mOtherBadPalIdx = 0;
    s16 mFirstUpdate = 0;
    s16 mDone = 0;
};
