/*
 * Checks the Hesk velocity, throw and shake tables entry by entry in raw fixed point, where a
 * difference of a single unit fails. Some tables are held to listed decimals at chosen entries,
 * others to the table of the second game, which lives at global scope and is written with a
 * leading ::. Sizes are checked as well, because comparing a given number of entries says nothing
 * about those after them.
 */
#include "Core/HeskStaticData.hpp"

#include "fixtures/Common/FixedPointTables.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace StaticDataTests {

namespace {

using Fixtures::ExpectedRaw;

// 32000.0 in raw form is 2097152000, which still fits a signed 32-bit integer; 32768 times 65536
// would not.
constexpr s32 kEndRaw = 32000 * 65536;

TEST(HeskStaticDataTest, TablesHoldTheListedDecimalsRoundedAndZerosAfter)
{
    // The two numbers in a row are the table's size and how many of its entries carry listed
    // values; the pairs are an index and its decimal. They differ only for sVornRunJumpBeginVelX:
    // 14 entries, of which 8 are listed, so entries 8 to 13 are the zeros. Rounding matters:
    // 2.25224 is 147602.8 raw units, so it becomes 147603, where truncation would give 147602.
    Fixtures::ExpectTablesHoldTheirDecimals({
        {"sSpindrelWalkBeginVelX", Hesk::sSpindrelWalkBeginVelX, 3, 3, {{0, 0}, {2, 9.02544}}},
        {"sSpindrelHopVelX", Hesk::sSpindrelHopVelX, 16, 16, {{0, 5.33527}, {6, 10.02043}, {14, 10.22902}, {15, 5.77606}}},
        {"sSpindrelUnknownVelX", Hesk::sSpindrelUnknownVelX, 2, 2, {{0, 2.25224}, {1, 5.63063}}},
        {"sSpindrelWalkRunTransitionVelX", Hesk::sSpindrelWalkRunTransitionVelX, 3, 3, {{1, 5.39645}}},
        {"sSpindrelWalkEndVelX", Hesk::sSpindrelWalkEndVelX, 3, 3, {{1, 5.03552}}},
        {"sSpindrelRunBeginVelX", Hesk::sSpindrelRunBeginVelX, 3, 3, {{2, 3.33041}}},
        {"sSpindrelRunEndVelX", Hesk::sSpindrelRunEndVelX, 3, 3, {{0, 3.11127}}},
        {"sVornRunToStandVelX", Hesk::sVornRunToStandVelX, 10, 10, {{0, 7.49066}, {8, 0.72542}, {9, 0}}},
        {"sVornHopBeginVelX", Hesk::sVornHopBeginVelX, 4, 4, {{0, 9.88914}, {1, 10.10455}, {3, 9.88914}}},
        {"sVornHopMidairVelX", Hesk::sVornHopMidairVelX, 8, 8, {{0, 9.45836}, {7, 6.22395}}},
        {"sVornHopLandVelX", Hesk::sVornHopLandVelX, 4, 4, {{1, 6.0787}, {3, 6.28209}}},
        {"sVornStandToWalkVelX", Hesk::sVornStandToWalkVelX, 3, 3, {{0, 1.11951}, {2, 3.20766}}},
        {"sVornStandToRunVelX", Hesk::sVornStandToRunVelX, 3, 3, {{0, 2.29767}, {2, 3.87947}}},
        {"sVornWalkToStandVelX", Hesk::sVornWalkToStandVelX, 3, 3, {{1, 3.29362}, {2, 2.8589}}},
        {"sVornRunJumpBeginVelX", Hesk::sVornRunJumpBeginVelX, 14, 8, {{0, 13.12491}, {7, 8.3206}}},
        {"sVornRunJumpEndVelX", Hesk::sVornRunJumpEndVelX, 4, 4, {{0, 4.18391}, {3, 4.38896}}},
    });
}

// The shared tables hold exactly the second game's values, in the same order.
template <std::size_t N, std::size_t M>
void ExpectSameValues(const std::array<FixedPoint, N>& hesk, const std::array<FixedPoint, M>& mivo, std::size_t count)
{
    // The count may be smaller than either table, which allows comparing just a shared beginning.
    // A failed ASSERT keeps the loop from reading past an array, but it returns from this helper
    // only: the calling test carries on.
    ASSERT_LE(count, N);
    ASSERT_LE(count, M);
    for (std::size_t i = 0; i < count; ++i)
    {
        EXPECT_EQ(mivo[i].fpValue, hesk[i].fpValue) << "entry " << i;
    }
}

TEST(HeskStaticDataTest, SharedTablesRepeatTheSecondGamesValues)
{
    // Here the count equals the size of the Hesk table, so none of its entries goes uncompared.
    // The same holds for the four tables below.
    EXPECT_EQ(14u, Hesk::sSpindrelWalkingVelX.size());
    ExpectSameValues(Hesk::sSpindrelWalkingVelX, ::sSpindrelWalkingVelX, 14);
    EXPECT_EQ(14u, Hesk::sSpindrelRunningVelX.size());
    ExpectSameValues(Hesk::sSpindrelRunningVelX, ::sSpindrelRunningVelX, 14);
    EXPECT_EQ(22u, Hesk::sVornWalkVelX.size());
    ExpectSameValues(Hesk::sVornWalkVelX, ::sVornWalkVelX, 22);
    EXPECT_EQ(14u, Hesk::sVornRunVelX.size());
    ExpectSameValues(Hesk::sVornRunVelX, ::sVornRunVelX, 14);
    EXPECT_EQ(18u, Hesk::sDurgWalkVelX.size());
    ExpectSameValues(Hesk::sDurgWalkVelX, ::sDurgWalkVelX, 18);
}

TEST(HeskStaticDataTest, GuardDogTablesSwapSlideAndStopAndEndIn32000)
{
    // Eight shared speeds and the end value. This has to be an ASSERT, since entry 8 is read
    // below.
    ASSERT_EQ(9u, Hesk::sDurgRunVelX.size());
    ExpectSameValues(Hesk::sDurgRunVelX, ::sDurgRunVelX, 8);
    EXPECT_EQ(kEndRaw, Hesk::sDurgRunVelX[8].fpValue);

    // Slide turn here is the second game's stop running.
    ASSERT_EQ(11u, Hesk::sDurgSlideTurnVelX.size());
    ExpectSameValues(Hesk::sDurgSlideTurnVelX, ::sDurgStopRunningVelX, 10);
    // Comparing two tables shows only that they agree; a written-out first value also ties them to
    // a number, and would catch slide and stop being swapped back.
    EXPECT_EQ(ExpectedRaw(3.46899), Hesk::sDurgSlideTurnVelX[0].fpValue);
    EXPECT_EQ(kEndRaw, Hesk::sDurgSlideTurnVelX[10].fpValue);

    // Stop running here is the first 13 of the second game's slide turn (its zeros are dropped).
    ASSERT_EQ(14u, Hesk::sDurgStopRunningVelX.size());
    ExpectSameValues(Hesk::sDurgStopRunningVelX, ::sDurgSlideTurnVelX, 13);
    EXPECT_EQ(ExpectedRaw(17.198), Hesk::sDurgStopRunningVelX[0].fpValue);
    // Entry 12 is the last speed, directly before the end value in entry 13.
    EXPECT_EQ(ExpectedRaw(-4.89166), Hesk::sDurgStopRunningVelX[12].fpValue);
    EXPECT_EQ(kEndRaw, Hesk::sDurgStopRunningVelX[13].fpValue);
}

TEST(HeskStaticDataTest, ThrowVelocitiesAndScreenShakeOffsetsInWholeUnits)
{
    const std::pair<s32, s32> throws[6] = {{3, -14}, {10, -10}, {15, -8}, {10, 3}, {10, -4}, {4, -3}};
    ASSERT_EQ(6u, Hesk::kJexThrowVelocities.size());
    for (std::size_t i = 0; i < 6; ++i)
    {
        // Multiplying the whole number by 65536 gives the raw value, and it works for negative
        // entries too, where a left shift would be less clear.
        EXPECT_EQ(throws[i].first * 65536, Hesk::kJexThrowVelocities[i].x.fpValue) << i;
        EXPECT_EQ(throws[i].second * 65536, Hesk::kJexThrowVelocities[i].y.fpValue) << i;
        // The second game's rows are the same table.
        EXPECT_EQ(::sJexThrowVelocities[i].x, Hesk::kJexThrowVelocities[i].x) << i;
        EXPECT_EQ(::sJexThrowVelocities[i].y, Hesk::kJexThrowVelocities[i].y) << i;
    }

    // Four groups of four follow one pattern, (0, -n), (-n, 0), (n, -n), (-n, n), with n at 1, 2,
    // 3 and then 9.
    const std::pair<s32, s32> shakes[16] = {{0, -1}, {-1, 0}, {1, -1}, {-1, 1}, {0, -2}, {-2, 0}, {2, -2}, {-2, 2},
                                            {0, -3}, {-3, 0}, {3, -3}, {-3, 3}, {0, -9}, {-9, 0}, {9, -9}, {-9, 9}};
    ASSERT_EQ(16u, Hesk::sScreenShakeOffsets.size());
    for (std::size_t i = 0; i < 16; ++i)
    {
        // Read through FP_GetExponent, so the values must be whole: raw is exactly n x 65536.
        EXPECT_EQ(shakes[i].first * 65536, Hesk::sScreenShakeOffsets[i].x.fpValue) << i;
        EXPECT_EQ(shakes[i].second * 65536, Hesk::sScreenShakeOffsets[i].y.fpValue) << i;
    }
}

TEST(HeskStaticDataTest, WellScaleStartsAsTheTruncatedValueTheHeroWrites)
{
    // 1.8 times 65536 is 117964.8, so rounding would give 117965 instead.
    EXPECT_EQ(117964, gPointlessWellScale_4C73CC.fpValue);
    // The hero stores FP_FromDouble(1.8) into it; starting from the same value means the write
    // changes nothing.
    EXPECT_EQ(FP_FromDouble(1.8).fpValue, gPointlessWellScale_4C73CC.fpValue);
}

} // namespace

} // namespace StaticDataTests
