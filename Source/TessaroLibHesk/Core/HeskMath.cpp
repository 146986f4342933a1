#include "Core/HeskMath.hpp"

namespace Hesk {

FixedPoint Math_SquareRoot_FP_451210(FixedPoint x)
{
    if (x.fpValue == 0)
    {
        return FP_FromRaw(0);
    }
    if (x.fpValue == 1)
    {
        return FP_FromRaw(1);
    }

    // A guess that reaches 0 (only from a negative input) divides by zero, which gives 0.
    const FixedPoint two = FP_FromInteger(2);
    FixedPoint guess = FP_Divide(x, two);
    for (s32 step = 0; step < 6; ++step)
    {
        guess = FP_Divide(FP_Add(FP_Divide(x, guess), guess), two);
    }
    return guess;
}

} // namespace Hesk
