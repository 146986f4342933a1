/*
 * Draws a vertical rope as a column of copies of one animation frame. The constructor picks the
 * segment height from the scale and allocates the segments, which all point at the rope's own
 * animation. The render pass finds the lowest segment to show from the current y position and
 * bottom end, then steps upwards one segment height at a time, tinting each segment by the shadow
 * zones at its world position and cutting it to the rope's ends and the screen.
 */
#include "Effects/HeskRope.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Core/HeskScreenScale.hpp"
#include "Core/HeskTypes.hpp"
#include "Effects/HeskShadowZone.hpp"
#include "Map/HeskMap.hpp"
#include "Psx/PolyClip.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskPsxDisplay.hpp"
#include "Screen/HeskScreenManager.hpp"

#include <initializer_list>
#include <memory>
#include <new>

namespace Hesk {

namespace {

constexpr s16 kFullScaleLayer = 24;
constexpr s16 kHalfScaleLayer = 5;
constexpr u8 kRopeGrey = 128;
constexpr s32 kScreenHeight = 240;
constexpr s32 kDrawRange = 1024;
constexpr s16 kScreenXRounding = 11;
// The rope's own animation is drawn once off the screen, so that its segments have a frame to copy.
constexpr s32 kOffScreenX = 640;
constexpr s32 kOffScreenY = 240;

constexpr std::initializer_list<s16> kLevelsWithRopeA = {1, 8, 9, 12, 13, 15};

} // namespace

// A level missing from the list gets the second animation: 8 gives 809, 2 gives 810.
s32 Rope::AnimIdForLevel(s16 level)
{
    for (const s16 listed : kLevelsWithRopeA)
    {
        if (listed == level)
        {
            return kAnimIdA;
        }
    }
    return kAnimIdB;
}

void Rope::ctor_458520(u16 left, s16 top, u16 bottom, FixedPoint scale)
{
    ctor_417C10();
    mTypeId = Types::eRope_73;
    mRenderOffsetY = 0;

    // Only a scale of exactly 1 counts as full size; any other value takes the half-size segment
    // height, layer and scale kind.
    const bool fullScale = FP_Equal(scale, FP_FromInteger(1));
    mSegmentHeight = fullScale ? kFullScaleSegment : kHalfScaleSegment;

    const FlatAnimRecord record = AnimRec_Hesk(AnimIdForLevel(gMap_507BA8.mCurrentLevel));
    u8** ppRes = ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_Anim,
                                                           static_cast<u32>(record.mResourceId), 1, 0);
    Animation_Init_417FD0(record.mFrameTableOffset, record.mMaxW, record.mMaxH, ppRes, 1);
    mAnimation.mSpriteScale = scale;
    mSpriteScale = scale;
    mAnimation.mRenderLayer = fullScale ? kFullScaleLayer : kHalfScaleLayer;
    mScaleKind = fullScale ? 1 : 0;
    mAnimation.mRed = kRopeGrey;
    mAnimation.mGreen = kRopeGrey;
    mAnimation.mBlue = kRopeGrey;

    mBottom = bottom;
    // The division drops the remainder and the extra one makes up for a partly visible segment:
    // 240 / 15 + 1 = 17 at full scale, 240 / 7 + 1 = 35 at half scale.
    mSegmentCount = static_cast<s16>(kScreenHeight / mSegmentHeight + 1);
    mPosX = FP_FromInteger(left);
    mPosY = FP_FromInteger(bottom);
    mLeft = left;
    mRight = left;
    mTop = top;

    void* memory = alloc_450740(static_cast<u64>(mSegmentCount) * sizeof(AnimationUnknown));
    if (!memory)
    {
        // The owner keeps writing to the rope; it draws nothing.
        return;
    }
    mSegments = static_cast<AnimationUnknown*>(memory);
    for (s32 i = 0; i < mSegmentCount; ++i)
    {
        // The memory is raw, so each segment is constructed in place before its fields are
        // touched.
        AnimationUnknown* segment = new (&mSegments[i]) AnimationUnknown{};
        segment->mFlags |= AnimationBase::eBit3_Render;
        segment->mFlags &= ~(AnimationBase::eBit15_SemiTrans | AnimationBase::eBit16_Blending);
        // Segments borrow the rope's animation instead of owning one, so they must not be drawn
        // after the rope is gone.
        segment->mAnimPtr = &mAnimation;
        segment->mRenderLayer = mAnimation.mRenderLayer;
        segment->mSpriteScale = scale;
    }
}

void Rope::dtor_458720()
{
    if (mSegments)
    {
        // Placement new built the segments, so their destructors are run by hand before the block
        // is freed. The null pointer set afterwards also stops the render pass.
        std::destroy_n(mSegments, mSegmentCount);
        hesk_delete_free_450770(mSegments);
        mSegments = nullptr;
    }
}

