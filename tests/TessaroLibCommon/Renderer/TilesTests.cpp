/*
 * Checks the drawing of flat rectangles and of the laughing-gas effect into emulated 16-bit video
 * memory, pixel by pixel. Most tests put a known background or pattern in place, draw through the
 * real entry points, then compare the result with a formula worked out here, including pixels just
 * outside the shape. The drawing area, the current blend mode and the target bitmap are shared
 * global state, so a test sets what it depends on before it draws. Pixels hold red in bits 11 to
 * 15, green in 6 to 10, the mask bit in 5 and blue in 0 to 4.
 */
#include "Renderer/Tiles.hpp"

#include "TessaroLibCommon/Psx/PsxVramFixture.hpp"
#include "TessaroLibCommon/Renderer/PixelGroupsFixture.hpp"
#include "TessaroLibCommon/Renderer/RasteriserFixture.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace TilesTests {

using ClearImageTest = PsxVramTest;

TEST_F(ClearImageTest, FillsThePartInsideVideoMemory)
{
    // Covers columns and rows -10 to 9, so the visible part ends at (9, 9) and the first untouched
    // neighbours are column 10 and row 10.
    const PSX_RECT overCorner = {-10, -10, 20, 20};
    EXPECT_EQ(PSX_ClearImage_4F5BD0(&overCorner, 255, 0, 0), 1);
    EXPECT_EQ(Pixel(0, 0), 0xF820);
    EXPECT_EQ(Pixel(9, 9), 0xF820);
    EXPECT_EQ(Pixel(10, 0), 0x0020);
    EXPECT_EQ(Pixel(0, 10), 0x0020);

    // Only 4 columns and 2 rows are left inside video memory. The level 8 becomes 1 in 5 bits, and
    // with the mask bit that gives 0x0800 + 0x0040 + 0x0020 + 1 = 0x0861.
    const PSX_RECT overFarCorner = {1020, 510, 100, 100};
    EXPECT_EQ(PSX_ClearImage_4F5BD0(&overFarCorner, 8, 8, 8), 1);
    EXPECT_EQ(Pixel(1020, 510), 0x0861);
    EXPECT_EQ(Pixel(1023, 511), 0x0861);
    EXPECT_EQ(Pixel(1019, 511), 0x0020);
    EXPECT_EQ(Pixel(1023, 509), 0x0020);

    // Channels keep their top five bits; black still carries the mask bit.
    const PSX_RECT one = {300, 300, 1, 1};
    // 0x17 is 23, and 23 >> 3 = 2; 0xFF gives 31 and 0x0F gives 1. The low three bits are dropped,
    // not rounded.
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
    // The first four rectangles each stop one pixel short of video memory, so an edge test that is
    // off by one changes the result: x = -8 with width 8 ends at column -1, with width 9 at column
    // 0.
    const Case cases[] = {
        {{1024, 0, 8, 8}, 0}, {{0, 512, 8, 8}, 0}, {{-8, 0, 8, 1}, 0}, {{0, -1, 1, 1}, 0},
        {{-8, 0, 9, 1}, 1},   // its last column is column 0
        {{5, 5, 0, 3}, 1},    // inside but empty: reported filled, nothing written
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PSX_ClearImage_4F5BD0(&c.rect, 255, 255, 255), c.result) << c.rect.x << "," << c.rect.y;
    }
    // Checked after all the cases: the one white pixel comes from the 9-wide rectangle. The others
    // stand where a wrongly clamped or wrapped rectangle would leave its mark.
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
    // The rectangle is all of video memory, so the result 0 can't come from the rectangle lying
    // outside and must come from the lock.
    const PSX_RECT all = {0, 0, 1024, 512};
    EXPECT_EQ(PSX_ClearImage_4F5BD0(&all, 1, 2, 3), 0);
}

