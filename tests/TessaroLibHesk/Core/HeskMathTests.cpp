/*
 * Pins the integer distance and fixed-point helpers to exact results, so that a change of rounding
 * or of step count shows. Fixed-point results are compared through fpValue, where 65536 stands for
 * 1.0. The Newton square root is also set against a second root function, to hold the inputs where
 * the two disagree.
 */
#include "Core/HeskMath.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace HeskMathTests {

namespace {

TEST(HeskMathTest, DistanceIsTheLargerAxisDifferencePlusHalfTheSmaller)
{
    struct Case
    {
        s32 x1, y1, x2, y2;
        s32 want;
    };
    const std::vector<Case> cases = {
        {0, 0, 10, 4, 12},
        {0, 0, 4, 10, 12},
        {0, 0, 3, 3, 4},
        {10, 4, 0, 0, 12},
        {-5, 7, 2, -2, 12},
    };
    for (const Case& c : cases)
    {
        // Halving drops the fraction: from (-5, 7) to (2, -2) the differences are 7 and 9, and 9 +
        // 3 gives 12.
        EXPECT_EQ(Hesk::Math_Distance_451270(c.x1, c.y1, c.x2, c.y2), c.want)
            << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")";
    }
}

TEST(HeskMathTest, SquareRootTakesSixNewtonSteps)
{
    struct Case
    {
        const char* what;
        s32 raw;
        s32 want;
    };
    const std::vector<Case> cases = {
        {"4.0", 4 * 65536, 0x20000},
        {"0", 0, 0},
        {"raw 1", 1, 1},
        {"2.0", 2 * 65536, 92681},
        {"100.0", 100 * 65536, 10 * 65536},
        // Far from the root, six steps do not converge: the exact roots are raw 362 and 2072430.
        {"raw 2", 2, 2068},
        {"1000.0", 1000 * 65536, 2073680},
        // The guess reaches 0 after one step; the divisions by it give 0.
        {"-4.0", -4 * 65536, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Hesk::Math_SquareRoot_FP_451210(FP_FromRaw(c.raw)).fpValue, c.want) << c.what;
    }
}

TEST(HeskMathTest, SquareRootDiffersFromTheBitByBitRootWhereNewtonHasNotConverged)
{
    // Raw 1 is 1/65536, whose root is 1/256, or raw 256. The Newton version gives raw 1 for the
    // same input, so the two functions cannot stand in for each other.
    EXPECT_EQ(Math_SquareRoot_FP_496E90(FP_FromRaw(1)).fpValue, 256);
    EXPECT_NE(Hesk::Math_SquareRoot_FP_451210(FP_FromRaw(1)).fpValue, 256);
    EXPECT_NE(Hesk::Math_SquareRoot_FP_451210(FP_FromRaw(2)).fpValue, Math_SquareRoot_FP_496E90(FP_FromRaw(2)).fpValue);
}

TEST(HeskMathTest, FixedPointMultiplyTruncatesTowardZero)
{
    EXPECT_EQ(Hesk::Math_FixedPoint_Multiply_451040(FP_FromInteger(3), FP_FromInteger(-2)).fpValue, -6 * 65536);
    // 1.5 x -raw 1 is -1.5 raw: truncated to -1, not floored to -2.
    EXPECT_EQ(Hesk::Math_FixedPoint_Multiply_451040(FP_FromRaw(0x18000), FP_FromRaw(-1)).fpValue, -1);
}

} // namespace

} // namespace HeskMathTests
