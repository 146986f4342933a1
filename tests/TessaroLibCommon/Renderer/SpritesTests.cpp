#include "Renderer/Sprites.hpp"

#include "TessaroLibCommon/Renderer/PixelGroupsFixture.hpp"
#include "TessaroLibCommon/Renderer/RasteriserFixture.hpp"

#include <gtest/gtest.h>

#include <random>

namespace SpritesTests {

namespace {

constexpr u16 kBackground = 0x0020; // black with the mask bit, as video memory starts

// Colour tables at the start of rows 480 and 481.
constexpr u16 kClut4 = 480 << 6;
constexpr u16 kClut8 = 481 << 6;

class SpritesTest : public RasteriserTest
{
protected:
    void Draw(s32 x, s32 y, s32 u, s32 v, s32 w, s32 h, u16 clut = 0, s32 semiTransparent = 0, u8 r = 128,
              u8 g = 128, u8 b = 128)
    {
        PSX_EMU_Render_SPRT_51EF90(static_cast<s16>(x), static_cast<s16>(y), u, v, r, g, b, static_cast<s16>(w),
                                   static_cast<s16>(h), clut, semiTransparent);
    }

    // Texel (c, r) of a 16-bit page at video-memory column 640, row 256; unique for c, r < 32.
    static u16 PageTexel(s32 c, s32 r)
    {
        return static_cast<u16>(((c & 31) << 11) | ((r & 31) << 6) | 1);
    }

