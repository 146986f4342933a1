#include "Effects/Shadow.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Map/Collisions.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"

#include <algorithm>

namespace {

constexpr s32 kShadowAnimId = 614;

constexpr s32 kFloorSearchDepth = 240;
constexpr u32 kFullPlaneLines = 0x0F;
constexpr u32 kHalfPlaneLines = 0xF0;
// The short rays that look for the next floor line past an end of the one found.
constexpr s32 kEdgeRayGap = 4;
constexpr s32 kEdgeRayHalfHeight = 2;
constexpr s32 kMaxHeight = 6;
constexpr s16 kLayerFullSize = 26;
constexpr s16 kLayerHalfSize = 7;
constexpr u8 kColourHalfSize = 63;
constexpr u8 kColour = 127;

constexpr FixedPoint kOne = FP_FromInteger(1);
constexpr FixedPoint kHalf = FP_FromRaw(0x8000);
constexpr FixedPoint kThreeQuarters = FP_FromRaw(0xC000);

constexpr u32 kAnimFlagsCleared = AnimationBase::eBit3_Render | AnimationBase::eBit16_Blending;
constexpr u32 kAnimFlagsSet = AnimationBase::eBit2_Animate | AnimationBase::eBit8_Loop |
                              AnimationBase::eBit15_SemiTrans | AnimationBase::eBit17_OwnPalette |
                              AnimationBase::eBit18_IsLastFrame | AnimationBase::eBit20_NoFrameOffsets |
                              AnimationBase::eBit21_Initialised;

const FP_Point* ScreenCamera()
{
    return pScreenManager_5BB5F4 ? pScreenManager_5BB5F4->mCameraOffset : nullptr;
}

// The room around a shadow's rays that the lines gathered for them take in, so that an owner on
// the move gathers them again only every few frames.
constexpr s32 kRoomToMoveX = 32;
constexpr s32 kRoomToMoveY = 16;

// The shadow's rays: the one down from the object and the short ones past the ends of the floor
// found. An answer kept from an earlier frame is given again while the lines are as they were then;
// otherwise it is searched for among the lines near the shadow, which these rays stay among (within
// the frame's width and a few pixels). Those are gathered with room around and kept with the
// answers, and gathered again once the rays leave them or the lines change.
class ShadowRays
{
public:
    ShadowRays(Collisions& lines, u32 generation, Shadow::RayAnswers& answers, s32 x, s32 top, s32 frameLeft,
               s32 frameRight)
        : mLines(lines), mAnswers(answers)
    {
        constexpr s32 kMargin = kEdgeRayGap + kEdgeRayHalfHeight + 2;
        mMinX = std::min(x, frameLeft) - kMargin;
        mMaxX = std::max(x, frameRight) + kMargin;
        mMinY = top - kMargin;
        mMaxY = top + kFloorSearchDepth + kMargin;

        if (mAnswers.lines != &lines || mAnswers.generation != generation)
        {
            mAnswers.lines = &lines;
            mAnswers.generation = generation;
            mAnswers.regionKept = false;
            for (Shadow::RayAnswer& answer : mAnswers.rays)
            {
                answer.known = false;
            }
        }
    }

    bool Cast(s32 which, FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, PathLine** ppLine,
              FixedPoint* pHitX, FixedPoint* pHitY, u32 mask)
    {
        Shadow::RayAnswer& answer = mAnswers.rays[which];
        if (!answer.known || answer.x1 != x1 || answer.y1 != y1 || answer.x2 != x2 || answer.y2 != y2 ||
            answer.mask != mask)
        {
            Search(answer, x1, y1, x2, y2, mask);
        }
        // A miss leaves the hit point as it was.
        *ppLine = answer.line;
        if (answer.hit)
        {
            *pHitX = answer.hitX;
            *pHitY = answer.hitY;
        }
        return answer.hit;
    }

private:
    // Out of line: most frames' rays are answered from what was kept.
    [[gnu::noinline]] void Search(Shadow::RayAnswer& answer, FixedPoint x1, FixedPoint y1, FixedPoint x2,
                                  FixedPoint y2, u32 mask)
    {
        GatherLines();
        answer = Shadow::RayAnswer{x1, y1, x2, y2, mask, true, false, nullptr, FixedPoint{}, FixedPoint{}};
        answer.hit = mLines.RaycastInRegion(mAnswers.region, x1, y1, x2, y2, &answer.line, &answer.hitX,
                                            &answer.hitY, mask) == 1;
    }

