#pragma once

#include "Core/Types.hpp"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The rasteriser's pixel arithmetic a group of pixels at a time: 8 in SSE2, which every x86-64
// processor has, or 16 in AVX2 where the processor has it (asked at run time; the build assumes
// nothing beyond SSE2). Each form gives exactly the entries of the display type's modulation and
// semi-transparency tables; the rasteriser takes them only while ColourTablesFollowTheirFormulas()
// holds, and reads the tables one pixel at a time otherwise.
//
// Pixels: red in bits 11-15, green 6-10, the semi-transparency bit 5, blue 0-4.

enum class PixelGroupWidth
{
    // Every pixel one by one through the tables: what the equivalence tests compare against.
    ePixelByPixel,
    eSse2,
    // AVX2 where the processor has it, else SSE2.
    eWidest,
};

// Rows are shaded a group of pixels at a time, wherever that gives the same pixels as shading them
// one by one, in the width chosen here.
extern PixelGroupWidth sRasteriserPixelGroups;

namespace PixelGroups {

enum class Blending
{
    eNone,
    eAlways,
    // Only texels with the semi-transparency bit set.
    eWhenStp,
};

// The step (a colour component / 8) of the components 128 to 135, under which a modulation keeps
// every channel as it is.
inline constexpr s32 kNeutralModulation = 16;

// What a pixel becomes from its texel and the pixel under it: the texel, modulated or not (each
// channel t becomes min(31, k * t / 16) with its channel's k, a colour component / 8), blended in
// mode Mode over the pixel always, never or by the texel's semi-transparency bit; a texel of 0
// leaves the pixel unless WithZero.
template <bool Modulated, Blending B, s32 Mode, bool WithZero>
struct Shading
{
    static constexpr bool kModulated = Modulated;

    s32 mRedK = kNeutralModulation;
    s32 mGreenK = kNeutralModulation;
    s32 mBlueK = kNeutralModulation;

