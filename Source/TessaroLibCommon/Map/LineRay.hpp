#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

#include <algorithm>

// A segment against one straight collision line, in signed 24.8 fixed point (one is 256) on 32-bit
// raw values: both games' ray casts offer their lines to it in slot order and keep the strictly
// smallest parameter. Sums and products wrap like the 16.16 type; the arithmetic is done unsigned
// where it may.
namespace LineRay {

inline constexpr s32 kOne = 256;
// Beyond every hit: a hit lies within the segment, at a parameter of at most 1.0.
inline constexpr s32 kNoHit = 2 * kOne;

constexpr s32 FromFixedPoint(FixedPoint v)
{
    return v.fpValue / 256;
}

constexpr s32 FromInteger(s32 n)
{
    return static_cast<s32>(static_cast<u32>(n) << 8);
}

constexpr s32 ToInteger(s32 raw)
{
    return raw / 256;
}

constexpr s32 Add(s32 a, s32 b)
{
    return static_cast<s32>(static_cast<u32>(a) + static_cast<u32>(b));
}

constexpr s32 Subtract(s32 a, s32 b)
{
    return static_cast<s32>(static_cast<u32>(a) - static_cast<u32>(b));
}

// The shift keeps the sign, so the product rounds toward minus infinity.
constexpr s32 Multiply(s32 a, s32 b)
{
    return static_cast<s32>((static_cast<s64>(a) * b) >> 8);
}

// By b's integer part: the quotient is in 24.8 units. b's integer part must not be 0.
constexpr s32 Divide(s32 a, s32 b)
{
    return a / ToInteger(b);
}

constexpr s32 Abs(s32 v)
{
    return v < 0 ? static_cast<s32>(0u - static_cast<u32>(v)) : v;
}

// The segment in 24.8, and its box in whole units (truncated toward zero), which a line's box must
// meet before the exact test is worth running.
struct Ray
{
    s32 x1;
    s32 y1;
    s32 dx;
    s32 dy;
    s32 minX;
    s32 maxX;
    s32 minY;
    s32 maxY;
};

constexpr Ray RayOf(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2)
{
    const s32 rx1 = FromFixedPoint(x1);
    const s32 ry1 = FromFixedPoint(y1);
    const s32 rx2 = FromFixedPoint(x2);
    const s32 ry2 = FromFixedPoint(y2);
    return Ray{rx1,
               ry1,
               Subtract(rx2, rx1),
               Subtract(ry2, ry1),
               ToInteger(std::min(rx1, rx2)),
               ToInteger(std::max(rx1, rx2)),
               ToInteger(std::min(ry1, ry2)),
               ToInteger(std::max(ry1, ry2))};
}

constexpr bool BoxMisses(const Ray& ray, s32 lx1, s32 ly1, s32 lx2, s32 ly2)
{
    return ray.maxX < std::min(lx1, lx2) || std::max(lx1, lx2) < ray.minX || ray.maxY < std::min(ly1, ly2) ||
           std::max(ly1, ly2) < ray.minY;
}

// The ray's parameter where it crosses the line from (lx1, ly1) to (lx2, ly2), or kNoHit when it
// misses the line or runs parallel to it (a cross product under 1.0). Ends count as hits.
constexpr s32 LineParameter(const Ray& ray, s32 lx1, s32 ly1, s32 lx2, s32 ly2)
{
    const s32 ldx = FromInteger(lx2 - lx1);
    const s32 ldy = FromInteger(ly2 - ly1);
    const s32 u = Subtract(Multiply(ldx, ray.dy), Multiply(ray.dx, ldy));
    if (Abs(u) < kOne)
    {
        return kNoHit;
    }

    const s32 ox = Subtract(FromInteger(lx1), ray.x1);
    const s32 oy = Subtract(FromInteger(ly1), ray.y1);
    const s32 w = Subtract(Multiply(ldx, oy), Multiply(ldy, ox));
    const s32 v = Subtract(Multiply(ray.dx, oy), Multiply(ray.dy, ox));
    if (u > 0)
    {
        if (w < 0 || w > u || v < 0 || v > u)
        {
            return kNoHit;
        }
    }
    else if (w < u || w > 0 || v < u || v > 0)
    {
        return kNoHit;
    }
    return Divide(w, u);
}

// The point at parameter t along the ray, back in 16.16.
inline void HitPoint(const Ray& ray, s32 t, FixedPoint* hitX, FixedPoint* hitY)
{
    const s32 hx = Add(static_cast<s32>(static_cast<u32>(ray.dx) * static_cast<u32>(t)) / 256, ray.x1);
    const s32 hy = Add(static_cast<s32>(static_cast<u32>(ray.dy) * static_cast<u32>(t)) / 256, ray.y1);
    *hitX = FP_FromRaw(static_cast<s32>(static_cast<u32>(hx) << 8));
    *hitY = FP_FromRaw(static_cast<s32>(static_cast<u32>(hy) << 8));
}

} // namespace LineRay
