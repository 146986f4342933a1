#pragma once

// Fixed tables that the creatures, the hero and the mechanisms of the second game index directly.
// They are constant data: every entry is known when the program is built, so nothing has to run
// before the first reader.

#include "Core/CreatureMotionSpeeds.hpp"
#include "Core/JexThrowVelocities.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Math/FlyDirections.hpp"

#include <array>
#include <cstddef>

namespace StaticDataDetail {

// A longer table that starts with the entries of a shorter one; the rest are 0.
template <std::size_t N, std::size_t M>
consteval std::array<FixedPoint, N> Padded(const std::array<FixedPoint, M>& values)
{
    static_assert(N >= M);
    std::array<FixedPoint, N> out{};
    for (std::size_t i = 0; i < M; ++i)
    {
        out[i] = values[i];
    }
    return out;
}

} // namespace StaticDataDetail

// ---- Creature motions: one x speed per animation frame at sprite scale 1.0 ----

inline constexpr std::array<FixedPoint, 7> sWurmelCrawlVelX = {
    FP_Rounded(3.83641), FP_Rounded(3.36884), FP_Rounded(4.68828), FP_Rounded(4.98842),
    FP_Rounded(2.57741), FP_Rounded(3.31139), FP_Rounded(2.2292),
};

inline constexpr std::array<FixedPoint, 10> sBostrelJumpVelX = {
    FP_Rounded(10.33521), FP_Rounded(21.64955), FP_Rounded(18.92969), FP_Rounded(12.50758), FP_Rounded(10.80815),
    FP_Rounded(7.71179),  FP_Rounded(5.1944),   FP_Rounded(4.02026),  FP_Rounded(2.59575),  FP_Rounded(0.92087),
};

// The y velocity of the same jump frames.
inline constexpr std::array<FixedPoint, 10> sBostrelJumpVelY = {
    FP_Rounded(-10.01108), FP_Rounded(-10.5831), FP_Rounded(-7.20485), FP_Rounded(-4.66199), FP_Rounded(-3),
    FP_Rounded(3),         FP_Rounded(4.4048),   FP_Rounded(7.07375),  FP_Rounded(10.93604), FP_Rounded(15.04642),
};

inline constexpr std::array<FixedPoint, 10> sVornRunToStandVelX = {
    FP_Rounded(7.49066), FP_Rounded(6.91394), FP_Rounded(3.8895),  FP_Rounded(2.36862), FP_Rounded(0.76097),
    FP_Rounded(0.64093), FP_Rounded(0.7079),  FP_Rounded(0.77385), FP_Rounded(0.72542), FP_Rounded(0.72882),
};

inline constexpr std::array<FixedPoint, 4> sVornHopBeginVelX = {
    FP_Rounded(-1.02831), FP_Rounded(-1.84019), FP_Rounded(-0.20528), FP_Rounded(2.77863),
};

inline constexpr std::array<FixedPoint, 8> sVornHopMidairVelX = {
    FP_Rounded(5.00537), FP_Rounded(6.88094), FP_Rounded(15.79686), FP_Rounded(18.3093),
    FP_Rounded(15.49437), FP_Rounded(15.18716), FP_Rounded(6.18309), FP_Rounded(5.00537),
};

inline constexpr std::array<FixedPoint, 4> sVornHopLandVelX = {
    FP_Rounded(2.77863), FP_Rounded(0.94298), FP_Rounded(0.43947), FP_Rounded(0.3884),
};

// The next five are read at the animation's current frame like the others; a frame past a
// table's end is for the reader to guard.
inline constexpr std::array<FixedPoint, 3> sVornStandToWalkVelX = {
    FP_Rounded(1.12), FP_Rounded(2.37), FP_Rounded(3.2),
};

inline constexpr std::array<FixedPoint, 3> sVornStandToRunVelX = {
    FP_Rounded(2.28999), FP_Rounded(2.68999), FP_Rounded(3.87999),
};

inline constexpr std::array<FixedPoint, 3> sVornWalkToStandVelX = {
    FP_Rounded(1.03999), FP_Rounded(3.28999), FP_Rounded(2.85999),
};

inline constexpr std::array<FixedPoint, 8> sVornRunJumpBeginVelX = {
    FP_Rounded(11.25),   FP_Rounded(10.48999), FP_Rounded(9.67),    FP_Rounded(9.00999),
    FP_Rounded(7.46999), FP_Rounded(7.03),     FP_Rounded(6.68999), FP_Rounded(6.43999),
};

// The last 17 entries are 0.
inline constexpr std::array<FixedPoint, 21> sVornRunJumpEndVelX = {
    FP_Rounded(2.67999), FP_Rounded(2.64999), FP_Rounded(2.71999), FP_Rounded(2.89),
};

