/*
 * Draws a drifting cloud by evaluating a small grid of moving heights into a coarse pixel buffer,
 * which a single primitive hands to the renderer. The constructor turns the path record's
 * rectangle into screen coordinates, checks it against the table sizes, allocates the buffer, and
 * then runs Init_432980 and a first update, so that weights and heights exist before any drawing.
 * Each update moves the strength with the switch, publishes the laughing flag and recomputes the
 * heights; rendering blends those heights first down the rows, then across the columns. The vector
 * and scalar paths must give identical pixels.
 */
#include "Effects/LaughingGas.hpp"

#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/PixelGroups.hpp"
#include "Screen/ScreenManager.hpp"

#include <immintrin.h>

#include <cmath>
#include <limits>
#include <sstream>

s32 gGasInstanceCount_5BC214 = 0;
s16 gLaughingGasOn_5C1BA4 = 0;
s32 sLaughingGasSeed = 0;

namespace {

constexpr u8 kGasEffectCode = 0x84;
constexpr s16 kLaughingKind = 1;
// In 16.16 fixed point this is 655 of 65536, just under 0.01 per update. From zero, the cloud is
// first drawn after 11 steps (7205 against 6553), causes laughter after 31 (20305 against 19660)
// and passes full strength after 101.
constexpr FixedPoint kStep = FP_FromRaw(0x28F);
constexpr FixedPoint kLaughFrom = FP_FromRaw(0x4CCC);
constexpr FixedPoint kDrawnAbove = FP_FromRaw(0x1999);
constexpr s32 kDefaultWidth = 640;
constexpr s32 kDefaultHeight = 240;
constexpr float kBinomial[6] = {1.0f, 5.0f, 10.0f, 10.0f, 5.0f, 1.0f};

// (world - camera) x 40 / 23 in fixed point, truncated: screen pixels across from world units.
// Worked in 64 bits so that no record can wrap it.
s64 ScreenX(s16 world, FixedPoint camera)
{
    // Multiplying before dividing keeps the fraction until the end. A point 23 world units right
    // of the camera gives 23 x 40 / 23 = 40 pixels.
    const s64 raw = (static_cast<s64>(world) * 65536 - camera.fpValue) * 40 / 23;
    return raw / 65536;
}

s64 ScreenY(s16 world, FixedPoint camera)
{
    return (static_cast<s64>(world) * 65536 - camera.fpValue) / 65536;
}

bool FitsS16(s64 v)
{
    return v >= std::numeric_limits<s16>::min() && v <= std::numeric_limits<s16>::max();
}

[[noreturn]] void MalformedArea(const Path_TLV* tlv, s64 left, s64 top, s64 right, s64 bottom)
{
    // The column and row counts in the message use the same divisions as the constructor's check,
    // so they show the values that failed it.
    std::ostringstream text;
    text << "Laughing gas record of kind " << static_cast<s32>(tlv->mTlvType) << " at (" << tlv->mTopLeft.x << ", "
         << tlv->mTopLeft.y << ") to (" << tlv->mBottomRight.x << ", " << tlv->mBottomRight.y << ") of level "
         << gMap_5C3030.currentLevel << " path " << gMap_5C3030.currentPath << " gives the screen area left " << left
         << ", top " << top << ", right " << right << ", bottom " << bottom << ": " << (right - left) / 4
         << " columns and " << (bottom - top + 2) / 2 << " rows, where 0 to " << LaughingGas::kMaxColumns
         << " columns and 0 to " << LaughingGas::kMaxRows << " rows fit";
    Sys_FatalError(text.str().c_str());
}

void Bernstein(float (*weights)[LaughingGas::kWeights], s32 count)
{
    for (s32 i = 0; i < count; ++i)
    {
        // The position runs from 0 up to just below 1, as i stops before count. With a count of
        // zero the loop doesn't run, so nothing is divided by zero. Halfway, at t = 0.5, the six
        // weights are 1, 5, 10, 10, 5 and 1 thirty-seconds; at t = 0 only the first is non-zero.
        const float t = static_cast<float>(i) / static_cast<float>(count);
        for (s32 k = 0; k < 6; ++k)
        {
            weights[i][k] = kBinomial[k] * std::pow(t, static_cast<float>(k)) * std::pow(1.0f - t, static_cast<float>(5 - k));
        }
        weights[i][6] = 0.0f;
    }
}

// One row of the cloud's pixels from the column weights of the four inner terms and the row's
// blended grid heights. The grouped forms make the same float sums in the same order as
// Calc_X_4326A0 and the same clamps as Intensity, so every pixel is what the one-column form gives;
// each fills whole groups and returns the columns it filled.
struct GasRow
{
    const float* terms[4];
    const float* heights;
    u16 unit;
    u16* pixels;
};

s32 FillGasRowSse2(const GasRow& row, s32 columns)
{
    // Handles eight columns at a time and leaves a remainder of up to seven to the caller's scalar
    // loop. Of 45 columns it fills 40 and returns 40.
    const __m128 zero = _mm_setzero_ps();
    const __m128 least = _mm_set1_ps(3.0f);
    const __m128 most = _mm_set1_ps(31.0f);
    const __m128i evenSteps = _mm_set1_epi32(0x1E);
    const __m128i unit = _mm_set1_epi16(static_cast<s16>(row.unit));
    const __m128 h1 = _mm_set1_ps(row.heights[1]);
    const __m128 h2 = _mm_set1_ps(row.heights[2]);
    const __m128 h3 = _mm_set1_ps(row.heights[3]);
    const __m128 h4 = _mm_set1_ps(row.heights[4]);
    const auto intensities = [&](s32 c) {
        __m128 v = _mm_mul_ps(_mm_loadu_ps(row.terms[0] + c), h1);
        v = _mm_add_ps(v, _mm_mul_ps(_mm_loadu_ps(row.terms[1] + c), h2));
        v = _mm_add_ps(v, _mm_mul_ps(_mm_loadu_ps(row.terms[2] + c), h3));
        v = _mm_add_ps(v, _mm_mul_ps(_mm_loadu_ps(row.terms[3] + c), h4));
        // The mask is taken before clamping, because the lower clamp would lift zero and negative
        // heights to 3. It also turns a NaN into 0, since an ordered comparison with NaN is false.
        const __m128 above = _mm_cmpgt_ps(v, zero);
        v = _mm_and_ps(_mm_min_ps(_mm_max_ps(v, least), most), above);
        return _mm_and_si128(_mm_cvttps_epi32(v), evenSteps);
    };
    s32 c = 0;
    for (; c + 8 <= columns; c += 8)
    {
        // Intensities are at most 30, so the signed saturating pack never changes one. The 16-bit
        // multiply keeps the low half of the product, just as the scalar loop's cast does.
        const __m128i packed = _mm_packs_epi32(intensities(c), intensities(c + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row.pixels + c), _mm_mullo_epi16(packed, unit));
    }
    return c;
}

// Values that stay the same along a row, loaded once by FillGasRowAvx2 and passed to the helper
// for each group.
struct GasRowAvx2Constants
{
    __m256 zero;
    __m256 least;
    __m256 most;
    __m256i evenSteps;
    __m256 h1;
    __m256 h2;
    __m256 h3;
    __m256 h4;
};

// The target attribute allows 256-bit instructions here without building everything else for AVX2,
// so this may be reached only after the processor check in FillPixels. Multiply and add stay
// separate: a fused form rounds once instead of twice and could change a pixel.
__attribute__((target("avx2"))) inline __m256i GasIntensitiesAvx2(const GasRow& row, const GasRowAvx2Constants& k,
                                                                    s32 c)
{
    __m256 v = _mm256_mul_ps(_mm256_loadu_ps(row.terms[0] + c), k.h1);
    v = _mm256_add_ps(v, _mm256_mul_ps(_mm256_loadu_ps(row.terms[1] + c), k.h2));
    v = _mm256_add_ps(v, _mm256_mul_ps(_mm256_loadu_ps(row.terms[2] + c), k.h3));
    v = _mm256_add_ps(v, _mm256_mul_ps(_mm256_loadu_ps(row.terms[3] + c), k.h4));
    const __m256 above = _mm256_cmp_ps(v, k.zero, _CMP_GT_OQ);
    v = _mm256_and_ps(_mm256_min_ps(_mm256_max_ps(v, k.least), k.most), above);
    return _mm256_and_si256(_mm256_cvttps_epi32(v), k.evenSteps);
}

__attribute__((target("avx2"))) s32 FillGasRowAvx2(const GasRow& row, s32 columns)
{
    const GasRowAvx2Constants k{_mm256_setzero_ps(),
                                _mm256_set1_ps(3.0f),
                                _mm256_set1_ps(31.0f),
                                _mm256_set1_epi32(0x1E),
                                _mm256_set1_ps(row.heights[1]),
                                _mm256_set1_ps(row.heights[2]),
                                _mm256_set1_ps(row.heights[3]),
                                _mm256_set1_ps(row.heights[4])};
    const __m256i unit = _mm256_set1_epi16(static_cast<s16>(row.unit));
    s32 c = 0;
    // Whole groups of sixteen only. Of 45 columns this fills 32, and the remaining 13 go through
    // the scalar loop.
    for (; c + 16 <= columns; c += 16)
    {
        // The pack works within each half: put the quarters back in column order.
        const __m256i packed = _mm256_permute4x64_epi64(
            _mm256_packs_epi32(GasIntensitiesAvx2(row, k, c), GasIntensitiesAvx2(row, k, c + 8)), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row.pixels + c), _mm256_mullo_epi16(packed, unit));
    }
    return c;
}

} // namespace

