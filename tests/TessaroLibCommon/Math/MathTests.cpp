/*
 * Checks the raw fixed-point multiply and divide, the square roots, table sine and cosine,
 * approximate distance and angle, the random bytes and a brake helper. Fixed cases give exact raw
 * results, while sweeps compare the routines with wide integer arithmetic, a floating-point sine
 * and a slower root written here. Angles count 256 to a full turn. The random tests share one
 * process-wide seed that each draw moves on, so they set it before drawing and their fixture
 * restores it afterwards.
 */
#include "Math/Math.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"

#include "fixtures/Common/ScriptedPads.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace MathTests {

namespace {

constexpr s32 kMinRaw = std::numeric_limits<s32>::min();
constexpr s32 kMaxRaw = std::numeric_limits<s32>::max();

// Deterministic spread of raw values over the whole 32-bit range, sign bit included.
std::vector<s32> SampleRaws()
{
    std::vector<s32> values = {0, 1, -1, 0x8000, 0x10000, -0x10000, 0xFFFFFF, 0x1000000, kMinRaw, kMaxRaw};
    u32 state = 12345;
    for (int i = 0; i < 400; i++)
    {
        // Unsigned arithmetic wraps by definition, so the sequence is the same on each run.
        state = state * 1664525u + 1013904223u;
        // Vary the magnitude so both small and large operands occur.
        values.push_back(static_cast<s32>(state >> (state % 24)));
        // The full value is added too, because a shifted one can be negative only when its shift
        // count is 0.
        values.push_back(static_cast<s32>(state));
    }
    return values;
}

u64 Magnitude(s32 v)
{
    // Widened before the negation, so that the minimum gives 2^31 instead of overflowing.
    return v < 0 ? static_cast<u64>(-static_cast<s64>(v)) : static_cast<u64>(v);
}

// Builds the expected bits from an unsigned magnitude: it keeps the low 32 bits and then negates
// them modulo 2^32 if the signs of a and b differ. Because the magnitude was truncated first,
// results round toward zero: -1 times 1 has magnitude 0 after the shift and so gives 0, not -1.
u32 SignedResult(s32 a, s32 b, u64 magnitude)
{
    const u32 low = static_cast<u32>(magnitude);
    return (a < 0) != (b < 0) ? 0u - low : low;
}

TEST(MathFixedPointTest, MultiplyCases)
{
    struct Case
    {
        s32 a;
        s32 b;
        // Results are compared as bit patterns, so negative ones are written as casts: -0xC000
        // stands for 0xFFFF4000.
        u32 expected;
    };
    const Case cases[] = {
        {-0x18000, 0x8000, static_cast<u32>(-0xC000)},
        {0x18000, 0x18000, 0x24000},
        {-0x18000, -0x18000, 0x24000},
        {0x10000, 0x10000, 0x10000},
        {1, 1, 0},
        {-1, 1, 0},                                  // toward zero, not toward minus infinity
        {-0x18000, 1, static_cast<u32>(-1)},         // -1.5 raw units truncates to -1
        {0x7FFF0000, 0x20000, 0xFFFE0000u},          // 32767 * 2 wraps
        {kMinRaw, 0x10000, 0x80000000u},             // magnitude 2^31 kept as unsigned
        {kMinRaw, -0x10000, 0x80000000u},
        {kMinRaw, kMinRaw, 0},                       // 2^46 wraps to 0
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, Math_FixedPoint_Multiply_496C50(c.a, c.b)) << std::hex << c.a << " * " << c.b;
    }
}

