/*
 * Draws a flickering bolt as a chain of small sprites along a smooth curve between two fixed
 * screen points. Random or waving segment points are laid between the ends, spline weights turn
 * them into sprite positions, and those are copied into the primitives of both display buffers.
 * The update spreads this over several calls through mState, and each stage reads what the one
 * before it wrote, so the order must hold. Drawing starts only after the first copy. A thick bolt
 * ends by its age, while a thin one keeps flickering past it.
 */
#include "Effects/ZapLine.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoMemory.hpp"
#include "Game/GameLoop.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

namespace {

// Sizes and look of one sort of bolt. The product of the two counts is the number of sprites and
// sizes most of the buffers: 28 * 10 = 280 for the thick bolt and 12 * 20 = 240 for the thin one.
struct ZapKind
{
    s16 segments;
    s16 spritesPerSegment;
    s32 animId;
    TPageAbr blendMode;
};

constexpr ZapKind kThick = {28, 10, ZapLine::kThickAnimId, TPageAbr::eBlend_1};
constexpr ZapKind kThin = {12, 20, ZapLine::kThinAnimId, TPageAbr::eBlend_3};

// 0.1 as the fixed-point value the thin bolt's sideways kick is scaled by.
constexpr s32 kThinKickRaw = 0x1999;
// 1.5: how far the thick bolt's wave swings across its own direction.
constexpr s32 kThickSwingRaw = 0x18000;
// In units of 1/256 turn per segment point. The thick bolt's inner points 1 to 26 reach 468, so
// its wave makes a little under two turns.
constexpr s32 kThickAngleStep = 18;
// The thick bolt's jitter: calmer in its first and last frames.
constexpr s16 kCalmFrames = 8;
// Powers of two for the jitter range: a shift of 3 gives offsets of -4 to 3, a shift of 4 gives -8
// to 7.
constexpr s32 kCalmShift = 3;
constexpr s32 kWildShift = 4;
constexpr s32 kDirtyMargin = 25;
constexpr s16 kRoundingAddend = 11;

// Any type other than thin counts as thick, the same split CalculateSegmentPoints makes.
const ZapKind& KindOf(ZapLineType type)
{
    return type == ZapLineType::eThin_1 ? kThin : kThick;
}

} // namespace