s32 LaughingGasRandom()
{
    // Unsigned arithmetic makes the wrap at 32 bits well defined. The result comes from the upper
    // half of the new state: a seed of 0 becomes 2531011, which returns 38.
    const u32 next = static_cast<u32>(sLaughingGasSeed) * 214013u + 2531011u;
    sLaughingGasSeed = static_cast<s32>(next);
    return static_cast<s32>((next >> 16) & 0x7FFF);
}

void LaughingGas::ctor_432400(Layer layer, s32 /*kind*/, Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 kind = ReadRecordField<s16>(pTlv, LaughingGasRecord::kKind);
    const u16 switchId = ReadRecordField<u16>(pTlv, LaughingGasRecord::kSwitchId);

    FP_Point camera{};
    // With no screen manager or no camera offset, the camera stays at the origin and the record's
    // coordinates are used as they are.
    if (pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset)
    {
        camera = *pScreenManager_5BB5F4->mCameraOffset;
    }
    const s64 top = ScreenY(pTlv->mTopLeft.y, camera.y);
    const s64 left = ScreenX(pTlv->mTopLeft.x, camera.x);
    const s64 bottom = ScreenY(pTlv->mBottomRight.y, camera.y);
    const s64 right = ScreenX(pTlv->mBottomRight.x, camera.x);
    const s64 width = right - left;
    // One buffer pixel stands for four screen pixels across and two down, and the two extra lines
    // add one row to the height.
    const s64 height = bottom - top + 2;
    // The sizes need their own negative tests, because integer division rounds towards zero and a
    // width of -3 would pass as 0 columns. The limits protect the fixed weight tables, and the
    // 16-bit tests make the narrowing casts further down lossless.
    if (!FitsS16(top) || !FitsS16(left) || !FitsS16(bottom) || !FitsS16(right) || width < 0 || height < 0 ||
        width / 4 > kMaxColumns || height / 2 > kMaxRows)
    {
        MalformedArea(pTlv, left, top, right, bottom);
    }

    BaseGameObject_ctor_4DBFA0(1, 0);
    ++gGasInstanceCount_5BC214;
    SetType(MivoTypes::eLaughingGas_31);

    mKind = kind;
    mSwitchId = switchId;
    mLaughing = kind == kLaughingKind;
    // Starting at full or zero strength to match the switch means no fade on creation, and the
    // first update below leaves the strength unchanged. For the grey kind this is the only place
    // where it is set.
    if (SwitchStates_Get_466020(mSwitchId))
    {
        mSwitchOn = 1;
        mStrength = FP_FromInteger(1);
    }
    else
    {
        mSwitchOn = 0;
        mStrength = FP_FromInteger(0);
    }

    mTlvInfo = tlvInfo;
    mLayer = layer;
    if (gObjList_drawables_5C1124 && gObjList_drawables_5C1124->Push_Back(this))
    {
        // Set only when the list accepted the object, so the destructor removes just what was
        // really added.
        mFlags.Set(kDrawable);
    }

    mTop = static_cast<s16>(top);
    mLeft = static_cast<s16>(left);
    mBottom = static_cast<s16>(bottom);
    mRight = static_cast<s16>(right);
    mColumns = static_cast<s32>(width / 4);
    mRows = static_cast<s32>(height / 2);
    mPixels = static_cast<u16*>(
        mivo_malloc_non_zero_4954F0(static_cast<std::size_t>(mColumns) * static_cast<std::size_t>(mRows) * sizeof(u16)));

    // Init_432980 needs the counts, the edges and the buffer pointer set above. The update that
    // follows fills the heights, which would otherwise all be zero at the first render.
    Init_432980();
    vUpdate_432C40();
}