    // A modulation whose every step is neutral: 16 * t / 16 is t for every channel value (0-31),
    // so the only change it makes is to drop the semi-transparency bit.
    bool NeutralModulation() const
    {
        return Modulated && mRedK == kNeutralModulation && mGreenK == kNeutralModulation &&
               mBlueK == kNeutralModulation;
    }
};

// Calls body with the blend of mode (0-3) as a compile-time constant, a std::integral_constant.
template <class Body>
void WithMode(s32 mode, Body&& body)
{
    switch (mode & 3)
    {
        case 0:
            body(std::integral_constant<s32, 0>{});
            break;
        case 1:
            body(std::integral_constant<s32, 1>{});
            break;
        case 2:
            body(std::integral_constant<s32, 2>{});
            break;
        default:
            body(std::integral_constant<s32, 3>{});
            break;
    }
}

// Calls body with the Shading for the blending mode (0-3), a compile-time constant.
template <bool Modulated, Blending B, bool WithZero, class Body>
void WithShading(s32 mode, s32 redK, s32 greenK, s32 blueK, Body&& body)
{
    if constexpr (B == Blending::eNone)
    {
        body(Shading<Modulated, B, 0, WithZero>{redK, greenK, blueK});
    }
    else
    {
        WithMode(mode, [&](auto m) { body(Shading<Modulated, B, decltype(m)::value, WithZero>{redK, greenK, blueK}); });
    }
}

// True when the circular ranges [a, a + aCount) and [b, b + bCount) of a ring of size columns share
// a column. Counts of size or more cover the ring.
inline bool RingRangesMeet(s32 a, s32 aCount, s32 b, s32 bCount, s32 size)
{
    if (aCount <= 0 || bCount <= 0)
    {
        return false;
    }
    if (aCount >= size || bCount >= size)
    {
        return true;
    }
    // b's start measured from a's, and a's from b's.
    const s32 fromA = ((b - a) % size + size) % size;
    const s32 fromB = ((a - b) % size + size) % size;
    return fromA < aCount || fromB < bCount;
}

// True when texels side by side read a group of lanes at a time could take a pixel that an earlier
// pixel of the same group has just written, which pixel-by-pixel order would see and a group would
// not: the texels start less than a group before the pixels.
inline bool GroupReadsItsOwnWrites(const u16* pixels, const u16* texels, s32 lanes)
{
    const auto p = reinterpret_cast<std::uintptr_t>(pixels);
    const auto t = reinterpret_cast<std::uintptr_t>(texels);
    return t < p && p - t < static_cast<std::uintptr_t>(lanes) * sizeof(u16);
}

bool ProcessorHasAvx2();

#define PIXEL_GROUPS_TARGET

namespace Sse2 {

inline constexpr s32 kLanes = 8;
using Group = __m128i;

inline Group Load(const u16* pixels)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
}
inline void Store(u16* pixels, Group group)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), group);
}
inline Group Splat(s32 value)
{
    return _mm_set1_epi16(static_cast<short>(value));
}
inline Group And(Group a, Group b)
{
    return _mm_and_si128(a, b);
}
inline Group Or(Group a, Group b)
{
    return _mm_or_si128(a, b);
}
inline Group Xor(Group a, Group b)
{
    return _mm_xor_si128(a, b);
}
// ~a & b.
inline Group AndNot(Group a, Group b)
{
    return _mm_andnot_si128(a, b);
}
inline Group Add(Group a, Group b)
{
    return _mm_add_epi16(a, b);
}
inline Group Sub(Group a, Group b)
{
    return _mm_sub_epi16(a, b);
}
inline Group AddSaturated(Group a, Group b)
{
    return _mm_adds_epu16(a, b);
}
inline Group SubSaturated(Group a, Group b)
{
    return _mm_subs_epu16(a, b);
}
// Of lanes below 0x8000.
inline Group Min(Group a, Group b)
{
    return _mm_min_epi16(a, b);
}
template <s32 Bits>
inline Group ShiftRight(Group a)
{
    return _mm_srli_epi16(a, Bits);
}
template <s32 Bits>
inline Group ShiftLeft(Group a)
{
    return _mm_slli_epi16(a, Bits);
}
inline Group Equal(Group a, Group b)
{
    return _mm_cmpeq_epi16(a, b);
}
// The low 16 bits of the products.
inline Group Multiply(Group a, Group b)
{
    return _mm_mullo_epi16(a, b);
}

#include "Renderer/PixelGroupKernels.inl"

} // namespace Sse2

#undef PIXEL_GROUPS_TARGET
#define PIXEL_GROUPS_TARGET __attribute__((target("avx2")))

namespace Avx2 {

inline constexpr s32 kLanes = 16;
using Group = __m256i;

PIXEL_GROUPS_TARGET inline Group Load(const u16* pixels)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
}
PIXEL_GROUPS_TARGET inline void Store(u16* pixels, Group group)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels), group);
}
PIXEL_GROUPS_TARGET inline Group Splat(s32 value)
{
    return _mm256_set1_epi16(static_cast<short>(value));
}
PIXEL_GROUPS_TARGET inline Group And(Group a, Group b)
{
    return _mm256_and_si256(a, b);
}
PIXEL_GROUPS_TARGET inline Group Or(Group a, Group b)
{
    return _mm256_or_si256(a, b);
}
PIXEL_GROUPS_TARGET inline Group Xor(Group a, Group b)
{
    return _mm256_xor_si256(a, b);
}
PIXEL_GROUPS_TARGET inline Group AndNot(Group a, Group b)
{
    return _mm256_andnot_si256(a, b);
}
PIXEL_GROUPS_TARGET inline Group Add(Group a, Group b)
{
    return _mm256_add_epi16(a, b);
}
PIXEL_GROUPS_TARGET inline Group Sub(Group a, Group b)
{
    return _mm256_sub_epi16(a, b);
}
PIXEL_GROUPS_TARGET inline Group AddSaturated(Group a, Group b)
{
    return _mm256_adds_epu16(a, b);
}
PIXEL_GROUPS_TARGET inline Group SubSaturated(Group a, Group b)
{
    return _mm256_subs_epu16(a, b);
}
PIXEL_GROUPS_TARGET inline Group Min(Group a, Group b)
{
    return _mm256_min_epi16(a, b);
}
template <s32 Bits>
PIXEL_GROUPS_TARGET inline Group ShiftRight(Group a)
{
    return _mm256_srli_epi16(a, Bits);
}
template <s32 Bits>
PIXEL_GROUPS_TARGET inline Group ShiftLeft(Group a)
{
    return _mm256_slli_epi16(a, Bits);
}
PIXEL_GROUPS_TARGET inline Group Equal(Group a, Group b)
{
    return _mm256_cmpeq_epi16(a, b);
}
PIXEL_GROUPS_TARGET inline Group Multiply(Group a, Group b)
{
    return _mm256_mullo_epi16(a, b);
}

