#pragma once

#include "Core/DynamicArray.hpp"
#include "Core/Types.hpp"

struct PrimHeader;

// The part of an animation that the per-frame step and the drawing code see; Animation is the
// player of a frame table.
class AnimationBase
{
public:
    enum AnimFlags : u32
    {
        eBit1 = 0x1,
        eBit2_Animate = 0x2,
        eBit3_Render = 0x4,
        eBit5_FlipX = 0x10,
        eBit6_FlipY = 0x20,
        eBit7_SwapXY = 0x40,
        eBit8_Loop = 0x80,
        eBit9_VramAtOrigin = 0x100,
        eBit10_Alternate = 0x200,
        eBit11_AlternateEachFrame = 0x400,
        eBit12_EndReached = 0x800,
        eBit13_Is8Bit = 0x1000,
        eBit14_Is16Bit = 0x2000,
        eBit15_SemiTrans = 0x4000,
        eBit16_Blending = 0x8000,
        eBit17_OwnPalette = 0x10000,
        eBit18_IsLastFrame = 0x20000,
        eBit19_LoopBackwards = 0x40000,
        eBit20_NoFrameOffsets = 0x80000,
        eBit21_Initialised = 0x100000,
        eBit22_DeadMode = 0x200000,
        eBit23 = 0x400000,
        eBit24_SharedPalette = 0x800000,
        eBit25_FrameInVram = 0x1000000,
    };

    virtual ~AnimationBase() = default;

    // In slot order. One step: advance and decode.
    virtual void vDecode();
    // Adds the current frame at (x, y) to the ordering table.
    virtual void vRender(s32 x, s32 y, PrimHeader** ppOt, s16 width, s32 height);
    // Gives back everything the animation holds.
    virtual void vCleanUp() = 0;
    // Never given a body: says so and answers 0.
    virtual s8 Animation_v_40BEE0(s16 a, s16 b, s32 c, s16 d, s16 e);

    // Counts every stepping animation's counter down and steps it when the counter runs out.
    static void AnimateAll_40AC20(DynamicArrayT<AnimationBase>* animations);

    u32 mAnimFlags = 0;
    u8 mRed = 0;
    u8 mGreen = 0;
    u8 mBlue = 0;
    // The texture page's semi-transparency mode (TPageAbr).
    u8 mBlendMode = 0;
    s16 mRenderLayer = 0;
    // Frames left until the next step; 0 = stopped.
    s16 mFrameChangeCounter = 0;
};