// The three partial products add up to the exact product truncated in magnitude.
TEST(MathFixedPointTest, MultiplyIsTheTruncatedExactProductModulo2To32)
{
    const std::vector<s32> values = SampleRaws();
    for (size_t i = 0; i < values.size(); i++)
    {
        const s32 a = values[i];
        // 7 shares no factor with the 810 samples, so each sample also serves once as b, and never
        // beside itself.
        const s32 b = values[(i * 7 + 3) % values.size()];
        const unsigned __int128 product = static_cast<unsigned __int128>(Magnitude(a)) * Magnitude(b);
        // Both operands carry 16 fraction bits, so the product carries 32 and the shift takes it
        // back to 16. Two minimum values give 2^62, then 2^46, whose low 32 bits are 0.
        const u32 expected = SignedResult(a, b, static_cast<u64>(product >> 16));
        ASSERT_EQ(expected, Math_FixedPoint_Multiply_496C50(a, b)) << std::hex << a << " * " << b;
    }
}

TEST(MathFixedPointTest, DivideCases)
{
    struct Case
    {
        s32 a;
        s32 b;
        u32 expected;
    };
    // The quotient is a * 65536 / b cut toward zero: 0x10000 by 0x30000 is 21845.33 and gives
    // 0x5555. The same scaling explains the wraps: 0x80000 / 8 is 0x10000, and times 65536 that is
    // 2^32, which leaves 0.
    const Case cases[] = {
        {0x10000, 0x30000, 0x5555},
        {0x30000, 0x10000, 0x30000},
        {-0x10000, 0x20000, static_cast<u32>(-0x8000)},
        {0x10000, -0x30000, static_cast<u32>(-0x5555)},
        {-0x10000, -0x30000, 0x5555},
        {0, 0x12345, 0},
        {0xFFFFFF, 0xFFFFFF, 0x10000},   // largest divisor of the exact branch
        // Divisors from 2^24 up are approximated with the divisor shifted down, which
        // overshoots the exact quotient when the divisor has low bits set.
        {0x1800000, 0x10000FF, 0x17FFF}, // exact: 0x17FFE
        {kMaxRaw, 0x10FFFFF, 0x787879},  // exact: 0x787878
        {-kMaxRaw, 0x10FFFFF, static_cast<u32>(-0x787879)},
        {kMaxRaw, 0x1000000, 0x7FFFFF},
        {0x1000000, 0x1FFFFFF, 0x8000},
        // The integer quotient wraps once it reaches 32768.
        {kMaxRaw, 1, 0xFFFF0000u},
        {0x80000, 8, 0},
        {kMinRaw, 0x10000, 0x80000000u},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, Math_FixedPoint_Divide_496B70(c.a, c.b)) << std::hex << c.a << " / " << c.b;
    }
}

// Below 2^24 the long division is exact: the truncated quotient times 65536, modulo 2^32.
TEST(MathFixedPointTest, DivideBelow2To24IsExact)
{
    const std::vector<s32> values = SampleRaws();
    for (size_t i = 0; i < values.size(); i++)
    {
        const s32 a = values[i];
        const s32 b = values[(i * 5 + 1) % values.size()];
        // Zero has a test of its own, and divisors from 2^24 up are only approximated, so neither
        // can be held to the exact quotient. The limit applies to the magnitude, so large negative
        // divisors are skipped as well.
        if (b == 0 || Magnitude(b) >= 0x1000000u)
        {
            continue;
        }
        // The magnitude of a is at most 2^31, so the shifted value stays within 2^47 and cannot
        // overflow a u64.
        const u64 quotient = (Magnitude(a) << 16) / Magnitude(b);
        ASSERT_EQ(SignedResult(a, b, quotient), Math_FixedPoint_Divide_496B70(a, b)) << std::hex << a << " / " << b;
    }
}

TEST(MathFixedPointTest, DivideByZeroGivesZero)
{
    // A zero divisor is an accepted input with a defined result, also through FP_Divide below; the
    // angle routine depends on that for its extreme inputs.
    EXPECT_EQ(0u, Math_FixedPoint_Divide_496B70(0x10000, 0));
    EXPECT_EQ(0u, Math_FixedPoint_Divide_496B70(kMinRaw, 0));
    EXPECT_EQ(0, FP_Divide(FP_FromInteger(5), FP_FromInteger(0)).fpValue);
}

