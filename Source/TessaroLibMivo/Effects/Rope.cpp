#include "Effects/Rope.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoTypes.hpp"
#include "Effects/ShadowZone.hpp"
#include "Map/Map.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"

#include <cstddef>
#include <memory>
#include <new>

namespace {

constexpr s32 kRopeAnimId = 787;
// Every level so far takes the neutral tint.
const TintEntry kRopeTints[] = {{-1, 127, 127, 127}};

constexpr s16 kFullScaleLayer = 24;
constexpr s16 kHalfScaleLayer = 5;
constexpr s32 kHalfScaleRopeRaw = 0xB333; // 0.7
constexpr s32 kScreenHeight = 240;
// The rope's own animation is drawn once outside the screen, so that its segments have a frame.
constexpr s32 kOffScreenX = 640;
constexpr s32 kOffScreenY = 240;
// How far right of the camera cell's left edge a rope is still drawn.
constexpr s32 kDrawRange = 375;

} // namespace

void Rope::ctor_4A0A70(u16 xpos, s16 top, u16 bottom, FixedPoint scale)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eRope_108);

    const FlatAnimRecord record = AnimRec_Mivo(kRopeAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, record.mResourceId);
    Animation_Init_424E10(record.mFrameTableOffset, record.mMaxW, static_cast<u16>(record.mMaxH), ppRes, 1, 1);

    SetTint_425600(kRopeTints, static_cast<LevelIds>(gMap_5C3030.currentLevel));

    mAnimation.mSpriteScale = scale;
    mSpriteScale = scale;
    if (FP_Equal(scale, FP_FromInteger(1)))
    {
        mRopeSegmentLength = kFullScaleSegment;
        mAnimation.mRenderLayer = kFullScaleLayer;
        mScale = 1;
    }
    else
    {
        mRopeSegmentLength = kHalfScaleSegment;
        mAnimation.mRenderLayer = kHalfScaleLayer;
        mAnimation.mSpriteScale = FP_FromRaw(kHalfScaleRopeRaw);
        mSpriteScale = FP_FromRaw(kHalfScaleRopeRaw);
        mScale = 0;
    }

    mAnimation.mRed = static_cast<u8>(mRed);
    mAnimation.mGreen = static_cast<u8>(mGreen);
    mAnimation.mBlue = static_cast<u8>(mBlue);

    mTop = top;
    mBottom = static_cast<s16>(bottom);
    mLeft = static_cast<s16>(xpos);
    mRight = static_cast<s16>(xpos);
    mPosX = FP_FromInteger(xpos);
    mPosY = FP_FromInteger(static_cast<s16>(bottom));

    mSegmentCount = static_cast<s16>(kScreenHeight / mRopeSegmentLength + 1);
    // Heap blocks are only 4-byte aligned; the segments hold pointers.
    const std::size_t segmentBytes = static_cast<std::size_t>(mSegmentCount) * sizeof(AnimationUnknown);
    const std::size_t blockBytes = segmentBytes + alignof(AnimationUnknown);
    mSegmentsRes = ResourceManager::Allocate_New_Locked_Resource_49BF40(kSegmentsResourceType, 0,
                                                                       static_cast<u32>(blockBytes));
    if (!mSegmentsRes)
    {
        // The owner keeps writing to the rope, so it stays; it draws nothing.
        mSegmentCount = 0;
        return;
    }
    void* segments = *mSegmentsRes;
    std::size_t space = blockBytes;
    mSegments = static_cast<AnimationUnknown*>(std::align(alignof(AnimationUnknown), segmentBytes, segments, space));
    for (s32 i = 0; i < mSegmentCount; ++i)
    {
        AnimationUnknown* segment = new (&mSegments[i]) AnimationUnknown{};
        segment->mAnimFlags |= AnimationBase::eBit3_Render;
        segment->mParent = &mAnimation;
        segment->mRenderLayer = mAnimation.mRenderLayer;
        segment->mSpriteScale = scale;
        segment->mAnimFlags &= ~(AnimationBase::eBit15_SemiTrans | AnimationBase::eBit16_Blending);
    }
}