void Rope::VRender_458780(PrimHeader** ppOt)
{
    if (!mSegments || mLevelId != gMap_507BA8.mCurrentLevel || mPathNumber != gMap_507BA8.mCurrentPath ||
        !pScreenManager_4FF7C8 || !pScreenManager_4FF7C8->mCamPos)
    {
        return;
    }
    PSX_Point cell{};
    gMap_507BA8.GetCurrentCamCoords_444890(&cell);
    // Both ends of the range are included: with the cell at 2048, a rope at 2048 or at 3072 is
    // still drawn.
    if (mPosX < FP_FromInteger(cell.x) || mPosX > FP_FromInteger(cell.x + kDrawRange))
    {
        return;
    }

    const FixedPoint cameraX = pScreenManager_4FF7C8->mCamPos->x;
    const FixedPoint cameraY = pScreenManager_4FF7C8->mCamPos->y;
    const FixedPoint offsetX = FP_FromInteger(pScreenManager_4FF7C8->mCamXOff);
    const FixedPoint offsetY = FP_FromInteger(pScreenManager_4FF7C8->mCamYOff);

    // World heights become screen rows by adding the camera offset and taking away the camera
    // position; the same sum is used for the bottom and the start row.
    s32 screenTop = FP_GetExponent(FP_FromInteger(mTop) + offsetY - cameraY);
    s32 screenBottom = FP_GetExponent(FP_FromInteger(mBottom) + offsetY - cameraY);

    s32 startY = FP_GetExponent(mPosY);
    if (mBottom < startY)
    {
        // Never more than a segment below the bottom, in step with the world y.
        startY = (startY - mBottom) % mSegmentHeight + mBottom;
    }
    const s32 screenX =
        PsxToPCX_S16(static_cast<s16>(FP_GetExponent(mPosX + offsetX - cameraX)), kScreenXRounding);
    s32 screenY = FP_GetExponent(FP_FromInteger(startY) + offsetY - cameraY);

    if (mRenderOffsetY + screenY > kScreenHeight)
    {
        // Start at the segment that straddles the screen's last row.
        screenY = screenY % mSegmentHeight + kScreenHeight;
        // Runs the screen conversion backwards, so that the shadow zones are asked about the row
        // now drawn. At full scale a start row of 265 becomes 265 % 15 + 240 = 250.
        startY = FP_GetExponent(cameraY + (FP_FromInteger(screenY) - offsetY));
    }

    if (screenTop < 0)
    {
        screenTop = 0;
    }
    if (screenBottom > kScreenHeight)
    {
        screenBottom = kScreenHeight;
    }

    mAnimation.VRender_403AE0(kOffScreenX, kOffScreenY, ppOt, 0, 0);

    // The whole column lies above the visible top, so not even the first segment is wanted.
    if (screenY < screenTop)
    {
        return;
    }
    const s32 worldX = FP_GetExponent(mPosX);
    for (s32 i = 0; i < mSegmentCount; ++i)
    {
        AnimationUnknown& segment = mSegments[i];
        // The zones add to the colour passed in, so each segment starts again from the neutral
        // grey; otherwise tints would pile up along the rope.
        s16 r = kRopeGrey;
        s16 g = kRopeGrey;
        s16 b = kRopeGrey;
        ShadowZone::ShadowZones_Calculate_Colour_435FF0(worldX, startY - mSegmentHeight * i, mScaleKind, &r, &g, &b);
        segment.mRed = static_cast<u8>(r);
        segment.mGreen = static_cast<u8>(g);
        segment.mBlue = static_cast<u8>(b);

        segment.VRender2(screenX, mRenderOffsetY + screenY, ppOt);
        // The drawn size is read before the clip below shortens the polygon, so the area marked
        // for redraw is that of the uncut segment.
        PSX_RECT drawn{};
        segment.GetRenderedSize_404220(&drawn);
        pScreenManager_4FF7C8->InvalidateRect_406E40(drawn.x, drawn.y, drawn.w, drawn.h,
                                                     pScreenManager_4FF7C8->mCurrentLayer);
        // Only the polygon of the buffer being built this frame is cut. The render offset is added
        // to both limits because the segment was drawn with it too.
        ClipPoly_Vertically_4584B0(&segment.mOtData[gPsxDisplay_504C78.mBufferIndex & 1], mRenderOffsetY + screenTop,
                                   mRenderOffsetY + screenBottom);

        screenY -= mSegmentHeight;
        if (screenY < screenTop)
        {
            break;
        }
    }
}

void ClipPoly_Vertically_4584B0(Poly_FT4* pPoly, s32 minY, s32 maxY)
{
    ClipPolyVertically(pPoly, minY, maxY);
}

} // namespace Hesk
