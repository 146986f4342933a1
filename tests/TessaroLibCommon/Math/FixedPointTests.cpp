/*
 * Pins down the 16.16 fixed-point type by its raw values, where 65536 stands for 1.0 and results
 * beyond 32 signed bits wrap modulo 2^32. Conversions, arithmetic and assignments are compared
 * through fpValue, so a difference of a single raw unit shows. Multiplication is also checked
 * against a second computation written here, on edge values and on seeded random pairs.
 */
#include "Math/FixedPoint.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <type_traits>

namespace FixedPointTests {

namespace {

constexpr s32 kMinRaw = std::numeric_limits<s32>::min();
constexpr s32 kMaxRaw = std::numeric_limits<s32>::max();

// Game objects are zero-filled and copied as plain memory.
static_assert(sizeof(FixedPoint) == 4);
// A virtual function or a hand-written copy constructor or destructor would fail here; a default
// constructor that sets zero does not.
static_assert(std::is_trivially_copyable_v<FixedPoint>);
static_assert(std::is_standard_layout_v<FixedPoint>);

TEST(FixedPointTest, DefaultValueIsZero)
{
    // Left without braces: if the type did not initialise itself, the raw value would be
    // indeterminate here.
    FixedPoint v;
    EXPECT_EQ(0, v.fpValue);
    EXPECT_EQ(0, FP_Point{}.x.fpValue);
    EXPECT_EQ(0, FP_Point{}.y.fpValue);
}

TEST(FixedPointTest, IntegerConversionsExtendByArgumentTypeAndWrap)
{
    EXPECT_EQ(0x50000, FP_FromInteger(5).fpValue);
    EXPECT_EQ(-0x10000, FP_FromInteger(-1).fpValue);
    EXPECT_EQ(kMinRaw, FP_FromInteger(0x8000).fpValue) << "32768 << 16 wraps";
    EXPECT_EQ(0x10000, FP_FromInteger(0x10001).fpValue) << "the high bits are shifted out";

    // The 16-bit argument is sign-extended, so -2 becomes -2 * 65536. The U16 variant takes the
    // same kind of bits as unsigned.
    EXPECT_EQ(-0x20000, FP_FromInteger16(-2).fpValue);
    EXPECT_EQ(0x7FFF0000, FP_FromInteger16(0x7FFF).fpValue);
    // Zero-extended, then shifted: 65535 lands in the sign bit.
    EXPECT_EQ(static_cast<s32>(0xFFFF0000u), FP_FromInteger_U16(0xFFFF).fpValue);
    // Compared as unsigned because 0x8000 << 16 is 2^31, one more than an s32 can hold.
    EXPECT_EQ(0x80000000u, static_cast<u32>(FP_FromInteger_U16(0x8000).fpValue));
    EXPECT_EQ(0xFF0000, FP_FromByte(255).fpValue);

    EXPECT_EQ(-7, FP_FromRaw(-7).fpValue);
}

TEST(FixedPointTest, FromDoubleTruncatesTowardZero)
{
    struct Case
    {
        double d;
        s32 raw;
    };
    // 1.2 is 78643.2 raw units and keeps 78643, which is 0x13333. The negative values keep the
    // same magnitude, where rounding down would give -78644 for -1.2.
    const Case cases[] = {
        {1.0, 0x10000},
        {0.5, 0x8000},
        {-0.5, -0x8000},
        {-1.5, -0x18000},
        {1.2, 0x13333},
        {-1.2, -0x13333},
        {1.5 / 65536.0, 1},
        {-1.5 / 65536.0, -1},
        {0.9 / 65536.0, 0},
        {32767.0, 0x7FFF0000},
        {-32768.0, kMinRaw},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.raw, FP_FromDouble(c.d).fpValue) << c.d;
    }
}

TEST(FixedPointTest, FromDoubleOutsideTheRangeWrapsInsteadOfTrapping)
{
    // Converting a double that does not fit an s32 is undefined in C++, so the wrap has to be made
    // explicitly. 65537.0 is 2^32 + 65536 raw units and leaves 0x10000; -32769.0 is 65536 below
    // the minimum and comes round to 0x7FFF0000. NaN and the infinities have no remainder and give
    // 0.
    EXPECT_EQ(kMinRaw, FP_FromDouble(32768.0).fpValue);
    EXPECT_EQ(0x10000, FP_FromDouble(65537.0).fpValue);
    EXPECT_EQ(0x7FFF0000, FP_FromDouble(-32769.0).fpValue);
    EXPECT_EQ(0, FP_FromDouble(std::numeric_limits<double>::quiet_NaN()).fpValue);
    EXPECT_EQ(0, FP_FromDouble(std::numeric_limits<double>::infinity()).fpValue);
    EXPECT_EQ(0, FP_FromDouble(-std::numeric_limits<double>::infinity()).fpValue);
}

TEST(FixedPointTest, IntegerPartAndFloor)
{
    EXPECT_EQ(5, FP_GetExponent(FP_FromInteger(0) + FP_FromInteger(5)));
    EXPECT_EQ(1, FP_GetExponent(FP_FromDouble(1)));
    EXPECT_EQ(0, FP_GetExponent(FP_FromDouble(0.5)));
    // The integer part truncates toward zero. -1.5 is raw -0x18000, and a plain arithmetic shift
    // right by 16 would give -2 instead of -1.
    EXPECT_EQ(-1, FP_GetExponent(FP_FromDouble(-1.5)));
    EXPECT_EQ(0, FP_GetExponent(FP_FromDouble(-0.5)));
    EXPECT_EQ(-32768, FP_GetExponent(FP_FromRaw(kMinRaw)));

    EXPECT_EQ(0x10000, FP_Floor(FP_FromDouble(1.2)).fpValue);
    EXPECT_EQ(0x10000, FP_Floor(FP_FromDouble(1.9)).fpValue);
    EXPECT_EQ(-0x10000, FP_Floor(FP_FromDouble(-0.5)).fpValue) << "floor rounds toward minus infinity";
    EXPECT_EQ(-0x20000, FP_Floor(FP_FromDouble(-1.5)).fpValue);

    EXPECT_DOUBLE_EQ(1.5, FP_GetDouble(FP_FromRaw(0x18000)));
    EXPECT_DOUBLE_EQ(-0.5, FP_GetDouble(FP_FromRaw(-0x8000)));
    EXPECT_DOUBLE_EQ(-32768.0, FP_GetDouble(FP_FromRaw(kMinRaw)));
}

TEST(FixedPointTest, AdditionNegationAndAbsWrap)
{
    EXPECT_EQ(kMinRaw, FP_Add(FP_FromRaw(kMaxRaw), FP_FromRaw(1)).fpValue);
    EXPECT_EQ(kMaxRaw, FP_Subtract(FP_FromRaw(kMinRaw), FP_FromRaw(1)).fpValue);
    EXPECT_EQ(-0x8000, FP_Subtract(FP_FromDouble(1.0), FP_FromDouble(1.5)).fpValue);

    EXPECT_EQ(-20, FP_Negate(FP_FromRaw(20)).fpValue);
    // The most negative value has no positive counterpart in 32 bits, so negating it gives the
    // same value back.
    EXPECT_EQ(kMinRaw, FP_Negate(FP_FromRaw(kMinRaw)).fpValue);

    EXPECT_EQ(0x30000, FP_Abs(FP_FromInteger(-3)).fpValue);
    EXPECT_EQ(0x30000, FP_Abs(FP_FromInteger(3)).fpValue);
    // The one input for which the absolute value is still negative; code that compares magnitudes
    // has to allow for it.
    EXPECT_EQ(kMinRaw, FP_Abs(FP_FromRaw(kMinRaw)).fpValue);
}

TEST(FixedPointTest, MultiplyAndDivideUseTheExactRawOperations)
{
    EXPECT_EQ(-0xC000, FP_Multiply(FP_FromRaw(-0x18000), FP_FromRaw(0x8000)).fpValue);
    // One third is 21845.33 raw units and is cut to 21845, or 0x5555. The negative quotient is cut
    // toward zero as well, so the two differ only in sign.
    EXPECT_EQ(0x5555, FP_Divide(FP_FromInteger(1), FP_FromInteger(3)).fpValue);
    EXPECT_EQ(-0x5555, FP_Divide(FP_FromInteger(-1), FP_FromInteger(3)).fpValue);
}

// The product as the three 32-bit partial products of the magnitudes, the low one truncated before
// it is added, everything modulo 2^32.
s32 ProductByParts(s32 a, s32 b)
{
    // Negated as unsigned because -a would overflow for the minimum, whose magnitude 2^31 fits a
    // u32.
    const u32 A = a < 0 ? 0u - static_cast<u32>(a) : static_cast<u32>(a);
    const u32 B = b < 0 ? 0u - static_cast<u32>(b) : static_cast<u32>(b);
    // With A split into high and low halves, A * B / 65536 is high * B, plus low * high of B, plus
    // low * low / 65536. For -1.5 * 0.5, A is 0x18000 and B is 0x8000: the parts are 0x8000, 0 and
    // 0x4000, which make 0xC000.
    const u32 sum = B * (A >> 16) + (A & 0xFFFF) * (B >> 16) + (((A & 0xFFFF) * (B & 0xFFFF)) >> 16);
    // The sign is applied after the truncation, so the result rounds toward zero and not down.
    return static_cast<s32>((a < 0) != (b < 0) ? 0u - sum : sum);
}

TEST(FixedPointTest, TheProductAgreesWithItsPartialProductsEverywhere)
{
    const s32 edges[] = {0, 1, -1, 0xFFFF, -0xFFFF, 0x10000, -0x10000, 0x8000, 0x7FFF, 0x12345, -0xABCDE,
                         0x7FFF0000, -0x7FFF0000, kMinRaw, kMaxRaw, kMinRaw + 1};
    for (s32 a : edges)
    {
        for (s32 b : edges)
        {
            EXPECT_EQ(FP_Multiply(FP_FromRaw(a), FP_FromRaw(b)).fpValue, ProductByParts(a, b)) << a << " * " << b;
        }
    }
    // Random pairs of every size, so that the products wrap as often as they fit.
    std::mt19937 rng(7);
    for (s32 i = 0; i < 200000; i++)
    {
        // A shift of 0 to 31 stays below the width of u32, as C++ requires, and gives magnitudes
        // of every bit length. One draw to a statement keeps the order of draws, and so the tested
        // pairs, the same on each run.
        const s32 shiftA = static_cast<s32>(rng() % 32);
        const s32 shiftB = static_cast<s32>(rng() % 32);
        const u32 magnitudeA = static_cast<u32>(rng()) >> shiftA;
        const u32 magnitudeB = static_cast<u32>(rng()) >> shiftB;
        const s32 a = static_cast<s32>(rng() & 1 ? 0u - magnitudeA : magnitudeA);
        const s32 b = static_cast<s32>(rng() & 1 ? 0u - magnitudeB : magnitudeB);
        ASSERT_EQ(FP_Multiply(FP_FromRaw(a), FP_FromRaw(b)).fpValue, ProductByParts(a, b)) << a << " * " << b;
    }
}

// Drawing at full size skips the product by one: it must be the value itself for every raw value.
TEST(FixedPointTest, TheProductByOneIsTheValueItself)
{
    const FixedPoint one = FP_FromInteger(1);
    for (s32 raw : {0, 1, -1, 0xFFFF, 0x10000, -0x10000, 0x7FFF8001, -0x12345678, kMinRaw, kMaxRaw})
    {
        EXPECT_EQ(FP_Multiply(FP_FromRaw(raw), one).fpValue, raw) << raw;
        EXPECT_EQ(FP_Multiply(one, FP_FromRaw(raw)).fpValue, raw) << raw;
    }
    // And across the range in steps that touch every pattern of the low half.
    for (s64 raw = kMinRaw; raw <= kMaxRaw; raw += 65521)
    {
        // The counter is an s64 so that it can step past kMaxRaw and end the loop. Each step of
        // 65521 lowers the low half by 15, an odd number, so the more than 65536 steps reach every
        // low half.
        ASSERT_EQ(FP_Multiply(FP_FromRaw(static_cast<s32>(raw)), one).fpValue, static_cast<s32>(raw));
    }
}

TEST(FixedPointTest, ComparisonsAreSigned)
{
    // Raw -1 is 0xFFFFFFFF, which an unsigned comparison would rank above 1.
    const FixedPoint neg = FP_FromRaw(-1);
    const FixedPoint pos = FP_FromRaw(1);

    EXPECT_TRUE(FP_Less(neg, pos));
    EXPECT_FALSE(FP_Less(pos, neg));
    EXPECT_TRUE(FP_Greater(pos, neg));
    EXPECT_TRUE(FP_LessEqual(neg, neg));
    EXPECT_FALSE(FP_LessEqual(pos, neg));
    EXPECT_TRUE(FP_GreaterEqual(pos, pos));
    EXPECT_FALSE(FP_GreaterEqual(neg, pos));
    EXPECT_TRUE(FP_Equal(pos, FP_FromRaw(1)));
    EXPECT_FALSE(FP_Equal(pos, neg));
    EXPECT_TRUE(FP_NotEqual(pos, neg));
    EXPECT_FALSE(FP_NotEqual(neg, neg));
    EXPECT_TRUE(FP_Less(FP_FromRaw(kMinRaw), FP_FromRaw(kMaxRaw)));
}

TEST(FixedPointTest, OperatorsForwardToTheHelpers)
{
    const FixedPoint a = FP_FromDouble(1.5);
    const FixedPoint b = FP_FromDouble(-0.5);

    EXPECT_EQ(FP_Add(a, b).fpValue, (a + b).fpValue);
    EXPECT_EQ(FP_Subtract(a, b).fpValue, (a - b).fpValue);
    EXPECT_EQ(-0x18000, (-a).fpValue);
    EXPECT_EQ(-0xC000, (a * b).fpValue);
    // 1.5 / -0.5 is -3.0, and the product above is -0.75.
    EXPECT_EQ(-0x30000, (a / b).fpValue);

    EXPECT_TRUE(b < a);
    EXPECT_TRUE(a > b);
    EXPECT_TRUE(a <= a);
    EXPECT_TRUE(a >= b);
    EXPECT_TRUE(a == FP_FromRaw(0x18000));
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a < b);
}

