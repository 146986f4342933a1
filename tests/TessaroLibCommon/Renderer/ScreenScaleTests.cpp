/*
 * Checks that widths scale by 640 / 368 and lose the fraction: -30 gives -52.17, so -52, not -53.
 */
#include "Renderer/ScreenScale.hpp"

#include <gtest/gtest.h>

namespace ScreenScaleTests {

namespace {

TEST(ScreenScaleTest, ConversionTruncatesTowardZero)
{
    EXPECT_EQ(ScaleX_PsxToPc(20, 0), 34);
    EXPECT_EQ(ScaleX_PsxToPc(-1, 0), -1);
    EXPECT_EQ(ScaleX_PsxToPc(-30, 0), -52);
    EXPECT_EQ(ScaleX_PsxToPc16(368, 0), 640);
}

} // namespace

} // namespace ScreenScaleTests
