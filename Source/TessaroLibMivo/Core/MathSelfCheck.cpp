/*
 * Checks the fixed-point, square root, trigonometry and random-table code against known results.
 * MathSelfCheck runs four independent helpers that share no state. Each helper returns void, as
 * googletest's ASSERT macros require, and a failed one leaves just that helper unless failures are
 * set to throw.
 */
#include "Core/MathSelfCheck.hpp"

#include "Math/FixedPoint.hpp"
#include "Math/Math.hpp"

#include <gtest/gtest.h>

namespace MivoTest {

namespace {

void FixedPointSelfCheck()
{
    ASSERT_EQ(5, FP_GetExponent(FP_FromInteger(0) + FP_FromInteger(5)));

    ASSERT_EQ(0x10000, FP_FromDouble(1).fpValue);
    ASSERT_EQ(1, FP_GetExponent(FP_FromDouble(1)));
    ASSERT_EQ(0x8000, FP_FromDouble(0.5).fpValue);
    ASSERT_EQ(0, FP_GetExponent(FP_FromDouble(0.5)));
    // The whole part is cut toward zero: -1.5 gives -1, where a plain arithmetic shift would give
    // -2.
    ASSERT_EQ(-1, FP_GetExponent(FP_FromDouble(-1.5)));
    ASSERT_EQ(0, FP_GetExponent(FP_FromDouble(-0.5)));

    ASSERT_EQ(0x10000, FP_Floor(FP_FromDouble(1.2)).fpValue);
    ASSERT_EQ(0x10000, FP_Floor(FP_FromDouble(1.9)).fpValue);

    ASSERT_EQ(-20, FP_Negate(FP_FromRaw(20)).fpValue);

    // -1.5 times 0.5 is -0.75, or -0xC000 in raw form, compared as an unsigned word. Below, 1 / 3
    // is 65536 / 3 = 21845.33, cut to 0x5555.
    ASSERT_EQ(static_cast<u32>(-0xC000), Math_FixedPoint_Multiply_496C50(-0x18000, 0x8000));
    ASSERT_EQ(0x5555u, Math_FixedPoint_Divide_496B70(0x10000, 0x30000));
}

void SquareRootSelfCheck()
{
    const s32 inputs[] = {1, 2, 16, 100};
    const s32 intRoots[] = {1, 1, 4, 10};
    // The inputs are raw words, so the raw root is 256 times the root of the raw input: for 2, 256
    // * 1.41421 = 362.04, cut to 362.
    const s32 fpRoots[] = {256, 362, 1024, 2560};
    for (int i = 0; i < 4; i++)
    {
        ASSERT_EQ(intRoots[i], Math_SquareRoot_Int_496E70(inputs[i])) << inputs[i];
        ASSERT_EQ(fpRoots[i], Math_SquareRoot_FP_496E90(FP_FromRaw(inputs[i])).fpValue) << inputs[i];
    }
}

void TrigonometrySelfCheck()
{
    ASSERT_EQ(0, sSineTable_5466C4[0]);
    ASSERT_EQ(1633, sSineTable_5466C4[1]);
    ASSERT_EQ(32767, sSineTable_5466C4[21]);
    ASSERT_EQ(65535, sSineTable_5466C4[63]);

    for (s32 i = 0; i < 256; i++)
    {
        const u8 angle = static_cast<u8>(i);
        s32 expected = 0;
        if (i < 64)
        {
            expected = -sSineTable_5466C4[i];
        }
        else if (i < 128)
        {
            // The table holds a quarter wave, so the second quarter reads it backwards: 64 uses
            // entry 63 and 127 uses entry 0. The first half of the turn is negative.
            expected = -sSineTable_5466C4[127 - i];
        }
        else if (i < 192)
        {
            expected = sSineTable_5466C4[i - 128];
        }
        else
        {
            expected = sSineTable_5466C4[255 - i];
        }
        ASSERT_EQ(expected, Math_Cosine_496CD0(angle).fpValue) << i;
    }

    ASSERT_EQ(65535, Math_Sine_496DD0(0).fpValue);
    ASSERT_EQ(0, Math_Sine_496DD0(64).fpValue);

    // A turn has 256 steps and angles wrap: -1 becomes 255 and 300 becomes 44. 255.5 is rounded up
    // to 256, which wraps to 0.
    ASSERT_EQ(Math_Cosine_496CD0(255), Math_Cosine_496D60(FP_FromInteger(-1)));
    ASSERT_EQ(Math_Cosine_496CD0(44), Math_Cosine_496D60(FP_FromInteger(300)));
    ASSERT_EQ(Math_Cosine_496CD0(0), Math_Cosine_496D60(FP_FromDouble(255.5)));

    ASSERT_EQ(0, Math_Tan_496F70(FP_FromInteger(0), FP_FromInteger(0)).fpValue);
    ASSERT_EQ(FP_FromInteger(64), Math_Tan_496F70(FP_FromInteger(1), FP_FromInteger(0)));
    ASSERT_EQ(FP_FromInteger(128), Math_Tan_496F70(FP_FromInteger(0), FP_FromInteger(-1)));
    ASSERT_EQ(FP_FromInteger(192), Math_Tan_496F70(FP_FromInteger(-1), FP_FromInteger(0)));
    ASSERT_EQ(FP_FromInteger(32), Math_Tan_496F70(FP_FromInteger(1), FP_FromInteger(1)));
    ASSERT_EQ(FP_FromInteger(224), Math_Tan_496F70(FP_FromInteger(-1), FP_FromInteger(1)));

    ASSERT_EQ(5, Math_Distance_496EB0(0, 0, 3, 4));
    // The exact distance is 5.66, which would be cut to 5, so 6 is not a truncated exact root.
    ASSERT_EQ(6, Math_Distance_496EB0(0, 0, 4, 4));
}

// Read directly, as objects with their own counters do: the seed does not move.
void RandomTableSelfCheck()
{
    bool seen[256] = {};
    for (s32 i = 0; i < 256; i++)
    {
        // 256 entries without a repeat mean that every byte value occurs exactly once.
        ASSERT_FALSE(seen[sRandomBytes_546744[i]]) << "byte " << static_cast<s32>(sRandomBytes_546744[i]) << " repeats";
        seen[sRandomBytes_546744[i]] = true;
    }
}

} // namespace

void MathSelfCheck()
{
    FixedPointSelfCheck();
    SquareRootSelfCheck();
    TrigonometrySelfCheck();
    RandomTableSelfCheck();
}

} // namespace MivoTest
