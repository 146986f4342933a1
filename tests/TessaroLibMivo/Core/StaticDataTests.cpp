/*
 * Checks constant tables and single constants against values written out as decimals or whole
 * numbers, so that a changed entry or a different rounding shows. One list pairs the fixed-point
 * tables with sample entries and goes to a shared fixture. The other tests compare raw 16.16
 * values directly, check that the flight tables agree with one another, and take a small packed
 * frame apart both by its bytes and through its decoder. The tests keep no state between them.
 */
#include "TessaroLibMivo/Core/StaticData.hpp"

#include "Animation/FrameDecompression.hpp"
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

// Of the two counts in a row, the first is the table's length and the second how many entries come
// from listed decimals. They differ where zeros fill the tail: sDurgSlideTurnVelX has 25 entries,
// 13 of them listed, so index 12 is the last with a decimal and 13 to 24 are zero.
std::vector<Fixtures::FixedPointTableCase> Cases()
{
    // The pairs are samples, and some only tell rounding from truncation. The three values of
    // sSpindrelWalkRunTransitionVelX round to 353663, 353662 and 353664; truncated, the first and
    // third would both be 353663.
    return {
        {"sWurmelCrawlVelX", sWurmelCrawlVelX, 7, 7, {{0, 3.83641}, {3, 4.98842}, {6, 2.2292}}},
        {"sDurgWalkVelX", sDurgWalkVelX, 18, 18, {{0, 1.33293}, {6, 2.75858}, {17, 4.35284}}},
        {"sDurgRunVelX", sDurgRunVelX, 8, 8, {{0, 8.6259}, {7, 6.53287}}},
        {"sDurgStopRunningVelX", sDurgStopRunningVelX, 10, 10, {{0, 3.46899}, {2, 8.64299}, {9, 1.282}}},
        {"sDurgSlideTurnVelX", sDurgSlideTurnVelX, 25, 13, {{0, 17.198}, {8, 0.50452}, {9, -0.24266}, {12, -4.89166}}},
        {"sBostrelJumpVelX", sBostrelJumpVelX, 10, 10, {{1, 21.64955}, {9, 0.92087}}},
        {"sBostrelJumpVelY", sBostrelJumpVelY, 10, 10, {{0, -10.01108}, {4, -3}, {5, 3}, {9, 15.04642}}},
        {"sVornWalkVelX", sVornWalkVelX, 22, 22, {{0, 1.57059}, {11, 2.02208}, {21, 2.16467}}},
        {"sVornRunVelX", sVornRunVelX, 14, 14, {{0, 9.49873}, {13, 5.15692}}},
        {"sVornRunToStandVelX", sVornRunToStandVelX, 10, 10, {{0, 7.49066}, {4, 0.76097}, {9, 0.72882}}},
        {"sVornHopBeginVelX", sVornHopBeginVelX, 4, 4, {{0, -1.02831}, {2, -0.20528}, {3, 2.77863}}},
        {"sVornHopMidairVelX", sVornHopMidairVelX, 8, 8, {{3, 18.3093}, {7, 5.00537}}},
        {"sVornHopLandVelX", sVornHopLandVelX, 4, 4, {{0, 2.77863}, {3, 0.3884}}},
        {"sVornStandToWalkVelX", sVornStandToWalkVelX, 3, 3, {{0, 1.12}, {2, 3.2}}},
        {"sVornStandToRunVelX", sVornStandToRunVelX, 3, 3, {{0, 2.28999}, {2, 3.87999}}},
        {"sVornWalkToStandVelX", sVornWalkToStandVelX, 3, 3, {{0, 1.03999}, {2, 2.85999}}},
        {"sVornRunJumpBeginVelX", sVornRunJumpBeginVelX, 8, 8, {{0, 11.25}, {7, 6.43999}}},
        {"sVornRunJumpEndVelX", sVornRunJumpEndVelX, 21, 4, {{0, 2.67999}, {3, 2.89}}},
        {"sSpindrelWalkBeginVelX", sSpindrelWalkBeginVelX, 3, 3, {{0, 0}, {1, 1.4021}, {2, 9.02544}}},
        {"sSpindrelWalkingVelX", sSpindrelWalkingVelX, 14, 14, {{0, 2.03741}, {13, 2.72284}}},
        {"sSpindrelRunningVelX", sSpindrelRunningVelX, 14, 14, {{5, 10.46373}, {12, 11.46077}}},
        {"sSpindrelHopVelX", sSpindrelHopVelX, 14, 14, {{5, 12.13138}, {13, 9.06349}}},
        {"sSpindrelUnusedVelX", sSpindrelUnusedVelX, 5, 5, {{0, 2.25224}, {3, 7.31981}, {4, 5.63063}}},
        {"sSpindrelWalkRunTransitionVelX", sSpindrelWalkRunTransitionVelX, 3, 3, {{0, 5.39647}, {1, 5.39645}, {2, 5.39648}}},
        {"sSpindrelWalkEndVelX", sSpindrelWalkEndVelX, 3, 3, {{0, 2.3351}, {2, 6.7016}}},
        {"sSpindrelRunBeginVelX", sSpindrelRunBeginVelX, 3, 3, {{0, 1.87895}, {2, 3.33041}}},
        {"sSpindrelRunEndVelX", sSpindrelRunEndVelX, 3, 3, {{0, 3.11127}, {2, 3.43256}}},
        {"sCrawlingGroxCrawlVelX", sCrawlingGroxCrawlVelX, 15, 15, {{0, 0}, {3, 1.17}, {5, 2.84999}, {11, 2.68999}, {12, 0}, {14, 0}}},
        {"sJexFlyVelX", sJexFlyVelX, 8, 8, {{0, 4}, {2, 0}, {3, -4}, {7, 4}}},
        {"sJexFlyVelY", sJexFlyVelY, 8, 8, {{0, 0}, {1, -4}, {5, 4}, {7, 4}}},
        {"sGroxFlyVelX", sGroxFlyVelX, 8, 8, {{1, 4}, {4, -4}, {6, 0}}},
        {"sGroxFlyVelY", sGroxFlyVelY, 22, 8, {{1, -4}, {4, 0}, {7, 4}}},
        {"sVornFlyVelX", sVornFlyVelX, 8, 8, {{1, 4}, {5, -4}}},
        {"sVornFlyVelY", sVornFlyVelY, 11, 8, {{3, -4}, {6, 4}}},
        {"sMineCarStepSpeeds", sMineCarStepSpeeds, 9, 9, {{0, 6}, {3, 4}, {6, 1}, {8, 0}}},
    };
}

