#pragma once

#include "Core/DynamicArray.hpp"
#include "Core/Types.hpp"

// The part of an animation that the per-frame step sees. Frame tables, decoding and drawing come
// with the animation module.
class AnimationBase
{
public:
    enum AnimFlags : u32
    {
        eBit2_Animate = 0x2,
    };

    virtual ~AnimationBase() = default;
    // One step: advance and decode. Only real animations can do it.
    virtual void vDecode();

    // Counts every stepping animation's counter down and steps it when the counter runs out.
    static void AnimateAll_40AC20(DynamicArrayT<AnimationBase>* animations);

    u32 mAnimFlags = 0;
    u8 mRed = 0;
    u8 mGreen = 0;
    u8 mBlue = 0;
    u8 mBlendMode = 0;
    s16 mRenderLayer = 0;
    // Frames left until the next step; 0 = stopped.
    s16 mFrameChangeCounter = 0;
};
