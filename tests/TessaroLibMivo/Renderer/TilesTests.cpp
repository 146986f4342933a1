#include "Renderer/Tiles.hpp"

#include "TessaroLibMivo/Psx/PsxVramFixture.hpp"

#include <gtest/gtest.h>

#include <vector>

using ClearImageTest = PsxVramTest;

TEST_F(ClearImageTest, FillsThePartInsideVideoMemory)
{
    const PSX_RECT overCorner = {-10, -10, 20, 20};
    EXPECT_EQ(PSX_ClearImage_4F5BD0(&overCorner, 255, 0, 0), 1);
    EXPECT_EQ(Pixel(0, 0), 0xF820);
    EXPECT_EQ(Pixel(9, 9), 0xF820);
    EXPECT_EQ(Pixel(10, 0), 0x0020);
    EXPECT_EQ(Pixel(0, 10), 0x0020);

    const PSX_RECT overFarCorner = {1020, 510, 100, 100};
    EXPECT_EQ(PSX_ClearImage_4F5BD0(&overFarCorner, 8, 8, 8), 1);
    EXPECT_EQ(Pixel(1020, 510), 0x0861);
    EXPECT_EQ(Pixel(1023, 511), 0x0861);
    EXPECT_EQ(Pixel(1019, 511), 0x0020);
    EXPECT_EQ(Pixel(1023, 509), 0x0020);

    // Channels keep their top five bits; black still carries the mask bit.
    const PSX_RECT one = {300, 300, 1, 1};
    EXPECT_EQ(PSX_ClearImage_4F5BD0(&one, 0x17, 0xFF, 0x0F), 1);
    EXPECT_EQ(Pixel(300, 300), (2 << 11) | (31 << 6) | 0x20 | 1);
    EXPECT_EQ(PSX_ClearImage_4F5BD0(&one, 0, 0, 0), 1);
    EXPECT_EQ(Pixel(300, 300), 0x0020);
}

TEST_F(ClearImageTest, RectanglesWhollyOutsideFillNothing)
{
    struct Case
    {
        PSX_RECT rect;
        s32 result;
    };
    const Case cases[] = {
        {{1024, 0, 8, 8}, 0}, {{0, 512, 8, 8}, 0}, {{-8, 0, 8, 1}, 0}, {{0, -1, 1, 1}, 0},
        {{-8, 0, 9, 1}, 1},   // its last column is column 0
        {{5, 5, 0, 3}, 1},    // inside but empty: reported filled, nothing written
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PSX_ClearImage_4F5BD0(&c.rect, 255, 255, 255), c.result) << c.rect.x << "," << c.rect.y;
    }
    EXPECT_EQ(Pixel(0, 0), 0xFFFF);
    EXPECT_EQ(Pixel(1, 0), 0x0020);
    EXPECT_EQ(Pixel(5, 5), 0x0020);
    EXPECT_EQ(Pixel(4, 5), 0x0020);
    EXPECT_EQ(Pixel(1023, 0), 0x0020);
    EXPECT_EQ(Pixel(0, 511), 0x0020);
}

TEST_F(ClearImageTest, FailedLockFillsNothing)
{
    MakeLocksFail();
    const PSX_RECT all = {0, 0, 1024, 512};
    EXPECT_EQ(PSX_ClearImage_4F5BD0(&all, 1, 2, 3), 0);
}

TEST(FillRowsTest, WritesOnlyTheRowsOfTheArea)
{
    std::vector<u16> buffer(4 * 3, 0);
    FillRows(buffer.data() + 1, 2, 2, 4, 0x5555);
    const std::vector<u16> expected = {0, 0x5555, 0x5555, 0, 0, 0x5555, 0x5555, 0, 0, 0, 0, 0};
    EXPECT_EQ(buffer, expected);

    FillRows(buffer.data(), 0, 3, 4, 1);
    FillRows(buffer.data(), 4, 0, 4, 1);
    FillRows(buffer.data(), -1, 3, 4, 1);
    FillRows(buffer.data(), 4, -2, 4, 1);
    EXPECT_EQ(buffer, expected);
}