LaughingGas::~LaughingGas()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
    if (mFlags.Get(kDrawable) && gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Remove_Item_40CB60(this);
    }
    // Clears the flag that only a living gas refreshes; otherwise it could stay set after the
    // cloud is gone.
    gLaughingGasOn_5C1BA4 = 0;
    --gGasInstanceCount_5BC214;
    if (mPixels)
    {
        mivo_non_zero_free_495560(mPixels);
        mPixels = nullptr;
    }
}

void LaughingGas::Init_432980()
{
    Bernstein(mColumnWeights, mColumns);
    for (s32 c = 0; c < mColumns; ++c)
    {
        for (s32 n = 0; n < 4; ++n)
        {
            // The same weights turned on their side: one term for neighbouring columns lies
            // contiguously, so a vector load picks up several columns at once.
            mColumnTerms[n][c] = mColumnWeights[c][n + 1];
        }
    }
    Bernstein(mRowWeights, mRows);
    for (auto& row : mPhases)
    {
        for (float& phase : row)
        {
            const s32 r = LaughingGasRandom();
            // Spreads the starting phases over about one full turn, from 0 to 6.28. All 36 grid
            // points draw a number, although only the inner 16 are used later.
            phase = static_cast<float>(r) * 6.28f * (1.0f / 32767.0f);
        }
    }
    SetCode(&mGasPrim.mBase, kGasEffectCode);
    mGasPrim.mLeft = mLeft;
    mGasPrim.mTop = mTop;
    mGasPrim.mRight = mRight;
    mGasPrim.mBottom = mBottom;
    // The primitive keeps this pointer, so replacing the buffer later would mean setting it again
    // here.
    mGasPrim.mPixels = mPixels;
}

