/*
 * Constant tables indexed by animation frame, one table per motion. An index has to stay below the
 * array's length, since operator[] of std::array is not required to check it. Too many values in a
 * list fail to compile, while a missing one silently becomes a 0 at the end of the table. Negative
 * values, as in the later part of sDurgSlideTurnVelX, move the opposite way to the positive ones.
 */
#pragma once

// Motion speeds that both games' creatures share: one x speed per animation frame at sprite
// scale 1.0. Each game's own tables take these where its motions move the same way.

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

#include <array>

inline constexpr std::array<FixedPoint, 18> sDurgWalkVelX = {
    FP_Rounded(1.33293), FP_Rounded(2.48705), FP_Rounded(2.53745), FP_Rounded(1.97476), FP_Rounded(3.01559),
    FP_Rounded(3.104),   FP_Rounded(2.75858), FP_Rounded(3.13271), FP_Rounded(3.64615), FP_Rounded(2.34651),
    FP_Rounded(2.22202), FP_Rounded(2.17778), FP_Rounded(2.21379), FP_Rounded(2.00209), FP_Rounded(2.41354),
    FP_Rounded(2.18552), FP_Rounded(4.10085), FP_Rounded(4.35284),
};

// Summed, the 8 frames come to about 50.12, so one cycle covers slightly more than the 48.00 of
// the 18-frame walk.
inline constexpr std::array<FixedPoint, 8> sDurgRunVelX = {
    FP_Rounded(8.6259),  FP_Rounded(3.38678), FP_Rounded(3.51924), FP_Rounded(5.10225),
    FP_Rounded(6.7406),  FP_Rounded(7.82182), FP_Rounded(8.39404), FP_Rounded(6.53287),
};

// Rises to 9.31299 at index 3 before it falls to 1.282 at index 9, so the stop is not a steady
// slowdown.
inline constexpr std::array<FixedPoint, 10> sDurgStopRunningVelX = {
    FP_Rounded(3.46899), FP_Rounded(4.549),   FP_Rounded(8.64299), FP_Rounded(9.31299), FP_Rounded(6.495),
    FP_Rounded(4.63199), FP_Rounded(3.91699), FP_Rounded(4.33499), FP_Rounded(3.661),   FP_Rounded(1.282),
};

// The last 12 entries are 0.
inline constexpr std::array<FixedPoint, 25> sDurgSlideTurnVelX = {
    FP_Rounded(17.198),   FP_Rounded(11.90799), FP_Rounded(8.52899),  FP_Rounded(7.336),    FP_Rounded(4.16821),
    FP_Rounded(5.31282),  FP_Rounded(3.81122),  FP_Rounded(1.50369),  FP_Rounded(0.50452),  FP_Rounded(-0.24266),
    FP_Rounded(-0.59615), FP_Rounded(-1.24309), FP_Rounded(-4.89166),
};

// The 22 values add up to about 50.00; raising one without lowering another lengthens the distance
// of a whole cycle.
inline constexpr std::array<FixedPoint, 22> sVornWalkVelX = {
    FP_Rounded(1.57059), FP_Rounded(1.57805), FP_Rounded(1.52568), FP_Rounded(1.56514), FP_Rounded(1.59663),
    FP_Rounded(3.69412), FP_Rounded(3.95747), FP_Rounded(3.97154), FP_Rounded(3.30733), FP_Rounded(2.62967),
    FP_Rounded(2.16792), FP_Rounded(2.02208), FP_Rounded(1.80405), FP_Rounded(1.60652), FP_Rounded(2.64186),
    FP_Rounded(2.68582), FP_Rounded(2.6731),  FP_Rounded(2.69107), FP_Rounded(1.39668), FP_Rounded(1.37698),
    FP_Rounded(1.37672), FP_Rounded(2.16467),
};

// Adds up to about 100.00 over 14 frames, twice the walk's total in fewer frames.
inline constexpr std::array<FixedPoint, 14> sVornRunVelX = {
    FP_Rounded(9.49873), FP_Rounded(9.73375), FP_Rounded(9.58415), FP_Rounded(9.14102), FP_Rounded(9.09911),
    FP_Rounded(9.57603), FP_Rounded(9.32701), FP_Rounded(8.65489), FP_Rounded(5.29112), FP_Rounded(4.28017),
    FP_Rounded(3.44638), FP_Rounded(3.39745), FP_Rounded(3.8138),  FP_Rounded(5.15692),
};

// The first frame has speed 0, so movement starts at index 1.
inline constexpr std::array<FixedPoint, 3> sSpindrelWalkBeginVelX = {
    FP_Rounded(0), FP_Rounded(1.4021), FP_Rounded(9.02544),
};

// Adds up to about 50.02, against about 99.99 for the running table of the same length.
inline constexpr std::array<FixedPoint, 14> sSpindrelWalkingVelX = {
    FP_Rounded(2.03741), FP_Rounded(4.02911), FP_Rounded(4.46576), FP_Rounded(3.34737), FP_Rounded(3.18871),
    FP_Rounded(4.93765), FP_Rounded(3.12671), FP_Rounded(2.50824), FP_Rounded(4.44003), FP_Rounded(3.96877),
    FP_Rounded(2.90501), FP_Rounded(3.64021), FP_Rounded(4.70142), FP_Rounded(2.72284),
};

inline constexpr std::array<FixedPoint, 14> sSpindrelRunningVelX = {
    FP_Rounded(5.16579), FP_Rounded(5.62466),  FP_Rounded(3.32846), FP_Rounded(3.53244), FP_Rounded(5.26166),
    FP_Rounded(10.46373), FP_Rounded(9.8775),  FP_Rounded(8.14896), FP_Rounded(8.29483), FP_Rounded(7.18184),
    FP_Rounded(6.79506), FP_Rounded(8.93214),  FP_Rounded(11.46077), FP_Rounded(5.92686),
};

// Nearly constant at about 5.3965; the three frames together cover about 16.19.
inline constexpr std::array<FixedPoint, 3> sSpindrelWalkRunTransitionVelX = {
    FP_Rounded(5.39647), FP_Rounded(5.39645), FP_Rounded(5.39648),
};

inline constexpr std::array<FixedPoint, 3> sSpindrelWalkEndVelX = {
    FP_Rounded(2.3351), FP_Rounded(5.03552), FP_Rounded(6.7016),
};

inline constexpr std::array<FixedPoint, 3> sSpindrelRunBeginVelX = {
    FP_Rounded(1.87895), FP_Rounded(2.15924), FP_Rounded(3.33041),
};

// Together the three values come to about 9.61, against about 7.37 for sSpindrelRunBeginVelX.
inline constexpr std::array<FixedPoint, 3> sSpindrelRunEndVelX = {
    FP_Rounded(3.11127), FP_Rounded(3.06345), FP_Rounded(3.43256),
};