TEST(MathSquareRootTest, IntegerRoots)
{
    struct Case
    {
        s32 x;
        s32 root;
    };
    // Roots are rounded down, so 99 gives 9. The argument is read as unsigned: -1 is 2^32 - 1,
    // whose root lies just under 65536 and gives 65535.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {16, 4}, {100, 10}, {99, 9}, {kMaxRaw, 46340}, {-1, 65535}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.root, Math_SquareRoot_Int_496E70(c.x)) << c.x;
    }
}

TEST(MathSquareRootTest, IntegerRootIsTheFloorOfTheSquareRoot)
{
    for (const s32 raw : SampleRaws())
    {
        const u64 x = static_cast<u32>(raw);
        const u64 r = static_cast<u32>(Math_SquareRoot_Int_496E70(raw));
        ASSERT_LE(r * r, x) << x;
        // Together with the check above this defines the floor of the root. u64 is needed because
        // for r = 65535 the square of r + 1 is 2^32, which would wrap to 0 in a u32.
        ASSERT_GT((r + 1) * (r + 1), x) << x;
    }
}

TEST(MathSquareRootTest, FixedPointRoots)
{
    struct Case
    {
        s32 raw;
        s32 root;
    };
    // The root of a raw value is the floor of sqrt(raw * 65536), that is 256 * sqrt(raw). Raw 1
    // gives 256 and raw 2 gives 362.04, kept as 362, so the root of a value below 1.0 is larger
    // than the value.
    const Case cases[] = {
        {1, 256},
        {2, 362},
        {16, 1024},
        {100, 2560},
        {0x10000, 0x10000},
        {0x40000, 0x20000},
        {0x20000, 92681}, // sqrt(2) * 65536 = 92681.9
        {0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.root, Math_SquareRoot_FP_496E90(FP_FromRaw(c.raw)).fpValue) << c.raw;
    }
}

TEST(MathSquareRootTest, FractionBitsSetTheNumberOfRounds)
{
    // Half the fraction bits, by signed division, plus 16 rounds.
    EXPECT_EQ(Math_SquareRoot_Shifted_496E20(100, 0), Math_SquareRoot_Shifted_496E20(100, 1));
    // -2 / 2 + 16 is 15 rounds, which take in only the top 30 bits: 100 >> 2 is 25, and its root
    // is 5.
    EXPECT_EQ(5, Math_SquareRoot_Shifted_496E20(100, -2)) << "15 rounds drop the two lowest bits";
    EXPECT_EQ(0, Math_SquareRoot_Shifted_496E20(0xFFFFFFFFu, -32)) << "no rounds at all";
    // 24 rounds take in 48 bits, the 32 of x followed by 16 zeros.
    EXPECT_EQ(0xFFFFFF, Math_SquareRoot_Shifted_496E20(0xFFFFFFFFu, 16)) << "floor(sqrt(2^48 - 2^16))";
}

// The root digit by digit, two bits of x a round, as the rounds are counted above.
s32 SquareRootByRounds(u32 x, s16 fractionBits)
{
    u32 root = 0;
    u32 rem = 0;
    // The division truncates toward zero, so 1 and -1 fraction bits both add nothing to the 16
    // rounds. A count of zero or less skips the loop and returns 0.
    for (s32 i = 0; i < fractionBits / 2 + 16; i++)
    {
        root <<= 1;
        // Moves the next two bits of x into the remainder from the top. After 16 rounds x is used
        // up and zeros follow, which is how the fraction bits of the root arise.
        rem = (rem << 2) | (x >> 30);
        x <<= 2;
        // root has already been doubled, so taking its last bit as 1 raises its square by 2 * root
        // + 1, and that fits only if the remainder is at least as large. For x = 4 the last two
        // rounds go thus: remainder 1 against 1 sets the bit, then remainder 0 against 5 does not,
        // and the root is 2.
        if (rem >= (root << 1) + 1)
        {
            rem -= (root << 1) + 1;
            root++;
        }
    }
    return static_cast<s32>(root);
}

