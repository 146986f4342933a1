/*
 * Converts between world x and the horizontal grid, and moves positions out of the blank gaps
 * between camera areas. The grid functions pick their constants by exact comparison with the two
 * supported scales and use a fallback for any other. The two skippers take the distance from an
 * origin, split it into a strip number and a remainder, and use whether the number is odd or even
 * to tell seen space from gap. Velocity then decides the side to land on, and a result code
 * reports the move.
 */
#include "Core/HeskGrid.hpp"

#include "Core/GridBlockWidth.hpp"
#include "Logging/Logging.hpp"

namespace Hesk {

namespace {

constexpr s32 kFullScaleFirstLine = 15;
constexpr s32 kHalfScaleFirstLine = 11;
// From this remainder on, the next line is the nearer one.
constexpr s32 kFullScaleRoundUp = 13;
constexpr s32 kHalfScaleRoundUp = 7;
// 16 blocks of 25 make 400 units and 30 blocks of 13 make 390, so either count spans more than the
// 368 units seen.
constexpr s32 kFullScaleBlocksAcross = 16;
constexpr s32 kHalfScaleBlocksAcross = 30;
// Both first columns lie on grid lines, 240 being 15 + 9 * 25 and 245 being 11 + 18 * 13, so
// snapping a column's x leaves it unchanged.
constexpr s32 kFullScaleFirstColumn = 240;
constexpr s32 kHalfScaleFirstColumn = 245;
// Where a scale without a grid snaps and has its columns.
constexpr s32 kNoGridX = 440;

// Camera areas repeat every 512 units from x 256; 368 of them are seen.
constexpr s32 kAreaOriginX = 256;
constexpr s32 kAreaStride = 512;
constexpr s32 kAreaVisible = 368;
constexpr s32 kLeftLanding = 112;
constexpr s32 kRightLandingUneven = 768;
constexpr s32 kRightLandingEven = 1280;

// Bands repeat every 240 units from y 120.
constexpr s32 kBandOriginY = 120;
constexpr s32 kBandHeight = 240;
constexpr s32 kBandLowerLanding = 360;

constexpr u16 kInsideX = 0;
constexpr u16 kMovedLeft = 1;
constexpr u16 kMovedRight = 2;
constexpr u16 kInsideY = 0;
constexpr u16 kMovedUp = 3;
constexpr u16 kMovedDown = 4;

// Remainders truncate toward zero, so a position left of the first line moves up to it. In 64
// bits, so that x near the ends of the range cannot overflow; the result wraps back.
s32 SnapToLine(s32 x, s32 firstLine, s32 block, s32 roundUp)
{
    const s64 wideX = x;
    const s64 remainder = (wideX - firstLine) % block;
    // At full scale x 52 has remainder 12 and goes back to 40, while x 53 has remainder 13 and
    // goes on to 65. For x 10 the remainder is -5, and subtracting it gives 15.
    const s64 snapped = remainder >= roundUp ? wideX - remainder + block : wideX - remainder;
    return static_cast<s32>(static_cast<u64>(snapped));
}

} // namespace

FixedPoint ScaleToGridSize(FixedPoint scale)
{
    return ScaleToGridBlockWidth(scale);
}

s32 XGrid_Index_To_XPos(FixedPoint scale, s32 column)
{
    if (FP_Equal(scale, kHalfGridScale))
    {
        return kHalfScaleFirstColumn + kHalfScaleGridBlock * column;
    }
    if (FP_Equal(scale, kFullGridScale))
    {
        return kFullScaleFirstColumn + kFullScaleGridBlock * column;
    }
    return kNoGridX;
}

s32 MaxGridBlocks_41FA10(FixedPoint scale)
{
    if (FP_Equal(scale, kHalfGridScale))
    {
        return kHalfScaleBlocksAcross;
    }
    if (FP_Equal(scale, kFullGridScale))
    {
        return kFullScaleBlocksAcross;
    }
    LOG_WARNING("Scale should be 0.5 or 1 but got " << FP_GetDouble(scale)
                                                     << ". This usually occurs when you die with QwCheat on.");
    // Callers must be ready for 0, for instance before dividing by the count.
    return 0;
}

s32 SnapToXGrid_41FAA0(FixedPoint scale, s32 x)
{
    if (FP_Equal(scale, kHalfGridScale))
    {
        return SnapToLine(x, kHalfScaleFirstLine, kHalfScaleGridBlock, kHalfScaleRoundUp);
    }
    if (FP_Equal(scale, kFullGridScale))
    {
        return SnapToLine(x, kFullScaleFirstLine, kFullScaleGridBlock, kFullScaleRoundUp);
    }
    return kNoGridX;
}

FixedPoint CamX_VoidSkipper_418590(FixedPoint x, FixedPoint xVelocity, s16 width, u16& resultCode)
{
    const s32 u = FP_GetExponent(FP_Subtract(x, FP_FromInteger(kAreaOriginX)));
    const s32 area = u / kAreaStride;
    const s32 r = u % kAreaStride;
    // Compared with 0 because an odd negative area gives -1 here, not 1.
    const bool uneven = area % 2 != 0;
    // An even area starts with the seen part and the odd area after it is all gap, so the pattern
    // repeats every 1024 units. The width lets an object overlap the gap by that much on either
    // side before it is moved.
    if ((uneven && r >= kAreaStride - width) || (!uneven && r <= kAreaVisible + width))
    {
        resultCode = kInsideX;
        return x;
    }
    if (FP_LessEqual(xVelocity, FP_FromInteger(0)))
    {
        resultCode = kMovedLeft;
        return FP_FromInteger(area * kAreaStride + width + kLeftLanding);
    }
    resultCode = kMovedRight;
    // Both values lead to the same spot from either half of a gap. With width 20, x 700 is in area
    // 0 and lands at 1280 - 20 = 1260; x 1000 is in area 1 and lands at 512 + 768 - 20 = 1260.
    const s32 landing = uneven ? kRightLandingUneven : kRightLandingEven;
    return FP_FromInteger(area * kAreaStride + landing - width);
}

FixedPoint CamY_VoidSkipper_418690(FixedPoint y, FixedPoint yVelocity, s16 height, u16& resultCode)
{
    const s32 u = FP_GetExponent(FP_Subtract(y, FP_FromInteger(kBandOriginY)));
    const s32 band = u / kBandHeight;
    const s32 r = u % kBandHeight;
    if (band % 2 == 0)
    {
        resultCode = kInsideY;
        return y;
    }
    // The landings below fall exactly on these limits, so a position just moved is left alone by
    // the next call.
    if (r >= kBandHeight - height || r <= height)
    {
        return y;
    }
    if (FP_LessEqual(yVelocity, FP_FromInteger(0)))
    {
        resultCode = kMovedUp;
        // With y 480 and height 20, the band is 1 and r is 120. Moving up gives 240 + 20 + 120 =
        // 380, and moving down gives 240 + 360 - 20 = 580.
        return FP_FromInteger(band * kBandHeight + height + kBandOriginY);
    }
    resultCode = kMovedDown;
    return FP_FromInteger(band * kBandHeight + kBandLowerLanding - height);
}

} // namespace Hesk