TEST(FillRowsTest, WritesOnlyTheRowsOfTheArea)
{
    std::vector<u16> buffer(4 * 3, 0);
    // The arguments are the first pixel, width, height, pixels from one row to the next, and
    // value. Starting at index 1 with rows 4 apart, it writes indexes 1, 2, 5 and 6, and the third
    // row stays 0.
    FillRows(buffer.data() + 1, 2, 2, 4, 0x5555);
    const std::vector<u16> expected = {0, 0x5555, 0x5555, 0, 0, 0x5555, 0x5555, 0, 0, 0, 0, 0};
    EXPECT_EQ(buffer, expected);

    // A zero or negative width or height must write nothing. The value 1 occurs nowhere in the
    // expected buffer, so any stray write shows.
    FillRows(buffer.data(), 0, 3, 4, 1);
    FillRows(buffer.data(), 4, 0, 4, 1);
    FillRows(buffer.data(), -1, 3, 4, 1);
    FillRows(buffer.data(), 4, -2, 4, 1);
    EXPECT_EQ(buffer, expected);
}

namespace {

// Black with the mask bit set. Opaque and blended tiles write pixels with that bit clear, so even
// a tile that comes out as plain black, 0, differs from the background.
constexpr u16 kBackground = 0x0020;
constexpr u16 kStp = 0x0020;
// Keeps the upper four bits of each channel and drops the mask bit. Two values masked like this
// can be added and halved in one step, because no channel's odd bit is shifted into the channel
// below.
constexpr u32 kGasMask = 0xF79E;

class TilesTest : public RasteriserTest
{
protected:
    // Draws at (x, y) in video memory, though the primitive is stored 7 to the left and 4 lower.
    // The offset 7, -4 passed to the renderer cancels this, so a renderer that ignores its offset
    // fails the tests that use this helper.
    static void DrawTile(s32 x, s32 y, s32 w, s32 h, u8 r, u8 g, u8 b, bool semiTransparent)
    {
        Prim_Tile tile{};
        // 0x60 is the code of a tile of free size, and bit 1 makes it semi-transparent.
        tile.mBase.mCode = static_cast<u8>(0x60 | (semiTransparent ? 2 : 0));
        tile.mBase.mR0 = r;
        tile.mBase.mG0 = g;
        tile.mBase.mB0 = b;
        tile.mX = static_cast<s16>(x - 7);
        tile.mY = static_cast<s16>(y + 4);
        tile.mW = static_cast<s16>(w);
        tile.mH = static_cast<s16>(h);
        PSX_Render_Tile_Prim(tile, 7, -4);
    }

    void FillArea(s32 x, s32 y, s32 w, s32 h, u16 value)
    {
        for (s32 row = y; row < y + h; ++row)
        {
            for (s32 column = x; column < x + w; ++column)
            {
                At(column, row) = value;
            }
        }
    }

