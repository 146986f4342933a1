#pragma once

#include "Core/Types.hpp"

#include <atomic>
#include <cstring>

// Lane types for the mixer's loops, written once over a lane count: 4 lanes for the x86-64
// baseline (SSE2) and 8 for the AVX2 build of the same loop, picked at run time. Both builds give
// the same bits: every step is either exact or one IEEE operation that both do alike, and the AVX2
// build deliberately leaves out FMA, which would round a multiply-add once instead of twice.
namespace MixLanes {

template <int N>
struct Lanes
{
    static_assert(N == 4 || N == 8);
    typedef float F __attribute__((vector_size(4 * N)));
    typedef s32 I __attribute__((vector_size(4 * N)));
    typedef u32 U __attribute__((vector_size(4 * N)));
    // Doubles come in halves of one register each: wider generic vectors compile poorly.
    typedef double D __attribute__((vector_size(4 * N)));
    typedef s64 L __attribute__((vector_size(4 * N)));
    typedef s32 IHalf __attribute__((vector_size(2 * N)));
};

// Every helper takes and gives its lanes by reference: a wide vector passed by value outside the
// wide build would change the calling convention (and the compiler says so).
template <class V, class T>
[[gnu::always_inline]] inline void Load(V& v, const T* from)
{
    std::memcpy(&v, from, sizeof v);
}

template <class V, class T>
[[gnu::always_inline]] inline void Store(T* to, const V& v)
{
    std::memcpy(to, &v, sizeof v);
}

// 0, 1, 2, ... in the lanes.
template <class V>
[[gnu::always_inline]] inline void Iota(V& v)
{
    for (int i = 0; i < static_cast<int>(sizeof v / sizeof v[0]); ++i)
    {
        v[i] = i;
    }
}

// quotient = trunc(value * scale / divisor) for whole values in 32-bit lanes, given reciprocal =
// 1.0 / divisor, where value * scale is a whole number below 2^52 (exact in double) and the
// quotient fits 32 bits. m = value * scale +- 0.5 (away from zero) has the same whole quotient as
// value * scale but lies at least 0.5 / divisor from any whole quotient, far beyond the two
// roundings of m * reciprocal (a few 1e-16 relative), so truncating the product gives the exact
// quotient.
template <int N>
[[gnu::always_inline]] inline void TruncDiv(typename Lanes<N>::I& quotient, const typename Lanes<N>::I& value,
                                            double scale, double reciprocal)
{
    using W = Lanes<N>;
    using D = typename W::D;
    using L = typename W::L;
    using IHalf = typename W::IHalf;
    IHalf halves[2];
    if constexpr (N == 8)
    {
        halves[0] = __builtin_shufflevector(value, value, 0, 1, 2, 3);
        halves[1] = __builtin_shufflevector(value, value, 4, 5, 6, 7);
    }
    else
    {
        halves[0] = __builtin_shufflevector(value, value, 0, 1);
        halves[1] = __builtin_shufflevector(value, value, 2, 3);
    }
    for (IHalf& half : halves)
    {
        const D m = __builtin_convertvector(half, D) * scale;
        // 0.5 with the sign of m; a -0.0 (a negative value times 0) still gives 0.
        const L bias = (((L)m) & static_cast<s64>(0x8000000000000000ull)) | 0x3FE0000000000000ll;
        half = __builtin_convertvector((m + (D)bias) * reciprocal, IHalf);
    }
    // Joined in registers: through memory, one wide load of two narrow stores would stall.
    if constexpr (N == 8)
    {
        quotient = __builtin_shufflevector(halves[0], halves[1], 0, 1, 2, 3, 4, 5, 6, 7);
    }
    else
    {
        quotient = __builtin_shufflevector(halves[0], halves[1], 0, 1, 2, 3);
    }
}

// quotient = trunc(value / divisor) for 32-bit lanes with |value| and divisor below 2^30 and a
// quotient below 2^20 in magnitude. The float estimate |value| * (1 / divisor) is within three
// roundings (under 2e-7 relative) of the quotient, so its truncation is off by at most one; the
// exact remainder |value| - estimate * divisor then says which way.
template <int N>
[[gnu::always_inline]] inline void TruncDivSmall(typename Lanes<N>::I& quotient, const typename Lanes<N>::I& value,
                                                 s32 divisor)
{
    using I = typename Lanes<N>::I;
    using F = typename Lanes<N>::F;
    const I sign = value >> 31;
    const I magnitude = (value ^ sign) - sign;
    const float reciprocal = 1.0f / static_cast<float>(divisor);
    I estimate = __builtin_convertvector(__builtin_convertvector(magnitude, F) * reciprocal, I);
    const I remainder = magnitude - estimate * divisor;
    // Comparisons give -1 where true.
    estimate = estimate - (remainder >= divisor) + (remainder < 0);
    quotient = (estimate ^ sign) - sign;
}

// Set by tests to run the baseline lanes on a machine that has AVX2.
inline std::atomic<bool> sBaselineOnlyForTests{false};

inline bool UseWideLanes()
{
#if defined(__x86_64__)
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    return hasAvx2 && !sBaselineOnlyForTests.load(std::memory_order_relaxed);
#else
    return false;
#endif
}

} // namespace MixLanes

#if defined(__x86_64__)
#define MIX_WIDE_TARGET __attribute__((target("avx2")))
#else
#define MIX_WIDE_TARGET
#endif