TEST(FixedPointTest, CompoundAssignmentUpdatesAndReturnsTheLeftSide)
{
    FixedPoint v = FP_FromInteger(2);

    FixedPoint& added = FP_AddAssign(v, FP_FromDouble(0.5));
    // The addresses must match, so that a chained assignment changes v itself and not a copy.
    EXPECT_EQ(&v, &added);
    EXPECT_EQ(0x28000, v.fpValue);

    FixedPoint& subtracted = FP_SubtractAssign(v, FP_FromInteger(1));
    EXPECT_EQ(&v, &subtracted);
    EXPECT_EQ(0x18000, v.fpValue);

    FixedPoint& multiplied = FP_MultiplyAssign(v, FP_FromDouble(-0.5));
    EXPECT_EQ(&v, &multiplied);
    EXPECT_EQ(-0xC000, v.fpValue);

    v += FP_FromRaw(0xC000);
    EXPECT_EQ(0, v.fpValue);
    v -= FP_FromInteger(3);
    EXPECT_EQ(-0x30000, v.fpValue);
    (v *= FP_FromInteger(2)) += FP_FromInteger(1);
    // -3 doubled is -6, and adding 1 gives -5. Had the first operator returned a copy, v would
    // have stayed at -6.
    EXPECT_EQ(-0x50000, v.fpValue);
}

} // namespace

} // namespace FixedPointTests