TEST(MathSquareRootTest, MatchesTheRootByRoundsForEveryFractionCount)
{
    std::vector<u32> values = {0,           1,           2,           3,           0x3FFFFFFFu,
                               0x40000000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};
    // k stays below 65536, so k * k fits a u32.
    for (u32 k = 1; k < 0x10000; k += 97)
    {
        values.push_back(k * k); // squares and their neighbours, where rounding would show
        values.push_back(k * k - 1);
        values.push_back(k * k + 1);
    }
    for (const s32 raw : SampleRaws())
    {
        values.push_back(static_cast<u32>(raw));
    }
    // At -40 the round count is negative and the root is 0. At 72 there are 52 rounds, more than
    // the 32 that fill a u32, so the two must also agree on the bits that remain after wrapping.
    for (s32 bits = -40; bits <= 72; ++bits)
    {
        for (const u32 x : values)
        {
            const s16 fractionBits = static_cast<s16>(bits);
            ASSERT_EQ(SquareRootByRounds(x, fractionBits), Math_SquareRoot_Shifted_496E20(x, fractionBits))
                << "x " << x << ", fraction bits " << bits;
        }
    }
}

TEST(MathTrigonometryTest, SineTableIsTheScaledQuarterWave)
{
    EXPECT_EQ(0, sSineTable_5466C4[0]);
    EXPECT_EQ(1633, sSineTable_5466C4[1]);
    EXPECT_EQ(32767, sSineTable_5466C4[21]);
    EXPECT_EQ(65535, sSineTable_5466C4[63]);
    const double pi = std::acos(-1.0);
    for (int i = 0; i < 64; i++)
    {
        // The 64 entries include both ends of the quarter turn, so one step is a 63rd of pi / 2,
        // which is pi / 126. Values are rounded down: entry 21 is the sine of 30 degrees, 32767.5,
        // stored as 32767.
        EXPECT_EQ(static_cast<u16>(std::floor(65535.0 * std::sin(i * pi / 126.0))), sSineTable_5466C4[i]) << i;
    }
}

TEST(MathTrigonometryTest, TableCosineQuadrants)
{
    for (int i = 0; i < 64; i++)
    {
        // The four quarters read the table forward negated, backward negated, forward and
        // backward. The value therefore starts at 0, falls to -65535, returns to 0 and then rises
        // to 65535, which is one raw unit short of 1.0.
        EXPECT_EQ(-sSineTable_5466C4[i], Math_Cosine_496CD0(static_cast<u8>(i)).fpValue) << i;
        EXPECT_EQ(-sSineTable_5466C4[63 - i], Math_Cosine_496CD0(static_cast<u8>(64 + i)).fpValue) << 64 + i;
        EXPECT_EQ(sSineTable_5466C4[i], Math_Cosine_496CD0(static_cast<u8>(128 + i)).fpValue) << 128 + i;
        EXPECT_EQ(sSineTable_5466C4[63 - i], Math_Cosine_496CD0(static_cast<u8>(192 + i)).fpValue) << 192 + i;
    }

    // The quarter boundaries repeat the end entries.
    EXPECT_EQ(0, Math_Cosine_496CD0(0).fpValue);
    EXPECT_EQ(-65535, Math_Cosine_496CD0(63).fpValue);
    EXPECT_EQ(-65535, Math_Cosine_496CD0(64).fpValue);
    EXPECT_EQ(0, Math_Cosine_496CD0(128).fpValue);
    EXPECT_EQ(65535, Math_Cosine_496CD0(191).fpValue);
    EXPECT_EQ(65535, Math_Cosine_496CD0(192).fpValue);
}

TEST(MathTrigonometryTest, TableSineIsTheCosineAQuarterTurnBack)
{
    EXPECT_EQ(65535, Math_Sine_496DD0(0).fpValue);
    EXPECT_EQ(0, Math_Sine_496DD0(64).fpValue);
    EXPECT_EQ(-65535, Math_Sine_496DD0(128).fpValue);
    for (int i = 0; i < 256; i++)
    {
        // The cast wraps the difference into a byte: angle 0 reads cosine index 192, which is
        // 65535.
        EXPECT_EQ(Math_Cosine_496CD0(static_cast<u8>(i - 64)), Math_Sine_496DD0(static_cast<u8>(i))) << i;
    }
}