TEST(StaticDataTest, TablesHoldTheListedDecimalsRoundedAndZerosAfter)
{
    Fixtures::ExpectTablesHoldTheirDecimals(Cases());
}

TEST(StaticDataTest, RoundsToNearestWhereTruncationFallsShort)
{
    EXPECT_EQ(251423, sWurmelCrawlVelX[0].fpValue);
    // Why the helper exists: the product 251422.96... truncates one lower.
    EXPECT_EQ(251422, FP_FromDouble(3.83641).fpValue);

    // FP_Rounded runs only at build time, so the cases are evaluated there. Negative values round
    // away from zero like positive ones, and so do exact halves.
    struct Case
    {
        s32 rounded;
        s32 raw;
    };
    // Being constexpr, the array makes the compiler work out each FP_Rounded call. For example,
    // -0.24266 * 65536 is about -15902.97 and gives -15903, and 32000 * 65536 is 2097152000, which
    // still fits in an s32.
    constexpr Case cases[] = {
        {FP_Rounded(-0.24266).fpValue, -15903},
        {FP_Rounded(-4.89166).fpValue, -320580},
        {FP_Rounded(0.5 / 65536).fpValue, 1},
        {FP_Rounded(-0.5 / 65536).fpValue, -1},
        {FP_Rounded(1.49 / 65536).fpValue, 1},
        {FP_Rounded(32000).fpValue, 32000 * 65536},
        {FP_Rounded(-4).fpValue, -262144},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.raw, c.rounded);
    }
}

