#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

#include <array>

// The debug fly mode's step per pad direction of both heroes: 0 right, then anticlockwise (2 up,
// 4 left, 6 down). Each game multiplies the step as its own fly mode wants it.
inline constexpr std::array<FixedPoint, 8> sJexFlyVelX = {
    FP_Rounded(4), FP_Rounded(4), FP_Rounded(0), FP_Rounded(-4),
    FP_Rounded(-4), FP_Rounded(-4), FP_Rounded(0), FP_Rounded(4),
};

inline constexpr std::array<FixedPoint, 8> sJexFlyVelY = {
    FP_Rounded(0), FP_Rounded(-4), FP_Rounded(-4), FP_Rounded(-4),
    FP_Rounded(0), FP_Rounded(4), FP_Rounded(4), FP_Rounded(4),
};
