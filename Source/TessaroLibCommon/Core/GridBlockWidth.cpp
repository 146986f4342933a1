/*
 * Compares the scale with two fixed values in turn; nothing is interpolated between them.
 */
#include "Core/GridBlockWidth.hpp"

FixedPoint ScaleToGridBlockWidth(FixedPoint scale)
{
    if (FP_Equal(scale, kHalfGridScale))
    {
        return FP_FromInteger(kHalfScaleGridBlock);
    }
    if (FP_Equal(scale, kFullGridScale))
    {
        return FP_FromInteger(kFullScaleGridBlock);
    }
    return FP_FromInteger(0);
}