    // Pixels of the area that differ from the value.
    s32 CountNot(s32 x, s32 y, s32 w, s32 h, u16 value)
    {
        s32 count = 0;
        for (s32 row = y; row < y + h; ++row)
        {
            for (s32 column = x; column < x + w; ++column)
            {
                count += At(column, row) != value;
            }
        }
        return count;
    }
};

TEST_F(TilesTest, OpaqueTilesFillTheirRectangleInsideTheDrawingArea)
{
    // The area spans columns 100 to 299 and rows 50 to 149. The edge cases come in pairs around
    // it: x = 90 with width 10 ends at column 99 and draws nothing, while x = 91 reaches column
    // 100 and draws one column.
    SetClip(100, 50, 200, 100);
    struct Case
    {
        s32 x, y, w, h;
    };
    const Case cases[] = {
        // inside
        {120, 60, 10, 8},
        // left and right edges
        {90, 60, 10, 8}, {91, 60, 10, 8}, {299, 60, 10, 8}, {300, 60, 10, 8},
        // top and bottom
        {120, 42, 10, 8}, {120, 43, 10, 8}, {120, 149, 10, 8}, {120, 150, 10, 8},
        // over the whole area
        {80, 30, 300, 200},
        // empty
        {150, 70, 0, 5}, {150, 70, 5, -1},
    };
    const u16 colour = Rgb(31, 1, 17); // (248, 8, 136), the mask bit clear
    for (const Case& c : cases)
    {
        // Repainted for each case, with a margin of 20 pixels around the drawing area, so that
        // spills over any of its edges are counted and earlier tiles leave no trace.
        FillArea(80, 30, 240, 140, kBackground);
        DrawTile(c.x, c.y, c.w, c.h, 248, 8, 136, false);

        s32 wrong = 0;
        for (s32 y = 30; y < 170; ++y)
        {
            for (s32 x = 80; x < 320; ++x)
            {
                const bool inClip = x >= 100 && x < 300 && y >= 50 && y < 150;
                const bool inTile = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                wrong += At(x, y) != (inClip && inTile ? colour : kBackground);
            }
        }
        EXPECT_EQ(wrong, 0) << "tile " << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST_F(TilesTest, SemiTransparentTilesBlendInTheCurrentMode)
{
    struct Case
    {
        s32 abr;
        u8 r, g, b;
        u16 destination;
        u16 expected;
    };
    // Levels are 5-bit: 80, 16 and 8 become 10, 2 and 1. Mode 0 averages, (31 + 0) / 2 = 15; mode
    // 1 adds up to 31; mode 2 subtracts down to 0, 20 - 10 = 10; mode 3 adds a quarter, 20 + 10 /
    // 4 = 22. Destination blue loses its low two bits first, so in the mode 3 case 21 counts as
    // 20.
    const Case cases[] = {
        {0, 248, 0, 0, Rgb(31, 0, 0), Rgb(31, 0, 0)},
        {0, 248, 0, 0, Rgb(0, 0, 0), Rgb(15, 0, 0)},
        {0, 248, 0, 0, Stp(Rgb(0, 0, 0)), Rgb(15, 0, 0)}, // the mask bit is ignored and cleared
        {1, 248, 0, 0, Rgb(10, 0, 0), Rgb(31, 0, 0)},       // same colour, the next mode
        {1, 8, 0, 0, Rgb(0, 0, 3), Rgb(1, 0, 0)},           // destination blue 3 counts as 0
        {2, 80, 16, 8, Rgb(20, 20, 20), Rgb(10, 18, 19)},
        {2, 255, 255, 255, Stp(Rgb(5, 6, 7)), 0},        // subtracting white: black
        {3, 80, 16, 8, Rgb(20, 20, 21), Rgb(22, 20, 20)},
        {0, 0, 0, 0, Rgb(9, 9, 9), Rgb(9, 9, 9)},            // black draws nothing
        {1, 7, 7, 7, Rgb(9, 9, 9), Rgb(9, 9, 9)},            // so does what is black in 5 bits
    };
    for (const Case& c : cases)
    {
        SetPage(0, c.abr, 0, 0);
        FillArea(40, 40, 5, 4, kBackground);
        FillArea(41, 41, 3, 2, c.destination);
        DrawTile(41, 41, 3, 2, c.r, c.g, c.b, true);
        EXPECT_EQ(CountNot(41, 41, 3, 2, c.expected), 0) << "mode " << c.abr << " colour " << static_cast<int>(c.r);
        // The tile lies inside a 5 by 4 block, so these four strips are its one-pixel border: the
        // rows above and below, then the columns left and right.
        EXPECT_EQ(CountNot(40, 40, 5, 1, kBackground) + CountNot(40, 43, 5, 1, kBackground) +
                      CountNot(40, 41, 1, 2, kBackground) + CountNot(44, 41, 1, 2, kBackground),
                  0);
    }
}

TEST_F(TilesTest, BlendedFillMatchesTheBlendOfEveryDestination)
{
    // The whole table against the mode's tables, for a destination of each index.
    SetPage(0, 3, 0, 0);
    std::vector<u16> row(kBlendedTileTableSize);
    for (s32 i = 0; i < kBlendedTileTableSize; ++i)
    {
        // The table index is the destination without its two lowest bits. Setting both here shows
        // that they have no effect on the result.
        row[i] = static_cast<u16>((i << 2) | 3);
    }
    PSX_Render_TILE_Blended_Large_4F6D00(row.data(), kBlendedTileTableSize, 1, 9, 17, 25, kBlendedTileTableSize);
    s32 wrong = 0;
    for (s32 i = 0; i < kBlendedTileTableSize; ++i)
    {
        const s32 d = i << 2;
        const SemiTransTables& t = sPsx_abr_lut_C215E0[3];
        // Looks up each channel by itself. The mask bit, bit 5 of d, is in none of the lookups, so
        // i = 0 and i = 8 (d = 32) must give the same colour.
        wrong += row[i] != (t.mRed[9][d >> 11] | t.mGreen[17][(d >> 6) & 31] | t.mBlue[25][d & 28]);
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(TilesTest, FastModeLeavesOutAddingAndSubtractingTiles)
{
    dword_5CA4D4 = 1;
    const u16 destination = Rgb(20, 20, 20);
    struct Case
    {
        s32 abr;
        u8 level;
        bool semiTransparent;
        u16 expected;
    };
    // Level 80 is 10 in 5 bits. The destination 20 differs from each drawn result, so a tile left
    // out can't be mistaken for one that was drawn.
    const Case cases[] = {
        {0, 80, true, Rgb(15, 15, 15)},    // (10 + 20) / 2
        {1, 80, true, destination},        // left out
        {2, 80, true, destination},        // left out
        {2, 255, true, destination},       // even the black fill of white
        {3, 80, true, Rgb(22, 22, 22)},    // 20 + 10 / 4
        {1, 80, false, Rgb(10, 10, 10)},   // opaque tiles are drawn
        {2, 248, false, Rgb(31, 31, 31)},
    };
    for (const Case& c : cases)
    {
        SetPage(0, c.abr, 0, 0);
        FillArea(60, 60, 4, 4, destination);
        DrawTile(60, 60, 4, 4, c.level, c.level, c.level, c.semiTransparent);
        EXPECT_EQ(CountNot(60, 60, 4, 4, c.expected), 0) << "mode " << c.abr << " level " << static_cast<int>(c.level);
    }
}

TEST_F(TilesTest, AnOversizedDrawingAreaStillKeepsWritesInVideoMemory)
{
    // Larger than the 1024 by 512 pixels of video memory on all sides, so here clipping to the
    // drawing area alone would not keep the writes inside.
    SetClip(-50, -50, 3000, 3000);
    DrawTile(1020, 508, 10, 10, 255, 255, 255, false);
    EXPECT_EQ(CountNot(1020, 508, 4, 4, 0xFFDF), 0);
    // The tile has six columns beyond 1023. Rows follow each other in memory, so unclipped they
    // would land in columns 0 to 5 of the next row.
    EXPECT_EQ(CountNot(0, 508, 6, 4, kBackground), 0);
    EXPECT_EQ(CountNot(1016, 504, 4, 4, kBackground), 0);

    DrawTile(-5, 10, 8, 1, 255, 255, 255, false);
    EXPECT_EQ(CountNot(0, 10, 3, 1, 0xFFDF), 0);
    EXPECT_EQ(At(3, 10), kBackground);
    // The tile covers columns -5 to 2 of row 10. The five columns left of 0 would otherwise fall
    // on columns 1019 to 1023 of row 9.
    EXPECT_EQ(CountNot(1019, 9, 5, 1, kBackground), 0);
}

// Random tiles, blended in every mode and opaque, over random video memory, drawn with pixel groups
// and pixel by pixel; any width and alignment, clipped at the drawing area and video memory.
void DrawRandomTiles(u32 seed)
{
    // The seed fixes the whole sequence, so drawing again with the same seed repeats the same
    // tiles. The order of the calls to next is part of that: adding or moving one changes what
    // follows it.
    std::mt19937 random(seed);
    const auto next = [&](s32 low, s32 high) { return std::uniform_int_distribution<s32>(low, high)(random); };
    for (s32 i = 0; i < 40; ++i)
    {
        sActiveTPage_578318 = -1;
        // The blend mode sits in bits 5 and 6 of the page value, so 0 to 3 shifted by 5 picks each
        // of the four modes.
        PSX_TPage_Change_4F6430(static_cast<s16>(next(0, 3) << 5));
        Prim_Tile tile{};
        tile.mBase.mCode = static_cast<u8>(0x60 | (next(0, 4) ? 2 : 0));
        // Colours repeat now and then, so that the table is kept as well as rebuilt.
        const s32 shade = next(0, 6);
        tile.mBase.mR0 = static_cast<u8>(shade ? next(0, 255) : 255);
        tile.mBase.mG0 = static_cast<u8>(shade ? next(0, 255) : 255);
        tile.mBase.mB0 = static_cast<u8>(shade ? next(0, 255) : 255);
        // The ranges reach past video memory on both sides, so some tiles are cut at an edge and
        // some miss it altogether.
        tile.mX = static_cast<s16>(next(-30, 1040));
        tile.mY = static_cast<s16>(next(-30, 520));
        tile.mW = static_cast<s16>(next(1, 90));
        tile.mH = static_cast<s16>(next(1, 40));
        PSX_Render_Tile_Prim(tile, 0, 0);
    }
}

TEST_F(TilesTest, RandomTilesDrawAsPixelByPixel)
{
    SetClip(0, 0, kPsxVramWidth, kPsxVramHeight);
    s32 changed = 0;
    for (u32 seed = 1; seed <= 6; ++seed)
    {
        changed += PixelGroupsFixture::ExpectGroupsDrawAsPixelByPixel(seed, [&] { DrawRandomTiles(seed); });
    }
    // Guards against an empty pass: two runs that draw next to nothing would also agree.
    EXPECT_GT(changed, 50000);

    // Stays in force to the end of the test. The assertion after it confirms that the tables
    // really differ from their formulas; otherwise the last comparison would only repeat the case
    // above.
    const PixelGroupsFixture::ChangedColourTables tables;
    ASSERT_FALSE(ColourTablesFollowTheirFormulas());
    EXPECT_GT(PixelGroupsFixture::ExpectGroupsDrawAsPixelByPixel(7, [&] { DrawRandomTiles(7); }), 0);
}

TEST_F(TilesTest, NothingIsDrawnWithoutAnUnlockedTarget)
{
    spBitmap_C2D038 = nullptr;
    DrawTile(10, 10, 4, 4, 255, 255, 255, false);
    const std::vector<u16> colours(8, 0xF79E);
    std::vector<u16> buffer = colours;
    PSX_RenderLaughingGasEffect_4F7B80(10, 20, 26, 22, buffer.data());
    // Put back before the checks, so that a failing check can't leave later drawing without a
    // target.
    spBitmap_C2D038 = &sPsxVram_C1D160;
    EXPECT_EQ(CountNot(10, 10, 4, 4, kBackground), 0);
    EXPECT_EQ(CountNot(10, 20, 16, 2, kBackground), 0);
}

// A laughing-gas colour buffer: channels even values from 2 to 30, different per entry.
struct GasBuffer
{
    s32 mEntries;
    std::vector<u16> mColours;

    GasBuffer(s32 entriesPerRow, s32 rows) : mEntries(entriesPerRow), mColours(entriesPerRow * rows)
    {
        for (s32 r = 0; r < rows; ++r)
        {
            for (s32 e = 0; e < entriesPerRow; ++e)
            {
                // Levels run from 2 to 30, so no entry is 0, which would mean leaving the pixels
                // alone, and the lowest bit of each channel is clear, as Blend needs. Blue steps
                // by 3 per row: row 0 entry 1 and row 1 entry 0 both have level 4 but blue 4 and
                // 8, so a wrong row isn't hidden by a wrong entry.
                const s32 level = 2 * ((r + e) % 15 + 1);
                const s32 blue = 2 * ((3 * r + e) % 15 + 1);
                mColours[r * entriesPerRow + e] = static_cast<u16>((level << 11) | (level << 6) | blue);
            }
        }
    }

    u16 At(s32 row, s32 entry) const
    {
        return mColours[row * mEntries + entry];
    }
};

class LaughingGasTest : public TilesTest
{
protected:
    void FillPattern(s32 w, s32 h)
    {
        for (s32 y = 0; y < h; ++y)
        {
            for (s32 x = 0; x < w; ++x)
            {
                // Includes odd channel values and runs of four columns with the mask bit set, so
                // the masking of the destination matters to the result.
                At(x, y) = static_cast<u16>(Rgb((x + y) & 31, (3 * x) & 31, y & 31) | ((x & 4) ? kStp : 0));
            }
        }
    }

    // Averages all channels at once. With source red 2 and destination red 5, the mask makes 5
    // into 4 and the result is 3. The sum can need 17 bits, so it's formed as an int and narrowed
    // after the shift. The source must have the lowest bit of each channel clear.
    static u16 Blend(u16 source, u16 destination)
    {
        return static_cast<u16>((source + (destination & kGasMask)) >> 1);
    }
};

TEST_F(LaughingGasTest, FullAreaWritesACheckerboardOfEveryOtherPixel)
{
    SetClip(0, 0, 640, 240);
    FillPattern(642, 242);
    std::vector<u16> before(mPixels, mPixels + kPsxVramWidth * 242);
    GasBuffer gas(160, 121);
    PSX_RenderLaughingGasEffect_4F7B80(0, 0, 640, 240, gas.mColours.data());

    s32 wrong = 0;
    s32 written = 0;
    for (s32 y = 0; y < 242; ++y)
    {
        for (s32 x = 0; x < 642; ++x)
        {
            const u16 old = before[y * kPsxVramWidth + x];
            const s32 j = (x - (y & 1)) / 2;
            // Even rows draw even columns and odd rows draw odd ones; j counts the drawn pixels
            // along a row. Testing x against y & 1 keeps column 0 of odd rows out.
            const bool drawn = y <= 238 && x >= (y & 1) && (x - (y & 1)) % 2 == 0 && j <= 318;
            // One entry serves two drawn pixels, that is four columns. Row 0 takes source row 0 by
            // itself, then rows 1 and 2 share row 1, up to rows 237 and 238 with row 119. The
            // buffer is read only for drawn pixels, since the indexes of the margin would run past
            // its rows.
            const u16 expected = drawn ? Blend(gas.At((y + 1) / 2, j / 2), old) : old;
            wrong += At(x, y) != expected;
            written += drawn;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(written, 239 * 319);
    // Even rows end at column 636, odd rows at 637; the last row drawn is 238.
    EXPECT_NE(At(636, 0), before[636]);
    EXPECT_EQ(At(638, 0), before[638]);
    EXPECT_NE(At(637, 1), before[kPsxVramWidth + 637]);
    EXPECT_EQ(At(639, 1), before[kPsxVramWidth + 639]);
    EXPECT_EQ(At(0, 239), before[239 * kPsxVramWidth]);
}

TEST_F(LaughingGasTest, RowsAboveTheAreaStillAdvanceTheSource)
{
    SetClip(0, 0, 640, 240);
    FillPattern(640, 240);
    // Read before the draw, which overwrites these pixels in place.
    const u16 row0 = At(0, 0);
    const u16 row1 = At(1, 1);
    const u16 row2 = At(4, 2);
    GasBuffer gas(160, 124);
    PSX_RenderLaughingGasEffect_4F7B80(0, -6, 640, 240, gas.mColours.data());
    // Rows -6, -4 and -2 passed over: row 0 takes source row 3, rows 1 and 2 source row 4.
    EXPECT_EQ(At(0, 0), Blend(gas.At(3, 0), row0));
    EXPECT_EQ(At(1, 1), Blend(gas.At(4, 0), row1));
    // Column 4 is the first one served by entry 1, so this also checks the step along the source
    // row.
    EXPECT_EQ(At(4, 2), Blend(gas.At(4, 1), row2));
}

TEST_F(LaughingGasTest, OddFirstRowAndEmptyEntries)
{
    FillPattern(40, 12);
    std::vector<u16> before(mPixels, mPixels + kPsxVramWidth * 12);
    GasBuffer gas(4, 5);
    gas.mColours[1] = 0; // row 0, entry 1: columns 12 to 15 stay
    PSX_RenderLaughingGasEffect_4F7B80(8, 1, 24, 9, gas.mColours.data());

    s32 wrong = 0;
    for (s32 y = 0; y < 12; ++y)
    {
        for (s32 x = 0; x < 40; ++x)
        {
            const u16 old = before[y * kPsxVramWidth + x];
            // The rectangle is given by its corners, 8, 1 and 24, 9. As in the full area, the last
            // row drawn is the bottom minus 2, here 7. Unlike the 640-wide area, which leaves out
            // column 638, this one reaches its last even column, 22.
            const bool drawn = y >= 1 && y <= 7 && x >= 8 && x < 24 && (x & 1) == (y & 1);
            // Row 1 is odd: rows 1 and 2 share source row 0, rows 3 and 4 row 1, ...
            const u16 source = drawn ? gas.At((y - 1) / 2, (x - 8) / 4) : 0;
            // A source of 0 stands both for pixels off the checkerboard and for the emptied entry;
            // either way the old pixel must remain.
            wrong += At(x, y) != (source ? Blend(source, old) : old);
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(At(13, 1), before[kPsxVramWidth + 13]);
    EXPECT_EQ(At(12, 2), before[2 * kPsxVramWidth + 12]);
}

TEST_F(LaughingGasTest, ReadsAndWritesStayInsideTheBufferAndTheArea)
{
    FillPattern(130, 20);
    std::vector<u16> before(mPixels, mPixels + kPsxVramWidth * 20);
    auto unchanged = [&](s32 x, s32 y) { return At(x, y) == before[y * kPsxVramWidth + x]; };

    // A width of 6 has one entry a row, which covers columns 100 to 103 only.
    GasBuffer narrow(1, 4);
    PSX_RenderLaughingGasEffect_4F7B80(100, 0, 106, 6, narrow.mColours.data());
    EXPECT_FALSE(unchanged(100, 0));
    EXPECT_FALSE(unchanged(102, 0));
    EXPECT_FALSE(unchanged(103, 1));
    EXPECT_TRUE(unchanged(104, 0));
    EXPECT_TRUE(unchanged(105, 1));

    // Starting three columns left of the area: nothing left of column 0 (the end of row 9).
    const u16 endOfRow9 = At(1023, 9);
    GasBuffer left(4, 3);
    PSX_RenderLaughingGasEffect_4F7B80(-3, 10, 13, 14, left.mColours.data());
    EXPECT_EQ(At(1023, 9), endOfRow9);
    // The checkerboard starts from the left edge, column -3. Row 10 draws columns -3, -1, 1 and so
    // on, and row 11 draws -2, 0, 2, so column 0 changes in row 11 only. It lies three columns
    // into the area and still belongs to entry 0.
    EXPECT_EQ(At(0, 11), Blend(left.At(1, 0), before[11 * kPsxVramWidth])); // after even row 10
    EXPECT_TRUE(unchanged(0, 10));
    EXPECT_FALSE(unchanged(1, 10));

    // No buffer, or an empty area: nothing.
    PSX_RenderLaughingGasEffect_4F7B80(0, 0, 640, 240, nullptr);
    PSX_RenderLaughingGasEffect_4F7B80(50, 0, 50, 10, left.mColours.data());
    PSX_RenderLaughingGasEffect_4F7B80(50, 0, 40, 10, left.mColours.data());
    // These pixels lie outside the two earlier draws, so they still match the saved pattern unless
    // one of the last three calls wrote something.
    EXPECT_TRUE(unchanged(0, 0));
    EXPECT_TRUE(unchanged(50, 1));
    EXPECT_TRUE(unchanged(45, 0));
}

TEST(PsxUnusedRectangleOperationTest, LogsNotImplementedOnce)
{
    // Must exist before the calls to catch their output. Other log lines are allowed, as only
    // those with the message are counted.
    Fixtures::LogCapture log;
    u16 pixel = 0x1234;
    PSX_4F6ED0(&pixel, 1, 2, 3, 4, 5, 6);
    PSX_4F6ED0(&pixel, 1, 2, 3, 4, 5, 6);
    const std::vector<std::string> lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("Not implemented") != std::string::npos; }),
              1);
    EXPECT_EQ(pixel, 0x1234);
}

} // namespace

} // namespace TilesTests
