/*
 * Builds, shortens and draws the strand as a column of segments between an upper end that stays
 * put and a lower end that moves. Construction derives segment height, layer and thickness from
 * the scale, then allocates the segments from the prepared animation. Updates do nothing until the
 * release flag is 1; from then on they raise the lower end until it meets the top and the object
 * is marked dead. Rendering passes both ends on afresh each time, so changing the lower end is
 * enough to change the drawn length.
 */
#include "Creatures/SpindrelWeb.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoTypes.hpp"
#include "Effects/SegmentColumn.hpp"
#include "Map/Map.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"

namespace {

constexpr s32 kStrandAnimId = 798;
constexpr s16 kFullScaleLayer = 24;
constexpr s16 kHalfScaleLayer = 5;
constexpr s32 kHalfScaleStrandRaw = 0xB333; // 0.7, a little thicker than half
// At half size the strand hangs a little to the right of the spinner's middle.
constexpr s32 kHalfScaleShift = 2;
constexpr s16 kStrandGrey = 128;
constexpr s32 kScreenHeight = 240;
// How far right of the camera cell's left edge the strand is still drawn.
constexpr s32 kDrawRange = 1024;

} // namespace

void SpindrelWeb::ctor_4E1840(FixedPoint xpos, s16 top, s16 bottom, FixedPoint scale)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eSpindrelWeb_108);

    const bool fullSize = FP_Equal(scale, FP_FromInteger(1));
    mSegmentHeight = fullSize ? kFullScaleSegment : kHalfScaleSegment;

    const FlatAnimRecord record = AnimRec_Mivo(kStrandAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, record.mResourceId);
    Animation_Init_424E10(record.mFrameTableOffset, record.mMaxW, static_cast<u16>(record.mMaxH), ppRes, 1, 1);

    mAnimation.mRenderLayer = fullSize ? kFullScaleLayer : kHalfScaleLayer;
    mSpriteScale = fullSize ? FP_FromInteger(1) : FP_FromRaw(kHalfScaleStrandRaw);
    mAnimation.mSpriteScale = mSpriteScale;
    mScale = fullSize ? 1 : 0;
    mPosX = fullSize ? xpos : FP_Add(xpos, FP_FromInteger(kHalfScaleShift));
    mAnimation.mRed = kStrandGrey;
    mAnimation.mGreen = kStrandGrey;
    mAnimation.mBlue = kStrandGrey;
    mBottom = bottom;
    mPosY = FP_FromInteger(bottom);
    mTop = top;

    // As many whole segments as fit the screen's height: 240 / 15 = 16 at full size, 240 / 7 = 34
    // at half, the remainder dropped.
    mSegmentCount = static_cast<s16>(kScreenHeight / mSegmentHeight);
    mSegmentsRes = AllocateColumnSegments(kSegmentsResourceType, mSegmentCount, mAnimation, mAnimation.mRenderLayer,
                                          mSpriteScale, &mSegments);
    if (!mSegmentsRes)
    {
        // Nothing to draw it with: the spinner finds no strand by its id and lets it be.
        mSegmentCount = 0;
        mFlags.Set(kDead);
    }
    mReleased = 0;
}

void SpindrelWeb::dtor_4E1B20()
{
    FreeColumnSegments(mSegmentsRes, mSegments, mSegmentCount);
}

void SpindrelWeb::vUpdate_4E1F40()
{
    if (mReleased != 1)
    {
        return;
    }
    // Only mBottom moves; mPosY stays where it was. A strand from 280 to 290 shrinks to 282, then
    // to 274, which is past the top, so the second update ends it.
    mBottom = static_cast<s16>(mBottom - kReleaseStep);
    if (mTop >= mBottom)
    {
        mFlags.Set(kDead);
    }
}

void SpindrelWeb::vRender_4E1BA0(PrimHeader** ppOt)
{
    if (!mSegments || mLevelId != gMap_5C3030.currentLevel || mPathId != gMap_5C3030.currentPath ||
        !pScreenManager_5BB5F4 || !pScreenManager_5BB5F4->mCameraOffset)
    {
        return;
    }
    PSX_Point cell{};
    gMap_5C3030.GetCurrentCamCoords_480680(&cell);
    const s32 x = FP_GetExponent(mPosX);
    // Only x is tested, with both limits included: for a cell at 1000 the strand is drawn from
    // 1000 to 2024.
    if (x < cell.x || x > cell.x + kDrawRange)
    {
        return;
    }
    RenderHangingColumn({&mAnimation, mSegments, mSegmentCount, mSegmentHeight, mPosX, mPosY, mTop, mBottom, mScale,
                         kStrandGrey, kStrandGrey, kStrandGrey},
                        ppOt);
}

void SpindrelWeb::vScreenChanged_4E1F80()
{
    ScreenChanged_4DC0A0();
}