void Rope::dtor_4A0DB0()
{
    if (mSegmentsRes)
    {
        if (mSegments)
        {
            std::destroy_n(mSegments, mSegmentCount);
        }
        ResourceManager::FreeResource_49C330(mSegmentsRes);
        mSegmentsRes = nullptr;
        mSegments = nullptr;
    }
}

void Rope::vRender_4A0E30(PrimHeader** ppOt)
{
    if (!mSegments || mLevelId != gMap_5C3030.currentLevel || mPathId != gMap_5C3030.currentPath ||
        !pScreenManager_5BB5F4 || !pScreenManager_5BB5F4->mCameraOffset)
    {
        return;
    }
    PSX_Point cell{};
    gMap_5C3030.GetCurrentCamCoords_480680(&cell);
    const s32 x = FP_GetExponent(mPosX);
    if (x < cell.x || x > cell.x + kDrawRange)
    {
        return;
    }

    const FixedPoint cameraX = pScreenManager_5BB5F4->mCameraOffset->x;
    const FixedPoint cameraY = pScreenManager_5BB5F4->mCameraOffset->y;
    s16 topLine = static_cast<s16>(FP_GetExponent(FP_Subtract(FP_FromInteger(mTop), cameraY)));
    s16 bottomLine = static_cast<s16>(FP_GetExponent(FP_Subtract(FP_FromInteger(mBottom), cameraY)));

    const s32 length = mRopeSegmentLength;
    s32 running = FP_GetExponent(mPosY);
    if (mBottom < running)
    {
        // Never more than a segment below the bottom line.
        running = (running - mBottom) % length + mBottom;
    }

    const s32 screenX = FP_GetExponent(FP_Subtract(mPosX, cameraX));
    s32 screenY = running - FP_GetExponent(cameraY);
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

    mAnimation.vRender_40B820(kOffScreenX, kOffScreenY, ppOt, 0, 0);

    if (screenY < topLine)
    {
        return;
    }
    const u16 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    for (s32 i = 0; i < mSegmentCount; ++i)
    {
        AnimationUnknown& segment = mSegments[i];
        s16 r = mRed;
        s16 g = mGreen;
        s16 b = mBlue;
        ShadowZone::ShadowZones_Calculate_Colour_463CE0(x, running - length * i, mScale, &r, &g, &b);
        segment.mRed = static_cast<u8>(r);
        segment.mGreen = static_cast<u8>(g);
        segment.mBlue = static_cast<u8>(b);

        segment.vRender_40C690(screenX, screenY, ppOt, 0, 0);
        PSX_RECT rect{};
        segment.GetRenderedSize_40C980(&rect);
        pScreenManager_5BB5F4->InvalidateRect_40EC90(rect.x, rect.y, rect.w, rect.h,
                                                     static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
        ClipPoly_Vertically_4A09E0(&segment.mOtData[buffer], topLine, bottomLine);

        screenY -= length;
        if (screenY < topLine)
        {
            break;
        }
    }
}

void ClipPoly_Vertically_4A09E0(Poly_FT4* pPoly, s32 minY, s32 maxY)
{
    const s16 height = static_cast<s16>(pPoly->mVerts[2].mY - pPoly->mY0);

    const s32 topCut = minY - pPoly->mY0;
    if (topCut > 0 && height >= topCut)
    {
        pPoly->mY0 = static_cast<s16>(pPoly->mY0 + topCut);
        pPoly->mVerts[0].mY = static_cast<s16>(pPoly->mVerts[0].mY + topCut);
        pPoly->mV0 = static_cast<u8>(pPoly->mV0 + topCut);
        pPoly->mVerts[0].mV = static_cast<u8>(pPoly->mVerts[0].mV + topCut);
    }

    const s32 bottomCut = pPoly->mVerts[2].mY - maxY;
    if (bottomCut > 0 && height >= bottomCut)
    {
        for (PrimTexturedVertex* vertex : {&pPoly->mVerts[1], &pPoly->mVerts[2]})
        {
            vertex->mY = static_cast<s16>(vertex->mY - bottomCut);
            vertex->mV = static_cast<u8>(vertex->mV - bottomCut);
        }
    }
}
