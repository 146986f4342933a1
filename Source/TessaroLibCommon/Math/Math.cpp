#include "Math/Math.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"

#include <cmath>

// floor(65535 * sin(i * pi / 126)) for i = 0 to 63.
const u16 sSineTable_5466C4[64] = {
    0, 1633, 3266, 4897, 6525, 8148, 9767, 11380,
    12985, 14582, 16171, 17749, 19316, 20872, 22414, 23942,
    25456, 26953, 28434, 29897, 31342, 32767, 34172, 35555,
    36917, 38255, 39570, 40860, 42125, 43363, 44575, 45758,
    46914, 48040, 49136, 50202, 51237, 52240, 53210, 54147,
    55051, 55920, 56754, 57554, 58317, 59044, 59735, 60388,
    61004, 61582, 62122, 62623, 63085, 63508, 63891, 64235,
    64539, 64803, 65026, 65209, 65351, 65453, 65514, 65535,
};

const u8 sRandomBytes_546744[256] = {
    53, 133, 73, 226, 167, 66, 223, 11, 45, 35, 221, 222, 31, 23, 187, 207,
    78, 163, 25, 4, 113, 18, 181, 80, 67, 100, 160, 21, 219, 34, 176, 131,
    57, 234, 175, 195, 208, 206, 119, 20, 173, 86, 128, 95, 110, 210, 217, 192,
    230, 246, 112, 249, 5, 90, 51, 197, 140, 115, 203, 250, 129, 62, 216, 158,
    38, 214, 12, 186, 170, 205, 126, 157, 255, 29, 6, 196, 237, 242, 244, 91,
    148, 155, 161, 94, 184, 55, 193, 241, 87, 123, 215, 251, 37, 204, 145, 240,
    98, 127, 252, 26, 150, 114, 47, 218, 56, 162, 58, 191, 180, 177, 232, 189,
    15, 247, 174, 166, 136, 116, 44, 125, 1, 236, 7, 36, 64, 52, 93, 89,
    156, 122, 154, 238, 231, 70, 159, 97, 99, 48, 178, 151, 239, 172, 118, 142,
    117, 228, 211, 169, 42, 65, 0, 165, 188, 102, 81, 202, 27, 183, 124, 14,
    24, 107, 199, 120, 132, 106, 108, 130, 96, 213, 28, 19, 85, 82, 185, 83,
    50, 30, 182, 40, 75, 143, 17, 141, 139, 253, 16, 103, 63, 209, 54, 69,
    134, 201, 74, 84, 79, 248, 121, 41, 105, 8, 233, 137, 32, 171, 109, 227,
    198, 152, 153, 229, 147, 72, 9, 225, 243, 71, 76, 254, 138, 149, 60, 235,
    43, 3, 245, 168, 88, 61, 194, 49, 101, 220, 39, 190, 33, 104, 224, 179,
    200, 164, 2, 46, 212, 59, 111, 92, 135, 10, 146, 13, 77, 22, 68, 144,
};

u8 sRandomSeed_5D1E10 = 0;

namespace {
using FixedPointDetail::Magnitude;
using FixedPointDetail::NegateIf;
} // namespace

u32 Math_FixedPoint_Divide_496B70(s32 a, s32 b)
{
    const u32 A = Magnitude(a);
    const u32 B = Magnitude(b);

    // No caller divides by zero; should one do so, 0 is a harmless answer and nothing traps.
    if (B == 0)
    {
        return 0;
    }

    const u32 q = (A / B) << 16;
    const u32 r = A % B;

    u32 result = 0;
    if (B < 0x1000000u)
    {
        // Exact long division, eight fraction bits at a time; r << 8 cannot overflow here.
        const u32 r8 = r << 8;
        result = q + ((r8 / B) << 8) + (((r8 % B) << 8) / B);
    }
    else
    {
        // r << 8 would overflow: approximate with the divisor shifted down instead.
        const u32 b8 = B >> 8;
        result = q + ((r / b8) << 8) + ((r % b8) / (B >> 16));
    }
    return NegateIf((a < 0) != (b < 0), result);
}

void Mivo_SetRndSeed(u8 seed)
{
    sRandomSeed_5D1E10 = seed;
}

u8 Math_NextRandom()
{
    const u8 value = sRandomBytes_546744[sRandomSeed_5D1E10];
    sRandomSeed_5D1E10 = static_cast<u8>(sRandomSeed_5D1E10 + 1);

    // Exactly one value per call passes through the record-and-playback object: the table byte.
    BaseGameAutoPlayer* pAutoPlayer = GetGameAutoPlayer();
    if (!pAutoPlayer)
    {
        return value;
    }
    return static_cast<u8>(pAutoPlayer->Rng(value));
}