TEST(MathTrigonometryTest, FixedPointCosineWrapsTheAngleAndDropsTheFraction)
{
    struct Case
    {
        FixedPoint angle;
        u8 index;
    };
    // Whole angles wrap modulo 256: 300 becomes 44, and -300 becomes -300 + 512 = 212. A fraction
    // is not interpolated, so 10.75 reads entry 10.
    const Case cases[] = {
        {FP_FromInteger(-1), 255},
        {FP_FromInteger(300), 44},
        {FP_FromDouble(255.5), 0},  // between 255.0 and 256.0: a small negative value
        {FP_FromDouble(-0.5), 0},   // becomes 255.5 first
        {FP_FromDouble(-1.5), 254},
        {FP_FromInteger(-2), 254},
        {FP_FromInteger(-257), 255},
        {FP_FromInteger(-256), 0},
        {FP_FromInteger(-300), 212},
        {FP_FromDouble(10.75), 10},
        {FP_FromInteger(255), 255},
        {FP_FromInteger(256), 0},
        {FP_FromInteger(511), 255},
        {FP_FromInteger(512), 0},
        {FP_FromRaw(kMinRaw), 0},
        {FP_FromRaw(kMaxRaw), 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Math_Cosine_496CD0(c.index).fpValue, Math_Cosine_496D60(c.angle).fpValue)
            << FP_GetDouble(c.angle) << " should read index " << static_cast<int>(c.index);
    }
}

TEST(MathTrigonometryTest, FixedPointSineAddsAQuarterTurn)
{
    // A quarter turn forward, where the byte-angle sine goes a quarter turn back: the two differ
    // in sign.
    EXPECT_EQ(-65535, Math_Sine_496DF0(FP_FromInteger(0)).fpValue);
    EXPECT_EQ(-Math_Sine_496DD0(0).fpValue, Math_Sine_496DF0(FP_FromInteger(0)).fpValue);
    EXPECT_EQ(Math_Cosine_496CD0(128), Math_Sine_496DF0(FP_FromInteger(64)));
    // 236 + 64 is 300, past a full turn, and wraps to 44.
    EXPECT_EQ(Math_Cosine_496CD0(44), Math_Sine_496DF0(FP_FromInteger(236)));
    EXPECT_EQ(Math_Cosine_496CD0(63), Math_Sine_496DF0(FP_FromInteger(-1)));
}

