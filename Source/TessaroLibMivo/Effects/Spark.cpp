#include "Effects/Spark.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/Animation.hpp"
#include "Animation/AnimationBase.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Effects/Particle.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

namespace {

constexpr s16 kOuterRed = 31;
constexpr s16 kOuterGreen = 31;
constexpr s16 kOuterBlue = 127;
constexpr s16 kHalfScaleLayer = 17;
constexpr s16 kFullScaleLayer = 36;

constexpr s16 kFirstLengthMin = 2;
constexpr s16 kFirstLengthMax = 4;
constexpr s16 kGapMin = 2;
constexpr s16 kGapMax = 5;
constexpr s32 kLengthGrowth = 2;

// The chant sparkle sits a little above the centre.
constexpr s32 kSparkleRaise = 4;
constexpr u8 kFlashBlendMode = 1;
constexpr u8 kFlashTint = 128;

constexpr s32 kBoundsStart = 32767;

// The block is freed without running destructors.
static_assert(std::is_trivially_destructible_v<SparkRecord>);
// Records come to life by being copied into the block.
static_assert(std::is_trivially_copyable_v<SparkRecord> && std::is_aggregate_v<SparkRecord>);
constexpr SparkRecord kFreshRecord{};

constexpr FixedPoint Half()
{
    return FP_FromRaw(0x8000);
}

s32 Int(FixedPoint v)
{
    return FP_GetExponent(v);
}

// FP_Multiply(whole, v) for a whole number: the product of the magnitudes loses no fraction, so it
// is the plain product of whole's integer part and v's raw value, wrapping in 32 bits as
// FP_Multiply does.
FixedPoint WholeTimes(FixedPoint whole, FixedPoint v)
{
    return FP_FromRaw(static_cast<s32>(static_cast<u32>(whole.fpValue >> 16) * static_cast<u32>(v.fpValue)));
}

bool IsWhole(FixedPoint v)
{
    return (v.fpValue & 0xFFFF) == 0;
}

struct StreakBounds
{
    s32 left = kBoundsStart;
    s32 top = kBoundsStart;
    s32 right = -kBoundsStart;
    s32 bottom = -kBoundsStart;
};

// Sets the streaks' line ends on the screen and chains the lines, returning the box around them.
// Made once for each size so that the loop carries no test of it; at full size the product is the
// value itself.
template <bool kFullSize>
StreakBounds PlaceStreaks(SparkRecord* sparks, s32 count, u16 buffer, s32 cx, s32 cy, FixedPoint scale,
                          PrimHeader** ppSlot)
{
    const auto scaled = [scale](FixedPoint v) { return kFullSize ? v : FP_Multiply(v, scale); };
    StreakBounds bounds;
    for (s32 i = 0; i < count; ++i)
    {
        SparkRecord& record = sparks[i];
        Line_G2* pLine = &record.mLines[buffer];

        const s32 y0 = cy + Int(scaled(record.mY0));
        const s32 y1 = cy + Int(scaled(record.mY1));
        const s32 x0 = ScaleX_PsxToPc(cx + Int(scaled(record.mX0)), 0);
        const s32 x1 = ScaleX_PsxToPc(cx + Int(scaled(record.mX1)), 0);
        Prim_SetXY0(pLine, static_cast<s16>(x0), static_cast<s16>(y0));
        Prim_SetXY1(pLine, static_cast<s16>(x1), static_cast<s16>(y1));
        OrderingTable_Add_4F8AA0(ppSlot, &pLine->mBase);

        bounds.left = std::min(bounds.left, std::min(x0, x1));
        bounds.right = std::max(bounds.right, std::max(x0, x1));
        bounds.top = std::min(bounds.top, std::min(y0, y1));
        bounds.bottom = std::max(bounds.bottom, std::max(y0, y1));
    }
    return bounds;
}

} // namespace