void ZapLine::ctor_4CC690(FixedPoint xPosSource, FixedPoint yPosSource, FixedPoint xPosDest, FixedPoint yPosDest,
                          s16 aliveTime, ZapLineType type, Layer layer)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    mType = type;
    SetType(MivoTypes::eZapLine_135);

    const ZapKind& kind = KindOf(type);
    mNumberOfSegments = kind.segments;
    mNumberOfSpritesPerSegment = kind.spritesPerSegment;
    mNumberOfSprites = static_cast<s16>(kind.segments * kind.spritesPerSegment);
    mTPageAbr = kind.blendMode;
    mAliveTime = aliveTime;
    // The source in map coordinates is kept for the camera test when drawing; the curve itself
    // uses the screen positions worked out at the end of construction.
    mPosX = xPosSource;
    mPosY = yPosSource;

    const FlatAnimRecord rec = AnimRec_Mivo(kind.animId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    if (!ppRes)
    {
        LOG_ERROR("A bolt without its art (Anim " << rec.mResourceId << ") is gone at once");
        mFlags.Set(kDead);
        return;
    }
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    if (mFlags.Get(kListAddFailed))
    {
        mFlags.Set(kDead);
        return;
    }
    mAnimation.mAnimFlags |= AnimationBase::eBit25_FrameInVram;
    mAnimation.mAnimFlags &= ~static_cast<u32>(AnimationBase::eBit15_SemiTrans);
    mAnimation.mRenderLayer = static_cast<s16>(layer);

    // Heap blocks are only 4-byte aligned; the primitives hold pointers.
    const std::size_t sprtBytes = static_cast<std::size_t>(mNumberOfSprites) * sizeof(Prim_Sprt[2]);
    // The spare alignof(Prim_Sprt) bytes let std::align move the start forward and still fit all
    // the sprites.
    const std::size_t blockBytes = sprtBytes + alignof(Prim_Sprt);
    mSprtResource =
        ResourceManager::Allocate_New_Locked_Resource_49BF40(kSpritesResourceType, 0, static_cast<u32>(blockBytes));
    // These three buffers are not filled here: the weights and segment points are written in state
    // 0 and the sprite positions in state 1, before anything reads them.
    mSpritePositions = static_cast<PSX_Point*>(mivo_malloc_non_zero_4954F0(sizeof(PSX_Point) * mNumberOfSprites));
    mSplineWeights = static_cast<FixedPoint(*)[3]>(
        mivo_malloc_non_zero_4954F0(sizeof(FixedPoint[3]) * static_cast<std::size_t>(mNumberOfSpritesPerSegment)));
    mSegmentPoints = static_cast<FP_Point*>(
        mivo_malloc_non_zero_4954F0(sizeof(FP_Point) * static_cast<std::size_t>(mNumberOfSegments)));
    // mSprts is set only after this test, so later code can check that one pointer and know that
    // all four buffers exist. Those that were obtained are released by the destructor.
    if (!mSprtResource || !mSpritePositions || !mSplineWeights || !mSegmentPoints)
    {
        LOG_ERROR("No room for a bolt's " << mNumberOfSprites << " sprites: it is gone at once");
        mFlags.Set(kDead);
        return;
    }
    void* place = *mSprtResource;
    std::size_t space = blockBytes;
    mSprts = static_cast<Prim_Sprt(*)[2]>(std::align(alignof(Prim_Sprt), sprtBytes, place, space));
    for (s32 i = 0; i < mNumberOfSprites; ++i)
    {
        // The block is raw memory, so each pair of primitives, one per display buffer, is
        // constructed in place before its fields are set.
        new (&mSprts[i]) Prim_Sprt[2]{};
    }

    mState = 0;
    mTimer = 0;
    if (mAnimation.mAnimFlags & AnimationBase::eBit13_Is8Bit)
    {
        mTPageMode = TPageMode::e8Bit_1;
    }
    else if (mAnimation.mAnimFlags & AnimationBase::eBit14_Is16Bit)
    {
        mTPageMode = TPageMode::e16Bit_2;
    }
    else
    {
        mTPageMode = TPageMode::e4Bit_0;
    }

    // Video memory is addressed in 16-bit units; a texel row of a 4- or 8-bit frame packs 4 or 2
    // texels into each.
    s32 u = mAnimation.mVramRect.x & 63;
    if (mTPageMode == TPageMode::e4Bit_0)
    {
        u *= 4;
    }
    else if (mTPageMode == TPageMode::e8Bit_1)
    {
        u *= 2;
    }
    const u8 v = static_cast<u8>(mAnimation.mVramRect.y & 0xFF);
    s16 frameW = 0;
    s16 frameH = 0;
    mAnimation.Get_Frame_Width_Height_40C400(&frameW, &frameH);
    // The sprites take the frame's size less one in each direction.
    const s16 w = static_cast<s16>(frameW - 1);
    const s16 h = static_cast<s16>(frameH - 1);
    const u16 clut = static_cast<u16>(PSX_getClut_4F6350(mAnimation.mPalX, mAnimation.mPalY));

    for (s32 i = 0; i < mNumberOfSprites; ++i)
    {
        // Everything but the position is set once here; later updates write only mX and mY.
        for (Prim_Sprt& sprt : mSprts[i])
        {
            Sprt_Init_4F8910(&sprt);
            Poly_Set_SemiTrans_4F8A60(&sprt.mBase, 1);
            Poly_Set_Blending_4F8A20(&sprt.mBase, 1);
            sprt.mClut = clut;
            sprt.mU = static_cast<u8>(u);
            sprt.mV = v;
            sprt.mW = w;
            sprt.mH = h;
        }
    }

    // Comes after the animation is set up, because the end points include the frame's offset.
    CalculateSourceAndDestinationPositions_4CCAD0(xPosSource, yPosSource, xPosDest, yPosDest);
}

