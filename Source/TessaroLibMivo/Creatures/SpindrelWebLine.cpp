/*
 * Draws a strand as a column of animation segments between mTop and mBottom, with a swing after a
 * touch and a shine that travels down it. The constructor casts a ray from the record's corner to
 * find the line, clips it to the camera, then builds the segments and the shine from those limits.
 * Updates advance either the wobble timer or the shine, and rendering reads the same timers to
 * choose between a swinging strand and a straight one with its shine. Wobble_4E29D0 only sets the
 * timer and the touched point, which WobbledX later turns into a sideways shift.
 */
#include "Creatures/SpindrelWebLine.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Effects/SegmentColumn.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

#include <memory>
#include <new>

namespace {

constexpr s32 kStrandAnimId = 798;
constexpr s32 kShineAnimId = 697;
constexpr s16 kFullScaleLayer = 24;
constexpr s16 kHalfScaleLayer = 5;
constexpr s32 kHalfScaleStrandRaw = 0xB333; // 0.7, a little thicker than half
constexpr s16 kFullScaleShineStep = 2;
constexpr s16 kHalfScaleShineStep = 1;
constexpr u32 kWebLineMask = 1u << 8;
// The search for the line runs this far right and down from the record's corner.
constexpr s32 kSearchReach = 20;
constexpr s32 kScreenHeight = 240;
// The strand's own animation is drawn once outside the screen, so that its segments have a frame.
constexpr s32 kOffScreenX = 640;
constexpr s32 kOffScreenY = 240;
// Half the width of the box a point must fall in to touch the line.
constexpr s32 kHalfWidth = 2;

struct Colour
{
    s16 r;
    s16 g;
    s16 b;
};
constexpr Colour kFullScaleColour = {10, 10, 10};
constexpr Colour kHalfScaleColour = {50, 50, 200};

constexpr u8 kShineGrey = 100;
constexpr s32 kShineScaleRaw = 0x4CCC; // 0.3
constexpr u8 kShineBlend = 1;
constexpr s16 kShineMaxDelay = 10;
constexpr SoundEffect kShineSoundLow = static_cast<SoundEffect>(103);
constexpr SoundEffect kShineSoundHigh = static_cast<SoundEffect>(104);
constexpr s16 kShineMinVolume = 40;
constexpr s16 kShineMaxVolume = 80;

// By the wobble timer: how far the line swings, alternating sides as it dies down.
constexpr s16 kWobbleAmplitudes[SpindrelWebLine::kWobbleFrames + 1] = {0, 1, -3, 2, -4, 4, -6, 4};
// Half a turn of the cosine's 256.
constexpr s32 kHalfTurn = 128;

} // namespace