bool LaughingGas::CounterOver_432DA0() const
{
    return FP_GreaterEqual(mStrength, kLaughFrom);
}

void LaughingGas::vUpdate_432C40()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    mSwitchOn = SwitchStates_Get_466020(mSwitchId) ? 1 : 0;
    if (mLaughing)
    {
        if (mSwitchOn)
        {
            // The test comes before the step, so the strength can overshoot a little: 100 steps
            // from zero give 65500, still below 65536, and one more gives 66155. Falling from
            // exactly 1 likewise ends slightly below zero.
            if (FP_Less(mStrength, FP_FromInteger(1)))
            {
                FP_AddAssign(mStrength, kStep);
            }
        }
        else if (FP_Greater(mStrength, FP_FromInteger(0)))
        {
            FP_SubtractAssign(mStrength, kStep);
        }
    }

    // Written on every update by either kind, so a grey cloud sets it to 0.
    gLaughingGasOn_5C1BA4 = (mLaughing && CounterOver_432DA0()) ? 1 : 0;
    sub_4328A0();
}

void LaughingGas::sub_4328A0()
{
    const float strength = static_cast<float>(FP_GetDouble(mStrength));
    // Only the inner 4 x 4 points are written. The border stays at zero, which makes the cloud
    // thin out towards its edges and lets the blending leave out the first and last weights.
    for (s32 row = 1; row < kGrid - 1; ++row)
    {
        for (s32 column = 1; column < kGrid - 1; ++column)
        {
            const s32 r = LaughingGasRandom();
            float& phase = mPhases[row][column];
            // At full strength a height swings between -20 and 80. Negative parts give intensity
            // 0, which opens gaps in the cloud.
            mHeights[row][column] = (std::sin(phase) * 50.0f + 30.0f) * strength;
            // The change runs from about -0.015 to +0.045 radians, so the phases wander but move
            // forward on average.
            phase += static_cast<float>(r - 8191) * 0.03f * (1.0f / 16383.0f);
        }
    }
}