// Also runs for a bolt whose construction stopped halfway. mSprts points into the resource block,
// so it is cleared with it and not freed on its own.
ZapLine::~ZapLine()
{
    if (mSprtResource)
    {
        ResourceManager::FreeResource_49C330(mSprtResource);
        mSprtResource = nullptr;
        mSprts = nullptr;
    }
    mivo_non_zero_free_495560(mSpritePositions);
    mivo_non_zero_free_495560(mSplineWeights);
    mivo_non_zero_free_495560(mSegmentPoints);
    mSpritePositions = nullptr;
    mSplineWeights = nullptr;
    mSegmentPoints = nullptr;
}

// Turns both ends from map to screen positions: the camera offset comes off, x is scaled to the PC
// width, and the frame's offset is added. This is done once, so the bolt keeps its place on the
// screen if the camera offset changes later.
void ZapLine::CalculateSourceAndDestinationPositions_4CCAD0(FixedPoint xPosSource, FixedPoint yPosSource,
                                                            FixedPoint xPosDest, FixedPoint yPosDest)
{
    FixedPoint camX{};
    FixedPoint camY{};
    if (pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset)
    {
        camX = pScreenManager_5BB5F4->mCameraOffset->x;
        camY = pScreenManager_5BB5F4->mCameraOffset->y;
    }
    mXPosSrc = ScaleX_PsxToPc16(static_cast<s16>(FP_GetExponent(FP_Subtract(xPosSource, camX))), kRoundingAddend);
    mYPosSrc = static_cast<s16>(FP_GetExponent(FP_Subtract(yPosSource, camY)));
    mXPosDst = ScaleX_PsxToPc16(static_cast<s16>(FP_GetExponent(FP_Subtract(xPosDest, camX))), kRoundingAddend);
    mYPosDst = static_cast<s16>(FP_GetExponent(FP_Subtract(yPosDest, camY)));

    s16 xOffset = 0;
    s16 yOffset = 0;
    // The offset is read from the frame data, so it stays 0 when the animation has none.
    if (mAnimation.mAnimRes)
    {
        mAnimation.Get_Frame_Offset_40C480(&xOffset, &yOffset);
    }
    mXPosSrc = static_cast<s16>(mXPosSrc + xOffset);
    mXPosDst = static_cast<s16>(mXPosDst + xOffset);
    mYPosSrc = static_cast<s16>(mYPosSrc + yOffset);
    mYPosDst = static_cast<s16>(mYPosDst + yOffset);
}

// Fills the weights of a quadratic B-spline, doubled: (1-t)^2, 1 + 2t - 2t^2 and t^2. At t = 0
// they are 1, 1, 0 and at t = 0.5 they are 0.25, 1.5, 0.25. They depend only on the number of
// sprites per segment, so one call in state 0 serves the bolt's whole life.
void ZapLine::CalculateZapPoints_4CD340()
{
    const FixedPoint step = FP_Divide(FP_FromInteger(1), FP_FromInteger(mNumberOfSpritesPerSegment));
    FixedPoint t{};
    for (s32 j = 0; j < mNumberOfSpritesPerSegment; ++j)
    {
        const FixedPoint tSquared = FP_Multiply(t, t);
        const FixedPoint twoT = FP_Multiply(t, FP_FromInteger(2));
        mSplineWeights[j][0] = FP_Add(FP_Subtract(tSquared, twoT), FP_FromInteger(1));
        mSplineWeights[j][1] =
            FP_Subtract(FP_Add(FP_FromInteger(1), twoT), FP_Multiply(tSquared, FP_FromInteger(2)));
        mSplineWeights[j][2] = tSquared;
        // t stops one step short of 1, as that point is where the next segment begins: with 10
        // sprites it runs from 0 to about 0.9.
        FP_AddAssign(t, step);
    }
}