// The order matters: mAnimation gets its layer and scale first because the segments are
// initialised from it, and the line must be found before the segment count can be worked out.
void SpindrelWebLine::ctor_4E1FC0(Path_TLV* pTlv, s32 tlvInfo)
{
    // A record shorter than its fields is refused, naming the record, before anything is built.
    const s16 recordScale = ReadRecordField<s16>(pTlv, SpindrelWebLineRecord::kScale);

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eSpindrelWebLine_146);
    mTlvInfo = tlvInfo;

    const FlatAnimRecord strand = AnimRec_Mivo(kStrandAnimId);
    u8** ppStrand = Add_Resource_4DC130(ResourceManager::Resource_Anim, strand.mResourceId);
    Animation_Init_424E10(strand.mFrameTableOffset, strand.mMaxW, static_cast<u16>(strand.mMaxH), ppStrand, 1, 1);

    const bool fullSize = recordScale == 0;
    const Colour colour = fullSize ? kFullScaleColour : kHalfScaleColour;
    mAnimation.mRenderLayer = fullSize ? kFullScaleLayer : kHalfScaleLayer;
    mSpriteScale = fullSize ? FP_FromInteger(1) : FP_FromRaw(kHalfScaleStrandRaw);
    mAnimation.mSpriteScale = mSpriteScale;
    // This runs opposite to the record's number: a record scale of 0 gives mScale 1, and anything
    // else gives 0.
    mScale = fullSize ? 1 : 0;
    mSegmentHeight = fullSize ? kFullScaleSegment : kHalfScaleSegment;
    mShineStep = fullSize ? kFullScaleShineStep : kHalfScaleShineStep;
    mRed = colour.r;
    mGreen = colour.g;
    mBlue = colour.b;

    // The corner is only where the search starts. When a line is found, both coordinates are
    // replaced by the line's x and its clipped bottom.
    mPosX = FP_FromInteger(pTlv->mTopLeft.x);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);

    PathLine* line = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    // The ray is a diagonal, so it meets an upright line on either side of the box's middle: from
    // a corner at (100, 50) it ends at (120, 70) and crosses a line at x 110 at the point (110,
    // 60).
    if (sCollisions_DArray_5C1128 &&
        sCollisions_DArray_5C1128->Raycast_417A60(mPosX, mPosY, FP_Add(mPosX, FP_FromInteger(kSearchReach)),
                                                  FP_Add(mPosY, FP_FromInteger(kSearchReach)), &line, &hitX,
                                                  &hitY, kWebLineMask))
    {
        const s32 cameraY = pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset
                                ? FP_GetExponent(pScreenManager_5BB5F4->mCameraOffset->y)
                                : 0;
        mPosX = FP_FromInteger(line->mRect.x);
        // The rectangle's h is the line's lower y, not a height. With the camera's top at 240, a
        // line from 100 to 600 is cut to mTop 240 and mBottom 480.
        mTop = static_cast<s16>(line->mRect.y < cameraY ? cameraY : line->mRect.y);
        mBottom = static_cast<s16>(line->mRect.h > cameraY + kScreenHeight ? cameraY + kScreenHeight : line->mRect.h);
        mPosY = FP_FromInteger(mBottom);
    }
    else
    {
        // Construction still goes on. mTop and mBottom stay 0, so one segment is allocated, but
        // the drawing loop has no height to cover and the destructor releases it as usual.
        mFlags.Set(kDead);
    }

    // A line upside down, or wholly above or below the camera, has nothing to draw.
    mSegmentCount = mBottom < mTop ? 0 : static_cast<s16>((mSegmentHeight + mBottom - mTop) / mSegmentHeight);
    // For mTop 240, mBottom 480 and a segment height of 15 the count is 255 / 15 = 17. A line from
    // 10 to 100 under the same camera top gets mTop 240 and mBottom 100, so its count is 0 and
    // mSegments stays null.
    if (mSegmentCount > 0)
    {
        // This is raw memory. The loop below constructs each element in place, which is why the
        // destructor must destroy them one by one before freeing the block.
        mSegments = static_cast<AnimationUnknown*>(
            mivo_new_malloc_4954D0(static_cast<std::size_t>(mSegmentCount) * sizeof(AnimationUnknown)));
        if (!mSegments)
        {
            // With the count at 0, both the loop below and the one in vRender_4E2530 leave the
            // null array alone.
            mSegmentCount = 0;
        }
        for (s32 i = 0; i < mSegmentCount; ++i)
        {
            InitColumnSegment(*new (&mSegments[i]) AnimationUnknown{}, mAnimation, mAnimation.mRenderLayer,
                              mSpriteScale);
        }
    }

    mWobbleTimer = 0;
    mWobblePoint = mTop;

    const FlatAnimRecord shine = AnimRec_Mivo(kShineAnimId);
    u8** ppShine = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                              static_cast<u32>(shine.mResourceId), 0, 0);
    // The test of ppShine comes first, so a shine whose resource is not loaded skips Init_40A030
    // and takes the failure path below.
    mShineReady = ppShine && mShine.Init_40A030(shine.mFrameTableOffset, gObjList_animations_5C1A24, this,
                                                 static_cast<u16>(shine.mMaxW), static_cast<u16>(shine.mMaxH),
                                                 ppShine, 1, 0, 0) != 0;
    // The segments are already built at this point. mShineReady stays false, which keeps both the
    // renderer and the destructor away from mShine afterwards.
    if (!mShineReady)
    {
        // It may hold video memory or a palette already; it is never drawn.
        mShine.vCleanUp_40C630();
        mShine.mAnimFlags &= ~AnimationBase::eBit3_Render;
        mFlags.Set(kListAddFailed);
        return;
    }
    mShine.mRed = kShineGrey;
    mShine.mGreen = kShineGrey;
    mShine.mBlue = kShineGrey;
    mShine.mRenderLayer = mAnimation.mRenderLayer;
    mShine.mSpriteScale = FP_FromRaw(kShineScaleRaw);
    mShine.mBlendMode = kShineBlend;
    mShine.mAnimFlags &= ~(AnimationBase::eBit15_SemiTrans | AnimationBase::eBit16_Blending);
    mShine.mAnimFlags |= AnimationBase::eBit7_SwapXY;
    mShineY = mTop;
    // The random delay holds back the first run only. Nothing here sets it again, so later runs
    // start as soon as the one before has passed mBottom.
    const s16 delay = Math_RandomRange_496AB0(0, kShineMaxDelay);
    mShineDelay = delay;
}