FixedPoint Math_Cosine_496D60(FixedPoint angle)
{
    u32 v = static_cast<u32>(angle.fpValue);

    if (FP_Less(angle, FP_FromInteger(0)))
    {
        // Add the smallest multiple of 256.0 that makes the angle non-negative.
        v += ((0xFFFFFFu - v) >> 24) << 24;
    }

    if (static_cast<s32>(v) > FP_FromInteger(255).fpValue)
    {
        // An angle strictly between 255.0 and 256.0 becomes a small negative value and so
        // reads index 0.
        v -= ((v + 0xFFFFu) >> 24) << 24;
    }

    const u8 index = static_cast<u8>(FP_GetExponent(FP_FromRaw(static_cast<s32>(v))));
    return Math_Cosine_496CD0(index);
}

FixedPoint Math_Sine_496DF0(FixedPoint angle)
{
    return Math_Cosine_496D60(FP_Add(angle, FP_FromInteger(64)));
}

s32 Math_Distance_496EB0(s32 x1, s32 y1, s32 x2, s32 y2)
{
    const u32 dx = Magnitude(static_cast<s32>(static_cast<u32>(x1) - static_cast<u32>(x2)));
    const u32 dy = Magnitude(static_cast<s32>(static_cast<u32>(y1) - static_cast<u32>(y2)));
    if (dx > dy)
    {
        return static_cast<s32>(dx + dy / 2);
    }
    return static_cast<s32>(dy + dx / 2);
}

FixedPoint Math_Tan_496F70(FixedPoint a, FixedPoint b)
{
    const FixedPoint zero = FP_FromInteger(0);
    const FixedPoint A = FP_Abs(a);
    const FixedPoint B = FP_Abs(b);

    s32 octant = 0;
    if (FP_Less(a, zero))
    {
        octant += 4;
    }
    if (FP_Less(b, zero))
    {
        octant += 2;
    }
    if (FP_Less(B, A))
    {
        octant += 1;
    }

    if (octant == 0 && FP_Equal(b, zero))
    {
        // Both components are zero.
        return zero;
    }

    // Always the smaller magnitude over the larger, so the ratio lies in 0 to 1.0.
    const FixedPoint ratio = (octant & 1) ? FP_Divide(B, A) : FP_Divide(A, B);

    FixedPoint k;
    switch (octant)
    {
        case 0:
            k = ratio;
            break;
        case 1:
            k = FP_Subtract(FP_FromInteger(2), ratio);
            break;
        case 2:
            k = FP_Subtract(FP_FromInteger(4), ratio);
            break;
        case 3:
            k = FP_Add(FP_FromInteger(2), ratio);
            break;
        case 4:
            k = FP_Subtract(FP_FromInteger(8), ratio);
            break;
        case 5:
            k = FP_Add(FP_FromInteger(6), ratio);
            break;
        case 6:
            k = FP_Add(FP_FromInteger(4), ratio);
            break;
        default:
            k = FP_Subtract(FP_FromInteger(6), ratio);
            break;
    }
    return FP_Multiply(k, FP_FromInteger(32));
}

s32 Math_SquareRoot_Shifted_496E20(u32 x, s16 fractionBits)
{
    const s32 rounds = fractionBits / 2 + 16;
    // The loop below takes two bits of x a round (zeros once x is used up), so it finds floor(sqrt(X))
    // of X, the first 2 * rounds of those bits, as long as its remainder fits 32 bits: up to 30
    // rounds. That covers every caller; it is found here at once, and the loop keeps the rest.
    if (rounds > 0 && rounds <= 30)
    {
        const u64 wide = rounds >= 16 ? static_cast<u64>(x) << (2 * rounds - 32) : x >> (32 - 2 * rounds);
        u64 root = static_cast<u64>(std::sqrt(static_cast<double>(wide)));
        while (root * root > wide)
        {
            --root;
        }
        while ((root + 1) * (root + 1) <= wide)
        {
            ++root;
        }
        return static_cast<s32>(root);
    }

    u32 root = 0;
    u32 rem = 0;
    for (s32 i = 0; i < rounds; i++)
    {
        root <<= 1;
        rem = (rem << 2) | (x >> 30);
        x <<= 2;
        const u32 t = (root << 1) + 1;
        if (rem >= t)
        {
            rem -= t;
            root++;
        }
    }
    return static_cast<s32>(root);
}

s32 Math_SquareRoot_Int_496E70(s32 x)
{
    return Math_SquareRoot_Shifted_496E20(static_cast<u32>(x), 0);
}

FixedPoint Math_SquareRoot_FP_496E90(FixedPoint x)
{
    return FP_FromRaw(Math_SquareRoot_Shifted_496E20(static_cast<u32>(x.fpValue), 16));
}
