#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// The games lay out the screen 368 units across; the window is 640 pixels across (23 : 40).
// Every division truncates toward zero; callers pass a rounding addend (half the divisor) or 0.

// A position on the 368-wide game screen turned into the 640-wide output. Inline: drawing code
// calls them for every vertex.
inline s32 ScaleX_PsxToPc(s32 x, s32 add)
{
    return (x * 40 + add) / 23;
}
inline s16 ScaleX_PsxToPc16(s16 x, s16 add)
{
    return static_cast<s16>((x * 40 + add) / 23);
}
// The same in fixed point, with its multiply and divide.
inline FixedPoint ScaleX_PsxToPc_FP(FixedPoint x, FixedPoint add)
{
    return FP_Divide(FP_Add(FP_Multiply(FP_FromInteger(40), x), add), FP_FromInteger(23));
}

// The other way: a position on the 640-wide output on the 368-wide game screen.
s32 ScaleX_PcToPsx(s32 x, s32 add);