// Sets the first and last segment points to the exact ends and returns the start with the step
// between points. The callers unpack the result by position, so the order of its fields matters.
ZapLine::SegmentSteps ZapLine::PinEndPoints()
{
    const FixedPoint srcX = FP_FromInteger(mXPosSrc);
    const FixedPoint srcY = FP_FromInteger(mYPosSrc);
    mSegmentPoints[0] = {srcX, srcY};
    mSegmentPoints[mNumberOfSegments - 1] = {FP_FromInteger(mXPosDst), FP_FromInteger(mYPosDst)};

    const FixedPoint segments = FP_FromInteger(mNumberOfSegments);
    // The distance is divided by the number of segments. Over 120 pixels with 12 segments the step
    // is 10, so inner point 10 starts from 100 and the last point, 11, lies on the end at 120.
    return {srcX, srcY, FP_Divide(FP_FromInteger(mXPosDst - mXPosSrc), segments),
            FP_Divide(FP_FromInteger(mYPosDst - mYPosSrc), segments)};
}

void ZapLine::CalculateThinSpriteSegmentPositions_4CD110()
{
    const s32 last = mNumberOfSegments - 1;
    const auto [srcX, srcY, stepX, stepY] = PinEndPoints();
    // (-stepY, stepX) is the step turned by a right angle, so the kick moves a point sideways off
    // the straight line and not along it.
    const FixedPoint kickX = FP_Multiply(FP_Negate(stepY), FP_FromRaw(kThinKickRaw));
    const FixedPoint kickY = FP_Multiply(stepX, FP_FromRaw(kThinKickRaw));
    for (s32 i = 1; i < last; ++i)
    {
        const u8 random = Math_NextRandom();
        // r runs from -16 to 15. With a step of 10 pixels the kick is about 1 pixel, so a point
        // strays up to about 16 pixels to one side.
        const FixedPoint r = FP_FromInteger((random & 0x1F) - 16);
        const FixedPoint along = FP_FromInteger(i);
        mSegmentPoints[i].x = FP_Add(FP_Add(srcX, FP_Multiply(along, stepX)), FP_Multiply(kickX, r));
        mSegmentPoints[i].y = FP_Add(FP_Add(srcY, FP_Multiply(along, stepY)), FP_Multiply(kickY, r));
    }
}

void ZapLine::CalculateThickSpriteSegmentPositions_4CCD50()
{
    s32 shift = kWildShift;
    if (mTimer < kCalmFrames)
    {
        // Ages 0 to 3 give a shift of 3 and ages 4 to 7 already give 4, the full jitter. The
        // branch below mirrors this for the last frames of the lifetime.
        shift = mTimer / 4 + kCalmShift;
    }
    else if (mAliveTime - mTimer < kCalmFrames)
    {
        shift = (mAliveTime - mTimer) / 4 + kCalmShift;
    }
    // Only an age far past the lifetime could bring the shift below 1; the range stays at least 1.
    const s32 range = shift > 0 ? 1 << shift : 1;
    // Half the range is taken off each random value to centre it on 0: for a range of 16, values
    // of 0 to 15 become -8 to 7.
    const s32 half = shift > 0 ? 1 << (shift - 1) : 0;

    // The phase jumps by half a turn every 8 frames, which flips the sign of the cosine, so the
    // wave swings to and fro.
    const s32 phase = (sGnFrame_5C1B84 & 8) ? 0 : 128;

    const s32 last = mNumberOfSegments - 1;
    const auto [srcX, srcY, stepX, stepY] = PinEndPoints();
    const FixedPoint swingX = FP_Multiply(FP_Negate(stepX), FP_FromRaw(kThickSwingRaw));
    const FixedPoint swingY = FP_Multiply(stepY, FP_FromRaw(kThickSwingRaw));
    for (s32 i = 1; i < last; ++i)
    {
        // The cast to a byte wraps the angle at a full turn of 256: point 15 without a phase has
        // 270, which becomes 14.
        const u8 angle = static_cast<u8>(phase + kThickAngleStep * i);
        const FixedPoint c = Math_Cosine_496CD0(angle);
        const FixedPoint along = FP_FromInteger(i);
        // x and y draw separate random bytes, so a point is shaken in both directions
        // independently.
        const u8 jitterX = Math_NextRandom();
        mSegmentPoints[i].x = FP_Add(FP_Add(FP_Add(srcX, FP_Multiply(along, stepX)), FP_Multiply(c, swingX)),
                                     FP_FromInteger(jitterX % range - half));
        const u8 jitterY = Math_NextRandom();
        mSegmentPoints[i].y = FP_Add(FP_Add(FP_Add(srcY, FP_Multiply(along, stepY)), FP_Multiply(c, swingY)),
                                     FP_FromInteger(jitterY % range - half));
    }
}

