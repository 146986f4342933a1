/*
 * Draws a parent's current frame again by copying the quad the parent last built for this display
 * buffer, then replacing its corners, its stream pointer and, without blending, its colour. The
 * parent must therefore have been rendered for that buffer first. A directly drawn frame still
 * points into the parent's resource, which has to stay in place until the quad is drawn.
 */
#include "Animation/AnimationUnknown.hpp"

#include "Animation/CopiedFramePlacement.hpp"
#include "Errors/Errors.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Renderer/ScreenScale.hpp"

namespace {

constexpr s32 kFpOne = 0x10000;

} // namespace

void AnimationUnknown::vRender_40C690(s32 x, s32 y, PrimHeader** ppOt, s32 /*width*/, s32 /*height*/)
{
    if (!(mAnimFlags & eBit3_Render) || !mParent)
    {
        return;
    }

    const u16 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    Poly_FT4* pPoly = &mOtData[buffer];
    *pPoly = mParent->mOtData[buffer];

    if (mParent->mAnimFlags & eBit22_DeadMode)
    {
        Sys_FatalError("Impossible branch.");
    }
    const FrameInfoHeader* pFrameInfo = mParent->Get_FrameHeader_40B730(-1);
    if (!pFrameInfo)
    {
        return;
    }
    const FrameHeader* pFrameHeader = mParent->FrameHeaderOf(pFrameInfo);
    s32 w = pFrameHeader->mWidth;
    s32 h = pFrameHeader->mHeight;
    s32 xo = pFrameInfo->mXOffset;
    s32 yo = pFrameInfo->mYOffset;
    // Offsets and size scale together, each cut to a whole number: at half scale a height of 29
    // gives 14.5 and becomes 14.
    if (mSpriteScale.fpValue != kFpOne)
    {
        xo = FP_GetExponent(Scaled(mSpriteScale, xo));
        yo = FP_GetExponent(Scaled(mSpriteScale, yo));
        h = FP_GetExponent(Scaled(mSpriteScale, h));
        w = FP_GetExponent(Scaled(mSpriteScale, w));
    }

    const s32 screenX = ScaleX_PsxToPc(x, 0);
    // Mirroring follows the parent's flags; the copy's own flip flags have no effect here.
    const u32 parentFlags = mParent->mAnimFlags;
    const CopiedFramePlace place = PlaceCopiedFrame(screenX, y, xo, yo, w, h, (parentFlags & eBit5_FlipX) != 0,
                                                    (parentFlags & eBit6_FlipY) != 0, (parentFlags & eBit7_SwapXY) != 0);

    // With eBit16_Blending set, the colour copied from the parent stays.
    if (!(mAnimFlags & eBit16_Blending))
    {
        Prim_SetRGB0(pPoly, mRed, mGreen, mBlue);
    }

    // The texture coordinates stay the parent's, so its mirroring carries over.
    SetCopiedFrameCorners(pPoly, place, w, h);

    const u8 compression = pFrameHeader->mCompressionType;
    if (compression == 3 || compression == 6)
    {
        // As the parent's own quad: the renderer is told how much of the resource follows the
        // stream.
        const u8* stream = reinterpret_cast<const u8*>(pFrameHeader) + sizeof(FrameHeader);
        mDirectQuadData[buffer].mData = stream;
        // Everything from the stream to the end of the resource: a stream starting 300 bytes into
        // 1000 leaves 700.
        mDirectQuadData[buffer].mSize = static_cast<u32>(*mParent->mAnimRes + mParent->ResourceSize() - stream);
        SetPrimExtraPointer(&pPoly->mBase, &mDirectQuadData[buffer]);
    }
    else
    {
        SetPrimExtraPointer(&pPoly->mBase, nullptr);
    }

    OrderingTable_Add_4F8AA0(OrderingTable_Layer(ppOt, mRenderLayer), &pPoly->mBase);
}

void AnimationUnknown::GetRenderedSize_40C980(PSX_RECT* pRect) const
{
    Poly_FT4_Get_Rect_409DA0(pRect, &mOtData[gPsxDisplay_5C1130.mBufferIndex & 1]);
}

void AnimationUnknown::vCleanUp_40C9C0()
{
    mParent = nullptr;
}