void LaughingGas::vRender_432D10(PrimHeader** ppOt)
{
    if (mLaughing && FP_LessEqual(mStrength, kDrawnAbove))
    {
        return;
    }
    if (mPixels)
    {
        // On a skipped frame the primitive is still queued, with the pixels from the last fill.
        if (PSX_FrameSkip_RenderThisFrame())
        {
            DoRender_432740();
        }
        OrderingTable_Add_4F8AA0(OrderingTable_Layer(ppOt, static_cast<s16>(mLayer)), &mGasPrim.mBase);
    }
    if (pScreenManager_5BB5F4)
    {
        const s32 width = gPsxDisplay_5C1130.mWidth ? gPsxDisplay_5C1130.mWidth : kDefaultWidth;
        const s32 height = gPsxDisplay_5C1130.mHeight ? gPsxDisplay_5C1130.mHeight : kDefaultHeight;
        pScreenManager_5BB5F4->InvalidateRect_40EC90(0, 0, width, height, pScreenManager_5BB5F4->mCurrentLayer);
    }
}

void LaughingGas::vScreenChanged_432DE0()
{
    mFlags.Set(kDead);
}

u16 LaughingGas::Intensity(float value)
{
    float v = value;
    // Not above 0, or not a number at all: nothing.
    if (!(v > 0.0f))
    {
        return 0;
    }
    if (v < 3.0f)
    {
        v = 3.0f;
    }
    else if (v > 31.0f)
    {
        v = 31.0f;
    }
    // Truncates, then drops the lowest bit: 7.9 gives 6, the lower clamp of 3 gives 2 and the
    // upper clamp of 31 gives 30.
    return static_cast<u16>(static_cast<s32>(v) & 0x1E);
}

void LaughingGas::Calc_Y_4326F0(float* rowHeights, s32 row) const
{
    const float* w = mRowWeights[row];
    for (s32 j = 0; j < kGrid; ++j)
    {
        // This vertical blend runs once per buffer row, leaving four products per pixel for the
        // horizontal one.
        rowHeights[j] = w[1] * mHeights[j][1] + w[2] * mHeights[j][2] + w[3] * mHeights[j][3] + w[4] * mHeights[j][4];
    }
}

float LaughingGas::Calc_X_4326A0(const float* rowHeights, s32 column) const
{
    const float* w = mColumnWeights[column];
    return w[1] * rowHeights[1] + w[2] * rowHeights[2] + w[3] * rowHeights[3] + w[4] * rowHeights[4];
}

void LaughingGas::DoRender_432740()
{
    FillPixels(PixelGroupWidth::eWidest);
}

void LaughingGas::FillPixels(PixelGroupWidth groups)
{
    // A single multiplication by this unit puts the same intensity into each chosen channel; at
    // most 30 fits in five bits, so nothing carries over. With shifts of 10, 5 and 0 for red,
    // green and blue, the grey unit is 0x0421 and intensity 6 gives 0x18C6. Leaving out blue tints
    // the laughing kind yellow.
    u32 unit = (1u << sRedShift_C215C4) + (1u << sGreenShift_C1D180);
    if (!mLaughing)
    {
        unit += 1u << sBlueShift_C19140;
    }

    const bool wide = groups == PixelGroupWidth::eWidest && PixelGroups::ProcessorHasAvx2();
    u16* pixel = mPixels;
    float rowHeights[kGrid];
    for (s32 i = 0; i < mRows; ++i)
    {
        Calc_Y_4326F0(rowHeights, i);
        const GasRow row{{mColumnTerms[0], mColumnTerms[1], mColumnTerms[2], mColumnTerms[3]}, rowHeights,
                         static_cast<u16>(unit), pixel};
        s32 c = 0;
        if (groups != PixelGroupWidth::ePixelByPixel)
        {
            c = wide ? FillGasRowAvx2(row, mColumns) : FillGasRowSse2(row, mColumns);
        }
        // Finishes the columns left over by the vector fill, or does the whole row when
        // pixel-by-pixel work was asked for.
        for (; c < mColumns; ++c)
        {
            pixel[c] = static_cast<u16>(unit * Intensity(Calc_X_4326A0(rowHeights, c)));
        }
        // Rows are packed without padding, so the next one starts right after the last column.
        pixel += mColumns;
    }
}
