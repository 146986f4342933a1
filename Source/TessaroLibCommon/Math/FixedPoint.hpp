#pragma once

#include "Core/Types.hpp"

// Signed 16.16 fixed-point number: fpValue is the value times 65536. Every operation wraps
// modulo 2^32; the arithmetic is done on unsigned values so that wrapping stays defined.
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

namespace FixedPointDetail {
// Unsigned to signed is modular since C++20, so these round trips never overflow.
constexpr u32 ToUnsigned(s32 v)
{
    return static_cast<u32>(v);
}
constexpr s32 ToSigned(u32 v)
{
    return static_cast<s32>(v);
}

// Magnitude as unsigned, so that the most negative value keeps its magnitude 2^31.
constexpr u32 Magnitude(s32 v)
{
    return v < 0 ? 0u - static_cast<u32>(v) : static_cast<u32>(v);
}

constexpr u32 NegateIf(bool negate, u32 v)
{
    return negate ? 0u - v : v;
}

// The 16.16 product of two raw values, truncated toward zero in magnitude. Inline: the frame's
// physics and scaling call it many times per object. The whole product of the magnitudes is taken
// at once: its bits 16 to 47 are exactly the sum of the three 32-bit partial products, the low one
// truncated, that the arithmetic is defined by.
constexpr u32 MultiplyRaw(s32 a, s32 b)
{
    const u64 product = u64{Magnitude(a)} * u64{Magnitude(b)};
    return NegateIf((a < 0) != (b < 0), static_cast<u32>(product >> 16));
}
} // namespace FixedPointDetail

constexpr FixedPoint FP_FromRaw(s32 raw)
{
    return FixedPoint{raw};
}

constexpr FixedPoint FP_FromInteger(s32 n)
{
    return FP_FromRaw(FixedPointDetail::ToSigned(FixedPointDetail::ToUnsigned(n) << 16));
}

constexpr FixedPoint FP_FromInteger16(s16 n)
{
    return FP_FromInteger(n);
}

constexpr FixedPoint FP_FromInteger_U16(u16 n)
{
    return FP_FromInteger(n);
}

constexpr FixedPoint FP_FromByte(u8 n)
{
    return FP_FromInteger(n);
}

// Truncates toward zero. Values outside the 32-bit raw range wrap like the rest of the type;
// NaN gives 0.
FixedPoint FP_FromDouble(double d);

constexpr double FP_GetDouble(FixedPoint v)
{
    return v.fpValue / 65536.0;
}

// Integer part, truncated toward zero: -1.5 gives -1.
constexpr s32 FP_GetExponent(FixedPoint v)
{
    return v.fpValue / 65536;
}

// Rounds toward minus infinity.
constexpr FixedPoint FP_Floor(FixedPoint v)
{
    return FP_FromRaw(FixedPointDetail::ToSigned(FixedPointDetail::ToUnsigned(v.fpValue) & 0xFFFF0000u));
}

constexpr FixedPoint FP_Add(FixedPoint a, FixedPoint b)
{
    return FP_FromRaw(FixedPointDetail::ToSigned(FixedPointDetail::ToUnsigned(a.fpValue) + FixedPointDetail::ToUnsigned(b.fpValue)));
}

constexpr FixedPoint FP_Subtract(FixedPoint a, FixedPoint b)
{
    return FP_FromRaw(FixedPointDetail::ToSigned(FixedPointDetail::ToUnsigned(a.fpValue) - FixedPointDetail::ToUnsigned(b.fpValue)));
}

constexpr FixedPoint FP_Multiply(FixedPoint a, FixedPoint b)
{
    return FP_FromRaw(FixedPointDetail::ToSigned(FixedPointDetail::MultiplyRaw(a.fpValue, b.fpValue)));
}

// The divisor must not be zero; see Math_FixedPoint_Divide_496B70 for what zero gives.
FixedPoint FP_Divide(FixedPoint a, FixedPoint b);

constexpr FixedPoint FP_Negate(FixedPoint v)
{
    return FP_FromRaw(FixedPointDetail::ToSigned(0u - FixedPointDetail::ToUnsigned(v.fpValue)));
}

constexpr bool FP_Equal(FixedPoint a, FixedPoint b)
{
    return a.fpValue == b.fpValue;
}

constexpr bool FP_NotEqual(FixedPoint a, FixedPoint b)
{
    return a.fpValue != b.fpValue;
}

