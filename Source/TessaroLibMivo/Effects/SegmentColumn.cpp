/*
 * Builds, draws and frees the columns of sub-sprites that make up hanging strands. The segments
 * live in one locked resource block, constructed in place and pointing back at a shared parent
 * animation. Each frame the column renderer works out where the lowest segment goes, draws the
 * parent, then walks upwards, having each segment tinted, drawn and cut to the visible span.
 */
#include "Effects/SegmentColumn.hpp"

#include "Effects/ShadowZone.hpp"
#include "Psx/PolyClip.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"

#include <cstddef>
#include <memory>
#include <new>

namespace {

constexpr s32 kScreenHeight = 240;
// The strand's own animation is drawn once outside the screen, so that its segments have a frame.
constexpr s32 kOffScreenX = 640;
constexpr s32 kOffScreenY = 240;

} // namespace

void InitColumnSegment(AnimationUnknown& segment, Animation& parent, s16 layer, FixedPoint scale)
{
    segment.mAnimFlags |= AnimationBase::eBit3_Render;
    // The segment keeps a plain pointer, so the parent must stay at the same address for as long
    // as its segments are drawn.
    segment.mParent = &parent;
    segment.mRenderLayer = layer;
    segment.mSpriteScale = scale;
    segment.mAnimFlags &= ~(AnimationBase::eBit15_SemiTrans | AnimationBase::eBit16_Blending);
}

u8** AllocateColumnSegments(u32 resourceType, s32 count, Animation& parent, s16 layer, FixedPoint scale,
                            AnimationUnknown** pSegments)
{
    *pSegments = nullptr;
    // Heap blocks are only 4-byte aligned; the segments hold pointers.
    const std::size_t segmentBytes = static_cast<std::size_t>(count) * sizeof(AnimationUnknown);
    // The extra bytes leave std::align room to move the start forward to an aligned address, so it
    // cannot fail for lack of space. The segments may therefore begin past the start of the block,
    // and it is the block, not their pointer, that must be freed.
    const std::size_t blockBytes = segmentBytes + alignof(AnimationUnknown);
    u8** block = ResourceManager::Allocate_New_Locked_Resource_49BF40(resourceType, 0, static_cast<u32>(blockBytes));
    if (!block)
    {
        return nullptr;
    }
    void* memory = *block;
    std::size_t space = blockBytes;
    auto* segments = static_cast<AnimationUnknown*>(std::align(alignof(AnimationUnknown), segmentBytes, memory, space));
    for (s32 i = 0; i < count; ++i)
    {
        InitColumnSegment(*new (&segments[i]) AnimationUnknown{}, parent, layer, scale);
    }
    *pSegments = segments;
    return block;
}

void FreeColumnSegments(u8**& block, AnimationUnknown*& segments, s32 count)
{
    if (!block)
    {
        return;
    }
    // The segments were made with placement new, so they are destroyed by hand while their memory
    // still exists. The count must be the one they were allocated with.
    if (segments)
    {
        std::destroy_n(segments, count);
    }
    ResourceManager::FreeResource_49C330(block);
    block = nullptr;
    segments = nullptr;
}

void RenderColumnSegment(AnimationUnknown& segment, PrimHeader** ppOt, s32 worldX, s32 worldY, s16 scale, s16 r,
                         s16 g, s16 b, s32 screenX, s32 screenY, s32 topLine, s32 bottomLine)
{
    // The colours are by-value parameters, so the tint changes this segment's copies only and the
    // next one starts from the base colour again.
    ShadowZone::ShadowZones_Calculate_Colour_463CE0(worldX, worldY, scale, &r, &g, &b);
    segment.mRed = static_cast<u8>(r);
    segment.mGreen = static_cast<u8>(g);
    segment.mBlue = static_cast<u8>(b);

    segment.vRender_40C690(screenX, screenY, ppOt, 0, 0);
    PSX_RECT rect{};
    segment.GetRenderedSize_40C980(&rect);
    pScreenManager_5BB5F4->InvalidateRect_40EC90(rect.x, rect.y, rect.w, rect.h,
                                                 static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
    ClipPoly_Vertically_4A09E0(&segment.mOtData[gPsxDisplay_5C1130.mBufferIndex & 1], topLine, bottomLine);
}

void RenderHangingColumn(const HangingColumn& column, PrimHeader** ppOt)
{
    const FixedPoint cameraX = pScreenManager_5BB5F4->mCameraOffset->x;
    const FixedPoint cameraY = pScreenManager_5BB5F4->mCameraOffset->y;
    s32 topLine = static_cast<s16>(FP_GetExponent(FP_Subtract(FP_FromInteger(column.top), cameraY)));
    s32 bottomLine = static_cast<s16>(FP_GetExponent(FP_Subtract(FP_FromInteger(column.bottom), cameraY)));

    // Used as a divisor below, so it must not be zero.
    const s32 length = column.segmentLength;
    s32 running = FP_GetExponent(column.runningY);
    if (column.bottom < running)
    {
        // Never more than a segment below the bottom line.
        running = (running - column.bottom) % length + column.bottom;
    }

    const s32 screenX = FP_GetExponent(FP_Subtract(column.x, cameraX));
    s32 screenY = running - FP_GetExponent(cameraY);
    // Starts the column less than one segment below the screen, so segments are not spent out of
    // sight: with length 15, 305 becomes 245. The world y is then rebuilt from it, so that shadow
    // tinting matches the place drawn.
    if (screenY > kScreenHeight)
    {
        screenY = screenY % length + kScreenHeight;
        running = FP_GetExponent(FP_Add(cameraY, FP_FromInteger(screenY)));
    }

    if (topLine < 0)
    {
        topLine = 0;
    }
    if (bottomLine > kScreenHeight)
    {
        bottomLine = kScreenHeight;
    }

    column.strand->vRender_40B820(kOffScreenX, kOffScreenY, ppOt, 0, 0);

    // This is the lowest segment; if it is already above the top line, so are all the others.
    if (screenY < topLine)
    {
        return;
    }
    const s32 x = FP_GetExponent(column.x);
    for (s32 i = 0; i < column.segmentCount; ++i)
    {
        RenderColumnSegment(column.segments[i], ppOt, x, running - length * i, column.scale, column.r, column.g,
                            column.b, screenX, screenY, topLine, bottomLine);
        // With a top line of 40, a start of 100 and length 15, segments go at 100, 85, 70, 55 and
        // 40, and 25 ends the loop if the count has not.
        screenY -= length;
        if (screenY < topLine)
        {
            break;
        }
    }
}

void ClipPoly_Vertically_4A09E0(Poly_FT4* pPoly, s32 minY, s32 maxY)
{
    ClipPolyVertically(pPoly, minY, maxY);
}
