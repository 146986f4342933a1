/*
 * Draws a hanging rope as a column of repeated segments. The constructor fixes segment length,
 * layer and scale by size, tints the animation and allocates enough segments for one screen
 * height. Rendering checks level, path and horizontal position, then hands the current ends and
 * position to RenderHangingColumn.
 */
#include "Effects/Rope.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoTypes.hpp"
#include "Map/Map.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"

namespace {

constexpr s32 kRopeAnimId = 787;
// Every level so far takes the neutral tint.
const TintEntry kRopeTints[] = {{-1, 127, 127, 127}};

constexpr s16 kFullScaleLayer = 24;
constexpr s16 kHalfScaleLayer = 5;
constexpr s32 kHalfScaleRopeRaw = 0xB333; // 0.7
constexpr s32 kScreenHeight = 240;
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
    // Any scale other than exactly 1.0 counts as the small rope and is drawn at 0.7, whatever
    // value was passed in.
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

    // Copied before the segments are allocated, since that call is given this animation.
    mAnimation.mRed = static_cast<u8>(mRed);
    mAnimation.mGreen = static_cast<u8>(mGreen);
    mAnimation.mBlue = static_cast<u8>(mBlue);

    mTop = top;
    mBottom = static_cast<s16>(bottom);
    // Left and right are the same, so the rope has no width of its own; its position is the x
    // given and the bottom end.
    mLeft = static_cast<s16>(xpos);
    mRight = static_cast<s16>(xpos);
    mPosX = FP_FromInteger(xpos);
    mPosY = FP_FromInteger(static_cast<s16>(bottom));

    // The added one covers the remainder the division drops: a segment length of 7 would give 34 +
    // 1 = 35 segments, or 245 lines for a 240-line screen.
    mSegmentCount = static_cast<s16>(kScreenHeight / mRopeSegmentLength + 1);
    mSegmentsRes = AllocateColumnSegments(kSegmentsResourceType, mSegmentCount, mAnimation, mAnimation.mRenderLayer,
                                          scale, &mSegments);
    if (!mSegmentsRes)
    {
        // The owner keeps writing to the rope, so it stays; it draws nothing.
        mSegmentCount = 0;
    }
}

void Rope::dtor_4A0DB0()
{
    FreeColumnSegments(mSegmentsRes, mSegments, mSegmentCount);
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
    // Both ends count: with the cell at 1000, ropes from 1000 to 1375 are drawn. Height is not
    // tested here.
    if (x < cell.x || x > cell.x + kDrawRange)
    {
        return;
    }
    // The ends and position are read again on each render, so changes the owner makes show up the
    // next time the rope is drawn.
    RenderHangingColumn({&mAnimation, mSegments, mSegmentCount, mRopeSegmentLength, mPosX, mPosY, mTop, mBottom,
                         mScale, mRed, mGreen, mBlue},
                        ppOt);
}