#include "Renderer/PixelGroupKernels.inl"

} // namespace Avx2

#undef PIXEL_GROUPS_TARGET

// The row operations of one instruction set, for code that works in either.
template <class Ns>
struct Rows;

struct Sse2Tag
{
};
struct Avx2Tag
{
};

template <>
struct Rows<Sse2Tag>
{
    static constexpr s32 kLanes = Sse2::kLanes;

    template <class S>
    static void ShadeRow(u16* pixels, const u16* texels, s32 count, const S& shading)
    {
        Sse2::ShadeRow(pixels, texels, count, shading);
    }
    template <class S>
    static void ShadeRect(u16* pixels, std::ptrdiff_t pixelPitch, const u16* texels, std::ptrdiff_t texelPitch,
                          s32 count, s32 height, const S& shading)
    {
        Sse2::ShadeRect(pixels, pixelPitch, texels, texelPitch, count, height, shading);
    }
    template <class S, class NextTexel>
    static void ShadeRowFetched(u16* pixels, s32 count, NextTexel&& next, const S& shading)
    {
        Sse2::ShadeRowFetched(pixels, count, next, shading);
    }
    template <s32 Mode>
    static void BlendColourOver(u16* pixels, s32 count, u16 colour, u16 pixelMask)
    {
        Sse2::BlendColourOver<Mode>(pixels, count, colour, pixelMask);
    }
};

template <>
struct Rows<Avx2Tag>
{
    static constexpr s32 kLanes = Avx2::kLanes;

    template <class S>
    static void ShadeRow(u16* pixels, const u16* texels, s32 count, const S& shading)
    {
        Avx2::ShadeRow(pixels, texels, count, shading);
    }
    template <class S>
    static void ShadeRect(u16* pixels, std::ptrdiff_t pixelPitch, const u16* texels, std::ptrdiff_t texelPitch,
                          s32 count, s32 height, const S& shading)
    {
        Avx2::ShadeRect(pixels, pixelPitch, texels, texelPitch, count, height, shading);
    }
    template <class S, class NextTexel>
    static void ShadeRowFetched(u16* pixels, s32 count, NextTexel&& next, const S& shading)
    {
        Avx2::ShadeRowFetched(pixels, count, next, shading);
    }
    template <s32 Mode>
    static void BlendColourOver(u16* pixels, s32 count, u16 colour, u16 pixelMask)
    {
        Avx2::BlendColourOver<Mode>(pixels, count, colour, pixelMask);
    }
};

// Calls body with the Rows of the width the switch and the processor allow and gives true; false,
// calling nothing, when the switch asks for pixel by pixel.
template <class Body>
bool WithRows(Body&& body)
{
    switch (sRasteriserPixelGroups)
    {
        case PixelGroupWidth::ePixelByPixel:
            return false;
        case PixelGroupWidth::eSse2:
            body(Rows<Sse2Tag>{});
            return true;
        case PixelGroupWidth::eWidest:
            break;
    }
    if (ProcessorHasAvx2())
    {
        body(Rows<Avx2Tag>{});
    }
    else
    {
        body(Rows<Sse2Tag>{});
    }
    return true;
}

} // namespace PixelGroups
