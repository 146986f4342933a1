#pragma once

#include "Effects/EffectBase.hpp"

// A full-screen coloured rectangle with a semi-transparency mode, for the given number of frames.
class Flash : public EffectBase
{
public:
    void ctor_428570(Layer layer, u8 r, u8 g, u8 b, s32 unused, TPageAbr abr, s32 frames);

    void vUpdate() override { vUpdate_428640(); }
    void vUpdate_428640();

    // The flash ends once the frame counter reaches this frame.
    u32 mEndFrame = 0;
};
