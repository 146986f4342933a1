#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// Angles are in 256ths of a turn: 0 along +y, 64 along +x, 128 along -y, 192 along -x.

// A quarter sine wave scaled to 65535; entry 63 is the peak.
extern const u16 sSineTable_5466C4[64];

// A fixed permutation of 0 to 255. Some objects index it with counters of their own, which
// neither move the seed nor pass through the record-and-playback object.
extern const u8 sRandomBytes_546744[256];

// Index of the next entry of sRandomBytes_546744 that Math_NextRandom returns.
extern u8 sRandomSeed_5D1E10;

// A velocity slowed by step (0 or more) toward 0, never past it: the heroes' brake.
constexpr FixedPoint Math_BrakeTowardZero(FixedPoint velocity, FixedPoint step)
{
    if (FP_Greater(velocity, FixedPoint{}))
    {
        const FixedPoint slowed = FP_Subtract(velocity, step);
        return FP_Less(slowed, FixedPoint{}) ? FixedPoint{} : slowed;
    }
    if (FP_Less(velocity, FixedPoint{}))
    {
        const FixedPoint slowed = FP_Add(velocity, step);
        return FP_Greater(slowed, FixedPoint{}) ? FixedPoint{} : slowed;
    }
    return velocity;
}

// 16.16 product of two raw values, truncated toward zero in magnitude.
inline u32 Math_FixedPoint_Multiply_496C50(s32 a, s32 b)
{
    return FixedPointDetail::MultiplyRaw(a, b);
}

// 16.16 quotient of two raw values. A zero divisor gives 0.
u32 Math_FixedPoint_Divide_496B70(s32 a, s32 b);

void Mivo_SetRndSeed(u8 seed);

// The next table byte, taken through the record-and-playback object so that a playback repeats it.
u8 Math_NextRandom();

// A random integer between a and b inclusive, in either order. Inline: the frame's sparks and
// particles draw many with constant bounds, whose remainder then needs no division.
inline s16 Math_RandomRange_496AB0(s16 a, s16 b)
{
    if (a == b)
    {
        return b;
    }

    const s32 low = a < b ? a : b;
    const s32 high = a < b ? b : a;
    const s32 span = high - low;

    s32 n = 0;
    if (span < 256)
    {
        n = Math_NextRandom();
    }
    else
    {
        // The byte fills both halves of a 16-bit number; the seed then skips the next entry
        // without a draw, so only one value goes through the record-and-playback object.
        n = Math_NextRandom() * 257;
        sRandomSeed_5D1E10 = static_cast<u8>(sRandomSeed_5D1E10 + 1);
    }

    // A draw already inside the range needs no division.
    const s32 offset = n <= span ? n : n % (span + 1);
    return static_cast<s16>(low + offset);
}

// Inline: a burst turns each of its streaks' directions into both every frame.
inline FixedPoint Math_Cosine_496CD0(u8 angle)
{
    // The quarter boundaries repeat the table's end entries (63 and 64 both read T[63]). Without
    // branches: directions are random, so a test of the quarter would mostly be guessed wrong.
    // Within each half turn the second quarter reads the table backwards (127 - a is a ^ 127), and
    // the first half turn is negative.
    const u32 a = angle & 127u;
    const u32 index = a ^ ((a >> 6) * 127u);
    const s32 raw = sSineTable_5466C4[index];
    return FP_FromRaw(angle < 128 ? -raw : raw);
}

inline FixedPoint Math_Sine_496DD0(u8 angle)
{
    return Math_Cosine_496CD0(static_cast<u8>(angle - 64));
}


// The fraction of the angle is dropped: there is no interpolation.
FixedPoint Math_Cosine_496D60(FixedPoint angle);
FixedPoint Math_Sine_496DF0(FixedPoint angle);

// Approximate distance: the larger axis difference plus half the smaller.
s32 Math_Distance_496EB0(s32 x1, s32 y1, s32 x2, s32 y2);

// Angle of the vector (a, b), from 0 up to 256.0.
FixedPoint Math_Tan_496F70(FixedPoint a, FixedPoint b);

// Bit-by-bit square root of x taken as having the given number of fraction bits.
s32 Math_SquareRoot_Shifted_496E20(u32 x, s16 fractionBits);
s32 Math_SquareRoot_Int_496E70(s32 x);
FixedPoint Math_SquareRoot_FP_496E90(FixedPoint x);