void Spark::ctor_4CBBB0(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, u8 count, s16 minAngle, s16 maxAngle,
                        SparkType type)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eNone_0);
    mFlags.Set(kDrawable);
    if (gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Push_Back(this);
    }

    mXPos = xpos;
    mYPos = ypos;
    mSpriteScale = scale;
    mCount = count;
    mSparkType = type;
    mMinAngle = minAngle;
    mMaxAngle = maxAngle;
    mRed = kOuterRed;
    mGreen = kOuterGreen;
    mBlue = kOuterBlue;
    mLayer = FP_Equal(scale, Half()) ? kHalfScaleLayer : kFullScaleLayer;

    // Heap blocks are only 4-byte aligned; the records hold primitives with pointers.
    const std::size_t recordBytes = std::size_t{count} * sizeof(SparkRecord);
    const std::size_t blockBytes = recordBytes + alignof(SparkRecord);
    mSparksResource =
        ResourceManager::Allocate_New_Locked_Resource_49BF40(kSparksResourceType, 0, static_cast<u32>(blockBytes));
    if (!mSparksResource)
    {
        mFlags.Set(kDead);
        return;
    }
    void* records = *mSparksResource;
    std::size_t space = blockBytes;
    mSparks = static_cast<SparkRecord*>(std::align(alignof(SparkRecord), recordBytes, records, space));

    for (s32 i = 0; i < mCount; ++i)
    {
        // Copied from a record of zero bytes rather than built in place: the same bytes, without the
        // slow start of the block fill the compiler makes of building each.
        std::memcpy(&mSparks[i], &kFreshRecord, sizeof(SparkRecord));
        SparkRecord* record = &mSparks[i];
        s16 angle = 0;
        if (minAngle < 0)
        {
            const s16 offset = Math_RandomRange_496AB0(0, static_cast<s16>(maxAngle - minAngle));
            angle = static_cast<s16>(minAngle + offset);
        }
        else
        {
            angle = Math_RandomRange_496AB0(minAngle, maxAngle);
        }
        record->mAngle = static_cast<u8>(angle);
        record->mRadius = FixedPoint{};
        const s16 length = Math_RandomRange_496AB0(kFirstLengthMin, kFirstLengthMax);
        record->mLength = FP_FromInteger(length);
    }

    mEndFrame = static_cast<s32>(sGnFrame_5C1B84) + kLifeFrames;

    if (type == SparkType::eChantSparkle_1)
    {
        New_TintChant_Particle_426BE0(mXPos, FP_Subtract(mYPos, FP_FromInteger(kSparkleRaise)), mSpriteScale,
                                      static_cast<Layer>(0));
        return;
    }

    const FlatAnimRecord flash = AnimRec_Mivo(kFlashAnimId);
    u8** ppFlash = Add_Resource_4DC130(ResourceManager::Resource_Anim, flash.mResourceId);
    // Without its art loaded the burst has no flash; a particle is never built on a missing resource.
    if (!ppFlash)
    {
        return;
    }
    Particle* particle = mivo_new<Particle>();
    if (!particle)
    {
        return;
    }
    particle->ctor_4CC4C0(mXPos, mYPos, flash.mFrameTableOffset, flash.mMaxW, flash.mMaxH, ppFlash);
    Animation& anim = particle->mAnimation;
    anim.mAnimFlags |= AnimationBase::eBit15_SemiTrans | AnimationBase::eBit16_Blending;
    anim.mBlendMode = kFlashBlendMode;
    anim.mRed = kFlashTint;
    anim.mGreen = kFlashTint;
    anim.mBlue = kFlashTint;
    anim.mRenderLayer = FP_Equal(mSpriteScale, FP_FromInteger(1)) ? kFullScaleLayer : kHalfScaleLayer;
    particle->mSpriteScale = mSpriteScale;
}

void Spark::vdtor_4CBE30()
{
    if (mFlags.Get(kDrawable) && gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Remove_Item_40CB60(this);
    }
    if (mSparksResource)
    {
        ResourceManager::FreeResource_49C330(mSparksResource);
        mSparksResource = nullptr;
        mSparks = nullptr;
    }
}

