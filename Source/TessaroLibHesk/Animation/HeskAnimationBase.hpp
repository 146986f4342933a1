#pragma once

#include "Core/HeskDynamicArray.hpp"
#include "Core/Types.hpp"

struct PrimHeader;

namespace Hesk {

// What the frame loop's step and the drawing code see of an animation. Owners call VCleanUp
// themselves; nothing is ever deleted through this base.
class AnimationBase
{
public:
    enum AnimFlags : u32
    {
        // Cleared by the set-up, no other meaning.
        eBit1 = 0x1,
        eBit2_Animate = 0x2,
        eBit3_Render = 0x4,
        eBit5_FlipX = 0x10,
        eBit6_FlipY = 0x20,
        eBit7_SwapXY = 0x40,
        eBit8_Loop = 0x80,
        // Texture page from y 256 to 511.
        eBit10_LowerTPage = 0x200,
        // eBit10_LowerTPage flips at every decoded frame.
        eBit11_AlternateTPage = 0x400,
        eBit12_ForwardLoopCompleted = 0x800,
        eBit13_Is8Bit = 0x1000,
        eBit14_Is16Bit = 0x2000,
        eBit15_SemiTrans = 0x4000,
        eBit16_Blending = 0x8000,
        // The clean-up releases one reference of the "Anim" resource.
        eBit17_FreeResource = 0x10000,
        eBit18_IsLastFrame = 0x20000,
        eBit19_LoopBackwards = 0x40000,
        eBit20_NoFrameOffset = 0x80000,
        // Set by some users, read nowhere.
        eBit21 = 0x100000,
        // Never set: the size query treats it as fatal.
        eBit22_DeadMode = 0x200000,
    };

    // In slot order.
    virtual void VDecode() = 0;
    virtual void VRender(s32 x, s32 y, PrimHeader** ppOt, s16 width, s16 height) = 0;
    virtual void VCleanUp() = 0;

    // Counts every stepping animation's counter down and decodes it when the counter runs out; a
    // null entry ends the walk.
    static void AnimateAll_4034F0(DynamicArrayT<AnimationBase>* animations);

    u32 mFlags = 0;
    u8 mRed = 0;
    u8 mGreen = 0;
    u8 mBlue = 0;
    // Semi-transparency mode 0 to 3, packed into the texture page.
    u8 mRenderMode = 0;
    // The ordering-table layer.
    s16 mRenderLayer = 0;
    // Steps left until the next frame; 0 stops stepping.
    s16 mFrameChangeCounter = 0;

protected:
    AnimationBase() = default;
    ~AnimationBase() = default;
};

} // namespace Hesk