TEST(MathTrigonometryTest, DistanceIsTheLargerDifferencePlusHalfTheSmaller)
{
    struct Case
    {
        s32 x1, y1, x2, y2;
        s32 expected;
    };
    // Half the smaller difference is rounded down: 3 and 4 give 4 + 1 = 5, and 1 and 1 give 1 + 0
    // = 1. The result only estimates the true distance: the last case has differences of 200 and
    // 100 and gives 250, where the exact length is about 223.6.
    const Case cases[] = {
        {0, 0, 3, 4, 5},
        {0, 0, 4, 4, 6},
        {3, 4, 0, 0, 5},
        {-3, -4, 0, 0, 5},
        {0, 0, 4, 3, 5},
        {10, 0, 0, 0, 10},
        {0, 0, 1, 1, 1},
        {7, 7, 7, 7, 0},
        {-100, 50, 100, -50, 250},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, Math_Distance_496EB0(c.x1, c.y1, c.x2, c.y2))
            << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST(MathTrigonometryTest, AngleOfAVectorInEachOctant)
{
    struct Case
    {
        double a;
        double b;
        double angle;
    };
    // The angle is 0 along +b and grows toward +a, reaching 64 there. Within an octant it is
    // linear, 32 times the smaller component over the larger, added to or taken from the nearest
    // axis: (0.5, 1) gives 0 + 16 and (1, 0.5) gives 64 - 16 = 48. A true arctangent would give
    // about 18.9 for the first, so only axes and diagonals are exact.
    const Case cases[] = {
        {0, 0, 0},
        {1, 0, 64},
        {0, -1, 128},
        {-1, 0, 192},
        {1, 1, 32},
        {-1, 1, 224},
        {0, 5, 0},
        // One case per octant with the smaller magnitude half the larger.
        {0.5, 1, 16},
        {1, 0.5, 48},
        {0.5, -1, 112},
        {1, -0.5, 80},
        {-0.5, 1, 240},
        {-1, 0.5, 208},
        {-0.5, -1, 144},
        {-1, -0.5, 176},
        {1, -1, 96},
        {-1, -1, 160},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(FP_FromDouble(c.angle).fpValue, Math_Tan_496F70(FP_FromDouble(c.a), FP_FromDouble(c.b)).fpValue)
            << "(" << c.a << ", " << c.b << ")";
    }

    // Just left of +b the angle approaches 256.0 without wrapping back to 0.
    EXPECT_EQ(FP_FromInteger(256).fpValue - 32, Math_Tan_496F70(FP_FromRaw(-1), FP_FromInteger(1)).fpValue);
}

// The most negative value keeps its sign under FP_Abs, so the octant choice puts a zero
// component in the divisor; the zero-divisor rule keeps the result defined.
TEST(MathTrigonometryTest, AngleWithTheMostNegativeComponentDoesNotTrap)
{
    // The zero quotient leaves just the base angle of the chosen octant, here 256.0 and below
    // 64.0.
    EXPECT_EQ(FP_FromInteger(256).fpValue, Math_Tan_496F70(FP_FromRaw(kMinRaw), FP_FromInteger(0)).fpValue);
    EXPECT_EQ(FP_FromInteger(64).fpValue, Math_Tan_496F70(FP_FromInteger(0), FP_FromRaw(kMinRaw)).fpValue);
}

TEST(MathRandomTest, RandomTableIsAPermutation)
{
    bool seen[256] = {};
    // 256 byte entries without a repeat must contain each byte value exactly once.
    for (int i = 0; i < 256; i++)
    {
        EXPECT_FALSE(seen[sRandomBytes_546744[i]]) << static_cast<int>(sRandomBytes_546744[i]);
        seen[sRandomBytes_546744[i]] = true;
    }
    // Any order would pass the loop above, so these entries also tie down where some of the values
    // stand.
    EXPECT_EQ(53, sRandomBytes_546744[0]);
    EXPECT_EQ(0, sRandomBytes_546744[150]);
    EXPECT_EQ(255, sRandomBytes_546744[72]);
    EXPECT_EQ(144, sRandomBytes_546744[255]);
}

// Neither recording nor playing back: Rng hands every value back unchanged.
class ModeZeroAutoPlayer final : public BaseGameAutoPlayer
{
public:
    ModeZeroAutoPlayer(BaseRecorder& recorder, BasePlayer& player)
        : BaseGameAutoPlayer(recorder, player)
    {
    }

    u32 ReadInput(u32 /*pad*/) override { return 0; }
};

// The seed and the record-and-playback object are process-wide: every test puts them back.
class MathRandomSeedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSavedSeed = sRandomSeed_5D1E10;
        mSavedAutoPlayer = GetGameAutoPlayer();
    }

    void TearDown() override
    {
        SetGameAutoPlayer(mSavedAutoPlayer);
        sRandomSeed_5D1E10 = mSavedSeed;
    }

    u8 mSavedSeed = 0;
    BaseGameAutoPlayer* mSavedAutoPlayer = nullptr;
};