    // Any region's lines give the answers of a search of all of them; one that holds this frame's
    // rays spares that search.
    void GatherLines()
    {
        Collisions::RayRegion& region = mAnswers.region;
        if (mAnswers.regionKept && region.minX <= mMinX && region.maxX >= mMaxX && region.minY <= mMinY &&
            region.maxY >= mMaxY)
        {
            return;
        }
        region.minX = mMinX - kRoomToMoveX;
        region.maxX = mMaxX + kRoomToMoveX;
        region.minY = mMinY - kRoomToMoveY;
        region.maxY = mMaxY + kRoomToMoveY;
        mLines.CollectLinesMeeting(region);
        if (region.overflowed)
        {
            // Too many lines with the room: without it the rays may still be searched among them.
            region.minX = mMinX;
            region.maxX = mMaxX;
            region.minY = mMinY;
            region.maxY = mMaxY;
            mLines.CollectLinesMeeting(region);
        }
        mAnswers.regionKept = true;
    }

    Collisions& mLines;
    Shadow::RayAnswers& mAnswers;
    s32 mMinX = 0;
    s32 mMaxX = 0;
    s32 mMinY = 0;
    s32 mMaxY = 0;
};

} // namespace

void Shadow::ctor_4AC990()
{
    const FlatAnimRecord record = AnimRec_Mivo(kShadowAnimId);
    u8** ppRes = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                           static_cast<u32>(record.mResourceId), 1, 0);
    mAnimation.Init_40A030(record.mFrameTableOffset, gObjList_animations_5C1A24, nullptr, record.mMaxW, record.mMaxH,
                           ppRes, 1, 0, 0);

    mFlags &= static_cast<u16>(~kFromFrameBottom);
    mFlags |= kEnabled;

    mAnimation.mBlendMode = static_cast<u8>(TPageAbr::eBlend_2);
    mAnimation.mAnimFlags &= ~kAnimFlagsCleared;
    mAnimation.mAnimFlags |= kAnimFlagsSet;
}

void Shadow::dtor_4ACA30()
{
    mAnimation.vCleanUp_40C630();
    if (mAnimation.mAnimRes)
    {
        ResourceManager::FreeResource_49C330(mAnimation.mAnimRes);
        mAnimation.mAnimRes = nullptr;
    }
}