// The Jex tables serve as the reference for both others. Only the first eight entries are
// compared, because sGroxFlyVelY and sVornFlyVelY are longer than that.
TEST(StaticDataTest, FlightTablesShareTheEightDirections)
{
    for (std::size_t d = 0; d < 8; ++d)
    {
        EXPECT_EQ(sJexFlyVelX[d], sGroxFlyVelX[d]);
        EXPECT_EQ(sJexFlyVelX[d], sVornFlyVelX[d]);
        EXPECT_EQ(sJexFlyVelY[d], sGroxFlyVelY[d]);
        EXPECT_EQ(sJexFlyVelY[d], sVornFlyVelY[d]);
    }
}

TEST(StaticDataTest, ThrowVelocitiesAndMineCarConstants)
{
    // Whole units, scaled by 65536 below: -14 becomes -917504. The last three entries are zero
    // pairs.
    const std::pair<s32, s32> expected[9] = {{3, -14}, {10, -10}, {15, -8}, {10, 3}, {10, -4}, {4, -3}, {0, 0}, {0, 0}, {0, 0}};
    ASSERT_EQ(9u, sJexThrowVelocities.size());
    for (std::size_t i = 0; i < 9; ++i)
    {
        EXPECT_EQ(expected[i].first * 65536, sJexThrowVelocities[i].x.fpValue) << i;
        EXPECT_EQ(expected[i].second * 65536, sJexThrowVelocities[i].y.fpValue) << i;
    }
    EXPECT_EQ(60 * 65536, kMineCarHeight.fpValue);
    EXPECT_EQ(12 * 65536, kMineCarWidth.fpValue);
}

TEST(StaticDataTest, SelfCheckFrameIsTheEightByFourFrameAndDecodesToItsRows)
{
    // The rows 0 0 1 2 2 2 1 3 / 0 0 1 1 2 1 1 3 / 4 4 5 1 2 1 6 7 / 4 4 1 5 2 6 1 7, two pixels a
    // byte with the left one in the low half.
    const std::vector<u8> packedRows = {0x00, 0x21, 0x22, 0x31, 0x00, 0x11, 0x12, 0x31,
                                        0x44, 0x15, 0x12, 0x76, 0x44, 0x51, 0x62, 0x71};
    // Width 8 and height 4, each as two bytes with the low one first.
    std::vector<u8> expected = {8, 0, 4, 0};
    for (std::size_t row = 0; row < 4; ++row)
    {
        // Each row is a byte 0x80 followed by its four packed bytes, so the whole frame is 4 + 4 *
        // 5 = 24 bytes. In the first row the pixels 1 and 2 pack into 0x21, and 1 and 3 into 0x31.
        expected.push_back(0x80);
        expected.insert(expected.end(), packedRows.begin() + static_cast<std::ptrdiff_t>(row * 4),
                        packedRows.begin() + static_cast<std::ptrdiff_t>(row * 4 + 4));
    }
    EXPECT_EQ(expected, std::vector<u8>(sRenderSelfCheckFrame.begin(), sRenderSelfCheckFrame.end()));

    // Eight by four pixels at two a byte fill exactly 16 bytes. The decoded data holds neither the
    // size nor the 0x80 bytes.
    std::vector<u8> decoded(16);
    ASSERT_EQ(DecompressResult::eOk, CompressionType6Mivo_Decompress_40A8A0(sRenderSelfCheckFrame, decoded));
    EXPECT_EQ(packedRows, decoded);
}

} // namespace

} // namespace StaticDataTests
