/*
 * Draws a second copy of another animation's frame by copying the quad the source holds for the
 * current display buffer and moving its corners. The source's quad for that buffer must therefore
 * be built before VRender2_403FD0 runs. GetRenderedSize_404220 reads back the quad that the last
 * draw into the same buffer left.
 */
#include "Animation/HeskAnimationUnknown.hpp"

#include "Animation/CopiedFramePlacement.hpp"
#include "Animation/HeskAnimation.hpp"
#include "Core/HeskPrimitives.hpp"
#include "Core/HeskPsx.hpp"
#include "Screen/HeskPsxDisplay.hpp"

namespace Hesk {

namespace {

constexpr s32 kFpOne = 0x10000;

s32 ScaledInt(FixedPoint scale, s32 value)
{
    return FP_GetExponent(FP_Multiply(FP_FromInteger(value), scale));
}

} // namespace

void AnimationUnknown::VRender2_403FD0(s32 x, s32 y, PrimHeader** ppOt)
{
    if (!(mFlags & eBit3_Render) || !mAnimPtr)
    {
        return;
    }
    const FrameInfoHeader* pFrameInfo = mAnimPtr->Get_FrameHeader_403A00(-1);
    if (!pFrameInfo)
    {
        return;
    }

    const u16 buffer = gPsxDisplay_504C78.mBufferIndex & 1;
    // The ordering table links the primitive itself, so the copy lives in this object and must
    // outlast the drawing of the table.
    Poly_FT4* pPoly = &mOtData[buffer];
    *pPoly = mAnimPtr->mOtData[buffer];

    const FrameHeader* pFrameHeader = mAnimPtr->FrameHeaderOf(pFrameInfo);
    s32 ox = pFrameInfo->mXOffset;
    s32 oy = pFrameInfo->mYOffset;
    s32 w = pFrameHeader->mWidth;
    s32 h = pFrameHeader->mHeight;
    // At scale 0.5 an offset of 10 becomes 5 and a width of 40 becomes 20.
    if (mSpriteScale.fpValue != kFpOne)
    {
        ox = ScaledInt(mSpriteScale, ox);
        oy = ScaledInt(mSpriteScale, oy);
        w = ScaledInt(mSpriteScale, w);
        h = ScaledInt(mSpriteScale, h);
    }

    const u32 sourceFlags = mAnimPtr->mFlags;
    const CopiedFramePlace place = PlaceCopiedFrame(x, y, ox, oy, w, h, (sourceFlags & eBit5_FlipX) != 0,
                                                    (sourceFlags & eBit6_FlipY) != 0, (sourceFlags & eBit7_SwapXY) != 0);
    // With blending set, the colour copied from the source's quad stays.
    if (!(mFlags & eBit16_Blending))
    {
        Prim_SetRGB0(pPoly, mRed, mGreen, mBlue);
    }
    // The texture coordinates stay the source's, so its mirroring carries over.
    SetCopiedFrameCorners(pPoly, place, w, h);
    // The copy also brought over the source's extra pointer, which must not stay on this quad.
    SetPrimExtraPointer(&pPoly->mBase, nullptr);
    OrderingTable_Add_498A80(OrderingTable_LayerSlot(ppOt, mRenderLayer), &pPoly->mBase);
}

void AnimationUnknown::GetRenderedSize_404220(PSX_RECT* pRect) const
{
    Poly_FT4_Get_Rect_409DA0(pRect, &mOtData[gPsxDisplay_504C78.mBufferIndex & 1]);
}

void AnimationUnknown::VCleanUp2_404280()
{
    mAnimPtr = nullptr;
}

} // namespace Hesk