void SpindrelWebLine::dtor_4E2490()
{
    if (mSegments)
    {
        // mSegmentCount must still be the number constructed, since it tells how many elements to
        // destroy.
        std::destroy_n(mSegments, mSegmentCount);
        mivo_delete_free_495540(mSegments);
        mSegments = nullptr;
    }
    if (mShineReady)
    {
        mShine.vCleanUp_40C630();
        mShineReady = false;
    }
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

// A new touch during a wobble restarts the full count of frames. The point is clamped into mTop to
// mBottom because WobbledX divides by its distance from each end: with mTop 100, a touch at 80
// becomes 100.
void SpindrelWebLine::Wobble_4E29D0(s16 y)
{
    mWobbleTimer = kWobbleFrames;
    s16 point = y < mTop ? mTop : y;
    if (point > mBottom)
    {
        point = mBottom;
    }
    mWobblePoint = point;
}

PSX_RECT* SpindrelWebLine::vGetBoundingRect_4E2B40(PSX_RECT* pRect, s32 /*pointIdx*/)
{
    const s32 x = FP_GetExponent(mPosX);
    // The result holds edges rather than sizes: for x 110 the box runs from 108 in x to 112 in w,
    // with mBottom in h.
    pRect->x = static_cast<s16>(x - kHalfWidth);
    pRect->y = mTop;
    pRect->w = static_cast<s16>(x + kHalfWidth);
    pRect->h = mBottom;
    return pRect;
}

// A wobble takes priority. While its timer runs, the shine waits at the top and its delay is not
// counted down; the update that brings the timer to 0 returns early as well.
void SpindrelWebLine::vUpdate_4E2A50()
{
    if (mWobbleTimer > 0)
    {
        --mWobbleTimer;
        mShineY = mTop;
        return;
    }
    if (mShineDelay <= 0)
    {
        mShineY = static_cast<s16>(mShineY + mShineStep);
        // Passing the lower end sends the shine back to the top and plays one of two sounds at a
        // random volume.
        if (mShineY > mBottom)
        {
            mShineY = mTop;
            const s16 volume = Math_RandomRange_496AB0(kShineMinVolume, kShineMaxVolume);
            const s16 sound = Math_RandomRange_496AB0(static_cast<s16>(kShineSoundLow), static_cast<s16>(kShineSoundHigh));
            SFX_Play_46FA90(static_cast<SoundEffect>(sound), volume, FP_FromInteger(1));
        }
    }
    else
    {
        --mShineDelay;
    }
    mWobblePoint = mTop;
}

// Each side of the touched point follows half a cosine turn, so the touched point and the ends
// swing in opposite directions. With top 100, bottom 200, touch at 150 and timer 6 (amplitude -6),
// y 150 lands at x - 6, y 125 stays at x and y 200 lands at x + 6.
FixedPoint SpindrelWebLine::WobbledX(s32 y) const
{
    const FixedPoint amplitude = FP_FromInteger(kWobbleAmplitudes[mWobbleTimer]);
    if (y < mWobblePoint)
    {
        // The divisor cannot be 0 for the renderer's calls: they pass y above mTop in value, so a
        // point greater than y is greater than mTop too.
        const FixedPoint angle = FP_FromInteger(kHalfTurn * (mWobblePoint - y)) / FP_FromInteger(mWobblePoint - mTop);
        return FP_Add(mPosX, Math_Cosine_496D60(angle) * amplitude);
    }
    if (mWobblePoint == mBottom)
    {
        // Touched at its lower end: the part below the touch is nothing but that end; it hangs still.
        return mPosX;
    }
    const FixedPoint angle = FP_FromInteger(kHalfTurn * (mBottom - y)) / FP_FromInteger(mBottom - mWobblePoint);
    return FP_Subtract(mPosX, Math_Cosine_496D60(angle) * amplitude);
}

void SpindrelWebLine::vRender_4E2530(PrimHeader** ppOt)
{
    if (!pScreenManager_5BB5F4 || !pScreenManager_5BB5F4->mCameraOffset)
    {
        return;
    }
    const FixedPoint cameraX = pScreenManager_5BB5F4->mCameraOffset->x;
    const FixedPoint cameraY = pScreenManager_5BB5F4->mCameraOffset->y;

    // The shine shows only on a strand at rest whose first delay has run out.
    if (mShineReady && mWobbleTimer == 0 && mShineDelay == 0)
    {
        mShine.vRender_40B820(FP_GetExponent(FP_Subtract(mPosX, cameraX)),
                              FP_GetExponent(FP_Subtract(FP_FromInteger(mShineY), cameraY)), ppOt, 0, 0);
        PSX_RECT rect{};
        mShine.Get_Frame_Rect_409E10(&rect);
        pScreenManager_5BB5F4->InvalidateRect_40EC90(rect.x, rect.y, rect.w, rect.h,
                                                     static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
    }

    mAnimation.vRender_40B820(kOffScreenX, kOffScreenY, ppOt, 0, 0);

    const s32 camX = FP_GetExponent(cameraX);
    const s32 camY = FP_GetExponent(cameraY);
    const s32 topLine = mTop - camY;
    const s32 bottomLine = mBottom - camY;
    s32 i = 0;
    // Segments are placed from the bottom up. Heights 480 down to 240 in steps of 15 use 16 of the
    // 17 segments, while a bottom of 485 uses all 17; the check on i keeps the loop inside the
    // array.
    for (s32 y = mBottom; mTop < y && i < mSegmentCount; y -= mSegmentHeight, ++i)
    {
        const FixedPoint x = mWobbleTimer != 0 ? WobbledX(y) : mPosX;
        const s32 wx = FP_GetExponent(x);
        RenderColumnSegment(mSegments[i], ppOt, wx, y, mScale, mRed, mGreen, mBlue, wx - camX, y - camY, topLine,
                            bottomLine);
    }
}

void SpindrelWebLine::vScreenChanged_4E2BC0()
{
    // Only the flag is set here; the segments and the shine are released by the destructor.
    mFlags.Set(kDead);
}
