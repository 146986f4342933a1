/*
 * Checks the horizontal grid that objects stand on: snapping an x to a line, the width of a block,
 * the number of blocks in a camera and the x of a column. Only the scales 1 and 0.5 have a grid,
 * with steps of 25 and 13. The tests also fix what happens at other scales, for negative positions
 * and at the ends of the integer range.
 */
#include "Core/Grid.hpp"

#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace GridTests {

namespace {

struct SnapCase
{
    s32 x;
    s32 snapped;
};

void ExpectSnaps(FixedPoint scale, std::initializer_list<SnapCase> cases)
{
    for (const SnapCase& c : cases)
    {
        EXPECT_EQ(c.snapped, SnapToXGrid_449930(scale, c.x)) << "x = " << c.x;
    }
}

} // namespace

TEST(GridTest, FullScaleSnapsToTheNearestLineOf12Plus25n)
{
    // The remainder of (x - 12) by 25 decides: 24 leaves 12 and goes down to 12, 25 leaves 13 and
    // goes up to 37. For -30 it is -17, so x rises to -13 although -38 is nearer.
    ExpectSnaps(FP_FromInteger(1), {
                                       {12, 12},
                                       {37, 37},
                                       {24, 12},
                                       {25, 37},
                                       {0, 12},
                                       // A negative remainder always moves x up to the next line.
                                       {-20, -13},
                                       {-30, -13},
                                       {-13, -13},
                                       {387, 387},
                                   });
}

TEST(GridTest, HalfScaleGridRestartsInEveryScreenCell)
{
    // Lines lie at 6 + 13n within a cell of 375, the last at 370. Going on from there would put
    // the next at 383, but 375 and 377 snap to 381, which is 375 + 6.
    ExpectSnaps(FP_FromDouble(0.5), {
                                        {6, 6},
                                        {19, 19},
                                        {381, 381},
                                        {12, 6},
                                        {13, 19},
                                        {374, 370},
                                        {375, 381},
                                        {377, 381},
                                        {0, 6},
                                        {-1, 6},
                                    });
}

TEST(GridTest, OtherScalesHaveNoGrid)
{
    // At full size 24 would become 12, so an unchanged 24 shows that nothing was snapped. The last
    // scale is one raw unit above 1: the scale must match exactly.
    for (const FixedPoint scale : {FP_FromDouble(0.75), FP_FromInteger(0), FP_FromInteger(2), FP_FromRaw(FP_FromInteger(1).fpValue + 1)})
    {
        EXPECT_EQ(24, SnapToXGrid_449930(scale, 24));
        EXPECT_EQ(0, ScaleToGridSize_4498B0(scale).fpValue);
    }
}

TEST(GridTest, GridSizeIsTheBlockWidthOfTheScale)
{
    EXPECT_EQ(FP_FromInteger(13).fpValue, ScaleToGridSize_4498B0(FP_FromDouble(0.5)).fpValue);
    EXPECT_EQ(FP_FromInteger(25).fpValue, ScaleToGridSize_4498B0(FP_FromInteger(1)).fpValue);
}

TEST(GridTest, PositionsAtTheEndsOfTheRangeDoNotOverflow)
{
    // (INT_MIN - 12) would overflow in 32 bits; the remainder is taken on the true value.
    EXPECT_EQ(INT_MIN + 10, SnapToXGrid_449930(FP_FromInteger(1), INT_MIN));
    EXPECT_EQ(INT_MAX - 10, SnapToXGrid_449930(FP_FromInteger(1), INT_MAX));
}

TEST(GridTest, ACameraIs16BlocksAcrossAtFullSizeAnd30AtHalfSize)
{
    EXPECT_EQ(16, MaxGridBlocks_449880(FP_FromInteger(1)));
    EXPECT_EQ(30, MaxGridBlocks_449880(FP_FromDouble(0.5)));
}

TEST(GridTest, AnyOtherScaleHasNoBlockCountAndIsFatal)
{
    Fixtures::TempDir dir;
    // The call ends its process with a signal, so it runs in a child whose output is then searched
    // for both messages in order.
    const Fixtures::ChildResult child =
        Fixtures::RunInChild(dir.path(), [] { MaxGridBlocks_449880(FP_FromDouble(0.75)); });
    ASSERT_TRUE(child.signalled) << child.output;
    const std::vector<std::string> lines = child.Lines();
    EXPECT_EQ(Fixtures::FirstMissingInOrder(lines, {"Scale should be 0.5 or 1 but got 0.75", "Invalid scale"}), "")
        << child.output;
}

TEST(GridTest, ColumnsLieAtTheGridLinesBeforeSnapping)
{
    struct Case
    {
        FixedPoint scale;
        s32 column;
        s32 x;
    };
    const Case cases[] = {
        {FP_FromInteger(1), 1, 12},    {FP_FromInteger(1), 4, 87},    {FP_FromInteger(1), 15, 362},
        {FP_FromDouble(0.5), 1, 5},    {FP_FromDouble(0.5), 4, 44},   {FP_FromDouble(0.5), 29, 369},
        {FP_FromDouble(0.75), 4, 187}, {FP_FromInteger(2), 1, 187},
    };
    // Full size gives 12 + 25 * (column - 1), so column 4 is 87; half size gives 5 + 13 * (column
    // - 1), so column 4 is 44. The other scales give 187 for whatever column is listed, half of
    // 375 rounded down.
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.x, XGrid_Index_To_XPos_4498F0(c.scale, c.column)) << FP_GetDouble(c.scale) << ", " << c.column;
    }
}

} // namespace GridTests
