#include "Core/HeskGrid.hpp"

#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace HeskGridTests {

namespace {

constexpr FixedPoint kFull = FP_FromInteger(1);
constexpr FixedPoint kHalf = FP_FromRaw(0x8000);
constexpr FixedPoint kThreeQuarters = FP_FromRaw(0xC000);
// A code no skipper writes, to see whether it wrote one.
constexpr u16 kUntouched = 99;

} // namespace

TEST(HeskGridTest, SnapsToTheNearestLine)
{
    const struct
    {
        FixedPoint scale;
        s32 x;
        s32 snapped;
    } cases[] = {
        // Full scale: lines at 15 + 25k, the next line from remainder 13 on.
        {kFull, 27, 15},
        {kFull, 28, 40},
        {kFull, 15, 15},
        {kFull, 40, 40},
        {kFull, 65, 65},
        // Left of the first line the remainder is negative: the line to the right.
        {kFull, 0, 15},
        {kFull, -20, -10},
        {kFull, INT_MAX, INT_MAX - 7},
        // Half scale: lines at 11 + 13k, the next line from remainder 7 on.
        {kHalf, 17, 11},
        {kHalf, 18, 24},
        {kHalf, 11, 11},
        {kHalf, 37, 37},
        {kHalf, 0, 11},
        // No grid.
        {kThreeQuarters, 27, 440},
        {FP_FromRaw(0x10001), 15, 440},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Hesk::SnapToXGrid_41FAA0(c.scale, c.x), c.snapped) << "scale " << c.scale.fpValue << " x " << c.x;
    }
}

TEST(HeskGridTest, BlockWidthsColumnsAndBlocksAcross)
{
    EXPECT_EQ(Hesk::ScaleToGridSize(kFull).fpValue, FP_FromInteger(25).fpValue);
    EXPECT_EQ(Hesk::ScaleToGridSize(kHalf).fpValue, FP_FromInteger(13).fpValue);
    EXPECT_EQ(Hesk::ScaleToGridSize(kThreeQuarters).fpValue, 0);

    EXPECT_EQ(Hesk::XGrid_Index_To_XPos(kFull, 0), 240);
    EXPECT_EQ(Hesk::XGrid_Index_To_XPos(kFull, 3), 315);
    EXPECT_EQ(Hesk::XGrid_Index_To_XPos(kFull, -1), 215);
    EXPECT_EQ(Hesk::XGrid_Index_To_XPos(kHalf, 0), 245);
    EXPECT_EQ(Hesk::XGrid_Index_To_XPos(kHalf, 2), 271);
    EXPECT_EQ(Hesk::XGrid_Index_To_XPos(kThreeQuarters, 2), 440);

    EXPECT_EQ(Hesk::MaxGridBlocks_41FA10(kFull), 16);
    EXPECT_EQ(Hesk::MaxGridBlocks_41FA10(kHalf), 30);
}

TEST(HeskGridTest, AnotherScaleHasNoBlocksAndWarns)
{
    Fixtures::LogCapture log;
    EXPECT_EQ(Hesk::MaxGridBlocks_41FA10(kThreeQuarters), 0);
    EXPECT_TRUE(log.Contains("Scale should be 0.5 or 1 but got 0.75. This usually occurs when you die with QwCheat on."))
        << (log.Lines().empty() ? "" : log.Lines().back());
}

TEST(HeskGridTest, TheXSkipperMovesOutOfTheStripBetweenCameraAreas)
{
    const struct
    {
        s32 x;
        s32 velocity;
        s16 width;
        s32 result;
        u16 code;
    } cases[] = {
        // Even areas are inside up to 368 + width past x 256.
        {600, 0, 10, 600, 0},
        {634, 5, 10, 634, 0},
        {100, 5, 10, 100, 0},
        {700, -1, 10, 122, 1},
        {700, 0, 10, 122, 1},
        {700, 1, 10, 1270, 2},
        {635, 1, 10, 1270, 2},
        // Uneven areas are inside from 512 - width on.
        {1270, 0, 10, 1270, 0},
        {1269, 0, 10, 634, 1},
        {1269, 3, 10, 1270, 2},
        {1269, 3, 20, 1269, 0},
    };
    for (const auto& c : cases)
    {
        u16 code = kUntouched;
        const FixedPoint x = FP_FromInteger(c.x);
        const FixedPoint result = Hesk::CamX_VoidSkipper_418590(x, FP_FromInteger(c.velocity), c.width, code);
        EXPECT_EQ(result.fpValue, FP_FromInteger(c.result).fpValue) << "x " << c.x << " velocity " << c.velocity;
        EXPECT_EQ(code, c.code) << "x " << c.x << " velocity " << c.velocity;
    }

    // A moved x has no fraction; one left where it is keeps its own.
    u16 code = kUntouched;
    EXPECT_EQ(Hesk::CamX_VoidSkipper_418590(FP_FromRaw(0x2BC8000), FP_FromInteger(-2), 10, code).fpValue,
              FP_FromInteger(122).fpValue);
    EXPECT_EQ(Hesk::CamX_VoidSkipper_418590(FP_FromRaw(0x2588000), FP_FromInteger(-2), 10, code).fpValue, 0x2588000);
}

TEST(HeskGridTest, TheYSkipperMovesOutOfUnevenBandsAndLeavesItsCodeNearTheirEdges)
{
    const struct
    {
        s32 y;
        s32 velocity;
        s16 height;
        s32 result;
        u16 code;
    } cases[] = {
        // Bands of 240 from y 120: even bands are inside.
        {200, 1, 10, 200, 0},
        {120, 1, 10, 120, 0},
        {359, 1, 10, 359, 0},
        {700, 1, 10, 700, 0},
        // Uneven band, away from its edges.
        {460, 0, 10, 370, 3},
        {460, -4, 10, 370, 3},
        {460, 4, 10, 590, 4},
        {371, 4, 10, 590, 4},
        {589, -4, 10, 370, 3},
        // Within the height of the uneven band's edges: y stays and the code is not written.
        {370, 4, 10, 370, kUntouched},
        {365, 4, 10, 365, kUntouched},
        {590, -4, 10, 590, kUntouched},
        {595, -4, 10, 595, kUntouched},
    };
    for (const auto& c : cases)
    {
        u16 code = kUntouched;
        const FixedPoint result =
            Hesk::CamY_VoidSkipper_418690(FP_FromInteger(c.y), FP_FromInteger(c.velocity), c.height, code);
        EXPECT_EQ(result.fpValue, FP_FromInteger(c.result).fpValue) << "y " << c.y << " velocity " << c.velocity;
        EXPECT_EQ(code, c.code) << "y " << c.y << " velocity " << c.velocity;
    }
}

} // namespace HeskGridTests
