#include "Math/FixedPoint.hpp"

#include "Math/Math.hpp"

#include <cmath>

FixedPoint FP_FromDouble(double d)
{
    const double raw = std::trunc(d * 65536.0);
    if (std::isnan(raw))
    {
        return FP_FromRaw(0);
    }

    // Converting an out-of-range double to an integer is undefined, so wrap it into 32 bits
    // first; in range this is the plain truncation.
    constexpr double kTwoTo32 = 4294967296.0;
    double wrapped = std::fmod(raw, kTwoTo32);
    if (wrapped < 0.0)
    {
        wrapped += kTwoTo32;
    }
    if (!(wrapped < kTwoTo32))
    {
        // Infinities and the rounding edge of fmod.
        wrapped = 0.0;
    }
    return FP_FromRaw(static_cast<s32>(static_cast<u32>(wrapped)));
}

FixedPoint FP_Divide(FixedPoint a, FixedPoint b)
{
    return FP_FromRaw(static_cast<s32>(Math_FixedPoint_Divide_496B70(a.fpValue, b.fpValue)));
}
