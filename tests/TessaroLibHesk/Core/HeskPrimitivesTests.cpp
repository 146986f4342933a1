#include "Core/HeskPrimitives.hpp"

#include <gtest/gtest.h>

namespace HeskPrimitivesTests {

namespace {

TEST(HeskPrimitivesTest, TexturePageWordPacksModeBlendColumnAndBothRowBits)
{
    // Colour mode, then the row's bit 8.
    EXPECT_EQ(Hesk::PSX_getTPage(TPageMode::e16Bit_2, TPageAbr::eBlend_0, 0, 256), 256 + 16);
    // Blend mode, then the page column.
    EXPECT_EQ(Hesk::PSX_getTPage(TPageMode::e4Bit_0, TPageAbr::eBlend_1, 64, 0), 32 + 1);
    // Everything, with the row's bit 9 in bit 11.
    EXPECT_EQ(Hesk::PSX_getTPage(TPageMode::e8Bit_1, TPageAbr::eBlend_3, 960, 512), 128 + 96 + 15 + 2048);
}

TEST(HeskPrimitivesTest, PaletteWordIsTheRowAboveTheSixteenUnitColumn)
{
    EXPECT_EQ(Hesk::PSX_getClut_496840(256, 240), 15376);
    EXPECT_EQ(Hesk::PSX_getClut_496840(271, 0), 16);
    // The column has six bits: x 1024 wraps to column 0.
    EXPECT_EQ(Hesk::PSX_getClut_496840(1024, 1), 64);
}

TEST(HeskPrimitivesTest, LayerSlotIsThatEntryOfTheTable)
{
    PrimHeader* table[40] = {};
    EXPECT_EQ(Hesk::OrderingTable_LayerSlot(table, 0), &table[0]);
    EXPECT_EQ(Hesk::OrderingTable_LayerSlot(table, 27), &table[27]);
}

} // namespace

} // namespace HeskPrimitivesTests