constexpr bool FP_Less(FixedPoint a, FixedPoint b)
{
    return a.fpValue < b.fpValue;
}

constexpr bool FP_Greater(FixedPoint a, FixedPoint b)
{
    return a.fpValue > b.fpValue;
}

constexpr bool FP_LessEqual(FixedPoint a, FixedPoint b)
{
    return a.fpValue <= b.fpValue;
}

constexpr bool FP_GreaterEqual(FixedPoint a, FixedPoint b)
{
    return a.fpValue >= b.fpValue;
}

// The most negative value has no positive counterpart and stays as it is.
constexpr FixedPoint FP_Abs(FixedPoint v)
{
    return FP_Less(v, FP_FromInteger(0)) ? FP_Negate(v) : v;
}

constexpr FixedPoint& FP_AddAssign(FixedPoint& lhs, FixedPoint rhs)
{
    lhs = FP_Add(lhs, rhs);
    return lhs;
}

constexpr FixedPoint& FP_SubtractAssign(FixedPoint& lhs, FixedPoint rhs)
{
    lhs = FP_Subtract(lhs, rhs);
    return lhs;
}

inline FixedPoint& FP_MultiplyAssign(FixedPoint& lhs, FixedPoint rhs)
{
    lhs = FP_Multiply(lhs, rhs);
    return lhs;
}

// Shorthands of game code: a whole number as a fixed-point value, and a length in whole units (or a
// fixed-point length) at a sprite scale, scale times n.
constexpr FixedPoint FP(s32 n)
{
    return FP_FromInteger(n);
}

inline FixedPoint Scaled(FixedPoint scale, s32 n)
{
    return FP_Multiply(scale, FP_FromInteger(n));
}

inline FixedPoint Scaled(FixedPoint scale, FixedPoint value)
{
    return FP_Multiply(scale, value);
}

constexpr FixedPoint operator+(FixedPoint a, FixedPoint b)
{
    return FP_Add(a, b);
}

constexpr FixedPoint operator-(FixedPoint a, FixedPoint b)
{
    return FP_Subtract(a, b);
}

constexpr FixedPoint operator-(FixedPoint v)
{
    return FP_Negate(v);
}

inline FixedPoint operator*(FixedPoint a, FixedPoint b)
{
    return FP_Multiply(a, b);
}

inline FixedPoint operator/(FixedPoint a, FixedPoint b)
{
    return FP_Divide(a, b);
}

constexpr FixedPoint& operator+=(FixedPoint& lhs, FixedPoint rhs)
{
    return FP_AddAssign(lhs, rhs);
}

constexpr FixedPoint& operator-=(FixedPoint& lhs, FixedPoint rhs)
{
    return FP_SubtractAssign(lhs, rhs);
}

inline FixedPoint& operator*=(FixedPoint& lhs, FixedPoint rhs)
{
    return FP_MultiplyAssign(lhs, rhs);
}

constexpr bool operator==(FixedPoint a, FixedPoint b)
{
    return FP_Equal(a, b);
}

constexpr bool operator!=(FixedPoint a, FixedPoint b)
{
    return FP_NotEqual(a, b);
}

constexpr bool operator<(FixedPoint a, FixedPoint b)
{
    return FP_Less(a, b);
}

constexpr bool operator>(FixedPoint a, FixedPoint b)
{
    return FP_Greater(a, b);
}

constexpr bool operator<=(FixedPoint a, FixedPoint b)
{
    return FP_LessEqual(a, b);
}

constexpr bool operator>=(FixedPoint a, FixedPoint b)
{
    return FP_GreaterEqual(a, b);
}

// The 16.16 value nearest to d. The tables are written as decimals; truncating the product
// (as FP_FromDouble does) can land one raw unit short of the value the readers expect.
// consteval: a table entry can never turn into a start-up computation, and an entry outside
// the 16.16 range is a build error.
consteval FixedPoint FP_Rounded(double d)
{
    const double scaled = d * 65536.0;
    if (!(scaled < 2147483647.5 && scaled >= -2147483648.5))
    {
        throw "value outside the 16.16 range";
    }
    const s64 raw = scaled >= 0.0 ? static_cast<s64>(scaled + 0.5) : -static_cast<s64>(-scaled + 0.5);
    return FP_FromRaw(static_cast<s32>(raw));
}
