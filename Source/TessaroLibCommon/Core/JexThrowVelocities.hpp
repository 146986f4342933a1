#pragma once

// The hero's throw speeds, (x, y) by throw direction in whole units before the sprite scale. Both
// games throw with these rows; the first game reaches only the first six.

#include "Math/FixedPoint.hpp"

#include <array>

inline constexpr std::array<FP_Point, 9> sJexThrowVelocities = {{
    {FP_Rounded(3), FP_Rounded(-14)},
    {FP_Rounded(10), FP_Rounded(-10)},
    {FP_Rounded(15), FP_Rounded(-8)},
    {FP_Rounded(10), FP_Rounded(3)},
    {FP_Rounded(10), FP_Rounded(-4)},
    {FP_Rounded(4), FP_Rounded(-3)},
    {FP_Rounded(0), FP_Rounded(0)},
    {FP_Rounded(0), FP_Rounded(0)},
    {FP_Rounded(0), FP_Rounded(0)},
}};