void ZapLine::CalculateSegmentPoints()
{
    if (mType == ZapLineType::eThin_1)
    {
        CalculateThinSpriteSegmentPositions_4CD110();
    }
    else
    {
        CalculateThickSpriteSegmentPositions_4CCD50();
    }
}

// Blends three neighbouring segment points into the sprites of one segment. The curve runs from
// midway between the first two towards midway between the last two, so adjoining segments meet
// there. Their sprites go into mSpritePositions from segment * mNumberOfSpritesPerSegment on.
void ZapLine::CalculateSpritePositionsInner_4CD400(s32 idx1, s32 idx2, s32 idx3, s16 segment)
{
    const FP_Point& p0 = mSegmentPoints[idx1];
    const FP_Point& p1 = mSegmentPoints[idx2];
    const FP_Point& p2 = mSegmentPoints[idx3];
    for (s32 j = 0; j < mNumberOfSpritesPerSegment; ++j)
    {
        const FixedPoint* w = mSplineWeights[j];
        const FixedPoint x = FP_Add(FP_Add(FP_Multiply(w[0], p0.x), FP_Multiply(w[1], p1.x)), FP_Multiply(w[2], p2.x));
        const FixedPoint y = FP_Add(FP_Add(FP_Multiply(w[0], p0.y), FP_Multiply(w[1], p1.y)), FP_Multiply(w[2], p2.y));
        // The weights sum to 2.
        PSX_Point& at = mSpritePositions[segment * mNumberOfSpritesPerSegment + j];
        at.x = static_cast<s16>(FP_GetExponent(FP_FromRaw(x.fpValue >> 1)));
        at.y = static_cast<s16>(FP_GetExponent(FP_FromRaw(y.fpValue >> 1)));
    }
}

// The end segments have a neighbour on one side only, so the end point is used twice. Segment 0
// thus starts exactly on the source, since its first two points are the same, and the last segment
// heads for the destination itself.
void ZapLine::CalculateSpritePositionsOuter_4CD5D0()
{
    const s32 last = mNumberOfSegments - 1;
    for (s16 s = 0; s < mNumberOfSegments; ++s)
    {
        if (s == 0)
        {
            CalculateSpritePositionsInner_4CD400(0, 0, 1, s);
        }
        else if (s == last)
        {
            CalculateSpritePositionsInner_4CD400(last - 1, last, last, s);
        }
        else
        {
            CalculateSpritePositionsInner_4CD400(s - 1, s, s + 1, s);
        }
    }
}

// Both buffers' primitives are written, because new positions are copied only on every second
// update while drawing may use either buffer in between.
void ZapLine::UpdateSpriteVertexPositions_4CD650()
{
    for (s32 i = 0; i < mNumberOfSprites; ++i)
    {
        for (Prim_Sprt& sprt : mSprts[i])
        {
            sprt.mX = mSpritePositions[i].x;
            sprt.mY = mSpritePositions[i].y;
        }
    }
}

