#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Math/Math.hpp"

// The first game's names for the shared randoms, angles, roots and distance, and its own
// fixed-point square root.
namespace Hesk {

inline u8 Math_NextRandom()
{
    return ::Math_NextRandom();
}

inline s16 Math_RandomRange_450F20(s16 a, s16 b)
{
    return ::Math_RandomRange_496AB0(a, b);
}

inline FixedPoint Math_Sine_451110(u8 angle)
{
    return ::Math_Sine_496DD0(angle);
}

inline FixedPoint Math_Cosine_4510A0(u8 angle)
{
    return ::Math_Cosine_496CD0(angle);
}

inline s32 Math_SquareRoot_Int_4511B0(s32 x)
{
    return ::Math_SquareRoot_Int_496E70(x);
}

inline constexpr auto& Math_Distance_451270 = ::Math_Distance_496EB0;

inline constexpr auto& Math_FixedPoint_Multiply_451040 = ::FP_Multiply;

// Six Newton steps from half the input: within a raw unit of the exact root from about 1/16 to
// 300; further out the steps fall short of converging and the result is too large. The second
// game's root is exact throughout.
FixedPoint Math_SquareRoot_FP_451210(FixedPoint x);

} // namespace Hesk