TEST_F(MathRandomSeedTest, SetRndSeedChoosesTheNextTableEntry)
{
    Mivo_SetRndSeed(72);
    EXPECT_EQ(72, sRandomSeed_5D1E10);
    // The draw reads the table at the seed and only then steps it, so the seed just set chooses
    // the very next byte.
    EXPECT_EQ(255, Math_NextRandom());
    EXPECT_EQ(73, sRandomSeed_5D1E10);
}

TEST_F(MathRandomSeedTest, TwoHundredFiftySixDrawsReturnEveryByteOnceAndTheSeedComesBack)
{
    // Drawing has to work with no auto player installed as well.
    SetGameAutoPlayer(nullptr);
    Mivo_SetRndSeed(77);
    bool seen[256] = {};
    for (int i = 0; i < 256; i++)
    {
        // Read before the draw, which moves the seed on.
        const u8 seedBefore = sRandomSeed_5D1E10;
        const u8 value = Math_NextRandom();
        ASSERT_EQ(sRandomBytes_546744[seedBefore], value);
        ASSERT_FALSE(seen[value]) << static_cast<int>(value);
        seen[value] = true;
    }
    // The seed is a byte, so 256 steps bring it back to where it began.
    EXPECT_EQ(77, sRandomSeed_5D1E10);
}

TEST_F(MathRandomSeedTest, NextRandomPassesTheByteThroughTheAutoPlayer)
{
    // Declared ahead of the auto player that is built on them, so both are destroyed after it.
    Fixtures::NoRecorder recorder;
    Fixtures::NoPlayer player;
    ModeZeroAutoPlayer autoPlayer(recorder, player);
    SetGameAutoPlayer(&autoPlayer);

    Mivo_SetRndSeed(254);
    EXPECT_EQ(68, Math_NextRandom());
    EXPECT_EQ(144, Math_NextRandom());
    EXPECT_EQ(0, sRandomSeed_5D1E10) << "the seed wraps from 255 to 0";
    EXPECT_EQ(53, Math_NextRandom());
    EXPECT_EQ(&autoPlayer, GetGameAutoPlayer());
}

// Equal bounds return at once and leave the seed alone. A draw here would shift each value drawn
// later.
TEST_F(MathRandomSeedTest, RangeOfOneValueDrawsNothing)
{
    Mivo_SetRndSeed(9);
    EXPECT_EQ(7, Math_RandomRange_496AB0(7, 7));
    EXPECT_EQ(-300, Math_RandomRange_496AB0(-300, -300));
    EXPECT_EQ(9, sRandomSeed_5D1E10);
}

TEST_F(MathRandomSeedTest, ArgumentOrderDoesNotMatter)
{
    for (int seed = 0; seed < 256; seed++)
    {
        Mivo_SetRndSeed(static_cast<u8>(seed));
        const s16 forward = Math_RandomRange_496AB0(3, 10);
        // The first call moved the seed, so it is set again to give both calls the same byte.
        Mivo_SetRndSeed(static_cast<u8>(seed));
        const s16 backward = Math_RandomRange_496AB0(10, 3);
        ASSERT_EQ(forward, backward) << seed;
        ASSERT_GE(forward, 3);
        ASSERT_LE(forward, 10);
    }
}

TEST_F(MathRandomSeedTest, RangeResultsAndSeedSteps)
{
    struct Case
    {
        u8 seed;
        s16 a;
        s16 b;
        s16 expected;
        // A wide range moves the seed by two, although the value comes from the byte at the first
        // position alone: from 255 it goes past 0 to 1.
        u8 seedAfter;
    };
    const Case cases[] = {
        {0, 0, 1000, 608, 2},             // 53 * 257 mod 1001
        {0, 0, 255, 53, 1},               // narrow span: the plain byte, one step
        {0, 0, 256, 0, 2},                // wide span from 256: 53 * 257 mod 257
        {0, 3, 10, 8, 1},                 // 3 + 53 mod 8
        {0, -10, -5, -5, 1},              // -10 + 53 mod 6
        {0, -32768, 32767, -19147, 2},    // -32768 + 13621
        {255, 0, 1000, 972, 1},           // 144 * 257 mod 1001; the seed wraps
        {254, 0, 1000, 459, 0},           // 68 * 257 mod 1001
    };
    for (const Case& c : cases)
    {
        Mivo_SetRndSeed(c.seed);
        EXPECT_EQ(c.expected, Math_RandomRange_496AB0(c.a, c.b)) << c.a << ".." << c.b << " at seed " << int{c.seed};
        EXPECT_EQ(c.seedAfter, sRandomSeed_5D1E10) << c.a << ".." << c.b << " at seed " << int{c.seed};
    }
}