void ZapLine::vUpdate_4CD790()
{
    // A bolt left without its storage is dead and never runs; nothing below can work without it.
    if (!mSprts)
    {
        mFlags.Set(kDead);
        return;
    }
    // Counted before the state step, so the first update already works with an age of 1.
    mTimer++;
    switch (mState)
    {
        // Runs once: the weights stay valid, and later rounds go through states 3 and 4 only.
        case 0:
            CalculateZapPoints_4CD340();
            CalculateSegmentPoints();
            mState = 1;
            break;

        case 1:
            CalculateSpritePositionsOuter_4CD5D0();
            mState = 2;
            break;

        case 2:
        case 4:
            UpdateSpriteVertexPositions_4CD650();
            // The copy happens on odd ages from 3 on, so a thick bolt's age is tested only then: a
            // lifetime of 10 ends it at age 11. A thin bolt never ends here.
            if (mTimer < mAliveTime || mType == ZapLineType::eThin_1)
            {
                // The points of the next shape are made right after the current one is copied;
                // state 3 turns them into positions and state 4 copies those, so the shape changes
                // every second update.
                CalculateSegmentPoints();
                mState = 3;
            }
            else
            {
                mFlags.Set(kDead);
            }
            break;

        case 3:
            // Writes only mSpritePositions; the primitives keep the previous shape until the next
            // update copies the new one.
            CalculateSpritePositionsOuter_4CD5D0();
            mState = 4;
            break;

        default:
            break;
    }
}

void ZapLine::vRender_4CD8C0(PrimHeader** ppOt)
{
    // The primitives get their first positions in state 2, which then moves on to 3, so earlier
    // states have nothing to draw.
    if (mState <= 2 || !mSprts)
    {
        return;
    }
    if (!gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        return;
    }

    // Selects the set of primitives that belongs to the current display buffer, for the sprites,
    // the texture page and the rectangle alike.
    const u16 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    PrimHeader** ppSlot = OrderingTable_Layer(ppOt, mAnimation.mRenderLayer);
    for (s32 i = 0; i < mNumberOfSprites; ++i)
    {
        OrderingTable_Add_4F8AA0(ppSlot, &mSprts[i][buffer].mBase);
    }

    // The sprites carry a palette and a texture corner but no texture page, so a primitive of its
    // own sets the page and blend mode in the same slot.
    Prim_SetTPage* pTPage = &mTPage[buffer];
    Init_SetTPage_4F5B60(pTPage, 0, 0,
                         PSX_getTPage_4F60E0(mTPageMode, mTPageAbr, mAnimation.mVramRect.x, mAnimation.mVramRect.y));
    OrderingTable_Add_4F8AA0(ppSlot, &pTPage->mBase);

    PSX_RECT& rect = mPsxDisplayRects[buffer];
    // Starting from sprite 0 works because both sorts of bolt have at least one sprite; the loop
    // then begins at 1.
    s32 left = mSpritePositions[0].x;
    s32 top = mSpritePositions[0].y;
    s32 right = left;
    s32 bottom = top;
    for (s32 i = 1; i < mNumberOfSprites; ++i)
    {
        left = std::min<s32>(left, mSpritePositions[i].x);
        top = std::min<s32>(top, mSpritePositions[i].y);
        right = std::max<s32>(right, mSpritePositions[i].x);
        bottom = std::max<s32>(bottom, mSpritePositions[i].y);
    }
    rect.x = static_cast<s16>(left - kDirtyMargin);
    rect.y = static_cast<s16>(top - kDirtyMargin);
    // w and h hold the right and bottom edges here, not a width and a height, matching the call
    // below. With sprites from x = 100 to 200 the rectangle has x = 75 and w = 225.
    rect.w = static_cast<s16>(right + kDirtyMargin);
    rect.h = static_cast<s16>(bottom + kDirtyMargin);
    if (pScreenManager_5BB5F4)
    {
        pScreenManager_5BB5F4->InvalidateRect_40EC90(rect.x, rect.y, rect.w, rect.h,
                                                     static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
    }
}

// The bolt survives a camera change within its path; only a new level or path ends it, whatever
// its age.
void ZapLine::vScreenChanged_4CDBE0()
{
    if (gMap_5C3030.currentLevel != gMap_5C3030.nextLevel || gMap_5C3030.currentPath != gMap_5C3030.nextPath)
    {
        mFlags.Set(kDead);
    }
}
