#pragma once

#include "Core/Types.hpp"

// 16.16 fixed-point number. Only the raw value exists yet; the arithmetic comes with the math module.
class FixedPoint
{
public:
    s32 fpValue = 0;
};

struct FP_Point
{
    FixedPoint x;
    FixedPoint y;
};