inline constexpr std::array<FixedPoint, 14> sSpindrelHopVelX = {
    FP_Rounded(6.47849), FP_Rounded(6.95242),  FP_Rounded(4.58092),  FP_Rounded(4.79152), FP_Rounded(6.57751),
    FP_Rounded(12.13138), FP_Rounded(11.16365), FP_Rounded(6.43716), FP_Rounded(6.45752), FP_Rounded(5.37759),
    FP_Rounded(5.91704), FP_Rounded(7.38216),  FP_Rounded(6.70656),  FP_Rounded(9.06349),
};

inline constexpr std::array<FixedPoint, 5> sSpindrelUnusedVelX = {
    FP_Rounded(2.25224), FP_Rounded(5.63063), FP_Rounded(7.31981), FP_Rounded(7.31981), FP_Rounded(5.63063),
};

inline constexpr std::array<FixedPoint, 15> sCrawlingGroxCrawlVelX = {
    FP_Rounded(0),       FP_Rounded(0),       FP_Rounded(0),       FP_Rounded(1.17),    FP_Rounded(2.56),
    FP_Rounded(2.84999), FP_Rounded(2.23),    FP_Rounded(1.87),    FP_Rounded(3.46999), FP_Rounded(3.60999),
    FP_Rounded(3.95999), FP_Rounded(2.68999), FP_Rounded(0),       FP_Rounded(0),       FP_Rounded(0),
};

// ---- Debug flight: indexed by the pad's direction byte / 32, so only entries 0 to 7 are read ----
// sJexFlyVelX and sJexFlyVelY are both heroes' (Math/FlyDirections.hpp).

inline constexpr std::array<FixedPoint, 8> sGroxFlyVelX = sJexFlyVelX;
// 14 zeros after the eight directions; never read.
inline constexpr std::array<FixedPoint, 22> sGroxFlyVelY = StaticDataDetail::Padded<22>(sJexFlyVelY);

inline constexpr std::array<FixedPoint, 8> sVornFlyVelX = sJexFlyVelX;
// 3 zeros after the eight directions; never read.
inline constexpr std::array<FixedPoint, 11> sVornFlyVelY = StaticDataDetail::Padded<11>(sJexFlyVelY);

// ---- Mine car ----

// Both multiplied by the car's sprite scale.
inline constexpr FixedPoint kMineCarHeight = FP_Rounded(60);
inline constexpr FixedPoint kMineCarWidth = FP_Rounded(12);

// Indexed by the car's step counter, signed by the travel direction.
inline constexpr std::array<FixedPoint, 9> sMineCarStepSpeeds = {
    FP_Rounded(6), FP_Rounded(5), FP_Rounded(4), FP_Rounded(4), FP_Rounded(3),
    FP_Rounded(2), FP_Rounded(1), FP_Rounded(0), FP_Rounded(0),
};

// ---- The renderer's start-up self-check frame ----

inline constexpr s32 kRenderSelfCheckFrameWidth = 8;
inline constexpr s32 kRenderSelfCheckFrameHeight = 4;

// Colour indices of the frame, row by row.
inline constexpr u8 kRenderSelfCheckFramePixels[kRenderSelfCheckFrameHeight][kRenderSelfCheckFrameWidth] = {
    {0, 0, 1, 2, 2, 2, 1, 3},
    {0, 0, 1, 1, 2, 1, 1, 3},
    {4, 4, 5, 1, 2, 1, 6, 7},
    {4, 4, 1, 5, 2, 6, 1, 7},
};

// Width and height (u16 each), then per row the run byte 0x80 (no zeros, eight literals) and the
// row's indices packed two to a byte, the left pixel in the low four bits.
inline constexpr std::size_t kRenderSelfCheckFrameBytes =
    4 + kRenderSelfCheckFrameHeight * (1 + kRenderSelfCheckFrameWidth / 2);

namespace StaticDataDetail {

consteval std::array<u8, kRenderSelfCheckFrameBytes> BuildRenderSelfCheckFrame()
{
    std::array<u8, kRenderSelfCheckFrameBytes> frame{};
    std::size_t pos = 0;
    frame[pos++] = kRenderSelfCheckFrameWidth & 0xFF;
    frame[pos++] = kRenderSelfCheckFrameWidth >> 8;
    frame[pos++] = kRenderSelfCheckFrameHeight & 0xFF;
    frame[pos++] = kRenderSelfCheckFrameHeight >> 8;
    for (const auto& row : kRenderSelfCheckFramePixels)
    {
        frame[pos++] = 0x80;
        for (s32 x = 0; x < kRenderSelfCheckFrameWidth; x += 2)
        {
            frame[pos++] = static_cast<u8>((row[x + 1] << 4) | (row[x] & 0x0F));
        }
    }
    return frame;
}

} // namespace StaticDataDetail

inline constexpr std::array<u8, kRenderSelfCheckFrameBytes> sRenderSelfCheckFrame =
    StaticDataDetail::BuildRenderSelfCheckFrame();
