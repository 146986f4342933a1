#include "Core/Grid.hpp"

#include "Core/GridBlockWidth.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Logging/Logging.hpp"

namespace {

constexpr s32 kHalfScaleBlock = 13;
constexpr s32 kHalfScaleFirstLine = 6;
constexpr s32 kFullScaleBlock = 25;
constexpr s32 kFullScaleFirstLine = 12;
constexpr s32 kHalfScaleBlocksAcross = 30;
constexpr s32 kFullScaleBlocksAcross = 16;
constexpr s32 kHalfScaleColumnBack = 8;
constexpr s32 kFullScaleColumnBack = 13;
constexpr s32 kNoGridColumnX = 187;
// 0.5, known when compiling: these are asked on every step of every walker.
constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);

// Remainders truncate toward zero, so a position left of a line (negative remainder) always moves
// up to that line. Worked in 64 bits so that positions near the ends of the 32-bit range cannot
// overflow; the result wraps back into 32 bits.
s32 SnapToLine(s64 x, s64 remainder, s32 block)
{
    s64 snapped = x - remainder;
    // From the middle of the block on, the next line is the nearer one.
    if (remainder >= (block + 1) / 2)
    {
        snapped += block;
    }
    return static_cast<s32>(static_cast<u64>(snapped));
}

} // namespace

s32 SnapToXGrid_449930(FixedPoint scale, s32 x)
{
    const s64 wideX = x;
    if (FP_Equal(scale, kHalfScale))
    {
        // The half-size grid restarts in every screen cell.
        const s64 remainder = ((wideX % kGridMapWidth) - kHalfScaleFirstLine) % kHalfScaleBlock;
        return SnapToLine(wideX, remainder, kHalfScaleBlock);
    }
    if (FP_Equal(scale, FP_FromInteger(1)))
    {
        const s64 remainder = (wideX - kFullScaleFirstLine) % kFullScaleBlock;
        return SnapToLine(wideX, remainder, kFullScaleBlock);
    }
    return x;
}

FixedPoint ScaleToGridSize_4498B0(FixedPoint scale)
{
    return ScaleToGridBlockWidth(scale);
}

s32 MaxGridBlocks_449880(FixedPoint scale)
{
    if (FP_Equal(scale, kHalfScale))
    {
        return kHalfScaleBlocksAcross;
    }
    if (FP_Equal(scale, FP_FromInteger(1)))
    {
        return kFullScaleBlocksAcross;
    }
    LOG_ERROR("Scale should be 0.5 or 1 but got " << FP_GetDouble(scale));
    Sys_FatalError("Invalid scale");
}

s32 XGrid_Index_To_XPos_4498F0(FixedPoint scale, s32 column)
{
    if (FP_Equal(scale, kHalfScale))
    {
        return kHalfScaleBlock * column - kHalfScaleColumnBack;
    }
    if (FP_Equal(scale, FP_FromInteger(1)))
    {
        return kFullScaleBlock * column - kFullScaleColumnBack;
    }
    return kNoGridColumnX;
}