    void FillPage16()
    {
        for (s32 r = 0; r < 64; ++r)
        {
            for (s32 c = 0; c < 64; ++c)
            {
                At(640 + c, 256 + r) = PageTexel(c, r);
            }
        }
        SetPage(2, 0, 10, 1);
    }
};

TEST(SpritesSelfCheckTest, PassesWithThrowOnFailure)
{
    const bool saved = GTEST_FLAG_GET(throw_on_failure);
    GTEST_FLAG_SET(throw_on_failure, true);
    bool threw = false;
    try
    {
        MivoTest::SpritesSelfCheck();
    }
    catch (...)
    {
        threw = true;
    }
    GTEST_FLAG_SET(throw_on_failure, saved);
    EXPECT_FALSE(threw);
}

TEST(RectsIntersectPointTest, CutsTheSpriteAndMovesTheTexelOrigin)
{
    struct Case
    {
        PSX_RECT clip;
        PSX_RECT sprite;
        bool overlap;
        PSX_RECT visible;
        s32 u;
        s32 v;
    };
    const Case cases[] = {
        {{0, 0, 300, 150}, {10, 10, 50, 200}, true, {10, 10, 50, 140}, 7, 9},
        {{0, 0, 300, 150}, {-5, -8, 20, 20}, true, {0, 0, 15, 12}, 12, 17},
        {{20, 30, 10, 10}, {0, 0, 100, 100}, true, {20, 30, 10, 10}, 27, 39},
        // No shared pixel, touching edges included: nothing changes.
        {{0, 0, 300, 150}, {300, 10, 5, 5}, false, {-1, -1, -1, -1}, 7, 9},
        {{0, 0, 300, 150}, {-5, 10, 5, 5}, false, {-1, -1, -1, -1}, 7, 9},
        {{0, 0, 300, 150}, {10, 150, 5, 5}, false, {-1, -1, -1, -1}, 7, 9},
        {{0, 0, 300, 150}, {10, -5, 5, 5}, false, {-1, -1, -1, -1}, 7, 9},
    };
    for (const Case& c : cases)
    {
        PSX_RECT visible{-1, -1, -1, -1};
        s32 u = 7;
        s32 v = 9;
        EXPECT_EQ(PSX_Rects_intersect_point_4FA100(&c.clip, &c.sprite, &visible, u, v), c.overlap)
            << c.sprite.x << "," << c.sprite.y;
        EXPECT_EQ(visible.x, c.visible.x);
        EXPECT_EQ(visible.y, c.visible.y);
        EXPECT_EQ(visible.w, c.visible.w);
        EXPECT_EQ(visible.h, c.visible.h);
        EXPECT_EQ(u, c.u);
        EXPECT_EQ(v, c.v);
    }
}

TEST_F(SpritesTest, ClipsAtEveryEdgeOfTheDrawingArea)
{
    FillPage16();
    SetClip(100, 50, 200, 100);
    struct Case
    {
        s32 x, y, w, h;
    };
    const Case cases[] = {
        // inside
        {120, 60, 10, 8},
        // over one edge
        {95, 60, 10, 8}, {295, 60, 10, 8}, {120, 45, 10, 8}, {120, 145, 10, 8},
        // over a corner
        {95, 45, 10, 8}, {295, 145, 10, 8},
        // touching only
        {90, 60, 10, 8}, {300, 60, 10, 8}, {120, 42, 10, 8}, {120, 150, 10, 8},
        // wholly outside
        {0, 0, 10, 10},
        // one texel wide or high
        {150, 70, 1, 12}, {150, 70, 12, 1},
        // empty
        {150, 70, 0, 5}, {150, 70, -3, 5},
    };
    constexpr s32 u0 = 3;
    constexpr s32 v0 = 4;
    for (const Case& c : cases)
    {
        for (s32 y = 30; y < 170; ++y)
        {
            for (s32 x = 80; x < 320; ++x)
            {
                At(x, y) = kBackground;
            }
        }
        Draw(c.x, c.y, u0, v0, c.w, c.h);

        s32 wrong = 0;
        for (s32 y = 30; y < 170; ++y)
        {
            for (s32 x = 80; x < 320; ++x)
            {
                const bool inClip = x >= 100 && x < 300 && y >= 50 && y < 150;
                const bool inSprite = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                const u16 expected = inClip && inSprite ? PageTexel(u0 + x - c.x, v0 + y - c.y) : kBackground;
                wrong += At(x, y) != expected;
            }
        }
        EXPECT_EQ(wrong, 0) << "sprite " << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST_F(SpritesTest, FourBitTexelsComeLowNibbleFirstFromTheWordOfTexelU)
{
    // Index 0 has a colour and draws; index 5's colour is 0, which leaves the pixel.
    for (s32 e = 0; e < 16; ++e)
    {
        At(e, 480) = e == 5 ? 0 : Rgb(e + 1, 2, 1);
    }
    for (s32 r = 0; r < 8; ++r)
    {
        for (s32 word = 0; word < 16; ++word)
        {
            u16 value = 0;
            for (s32 n = 0; n < 4; ++n)
            {
                value |= static_cast<u16>(((4 * word + n + r) & 15) << (4 * n));
            }
            At(512 + word, 256 + r) = value;
        }
    }
    SetPage(0, 0, 8, 1);

    // Cut by the left edge: u grows from 2 to 7, and the row starts at texel 4 * (7 / 4) = 4.
    Draw(-5, 10, 2, 1, 8, 3, kClut4);
    for (s32 j = 0; j < 3; ++j)
    {
        for (s32 i = 0; i < 3; ++i)
        {
            const s32 index = (4 + i + 1 + j) & 15;
            EXPECT_EQ(At(i, 10 + j), index == 5 ? kBackground : Rgb(index + 1, 2, 1)) << i << "," << j;
        }
        EXPECT_EQ(At(3, 10 + j), kBackground);
    }

    // Twelve texels from u = 9 cross three words: texels 8 to 19, with index 0 drawn.
    Draw(40, 40, 9, 0, 12, 1, kClut4);
    for (s32 i = 0; i < 12; ++i)
    {
        const s32 index = (8 + i) & 15;
        EXPECT_EQ(At(40 + i, 40), index == 5 ? kBackground : Rgb(index + 1, 2, 1)) << i;
    }
    EXPECT_EQ(At(52, 40), kBackground);
}

TEST_F(SpritesTest, EightBitTexelsComeLowByteFirstThroughAFullColourTable)
{
    for (s32 e = 0; e < 256; ++e)
    {
        At(e, 481) = e == 7 ? 0 : Rgb(e & 31, e >> 5, 2);
    }
    for (s32 r = 0; r < 4; ++r)
    {
        for (s32 word = 0; word < 8; ++word)
        {
            const s32 low = 2 * word + r;
            At(512 + word, r) = static_cast<u16>(((low + 1) << 8) | low);
        }
    }
    At(520, 0) = 0xC8FF; // texels 16 (0xFF) and 17 (0xC8): the top of the table
    SetPage(1, 0, 8, 0);

    // u = 3 starts at texel 2 * (3 / 2) = 2; texel value = column + row, 7 being transparent.
    Draw(20, 20, 3, 2, 6, 2, kClut8);
    for (s32 j = 0; j < 2; ++j)
    {
        for (s32 i = 0; i < 6; ++i)
        {
            const s32 index = 2 + i + 2 + j;
            EXPECT_EQ(At(20 + i, 20 + j), index == 7 ? kBackground : Rgb(index & 31, index >> 5, 2)) << i << "," << j;
        }
    }
    Draw(20, 30, 16, 0, 2, 1, kClut8);
    EXPECT_EQ(At(20, 30), Rgb(0xFF & 31, 0xFF >> 5, 2));
    EXPECT_EQ(At(21, 30), Rgb(0xC8 & 31, 0xC8 >> 5, 2));
}

TEST_F(SpritesTest, SixteenBitTexelsAreReadDirectlyAndZeroIsTransparent)
{
    FillPage16();
    At(640 + 2, 256) = 0;
    Draw(10, 10, 0, 0, 4, 2);
    EXPECT_EQ(At(10, 10), PageTexel(0, 0));
    EXPECT_EQ(At(11, 10), PageTexel(1, 0));
    EXPECT_EQ(At(12, 10), kBackground);
    EXPECT_EQ(At(13, 11), PageTexel(3, 1));
}

TEST_F(SpritesTest, WidthOneDrawsEveryRowInEveryMode)
{
    for (s32 e = 0; e < 256; ++e)
    {
        At(e, 480) = static_cast<u16>(0x1000 + e);
    }
    for (s32 r = 0; r < 8; ++r)
    {
        for (s32 c = 0; c < 8; ++c)
        {
            At(512 + c, r) = 0x1111;
        }
    }
    const u16 expected[3] = {0x1001, 0x1011, 0x1111};
    for (s32 mode = 0; mode < 3; ++mode)
    {
        SetPage(mode, 0, 8, 0);
        const s32 x = 30 + 10 * mode;
        Draw(x, 30, 0, 0, 1, 5, kClut4);
        for (s32 j = 0; j < 5; ++j)
        {
            EXPECT_EQ(At(x, 30 + j), expected[mode]) << "mode " << mode << " row " << j;
            EXPECT_EQ(At(x + 1, 30 + j), kBackground) << "mode " << mode;
        }
        EXPECT_EQ(At(x, 35), kBackground) << "mode " << mode;
    }
}

TEST_F(SpritesTest, PreparationPicksTheColourAndAddsTheOffset)
{
    EXPECT_EQ(pPSX_EMU_Render_SPRT_51EF90_C2D04C, &PSX_EMU_Render_SPRT_51EF90);

    At(640, 256) = Stp(Rgb(20, 31, 10));
    SetPage(2, 0, 10, 1);
    struct Case
    {
        u8 code;
        u8 r, g, b;
        u16 expected;
    };
    const Case cases[] = {
        {0x64, 255, 64, 128, Rgb(31, 15, 10)},         // modulated, mask bit cleared
        {0x65, 255, 64, 128, Stp(Rgb(20, 31, 10))},  // raw texture: copied as it is
        {0x64, 128, 128, 128, Stp(Rgb(20, 31, 10))}, // the unchanged colour copies
        {0x64, 135, 135, 135, Rgb(20, 31, 10)},        // same channels, but the modulated path
        {0x64, 0, 0, 0, 0},                            // black is written, not transparent
    };
    s32 y = 10;
    for (const Case& c : cases)
    {
        Prim_Sprt sprite{};
        sprite.mBase.mCode = c.code;
        sprite.mBase.mR0 = c.r;
        sprite.mBase.mG0 = c.g;
        sprite.mBase.mB0 = c.b;
        sprite.mX = 10;
        sprite.mY = static_cast<s16>(y - 3);
        sprite.mW = 1;
        sprite.mH = 1;
        PSX_Render_SPRT_Prim(sprite, 5, 3);
        EXPECT_EQ(At(15, y), c.expected) << std::hex << static_cast<int>(c.code) << " " << static_cast<int>(c.r);
        EXPECT_EQ(At(10, y), kBackground);
        ++y;
    }

    // The position wraps to 16 bits: 32000 + 33546 is 10.
    Prim_Sprt sprite{};
    sprite.mBase.mCode = 0x65;
    sprite.mX = 32000;
    sprite.mY = 40;
    sprite.mW = 1;
    sprite.mH = 1;
    PSX_Render_SPRT_Prim(sprite, 33546, 0);
    EXPECT_EQ(At(10, 40), Stp(Rgb(20, 31, 10)));
}

TEST_F(SpritesTest, SemiTransparentSpritesBlendInTheCurrentMode)
{
    const u16 texel = Rgb(10, 20, 30);
    const u16 destination = Stp(Rgb(20, 10, 4));
    At(0, 480) = 0;
    At(1, 480) = texel;
    At(2, 480) = 0xFFFF; // full white
    At(512, 0) = 0x0021; // 4-bit texels 1, 2, 0, 0
    struct Case
    {
        s32 abr;
        u8 r, g, b;
        u16 expected;
    };
    const Case cases[] = {
        {0, 128, 128, 128, Rgb(15, 15, 17)}, {1, 128, 128, 128, Rgb(30, 30, 31)},
        {2, 128, 128, 128, Rgb(10, 0, 0)},   {3, 128, 128, 128, Rgb(22, 15, 11)},
        {0, 64, 255, 128, Rgb(12, 20, 17)}, // modulated to (5, 31, 30) first
    };
    for (const Case& c : cases)
    {
        SetPage(0, c.abr, 8, 0);
        At(50, 50) = destination;
        At(51, 50) = destination;
        At(52, 50) = destination;
        Draw(50, 50, 0, 0, 3, 1, kClut4, 1, c.r, c.g, c.b);
        EXPECT_EQ(At(50, 50), c.expected) << "mode " << c.abr;
        EXPECT_EQ(At(52, 50), destination) << "mode " << c.abr; // colour 0 stays transparent
        if (c.abr == 2)
        {
            EXPECT_EQ(At(51, 50), 0); // white subtracted leaves black
        }
    }
}

TEST_F(SpritesTest, WhichTexelsBlendDependsOnTheDepth)
{
    const u16 destination = Rgb(20, 20, 20);
    const u16 plain = Rgb(10, 10, 10);
    const u16 flagged = Stp(Rgb(10, 10, 10));
    const u16 blended = Rgb(15, 15, 15);
    At(1, 480) = plain;
    At(2, 480) = flagged;
    At(512, 0) = 0x0201; // 8-bit texels 1, 2
    At(513, 0) = 0x0021; // 4-bit texels 1, 2, 0, 0
    At(640, 0) = plain;
    At(641, 0) = flagged;
    struct Case
    {
        s32 mode;
        s32 u;
        u16 plainResult;
        u16 flaggedResult;
    };
    const Case cases[] = {
        {0, 4, blended, blended}, // every texel
        {1, 0, plain, blended},   // only those with the mask bit
        {2, 0, blended, blended}, // every texel
    };
    for (const Case& c : cases)
    {
        SetPage(c.mode, 0, c.mode == 2 ? 10 : 8, 0);
        At(60, 60) = destination;
        At(61, 60) = destination;
        Draw(60, 60, c.u, 0, 2, 1, kClut4, 1);
        EXPECT_EQ(At(60, 60), c.plainResult) << "mode " << c.mode;
        EXPECT_EQ(At(61, 60), c.flaggedResult) << "mode " << c.mode;
    }
}

TEST_F(SpritesTest, SixteenBitBlackIsCopiedOnlyBeforeTheFirstPageOfTheWalk)
{
    At(640, 256) = 0;
    At(0, 480) = 0;
    SetPage(2, 0, 10, 1);
    sActiveTPage_578318 = -1;
    Draw(70, 70, 0, 0, 1, 1);
    EXPECT_EQ(At(70, 70), 0);
    // Only the plain copy does it.
    Draw(71, 70, 0, 0, 1, 1, 0, 1);
    EXPECT_EQ(At(71, 70), kBackground);
    Draw(72, 70, 0, 0, 1, 1, 0, 0, 100, 100, 100);
    EXPECT_EQ(At(72, 70), kBackground);

    sActiveTPage_578318 = static_cast<s16>((2 << 7) | 0x10 | 10);
    Draw(70, 71, 0, 0, 1, 1);
    EXPECT_EQ(At(70, 71), kBackground);

    // Indexed pages never copy colour 0.
    SetPage(0, 0, 10, 1);
    sActiveTPage_578318 = -1;
    Draw(73, 70, 0, 0, 1, 1, kClut4);
    EXPECT_EQ(At(73, 70), kBackground);
}

TEST_F(SpritesTest, FetchesPastTheEdgeOfVideoMemoryWrapAround)
{
    // Columns: a page at column 960 read from u = 100 continues at column 36.
    for (s32 i = 0; i < 10; ++i)
    {
        At(36 + i, 256) = static_cast<u16>(0x4000 + i);
    }
    SetPage(2, 0, 15, 1);
    Draw(100, 100, 100, 0, 10, 1);
    for (s32 i = 0; i < 10; ++i)
    {
        EXPECT_EQ(At(100 + i, 100), 0x4000 + i) << i;
    }

    // Rows: the top cut moves v from 250 to 260, row 256 + 260 = 516 is row 4.
    for (s32 j = 0; j < 3; ++j)
    {
        At(960, 4 + j) = static_cast<u16>(0x5000 + j);
    }
    SetClip(0, 120, 1024, 392);
    Draw(100, 110, 0, 250, 1, 13);
    for (s32 j = 0; j < 3; ++j)
    {
        EXPECT_EQ(At(100, 120 + j), 0x5000 + j) << j;
    }
    SetClip(0, 0, 1024, 512);

    // Colour table: clut 0xFFFF starts at column 1008 of row 511; entry 20 is column 4 of row 0.
    At(1011, 511) = 0x6003;
    At(4, 0) = 0x6020;
    At(512, 256) = (20 << 8) | 3;
    SetPage(1, 0, 8, 1);
    Draw(300, 300, 0, 0, 2, 1, 0xFFFF);
    EXPECT_EQ(At(300, 300), 0x6003);
    EXPECT_EQ(At(301, 300), 0x6020);
}

TEST_F(SpritesTest, AnOversizedDrawingAreaStillKeepsWritesInVideoMemory)
{
    FillPage16();
    SetClip(-50, -50, 3000, 3000);
    Draw(1020, 508, 0, 0, 10, 10);
    EXPECT_EQ(At(1020, 508), PageTexel(0, 0));
    EXPECT_EQ(At(1023, 511), PageTexel(3, 3));
    for (s32 y = 508; y < 512; ++y)
    {
        for (s32 x = 0; x < 6; ++x)
        {
            EXPECT_EQ(At(x, y), kBackground) << x << "," << y; // no spill into the next row
        }
    }

    // A sprite left of column 0 starts at column 0 with u moved on.
    Draw(-3, 20, 0, 0, 5, 1);
    EXPECT_EQ(At(0, 20), PageTexel(3, 0));
    EXPECT_EQ(At(1, 20), PageTexel(4, 0));
    EXPECT_EQ(At(1023, 19), kBackground);
    EXPECT_EQ(At(1022, 19), kBackground);
}

TEST_F(SpritesTest, NothingIsDrawnWithoutAnUnlockedTarget)
{
    FillPage16();
    spBitmap_C2D038 = nullptr;
    Draw(10, 10, 0, 0, 4, 4);
    EXPECT_EQ(At(10, 10), kBackground);
}

// Random sprites of every depth, colour and flag over random video memory, drawn with pixel groups
// and pixel by pixel; pages anywhere and the drawing area often the whole of video memory, so that
// some sprites read texels they are drawing over, and some wrap past its right and bottom edges.
class SpriteGroupsTest : public SpritesTest
{
protected:
    s32 Int(s32 low, s32 high) { return std::uniform_int_distribution<s32>(low, high)(mRandom); }
    bool OneIn(s32 n) { return Int(1, n) == 1; }
    u8 Colour() { return static_cast<u8>(OneIn(2) ? 128 : Int(0, 255)); }

    void DrawRandomSprites(u32 seed)
    {
        mRandom.seed(seed);
        if (OneIn(2))
        {
            SetClip(0, 0, kPsxVramWidth, kPsxVramHeight);
        }
        else
        {
            SetClip(Int(0, 100), Int(0, 60), Int(200, 640), Int(100, 240));
        }
        for (s32 i = 0; i < 80; ++i)
        {
            SetPage(Int(0, 2), Int(0, 3), Int(0, 15), Int(0, 1));
            if (OneIn(4))
            {
                // Before the walk's first page: 16-bit black texels are drawn.
                sActiveTPage_578318 = -1;
            }
            const u8 grey = Colour();
            const bool uniform = OneIn(2);
            Draw(Int(-40, 1040), Int(-20, 520), Int(0, 255), Int(0, 255), Int(1, 70), Int(1, 20),
                 static_cast<u16>(Int(0, 0xFFFF)), Int(0, 1), grey, uniform ? grey : Colour(), uniform ? grey : Colour());
        }
    }

    std::mt19937 mRandom;
};

TEST_F(SpriteGroupsTest, RandomSpritesDrawAsPixelByPixel)
{
    s32 changed = 0;
    for (u32 seed = 1; seed <= 8; ++seed)
    {
        changed += PixelGroupsFixture::ExpectGroupsDrawAsPixelByPixel(seed, [&] { DrawRandomSprites(seed); });
    }
    EXPECT_GT(changed, 50000);
}

TEST_F(SpriteGroupsTest, ChangedTablesAreReadAsTheyStand)
{
    const PixelGroupsFixture::ChangedColourTables changed;
    ASSERT_FALSE(ColourTablesFollowTheirFormulas());
    for (u32 seed = 11; seed <= 12; ++seed)
    {
        EXPECT_GT(PixelGroupsFixture::ExpectGroupsDrawAsPixelByPixel(seed, [&] { DrawRandomSprites(seed); }), 0);
    }
}

// Colours whose every step is 16 (components 128 to 135) modulate through the group form of the
// neutral step: every one of the 65536 texels, over random pixels, opaque and in every blending
// mode, as pixel by pixel through the tables.
TEST_F(SpriteGroupsTest, NeutralColoursDrawEveryTexelAsPixelByPixel)
{
    struct Case
    {
        u8 r, g, b;
        s32 semiTransparent;
    };
    for (const Case& c : {Case{128, 128, 128, 1}, Case{135, 128, 131, 0}, Case{129, 134, 128, 1}})
    {
        for (s32 abr = 0; abr < 4; ++abr)
        {
            const s32 changed = PixelGroupsFixture::ExpectGroupsDrawAsPixelByPixel(40 + abr, [&] {
                // Every texel once, in the 16-bit page at column 512, row 256.
                for (s32 texel = 0; texel < 0x10000; ++texel)
                {
                    At(512 + (texel & 255), 256 + (texel >> 8)) = static_cast<u16>(texel);
                }
                SetPage(2, abr, 8, 1);
                Draw(0, 0, 0, 0, 256, 256, 0, c.semiTransparent, c.r, c.g, c.b);
            });
            EXPECT_GT(changed, 60000) << int(c.r) << "," << int(c.g) << "," << int(c.b) << " mode " << abr;
        }
    }
}

// A 16-bit sprite drawn a few columns to the right of its own texels, on their rows: each texel is
// read after the pixel that many columns to its left has been written, so the first columns repeat.
TEST_F(SpriteGroupsTest, ASpriteOverItsOwnTexelsReadsWhatItWrote)
{
    for (const s32 shift : {3, 13})
    {
        for (s32 column = 0; column < 64; ++column)
        {
            At(column, 10) = static_cast<u16>(0x0101 * (column + 1));
            At(column, 11) = static_cast<u16>(0x0101 * (column + 1));
        }
        SetPage(2, 0, 0, 0);
        Draw(shift, 10, 0, 10, 40, 2);
        for (s32 i = 0; i < 40; ++i)
        {
            EXPECT_EQ(At(shift + i, 10), 0x0101 * (i % shift + 1)) << shift << ", pixel " << i;
            EXPECT_EQ(At(shift + i, 11), 0x0101 * (i % shift + 1)) << shift << ", pixel " << i;
        }
    }

    // Paletted sprites over the words they read: the same as pixel by pixel.
    for (const s32 mode : {0, 1})
    {
        EXPECT_GT(PixelGroupsFixture::ExpectGroupsDrawAsPixelByPixel(30 + mode, [&] {
                      SetPage(mode, 1, 0, 0);
                      Draw(5, 10, 0, 10, 60, 3, mode == 0 ? kClut4 : kClut8, 1);
                  }),
                  0);
    }
}

} // namespace

} // namespace SpritesTests