void Shadow::Calculate_Position_4ACA50(FixedPoint xpos, FixedPoint ypos, const PSX_RECT* pFrameRect,
                                       FixedPoint spriteScale, s16 scale)
{
    if (!(mFlags & kEnabled))
    {
        return;
    }

    // Back from 640-wide screen units to the camera's 368.
    const s32 frameLeft = pFrameRect->x * 23 / 40;
    const s32 frameRight = pFrameRect->w * 23 / 40;

    const FP_Point* camera = ScreenCamera();
    const u32 mask = scale ? kFullPlaneLines : kHalfPlaneLines;
    mAnimation.mRenderLayer = scale ? kLayerFullSize : kLayerHalfSize;
    if (!camera)
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        return;
    }

    const FixedPoint startY = (mFlags & kFromFrameBottom) ? FP_FromInteger(pFrameRect->h) + camera->y : ypos;
    if (!sCollisions_DArray_5C1128)
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        return;
    }
    Collisions& lines = *sCollisions_DArray_5C1128;
    const u32 generation = lines.LinesGeneration();
    const RayAnswers::PlacementInputs inputs{xpos,          ypos,          spriteScale,   camera->x, camera->y,
                                             &lines,        generation,    pFrameRect->x, pFrameRect->w,
                                             pFrameRect->h, scale,         mFlags};
    RayAnswers::Placement& kept = mRayAnswers.placement;
    if (mRayAnswers.placementKept && kept.inputs == inputs)
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
        mX = kept.x;
        mY = kept.y;
        mShadowScale = kept.shadowScale;
        mLeft = kept.left;
        mRight = kept.right;
        mTop = kept.top;
        mBottom = kept.bottom;
        return;
    }
    mRayAnswers.placementKept = false;

    const s32 cameraX = FP_GetExponent(camera->x);
    ShadowRays rays(lines, generation, mRayAnswers, FP_GetExponent(xpos), FP_GetExponent(startY), cameraX + frameLeft,
                    cameraX + frameRight);
    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    if (!rays.Cast(RayAnswers::kDown, xpos, startY, xpos, startY + FP_FromInteger(kFloorSearchDepth), &pLine, &hitX,
                   &hitY, mask))
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        return;
    }

    s32 lineLeft = pLine->mRect.x - cameraX;
    s32 lineRight = pLine->mRect.w - cameraX;
    if (lineRight < lineLeft)
    {
        std::swap(lineLeft, lineRight);
    }

    mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    mX = xpos;
    mY = hitY;

    // A quarter of the size at the far end of the search.
    mShadowScale = FP_Multiply(
        kOne - FP_Divide(FP_Multiply(hitY - startY, kThreeQuarters), FP_FromInteger(kFloorSearchDepth)), spriteScale);

    // The floor may go on in another line past either end of the one found.
    const FixedPoint cameraWholeX = FP_Floor(camera->x);
    const FixedPoint edgeRay = FP_FromInteger(kEdgeRayHalfHeight);
    if (frameLeft < lineLeft)
    {
        const FixedPoint x = cameraWholeX + FP_FromInteger(lineLeft - 1) - FP_FromInteger(kEdgeRayGap);
        if (rays.Cast(RayAnswers::kPastLeft, x, hitY - edgeRay, x, hitY + edgeRay, &pLine, &hitX, &hitY, mask))
        {
            lineLeft = std::min(pLine->mRect.x, pLine->mRect.w) - cameraX;
        }
    }
    if (lineRight < frameRight)
    {
        const FixedPoint x = cameraWholeX + FP_FromInteger(lineRight + 1) + FP_FromInteger(kEdgeRayGap);
        if (rays.Cast(RayAnswers::kPastRight, x, hitY - edgeRay, x, hitY + edgeRay, &pLine, &hitX, &hitY, mask))
        {
            lineRight = std::max(pLine->mRect.x, pLine->mRect.w) - cameraX;
        }
    }

    mLeft = static_cast<s16>(std::max(frameLeft, lineLeft));
    mRight = static_cast<s16>(std::min(frameRight, lineRight));

    const s32 height = std::min(FP_GetExponent(FP_Multiply(mShadowScale, FP_FromInteger(kMaxHeight))), kMaxHeight);
    const s32 floorY = FP_GetExponent(mY - camera->y);
    mTop = static_cast<s16>(floorY + height / -2);
    mBottom = static_cast<s16>(mTop + height);

    kept = RayAnswers::Placement{inputs, mX, mY, mShadowScale, mLeft, mTop, mRight, mBottom};
    mRayAnswers.placementKept = true;
}

void Shadow::Render_4ACE60(PrimHeader** ppOt)
{
    if (!(mFlags & kEnabled))
    {
        return;
    }

    mAnimation.mSpriteScale = kOne;
    const u8 colour = mShadowScale == kHalf ? kColourHalfSize : kColour;
    mAnimation.mRed = colour;
    mAnimation.mGreen = colour;
    mAnimation.mBlue = colour;

    mAnimation.vRender_40B820(mLeft, mTop, ppOt, static_cast<s16>(mRight - mLeft + 1), mBottom - mTop + 1);

    if (pScreenManager_5BB5F4)
    {
        PSX_RECT frameRect{};
        mAnimation.Get_Frame_Rect_409E10(&frameRect);
        pScreenManager_5BB5F4->InvalidateRect_40EC90(frameRect.x, frameRect.y, frameRect.w, frameRect.h,
                                                     static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
    }
}