// Every seed over ranges narrower, as wide as and wider than the draw, against the plain remainder.
TEST_F(MathRandomSeedTest, RangeEqualsThePlainRemainderAtEverySeed)
{
    SetGameAutoPlayer(nullptr);
    // The pairs 0 to 255 and 0 to 256 sit on either side of the switch from the plain byte to the
    // widened draw. 13621 is the draw at seed 0, so the range up to 13621 returns it unchanged and
    // the range up to 13620 takes it round to 0. The last pair has its bounds reversed.
    const s16 ranges[][2] = {{2, 5}, {0, 255}, {0, 254}, {-127, 127}, {0, 256}, {0, 1000}, {-40, 40},
                             {100, 355}, {0, 13621}, {0, 13620}, {-32768, 32767}, {5, -5}};
    for (const auto& range : ranges)
    {
        // Held as s32 because the span from -32768 to 32767 is 65535, too large for an s16.
        const s32 low = std::min(range[0], range[1]);
        const s32 span = std::max(range[0], range[1]) - low;
        for (s32 seed = 0; seed < 256; seed++)
        {
            const s32 byte = sRandomBytes_546744[seed];
            // Multiplying by 257 repeats the byte in both halves of a 16-bit number: 53 is 0x35
            // and becomes 0x3535, or 13621. The largest draw is 255 * 257 = 65535, just enough to
            // reach the top of the widest range.
            const s32 n = span < 256 ? byte : byte * 257;
            Mivo_SetRndSeed(static_cast<u8>(seed));
            // The remainder is taken by span + 1 because both bounds can be returned: for 3 to 10
            // at seed 0 it is 3 + 53 % 8 = 8.
            ASSERT_EQ(Math_RandomRange_496AB0(range[0], range[1]), low + n % (span + 1))
                << range[0] << ".." << range[1] << " at seed " << seed;
        }
    }
}

// Both heroes' brake: toward 0 by the step, landing on 0 rather than past it.
TEST(MathBrakeTest, SlowsTowardZeroAndNeverPastIt)
{
    const struct
    {
        FixedPoint velocity;
        FixedPoint step;
        FixedPoint expected;
    } cases[] = {
        {FP_FromInteger(5), FP_FromInteger(2), FP_FromInteger(3)},
        {FP_FromInteger(-5), FP_FromInteger(2), FP_FromInteger(-3)},
        {FP_FromInteger(2), FP_FromInteger(2), FixedPoint{}},
        {FP_FromInteger(1), FP_FromInteger(3), FixedPoint{}},
        {FP_FromInteger(-1), FP_FromInteger(3), FixedPoint{}},
        {FP_FromRaw(1), FP_FromRaw(2), FixedPoint{}},
        {FP_FromRaw(-1), FP_FromRaw(2), FixedPoint{}},
        {FixedPoint{}, FP_FromInteger(1), FixedPoint{}},
        {FP_FromInteger(4), FixedPoint{}, FP_FromInteger(4)},
    };
    // Taking 3 from 1 would give -2 and turn the movement round, so the result is held at 0, and
    // likewise from below. The raw cases show that this also holds for the smallest steps, and a
    // step of 0 leaves the velocity as it is.
    for (const auto& c : cases)
    {
        EXPECT_EQ(Math_BrakeTowardZero(c.velocity, c.step), c.expected)
            << c.velocity.fpValue << " by " << c.step.fpValue;
    }
}

} // namespace

} // namespace MathTests