void Spark::vUpdate_4CBEF0()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
    if (sNum_CamSwappers_5C1B66 != 0)
    {
        return;
    }

    const s32 now = static_cast<s32>(sGnFrame_5C1B84);
    if (now >= mEndFrame)
    {
        mFlags.Set(kDead);
        return;
    }
    if (now == mEndFrame - 1)
    {
        mCount = static_cast<s16>(mCount / 3);
    }

    if (!mSparks)
    {
        return;
    }
    // Read once: the draws are calls, after which the members would be read again.
    SparkRecord* const sparks = mSparks;
    const s32 count = mCount;
    for (s32 i = 0; i < count; ++i)
    {
        SparkRecord& record = sparks[i];
        const FixedPoint sine = Math_Sine_496DD0(record.mAngle);
        const FixedPoint cosine = Math_Cosine_496CD0(record.mAngle);
        const FixedPoint outer = FP_Add(record.mRadius, record.mLength);
        // Streaks start and grow by whole units, so their ends are whole multiples of the direction.
        if (IsWhole(record.mRadius) && IsWhole(outer))
        {
            record.mX0 = WholeTimes(record.mRadius, sine);
            record.mY0 = WholeTimes(record.mRadius, cosine);
            record.mX1 = WholeTimes(outer, sine);
            record.mY1 = WholeTimes(outer, cosine);
        }
        else
        {
            record.mX0 = FP_Multiply(record.mRadius, sine);
            record.mY0 = FP_Multiply(record.mRadius, cosine);
            record.mX1 = FP_Multiply(outer, sine);
            record.mY1 = FP_Multiply(outer, cosine);
        }
        const s16 gap = Math_RandomRange_496AB0(kGapMin, kGapMax);
        record.mRadius = FP_Add(record.mLength, FP_FromInteger(gap));
        record.mLength = FP_Add(record.mLength, FP_FromInteger(kLengthGrowth));
    }
}

void Spark::vRender_4CC050(PrimHeader** ppOt)
{
    const Jex* hero = sActiveHero_5C1B68;
    if (!hero || !mSparks || !pScreenManager_5BB5F4 || !pScreenManager_5BB5F4->mCameraOffset)
    {
        return;
    }
    if (!gMap_5C3030.Is_Point_In_Current_Camera_4810D0(hero->mLevelId, hero->mPathId, mXPos, mYPos, 0))
    {
        return;
    }

    const s32 cx = Int(mXPos) - Int(pScreenManager_5BB5F4->mCameraOffset->x);
    const s32 cy = Int(mYPos) - Int(pScreenManager_5BB5F4->mCameraOffset->y);
    const u16 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    PrimHeader** ppSlot = OrderingTable_Layer(ppOt, mLayer);

    // Read once: the primitives written in the loops might otherwise alias the members.
    SparkRecord* const sparks = mSparks;
    const s32 count = mCount;
    const FixedPoint scale = mSpriteScale;
    const u8 innerR = static_cast<u8>(mRed / 2);
    const u8 innerG = static_cast<u8>(mGreen / 2);
    const u8 innerB = static_cast<u8>(mBlue / 2);
    const u8 outerR = static_cast<u8>(mRed);
    const u8 outerG = static_cast<u8>(mGreen);
    const u8 outerB = static_cast<u8>(mBlue);

    // The lines are made in two passes over the streaks, each writing fields of its own, so that
    // the lines end as if made one at a time: their kind, blending and colours first, then their
    // ends and their place in the chain, in streak order.
    for (s32 i = 0; i < count; ++i)
    {
        Line_G2* pLine = &sparks[i].mLines[buffer];
        LineG2_Init(pLine);
        Poly_Set_SemiTrans_4F8A60(&pLine->mBase, 1);
        Prim_SetRGB0(pLine, innerR, innerG, innerB);
        Prim_SetRGB1(pLine, outerR, outerG, outerB);
    }
    const StreakBounds bounds = FP_Equal(scale, FP_FromInteger(1))
                                    ? PlaceStreaks<true>(sparks, count, buffer, cx, cy, scale, ppSlot)
                                    : PlaceStreaks<false>(sparks, count, buffer, cx, cy, scale, ppSlot);

    // Added after the lines, so it is processed before them.
    Prim_SetTPage* pTPage = &mTPages[buffer];
    Init_SetTPage_4F5B60(pTPage, 1, 0, PSX_getTPage_4F60E0(TPageMode::e4Bit_0, TPageAbr::eBlend_1, 0, 0));
    OrderingTable_Add_4F8AA0(ppSlot, &pTPage->mBase);

    pScreenManager_5BB5F4->InvalidateRect_40EC90(bounds.left, bounds.top, bounds.right, bounds.bottom,
                                                 static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
}

void Spark::vScreenChange_4CC4A0()
{
    mFlags.Set(kDead);
}
