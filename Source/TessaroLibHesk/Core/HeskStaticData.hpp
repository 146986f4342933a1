#pragma once

// Fixed tables of the first game. Several motions share their speeds with the second game's
// creatures; those tables are the shared engine's, so that each value is written once.

#include "Core/CreatureMotionSpeeds.hpp"
#include "Core/JexThrowVelocities.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

#include <array>
#include <cstddef>

// Gravity of the hero's shot out of a well: each frame the hero's y velocity grows by sprite
// scale x this value. The well motion stores FP_FromDouble(1.8) into it again, so it starts as
// that truncated value (raw 117964, 1.79999...), not as 1.8 rounded.
extern FixedPoint gPointlessWellScale_4C73CC;

namespace Hesk {

namespace StaticDataDetail {

// Three guard-dog tables end in this entry; the animations never reach it.
inline constexpr FixedPoint kDurgTableEnd = FP_Rounded(32000);

// The first N - 1 entries of values, then the end entry.
template <std::size_t N, std::size_t M>
consteval std::array<FixedPoint, N> WithDurgTableEnd(const std::array<FixedPoint, M>& values)
{
    static_assert(N >= 1 && N - 1 <= M);
    std::array<FixedPoint, N> out{};
    for (std::size_t i = 0; i + 1 < N; ++i)
    {
        out[i] = values[i];
    }
    out[N - 1] = kDurgTableEnd;
    return out;
}

// The first N rows of a longer table.
template <std::size_t N, std::size_t M>
consteval std::array<FP_Point, N> FirstRows(const std::array<FP_Point, M>& rows)
{
    static_assert(N <= M);
    std::array<FP_Point, N> out{};
    for (std::size_t i = 0; i < N; ++i)
    {
        out[i] = rows[i];
    }
    return out;
}

} // namespace StaticDataDetail

// The hero's throws: (x, y) by throw index, the first six of the shared rows.
inline constexpr std::array<FP_Point, 6> kJexThrowVelocities = StaticDataDetail::FirstRows<6>(::sJexThrowVelocities);

// Picture offsets of a screen shake by its step counter, read in whole units.
inline constexpr std::array<FP_Point, 16> sScreenShakeOffsets = {{
    {FP_Rounded(0), FP_Rounded(-1)},
    {FP_Rounded(-1), FP_Rounded(0)},
    {FP_Rounded(1), FP_Rounded(-1)},
    {FP_Rounded(-1), FP_Rounded(1)},
    {FP_Rounded(0), FP_Rounded(-2)},
    {FP_Rounded(-2), FP_Rounded(0)},
    {FP_Rounded(2), FP_Rounded(-2)},
    {FP_Rounded(-2), FP_Rounded(2)},
    {FP_Rounded(0), FP_Rounded(-3)},
    {FP_Rounded(-3), FP_Rounded(0)},
    {FP_Rounded(3), FP_Rounded(-3)},
    {FP_Rounded(-3), FP_Rounded(3)},
    {FP_Rounded(0), FP_Rounded(-9)},
    {FP_Rounded(-9), FP_Rounded(0)},
    {FP_Rounded(9), FP_Rounded(-9)},
    {FP_Rounded(-9), FP_Rounded(9)},
}};

// ---- Creature motions: one x speed per animation frame at sprite scale 1.0 ----

inline constexpr std::array<FixedPoint, 3> sSpindrelWalkBeginVelX = ::sSpindrelWalkBeginVelX;

inline constexpr std::array<FixedPoint, 14> sSpindrelWalkingVelX = ::sSpindrelWalkingVelX;

inline constexpr std::array<FixedPoint, 14> sSpindrelRunningVelX = ::sSpindrelRunningVelX;

inline constexpr std::array<FixedPoint, 16> sSpindrelHopVelX = {
    FP_Rounded(5.33527),  FP_Rounded(5.8092),   FP_Rounded(3.43768), FP_Rounded(3.6483),  FP_Rounded(5.4343),
    FP_Rounded(10.98816), FP_Rounded(10.02043), FP_Rounded(5.29395), FP_Rounded(5.31429), FP_Rounded(4.23438),
    FP_Rounded(4.77382),  FP_Rounded(6.23894),  FP_Rounded(5.56334), FP_Rounded(7.92027), FP_Rounded(10.22902),
    FP_Rounded(5.77606),
};

inline constexpr std::array<FixedPoint, 2> sSpindrelUnknownVelX = {
    FP_Rounded(2.25224), FP_Rounded(5.63063),
};

inline constexpr std::array<FixedPoint, 3> sSpindrelWalkRunTransitionVelX = ::sSpindrelWalkRunTransitionVelX;

inline constexpr std::array<FixedPoint, 3> sSpindrelWalkEndVelX = ::sSpindrelWalkEndVelX;

inline constexpr std::array<FixedPoint, 3> sSpindrelRunBeginVelX = ::sSpindrelRunBeginVelX;

inline constexpr std::array<FixedPoint, 3> sSpindrelRunEndVelX = ::sSpindrelRunEndVelX;

inline constexpr std::array<FixedPoint, 22> sVornWalkVelX = ::sVornWalkVelX;

inline constexpr std::array<FixedPoint, 14> sVornRunVelX = ::sVornRunVelX;

inline constexpr std::array<FixedPoint, 10> sVornRunToStandVelX = {
    FP_Rounded(7.49066), FP_Rounded(6.91394), FP_Rounded(3.8895),  FP_Rounded(2.36862), FP_Rounded(0.76097),
    FP_Rounded(0.64093), FP_Rounded(0.7079),  FP_Rounded(0.77385), FP_Rounded(0.72542), FP_Rounded(0),
};

inline constexpr std::array<FixedPoint, 4> sVornHopBeginVelX = {
    FP_Rounded(9.88914), FP_Rounded(10.10455), FP_Rounded(10.10455), FP_Rounded(9.88914),
};

inline constexpr std::array<FixedPoint, 8> sVornHopMidairVelX = {
    FP_Rounded(9.45836), FP_Rounded(8.81218), FP_Rounded(8.11224), FP_Rounded(7.5603),
    FP_Rounded(7.09547), FP_Rounded(6.71782), FP_Rounded(6.42729), FP_Rounded(6.22395),
};

inline constexpr std::array<FixedPoint, 4> sVornHopLandVelX = {
    FP_Rounded(6.10774), FP_Rounded(6.0787), FP_Rounded(6.1368), FP_Rounded(6.28209),
};

inline constexpr std::array<FixedPoint, 3> sVornStandToWalkVelX = {
    FP_Rounded(1.11951), FP_Rounded(2.36916), FP_Rounded(3.20766),
};

inline constexpr std::array<FixedPoint, 3> sVornStandToRunVelX = {
    FP_Rounded(2.29767), FP_Rounded(2.69637), FP_Rounded(3.87947),
};

inline constexpr std::array<FixedPoint, 3> sVornWalkToStandVelX = {
    FP_Rounded(1.04147), FP_Rounded(3.29362), FP_Rounded(2.8589),
};

// The last 6 entries are 0.
inline constexpr std::array<FixedPoint, 14> sVornRunJumpBeginVelX = {
    FP_Rounded(13.12491), FP_Rounded(12.36485), FP_Rounded(11.54161), FP_Rounded(10.8924),
    FP_Rounded(9.34569),  FP_Rounded(8.90147),  FP_Rounded(8.55975),  FP_Rounded(8.3206),
};

inline constexpr std::array<FixedPoint, 4> sVornRunJumpEndVelX = {
    FP_Rounded(4.18391), FP_Rounded(4.14977), FP_Rounded(4.21808), FP_Rounded(4.38896),
};

inline constexpr std::array<FixedPoint, 18> sDurgWalkVelX = ::sDurgWalkVelX;

inline constexpr std::array<FixedPoint, 9> sDurgRunVelX = StaticDataDetail::WithDurgTableEnd<9>(::sDurgRunVelX);

// This game's slide turn moves at the second game's stop-running speeds, and its stop-running
// motion at the first 13 of the second game's slide-turn speeds.
inline constexpr std::array<FixedPoint, 11> sDurgSlideTurnVelX =
    StaticDataDetail::WithDurgTableEnd<11>(::sDurgStopRunningVelX);

inline constexpr std::array<FixedPoint, 14> sDurgStopRunningVelX =
    StaticDataDetail::WithDurgTableEnd<14>(::sDurgSlideTurnVelX);

} // namespace Hesk
