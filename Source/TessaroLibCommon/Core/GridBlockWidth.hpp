#pragma once

#include "Math/FixedPoint.hpp"

// Both games walk a grid of 25-unit blocks at full scale and 13-unit blocks at half scale.
inline constexpr s32 kFullScaleGridBlock = 25;
inline constexpr s32 kHalfScaleGridBlock = 13;
inline constexpr FixedPoint kHalfGridScale = FP_FromRaw(0x8000);
inline constexpr FixedPoint kFullGridScale = FP_FromRaw(0x10000);

// The width of one grid block: 13 at scale 0.5, 25 at 1.0, 0 for any other scale.
FixedPoint ScaleToGridBlockWidth(FixedPoint scale);
