/*
 * Checks the polygon rasteriser from edge setup to finished pixels. The edge tests call the setup
 * routines directly and compare fixed-point starts and slopes. The span tests put textures and
 * palettes into emulated video memory, draw a primitive or call a span routine on hand-set edges,
 * and read the pixels back. Edges, texel source and fill colour are global, so tests that call a
 * span routine directly must set them first. The last tests draw seeded random scenes and require
 * drawing in pixel groups to match drawing pixel by pixel.
 */
#include "Renderer/PolygonSpans.hpp"

#include "Psx/Primitives.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/PolygonSpansSelfCheck.hpp"
#include "Renderer/Polygons.hpp"
#include "TessaroLibCommon/Renderer/PixelGroupsFixture.hpp"
#include "TessaroLibCommon/Renderer/PolygonVramFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace PolygonSpansTests {

namespace {

u16 Pack(s32 r, s32 g, s32 b)
{
    // Red starts at bit 11, green at bit 6 and blue at bit 0, with bit 5 left clear. Nothing is
    // masked, so each channel must already be within 0 to 31. Pack(16, 8, 16) gives 0x8210.
    return static_cast<u16>((r << 11) | (g << 6) | b);
}

// The semi-transparency modes channel by channel, as the display type defines them.
u16 ReferenceBlend(s32 mode, u16 f, u16 b)
{
    // Works on five-bit channels. In the last mode, 31 over 30 gives 30 + (31 >> 2) = 37, which is
    // limited to 31. The result is packed again, so it has bit 5 clear whatever the inputs held.
    auto channel = [mode](s32 fc, s32 bc) {
        switch (mode)
        {
            case 0:
                return (fc + bc) >> 1;
            case 1:
                return std::min(31, fc + bc);
            case 2:
                return std::max(0, bc - fc);
            default:
                return std::min(31, bc + (fc >> 2));
        }
    };
    return Pack(channel(f >> 11, b >> 11), channel((f >> 6) & 31, (b >> 6) & 31), channel(f & 31, b & 31));
}

u16 ReferenceModulate(u16 texel, s32 r, s32 g, s32 b)
{
    // The colour is cut to five bits and 16 stands for one, so 128 leaves a channel as it is. 255
    // becomes 31, which turns 20 into 620 >> 4 = 38, limited to 31. 64 becomes 8, which turns 31
    // into 248 >> 4 = 15.
    auto channel = [](s32 t, s32 colour) { return std::min(31, (t * (colour >> 3)) >> 4); };
    return Pack(channel(texel >> 11, r), channel((texel >> 6) & 31, g), channel(texel & 31, b));
}

TEST(PolygonEdgeSetupTest, SlopesAndSidesFollowTheFixedPointRules)
{
    // Positions go in as sixteenths of a pixel and come out with 16 fractional bits, while u and v
    // come out with 10. The start is moved down to the next whole row. In the Gouraud case the
    // edge begins at y = 8, half a pixel above row 1, so x starts at 65536 plus half the slope of
    // 65120, which is 98096.
    const struct
    {
        const char* name;
        // A case is tied to one setup routine, and that pointer later decides which attributes are
        // compared.
        PolygonEdgeSetup setup;
        // In the wrapping case the slope is 10224 * 65536 / 4 = 167510016. Fifteen sixteenths of
        // it are needed to reach the next row, and the product with 15 overflows 32 bits to
        // -1782317056. Divided by 16 and added to 65536, that gives the expected -111329280, so
        // the wrap is part of the required result.
        OT_Vert a, b;
        // For an edge that is not level, slope holds the change per row. A level edge has no rows
        // to divide by, so slope then holds the whole difference: 32 sixteenths give 32 << 16 with
        // a height of 0.
        Render_Unknown side, slope;
    } cases[] = {
        {"flat", PSX_poly_FShaded_NoTexture_517DF0,
         {16, 16, 0, 0, 0, 0, 0, 0, 0, 0}, {10240, 7680, 0, 0, 0, 0, 0, 0, 0, 0},
         {0x10000, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0x15582, 0x1DF0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"flat, wrapping prestep", PSX_poly_FShaded_NoTexture_517DF0,
         {16, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {10240, 5, 0, 0, 0, 0, 0, 0, 0, 0},
         {-111329280, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {167510016, 4, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"flat, level", PSX_poly_FShaded_NoTexture_517DF0,
         {0, 16, 0, 0, 0, 0, 0, 0, 0, 0}, {32, 16, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {32 << 16, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // k = 65536 / 161 = 407.
        {"Gouraud", PSX_poly_GShaded_NoTexture_517E60,
         {16, 8, 0, 0, 0, 0, 0, 0, 5 << 16, 31 << 16}, {176, 168, 0, 0, 0, 0, 0, 31 << 16, 5 << 16, 0},
         {98096, 0, 0, 0, 0, 0, 0, 100936, 5 << 16, (31 << 16) - 100936},
         {65120, 160, 0, 0, 0, 0, 0, 201872, 0, -201872}},
        {"Gouraud, level", PSX_poly_GShaded_NoTexture_517E60,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {16, 0, 0, 0, 0, 0, 0, 7, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {16 << 16, 0, 0, 0, 0, 0, 0, 7, 0, 0}},
        // v is lengthened by one texel away from zero, u is not.
        {"textured", PSX_poly_Textured_517FC0,
         {32, 4, 0, 0, 0, 10, 20, 0, 0, 0}, {96, 260, 0, 0, 0, 30, 10, 0, 0, 0},
         {143360, 0, 0, 0, 0, 11200, 19952, 0, 0, 0}, {16384, 256, 0, 0, 0, 1280, -704, 0, 0, 0}},
        {"textured, level", PSX_poly_Textured_517FC0,
         {0, 0, 0, 0, 0, 1, 1, 0, 0, 0}, {64, 0, 0, 0, 0, 3, 2, 0, 0, 0},
         {0, 0, 0, 0, 0, 1024, 1024, 0, 0, 0}, {64 << 16, 0, 0, 0, 0, 2048, 2048, 0, 0, 0}},
    };
    // Filled before the first setup call, so the result does not depend on another test having run
    // earlier.
    FillReciprocalTables();
    for (const auto& c : cases)
    {
        OT_Vert verts[2] = {c.a, c.b};
        // The setup routines are given vertex indices and look them up through this global
        // pointer, so it must be set before the call. Indices 0 and 1 below are the two ends of
        // the edge.
        pVerts_dword_BD3264 = verts;
        Render_Unknown side = {};
        Render_Unknown slope = {};
        c.setup(&side, &slope, 0, 1);
        EXPECT_EQ(slope.field_0_x, c.slope.field_0_x) << c.name;
        EXPECT_EQ(slope.field_4_y, c.slope.field_4_y) << c.name;
        EXPECT_EQ(side.field_0_x, c.side.field_0_x) << c.name;
        // Attributes are compared just for the routine whose case lists them; for the flat routine
        // the position is the whole check.
        if (c.setup == PSX_poly_Textured_517FC0)
        {
            EXPECT_EQ(slope.field_14_u, c.slope.field_14_u) << c.name;
            EXPECT_EQ(slope.field_18_v, c.slope.field_18_v) << c.name;
            EXPECT_EQ(side.field_14_u, c.side.field_14_u) << c.name;
            EXPECT_EQ(side.field_18_v, c.side.field_18_v) << c.name;
        }
        if (c.setup == PSX_poly_GShaded_NoTexture_517E60)
        {
            EXPECT_EQ(slope.field_1C_r, c.slope.field_1C_r) << c.name;
            EXPECT_EQ(slope.field_20_g, c.slope.field_20_g) << c.name;
            EXPECT_EQ(slope.field_24_b, c.slope.field_24_b) << c.name;
            EXPECT_EQ(side.field_1C_r, c.side.field_1C_r) << c.name;
            EXPECT_EQ(side.field_20_g, c.side.field_20_g) << c.name;
            EXPECT_EQ(side.field_24_b, c.side.field_24_b) << c.name;
        }
    }
    // The vertex array belonged to the loop body and is gone, so the global must not keep its
    // address.
    pVerts_dword_BD3264 = nullptr;
}

TEST(PolygonEdgeSetupTest, ScaleTruncatesTowardsZero)
{
    // The product is divided by 65536. -0x10002 * 2 is slightly below -2 * 65536, so truncation
    // gives -2 where an arithmetic right shift would give -3. The last case needs a product wider
    // than 32 bits.
    EXPECT_EQ(PSX_poly_helper_fixed_point_scale_517FA0(-0x10002, 2), -2);
    EXPECT_EQ(PSX_poly_helper_fixed_point_scale_517FA0(-0x10001, 1), -1);
    EXPECT_EQ(PSX_poly_helper_fixed_point_scale_517FA0(-1, 1), 0);
    EXPECT_EQ(PSX_poly_helper_fixed_point_scale_517FA0(-0x7FFF0002, 32), -0xFFFE0);
}

TEST(PolygonSpansSelfCheckTest, PassesWithThrowOnFailure)
{
    const bool saved = GTEST_FLAG_GET(throw_on_failure);
    // With this flag on, a failed GoogleTest assertion throws an exception. The self-check is run
    // that way to show that it gets through without one.
    GTEST_FLAG_SET(throw_on_failure, true);
    bool threw = false;
    try
    {
        MivoTest::PolygonSpansSelfCheck();
    }
    catch (...)
    {
        threw = true;
    }
    // The flag is put back before the expectation, so a failure there is reported in the usual way
    // and later tests see the old setting.
    GTEST_FLAG_SET(throw_on_failure, saved);
    EXPECT_FALSE(threw);
}

class PolygonSpanTest : public PolygonVramTest
{
protected:
    // The texture page at column 640 and the palette in row 480 are clear of the places where the
    // fixed tests draw, so in those tests a polygon does not overwrite its own source.
    static constexpr s32 kPageX = 640;
    static constexpr s32 kClutY = 480;

    static u16 Clut() { return static_cast<u16>(PSX_getClut_4F6350(0, kClutY)); }

    static u16 Page(TPageMode mode, TPageAbr abr, s32 x = kPageX, s16 y = 0)
    {
        return static_cast<u16>(PSX_getTPage_4F60E0(mode, abr, x, y));
    }

    // Every texel of the page's first 4 x 4 is colour c (through palette entry 1 when indexed).
    static void PlaceUniformTexture(TPageMode mode, u16 c)
    {
        // Four texels take one 16-bit word at 4 bits, two at 8 bits and four at 16 bits, which is
        // why the filled width changes with the mode. 0x1111 and 0x0101 are simply index 1
        // repeated.
        switch (mode)
        {
            case TPageMode::e4Bit_0:
                Fill(kPageX, 0, 1, 4, 0x1111);
                Fill(1, kClutY, 1, 1, c);
                break;
            case TPageMode::e8Bit_1:
                Fill(kPageX, 0, 2, 4, 0x0101);
                Fill(1, kClutY, 1, 1, c);
                break;
            case TPageMode::e16Bit_2:
                Fill(kPageX, 0, 4, 4, c);
                break;
        }
    }

    // Direct span calls: the edges and the texture source set by hand.
    static void SetEdges(s32 leftX, s32 leftSlope, s32 rightX, s32 rightSlope)
    {
        // Clears texture coordinates and colours as well as positions. A test that needs u and v
        // must therefore set them after this call.
        left_side_BD3320 = {};
        right_side_BD32A0 = {};
        slope_1_BD3200 = {};
        slope_2_BD32E0 = {};
        left_side_BD3320.field_0_x = leftX;
        slope_1_BD3200.field_0_x = leftSlope;
        right_side_BD32A0.field_0_x = rightX;
        slope_2_BD32E0.field_0_x = rightSlope;
    }

    static void SetTexelSource(s32 pageX, s32 pageY, s32 clutX, s32 clutY)
    {
        // Takes the address of the locked pixels, so it has to be called while video memory is
        // locked. The pitch is in bytes and the texel source counts 16-bit pixels, hence the
        // halving.
        sPolygonTexelSource.mVram = static_cast<const u16*>(sPsxVram_C1D160.mLockedPixels);
        sPolygonTexelSource.mPitch = sPsxVram_C1D160.mPitch / 2;
        sPolygonTexelSource.mPageX = pageX;
        sPolygonTexelSource.mPageY = pageY;
        sPolygonTexelSource.mClutX = clutX;
        sPolygonTexelSource.mClutY = clutY;
    }

    static u16* VramRow(s32 y)
    {
        // The pitch is in bytes, so the row offset is added to a byte pointer before the cast to
        // pixels.
        return reinterpret_cast<u16*>(static_cast<u8*>(sPsxVram_C1D160.mLockedPixels) + y * sPsxVram_C1D160.mPitch);
    }
};

TEST_F(PolygonSpanTest, DisplayTypeInstallsTheTenRoutines)
{
    // Five kinds of polygon, each with an opaque and a semi-transparent routine. Exchanging two of
    // these pointers would still link and draw, only with the wrong look, so each one is compared
    // by address.
    const struct
    {
        PolygonSpanRoutine installed;
        PolygonSpanRoutine routine;
    } cases[] = {
        {pPSX_EMU_51CCA0_BD3364, PSX_EMU_Render_Polys_Textured_Blending_Opqaue_51CCA0},
        {pPSX_EMU_51E140_BD328C, PSX_EMU_Render_Polys_Textured_NoBlending_Opaque_51E140},
        {pPSX_EMU_51D890_BD3360, PSX_EMU_Render_Polys_Textured_Unknown_Opqaue_51D890},
        {pPSX_EMU_51C4C0_BD32D4, PSX_EMU_Render_Polys_FShaded_NoTexture_Opqaue_51C4C0},
        {pPSX_EMU_51C6E0_BD32D0, PSX_EMU_Render_Polys_GShaded_NoTexture_Opqaue_51C6E0},
        {pPSX_EMU_51D2B0_BD327C, PSX_EMU_Render_Polys_Textured_Blending_SemiTrans_51D2B0},
        {pPSX_EMU_51E890_BD326C, PSX_EMU_Render_Polys_Textured_NoBlending_SemiTrans_51E890},
        {pPSX_EMU_51DC90_BD3274, PSX_EMU_Render_Polys_Textured_Unknown_SemiTrans_51DC90},
        {pPSX_EMU_51C590_BD3354, PSX_EMU_Render_Polys_FShaded_NoTexture_SemiTrans_51C590},
        {pPSX_EMU_51C8D0_BD335C, PSX_EMU_Render_Polys_GShaded_NoTexture_SemiTrans_51C8D0},
    };
    s32 i = 0;
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.installed, c.routine) << i++;
    }
}

// Texel (i, j) of a page lands on pixel (100 + i, 50 + j) of a quad as wide and high as its
// texture; indexed texels go through the palette.
TEST_F(PolygonSpanTest, TexelsAreAddressedPerDepth)
{
    for (TPageMode mode : {TPageMode::e4Bit_0, TPageMode::e8Bit_1, TPageMode::e16Bit_2})
    {
        Fill(0, 0, 1024, 512, kBackground);
        u16 expected[4][8] = {};
        for (s32 j = 0; j < 4; ++j)
        {
            for (s32 i = 0; i < 8; ++i)
            {
                // The 4-bit index stays within 16 palette entries and therefore repeats, but equal
                // indices also get equal colours. The 8-bit index runs from 1 to 128, with 40
                // between rows, so a texel from the wrong row has another index.
                const s32 index = mode == TPageMode::e4Bit_0 ? (i + 4 * j + 1) & 15 : 40 * j + i + 1;
                // The added 0x20 matters for index 0, which the 4-bit pattern reaches at texel (3,
                // 3): its colour would otherwise be zero, and a zero texel is not drawn.
                const u16 colour = static_cast<u16>(index * 0x0841 + 0x20);
                expected[j][i] = colour;
                switch (mode)
                {
                    case TPageMode::e4Bit_0:
                        // A word holds four texels with the leftmost in the lowest bits, so one
                        // nibble is replaced and the other three are kept. Texel 5 goes into word
                        // 1, shifted by 4.
                        Fill(kPageX + i / 4, j, 1, 1,
                             static_cast<u16>(Pixel(kPageX + i / 4, j) & ~(15 << (i % 4 * 4))) |
                                 static_cast<u16>(index << (i % 4 * 4)));
                        Fill(index, kClutY, 1, 1, colour);
                        break;
                    case TPageMode::e8Bit_1:
                        // Two texels share a word here, the left one in the low byte. Texel 3 is
                        // the high byte of word 1.
                        Fill(kPageX + i / 2, j, 1, 1,
                             static_cast<u16>(Pixel(kPageX + i / 2, j) & ~(255 << (i % 2 * 8))) |
                                 static_cast<u16>(index << (i % 2 * 8)));
                        Fill(index, kClutY, 1, 1, colour);
                        break;
                    case TPageMode::e16Bit_2:
                        Fill(kPageX + i, j, 1, 1, colour);
                        break;
                }
            }
        }

        Poly_FT4 quad = MakeTexturedQuad(ePolyFT4 | 1, 100, 50, 8, 4, 0, 0, 8, 4, Page(mode, TPageAbr::eBlend_0), Clut());
        DrawPolygon(&quad);
        for (s32 j = 0; j < 4; ++j)
        {
            for (s32 i = 0; i < 8; ++i)
            {
                EXPECT_EQ(Pixel(100 + i, 50 + j), expected[j][i])
                    << "mode " << static_cast<int>(mode) << " texel " << i << ", " << j;
            }
        }
        // The right and bottom edges are exclusive, so the first column and row past the quad keep
        // the background.
        EXPECT_EQ(Pixel(108, 50), kBackground);
        EXPECT_EQ(Pixel(100, 54), kBackground);
    }
}

TEST_F(PolygonSpanTest, TransparencyModulationAndBlending)
{
    // Bit 0 of the code selects raw texels and bit 1 semi-transparency; the four constants are
    // their combinations.
    constexpr u8 kRawOpaque = ePolyFT4 | 1;
    constexpr u8 kRawSemi = ePolyFT4 | 3;
    constexpr u8 kModOpaque = ePolyFT4;
    constexpr u8 kModSemi = ePolyFT4 | 2;
    const u16 background = Pack(10, 12, 14);
    const u16 noStp = Pack(16, 8, 16);          // bit 5 clear
    const u16 withStp = Pack(16, 8, 16) | 0x20; // bit 5 set
    const struct
    {
        const char* name;
        TPageMode mode;
        u8 code;
        u8 colour;
        bool pageBit15;
        TPageAbr abr;
        u16 texel;
        u16 under;
        // For the blended and modulated case, 200 >> 3 is 25, so texel (16, 8, 16) becomes (25,
        // 12, 25). Averaged with the background (10, 12, 14) that gives (17, 12, 19). Modulation
        // comes first and blending second.
        u16 expected;
    } cases[] = {
        {"zero texel is transparent", TPageMode::e4Bit_0, kRawOpaque, 128, false, TPageAbr::eBlend_0, 0, background,
         background},
        {"raw keeps its mask bit", TPageMode::e8Bit_1, kRawOpaque, 128, false, TPageAbr::eBlend_0, 0x1234, background,
         0x1234},
        {"page bit 15 draws black", TPageMode::e16Bit_2, kRawOpaque, 128, true, TPageAbr::eBlend_0, 0, background, 0},
        {"page bit 15, modulated", TPageMode::e16Bit_2, kModOpaque, 255, true, TPageAbr::eBlend_0, 0, background, 0},
        {"16-bit zero without bit 15", TPageMode::e16Bit_2, kRawOpaque, 128, false, TPageAbr::eBlend_0, 0, background,
         background},
        {"8-bit raw semi, bit 5 clear: opaque", TPageMode::e8Bit_1, kRawSemi, 128, false, TPageAbr::eBlend_1, noStp,
         background, noStp},
        {"8-bit raw semi, bit 5 set: blended", TPageMode::e8Bit_1, kRawSemi, 128, false, TPageAbr::eBlend_1, withStp,
         background, ReferenceBlend(1, withStp, background)},
        {"4-bit raw semi blends bit 5 clear", TPageMode::e4Bit_0, kRawSemi, 128, false, TPageAbr::eBlend_1, noStp,
         background, ReferenceBlend(1, noStp, background)},
        {"16-bit raw semi blends bit 5 clear", TPageMode::e16Bit_2, kRawSemi, 128, false, TPageAbr::eBlend_0, noStp,
         background, ReferenceBlend(0, noStp, background)},
        {"raw semi zero texel", TPageMode::e16Bit_2, kRawSemi, 128, false, TPageAbr::eBlend_1, 0, background,
         background},
        {"modulated semi, bit 5 set: blended", TPageMode::e4Bit_0, kModSemi, 200, false, TPageAbr::eBlend_0, withStp,
         background, ReferenceBlend(0, ReferenceModulate(withStp, 200, 200, 200), background)},
        {"modulated semi, bit 5 clear: opaque", TPageMode::e4Bit_0, kModSemi, 200, false, TPageAbr::eBlend_0, noStp,
         background, ReferenceModulate(noStp, 200, 200, 200)},
        {"modulated semi zero texel", TPageMode::e8Bit_1, kModSemi, 200, false, TPageAbr::eBlend_1, 0, background,
         background},
        {"colour 255 on channel 20", TPageMode::e16Bit_2, kModOpaque, 255, false, TPageAbr::eBlend_0,
         Pack(20, 20, 20), background, 0xFFDF},
        {"colour 64 on channel 31, mask bit cleared", TPageMode::e16Bit_2, kModOpaque, 64, false, TPageAbr::eBlend_0,
         static_cast<u16>(0xFFFF), background, Pack(15, 15, 15)},
        {"mode 2 bright over dark", TPageMode::e16Bit_2, kRawSemi, 128, false, TPageAbr::eBlend_2, Pack(31, 31, 31),
         Pack(5, 5, 5), 0},
        {"mode 3 of 31 over 30", TPageMode::e16Bit_2, kRawSemi, 128, false, TPageAbr::eBlend_3, Pack(31, 31, 31),
         Pack(30, 30, 30), Pack(31, 31, 31)},
    };
    for (const auto& c : cases)
    {
        // Texture and background are laid down anew for each case, because the previous quad has
        // drawn over the same 16 pixels.
        PlaceUniformTexture(c.mode, c.texel);
        Fill(200, 100, 4, 4, c.under);
        const u16 tpage = static_cast<u16>(Page(c.mode, c.abr) | (c.pageBit15 ? 0x8000 : 0));
        Poly_FT4 quad =
            MakeTexturedQuad(c.code, 200, 100, 4, 4, 0, 0, 4, 4, tpage, Clut(), c.colour, c.colour, c.colour);
        DrawPolygon(&quad);
        EXPECT_EQ(Pixel(201, 101), c.expected) << c.name;
        // One pixel has been checked for its value. This requires the other pixels of the quad to
        // equal it, so a span that ends too early is noticed as long as the drawn colour differs
        // from what was underneath.
        EXPECT_EQ(CountOtherThan(200, 100, 4, 4, Pixel(201, 101)), 0) << c.name;
    }
}

// Textured Gouraud kinds are modulated by the header colour: 128 reproduces the channels and
// clears the mask bit, where a plain textured quad of that colour turns raw and keeps it.
TEST_F(PolygonSpanTest, NeutralGouraudTexturedClearsTheMaskBit)
{
    const u16 texel = Pack(7, 19, 28) | 0x20;
    PlaceUniformTexture(TPageMode::e16Bit_2, texel);
    const u16 tpage = Page(TPageMode::e16Bit_2, TPageAbr::eBlend_0);

    Poly_GT4 gouraud = {};
    SetHeader(gouraud.mBase, ePolyGT4, 128, 128, 128);
    gouraud.mX0 = 300;
    gouraud.mY0 = 100;
    gouraud.mClut = Clut();
    // The corner colours are strong and all different. The result must be uniform, so none of them
    // may reach the pixels. The first entry after the header's corner also carries the texture
    // page.
    gouraud.mVerts[0] = {255, 0, 0, 0, 304, 100, 4, 0, tpage};
    gouraud.mVerts[1] = {0, 255, 0, 0, 300, 104, 0, 4, 0};
    gouraud.mVerts[2] = {0, 0, 255, 0, 304, 104, 4, 4, 0};
    DrawPolygon(&gouraud);
    EXPECT_EQ(CountOtherThan(300, 100, 4, 4, Pack(7, 19, 28)), 0);

    Poly_FT4 plain = MakeTexturedQuad(ePolyFT4, 310, 100, 4, 4, 0, 0, 4, 4, tpage, Clut(), 128, 128, 128);
    DrawPolygon(&plain);
    EXPECT_EQ(CountOtherThan(310, 100, 4, 4, texel), 0);
}

// A row runs from the first edge's colour in steps of (second - first) / (width + 1).
TEST_F(PolygonSpanTest, GouraudInterpolatesAcrossTheRow)
{
    Poly_G4 quad = {};
    SetHeader(quad.mBase, ePolyG4, 0, 248, 0);
    quad.mX0 = 10;
    quad.mY0 = 60;
    quad.mVerts[0] = {248, 0, 0, 0, 42, 60};
    quad.mVerts[1] = {0, 248, 0, 0, 10, 62};
    quad.mVerts[2] = {248, 0, 0, 0, 42, 62};
    DrawPolygon(&quad);
    // 31 << 16 scaled by 65536 / 33.
    const s32 step = 31 * (65536 / 33);
    for (s32 k = 0; k < 32; ++k)
    {
        const s32 red = (step * k) >> 16;
        const s32 green = ((31 << 16) - step * k) >> 16;
        EXPECT_EQ(Pixel(10 + k, 60), Pack(red, green, 0)) << k;
        // Both side edges keep their colour from top to bottom, so the second row must repeat the
        // first.
        EXPECT_EQ(Pixel(10 + k, 61), Pack(red, green, 0)) << k;
    }
    EXPECT_EQ(Pixel(42, 60), kBackground);

    // The semi-transparent variant blends the interpolated colour.
    ApplyTPage(Page(TPageMode::e16Bit_2, TPageAbr::eBlend_0));
    Fill(10, 70, 40, 2, Pack(31, 0, 31));
    quad.mBase.mCode = ePolyG4 | 2;
    // The same quad is drawn ten rows lower, on the strip just filled, which leaves the opaque
    // rows checked above alone. Its first pixel averages (0, 31, 0) with (31, 0, 31), giving (15,
    // 15, 15).
    DrawPolygon(&quad, 0, 10);
    EXPECT_EQ(Pixel(10, 70), ReferenceBlend(0, Pack(0, 31, 0), Pack(31, 0, 31)));
    EXPECT_EQ(Pixel(41, 71), ReferenceBlend(0, Pack((step * 31) >> 16, ((31 << 16) - step * 31) >> 16, 0),
                                            Pack(31, 0, 31)));
}

// Edges that cross inside one run: the order flips, the row where they meet draws nothing.
TEST_F(PolygonSpanTest, CrossingEdgesAreExchanged)
{
    sPoly_fill_colour_BD3350 = 0x1234;
    WithVramLocked([] {
        // The edges start at 10 and 14 and close by two pixels each per row. Row 300 covers 10 to
        // 13, row 301 has both edges at 12 and is empty, and in row 302 they stand at 14 and 10,
        // which must again draw 10 to 13.
        SetEdges(10 << 16, 2 << 16, 14 << 16, -2 << 16);
        PSX_EMU_Render_Polys_FShaded_NoTexture_Opqaue_51C4C0(VramRow(300), 3);
        // After three rows each global edge has moved on by its own slope, to 10 + 6 and 14 - 6.
        // The exchange must not show in these globals, where left now lies to the right of right.
        EXPECT_EQ(left_side_BD3320.field_0_x, 16 << 16);
        EXPECT_EQ(right_side_BD32A0.field_0_x, 8 << 16);
    });
    EXPECT_EQ(CountOtherThan(10, 300, 4, 1, 0x1234), 0);
    EXPECT_EQ(CountOtherThan(0, 301, 40, 1, kBackground), 0);
    EXPECT_EQ(CountOtherThan(10, 302, 4, 1, 0x1234), 0);
    EXPECT_EQ(Pixel(9, 300), kBackground);
    EXPECT_EQ(Pixel(14, 302), kBackground);
}

TEST_F(PolygonSpanTest, OnePixelSpanTakesTheFirstEdgesTexel)
{
    ApplyTPage(Page(TPageMode::e16Bit_2, TPageAbr::eBlend_0));
    Fill(kPageX + 5, 2, 1, 1, 0x4321);
    WithVramLocked([] {
        SetTexelSource(kPageX, 0, 0, 0);
        SetEdges(10 << 16, 0, 11 << 16, 0);
        // Set after SetEdges, which would clear them. The right edge points at a quite different
        // texel, so a pixel that took anything from it would not be 0x4321.
        left_side_BD3320.field_14_u = 5 << 10;
        left_side_BD3320.field_18_v = 2 << 10;
        right_side_BD32A0.field_14_u = 100 << 10;
        right_side_BD32A0.field_18_v = 90 << 10;
        PSX_EMU_Render_Polys_Textured_Blending_Opqaue_51CCA0(VramRow(300), 1);
    });
    EXPECT_EQ(Pixel(10, 300), 0x4321);
    EXPECT_EQ(Pixel(11, 300), kBackground);
}

// Texture rows wrap within the page; columns run on into the neighbouring video memory and wrap
// at its right edge, and palettes wrap likewise, so no fetch leaves video memory.
TEST_F(PolygonSpanTest, TexelFetchStaysInsideVideoMemory)
{
    // Past the page's 64 columns the next page's pixels are read.
    Fill(kPageX + 64, 0, 1, 1, 0x0707);
    // The quad starts at u = 63, the page's last column, and its second pixel takes u = 64, which
    // is column 704 of video memory.
    Poly_FT4 neighbour = MakeTexturedQuad(ePolyFT4 | 1, 100, 190, 2, 1, 63, 0, 1, 1,
                                          Page(TPageMode::e16Bit_2, TPageAbr::eBlend_0), 0);
    Fill(kPageX + 63, 0, 1, 1, 0x0606);
    DrawPolygon(&neighbour);
    EXPECT_EQ(Pixel(100, 190), 0x0606);
    EXPECT_EQ(Pixel(101, 190), 0x0707);

    // 16-bit page at the last column block: u 62..65 reads columns 1022, 1023, 0, 1.
    const u16 lastPage = Page(TPageMode::e16Bit_2, TPageAbr::eBlend_0, 960, 0);
    const u16 columns[4] = {0x1111, 0x2222, 0x3333, 0x4444};
    Fill(1022, 0, 1, 1, columns[0]);
    Fill(1023, 0, 1, 1, columns[1]);
    Fill(0, 0, 1, 1, columns[2]);
    Fill(1, 0, 1, 1, columns[3]);
    Poly_FT4 quad = MakeTexturedQuad(ePolyFT4 | 1, 100, 200, 4, 1, 62, 0, 4, 1, lastPage, 0);
    DrawPolygon(&quad);
    for (s32 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Pixel(100 + i, 200), columns[i]) << i;
    }

    // 8-bit page there too: texel columns 126..129 are in pixels 1023, 1023, 0, 0.
    Fill(0, 480, 1024, 1, 0);
    // The low byte is the left texel, so these two words hold the indices 1, 2, 3 and 4 in drawing
    // order.
    Fill(1023, 1, 1, 1, 0x0201);
    Fill(0, 1, 1, 1, 0x0403);
    for (s32 index = 1; index <= 4; ++index)
    {
        Fill(index, 480, 1, 1, static_cast<u16>(0x1000 * index));
    }
    quad = MakeTexturedQuad(ePolyFT4 | 1, 100, 210, 4, 1, 126, 1, 4, 1,
                            Page(TPageMode::e8Bit_1, TPageAbr::eBlend_0, 960, 0), Clut());
    DrawPolygon(&quad);
    for (s32 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Pixel(100 + i, 210), 0x1000 * (i + 1)) << i;
    }

    // A palette at column 1008 wraps to the row's start; one below video memory wraps to the top.
    const struct
    {
        s32 clutX;
        s32 clutY;
        s32 texelIndex;
        s32 vramX;
        s32 vramY;
    } palettes[] = {
        {1008, 300, 20, 4, 300},
        {16, 600, 3, 19, 88},
    };
    for (const auto& p : palettes)
    {
        // Both bytes get the same index, so the two pixels of the quad read the same palette
        // entry.
        Fill(kPageX, 0, 2, 1, static_cast<u16>(p.texelIndex | (p.texelIndex << 8)));
        Fill(p.vramX, p.vramY, 1, 1, 0x5555);
        // The palette word holds the row from bit 6 upwards and the column in units of 16 in the
        // low six bits. Column 1008 is stored as 63.
        const u16 clut = static_cast<u16>((p.clutY << 6) | (p.clutX >> 4));
        quad = MakeTexturedQuad(ePolyFT4 | 1, 100, 220, 2, 1, 0, 0, 2, 1,
                                Page(TPageMode::e8Bit_1, TPageAbr::eBlend_0), clut);
        DrawPolygon(&quad);
        EXPECT_EQ(Pixel(100, 220), 0x5555) << p.clutX << ", " << p.clutY;
        // The entry is cleared again, so it cannot be picked up by the next case or by the reads
        // further down.
        Fill(p.vramX, p.vramY, 1, 1, 0);
    }

    // v past 255 comes back to the page's first row (page at row 256: rows 511, 256, 257).
    ApplyTPage(Page(TPageMode::e16Bit_2, TPageAbr::eBlend_0, kPageX, 256));
    Fill(kPageX, 511, 1, 1, 0x0A0A);
    Fill(kPageX, 256, 1, 1, 0x0B0B);
    Fill(kPageX, 257, 1, 1, 0x0C0C);
    // The span routine is called directly, with v running from 255 to 257 along three pixels of
    // one row. The wrap thus happens in the middle of a span.
    WithVramLocked([] {
        SetTexelSource(kPageX, 256, 0, 0);
        SetEdges(10 << 16, 0, 13 << 16, 0);
        left_side_BD3320.field_18_v = 255 << 10;
        right_side_BD32A0.field_18_v = 257 << 10;
        PSX_EMU_Render_Polys_Textured_Blending_Opqaue_51CCA0(VramRow(400), 1);
    });
    EXPECT_EQ(Pixel(10, 400), 0x0A0A);
    EXPECT_EQ(Pixel(11, 400), 0x0B0B);
    EXPECT_EQ(Pixel(12, 400), 0x0C0C);
}

// Random polygons of every span family over random video memory, drawn with pixel groups and pixel
// by pixel. Pages and palettes anywhere, the drawing area often the whole of video memory, so that
// some polygons read texels they are drawing over.
class PolygonGroupsTest : public PolygonSpanTest
{
protected:
    // Both ends are included. Every random choice goes through this one generator, so the seed
    // settles the whole scene. The distribution is built afresh on each call and carries nothing
    // over from one run to the next.
    s32 Int(s32 low, s32 high) { return std::uniform_int_distribution<s32>(low, high)(mRandom); }
    bool OneIn(s32 n) { return Int(1, n) == 1; }
    // 128 is favoured because a textured polygon whose three channels are all 128 is drawn raw, a
    // route that evenly spread colours would hardly ever take.
    u8 Colour() { return static_cast<u8>(OneIn(3) ? 128 : Int(0, 255)); }
    // The ranges of X and Y reach past 1024 columns and 512 rows on all sides, so polygons are
    // clipped or missed altogether as well.
    s16 X() { return static_cast<s16>(Int(-40, 1060)); }
    s16 Y() { return static_cast<s16>(Int(-30, 540)); }
    u8 Coordinate() { return static_cast<u8>(Int(0, 255)); }

    // Any depth (3 reads as 16-bit), mode, page and bit 15.
    u16 TPage()
    {
        // Depth sits in bits 7 and 8, blend mode in 5 and 6, the page's row in bit 4 and its
        // column block in the low four bits.
        return static_cast<u16>((Int(0, 3) << 7) | (Int(0, 3) << 5) | (Int(0, 1) << 4) | Int(0, 15) |
                                (OneIn(4) ? 0x8000 : 0));
    }

    // Palettes may start in the last column block, so an 8-bit index can also run over the right
    // edge of video memory.
    u16 AnyClut() { return static_cast<u16>((Int(0, 511) << 6) | Int(0, 63)); }

    // Raw or modulated, opaque or semi-transparent.
    u8 TexturedCode(u8 kind) { return static_cast<u8>(kind | Int(0, 3)); }

    // One polygon of a random kind, drawn.
    void DrawRandomPolygon()
    {
        // The numbers are spread unevenly: aligned textured quads and flat quads get two of the
        // six each, free quads and textured Gouraud triangles one each.
        switch (Int(0, 5))
        {
            case 0:
            case 1:
            {
                // Along texture rows, one texel per pixel, as camera pieces and sprites drawn as
                // quads are; any width, alignment and clipping.
                const s16 w = static_cast<s16>(Int(1, 80));
                const s16 h = static_cast<s16>(Int(1, 24));
                // Often on the last page column, where the texels run over video memory's right edge.
                u16 tpage = TPage();
                if (OneIn(3))
                {
                    // Setting the low four bits selects column block 15, which begins at column
                    // 960.
                    tpage |= 15;
                }
                Poly_FT4 quad = MakeTexturedQuad(TexturedCode(ePolyFT4), X(), Y(), w, h,
                                                 static_cast<u8>(Int(0, 256 - w)), Coordinate(), static_cast<u8>(w - 1),
                                                 static_cast<u8>(h), tpage, AnyClut(), Colour(), Colour(), Colour());
                DrawPolygon(&quad);
                break;
            }
            case 2:
            {
                Poly_FT4 quad = {};
                SetHeader(quad.mBase, TexturedCode(ePolyFT4), Colour(), Colour(), Colour());
                const s16 x = X();
                const s16 y = Y();
                quad.mX0 = x;
                quad.mY0 = y;
                quad.mU0 = Coordinate();
                quad.mV0 = Coordinate();
                quad.mClut = AnyClut();
                // Corners are chosen independently within 60 pixels of the first one, so the quad
                // may be folded, crossed or without any area, and its texture may run in any
                // direction.
                const auto near = [&](s16 base) { return static_cast<s16>(base + Int(-60, 60)); };
                quad.mVerts[0] = {near(x), near(y), Coordinate(), Coordinate(), TPage()};
                quad.mVerts[1] = {near(x), near(y), Coordinate(), Coordinate(), 0};
                quad.mVerts[2] = {near(x), near(y), Coordinate(), Coordinate(), 0};
                DrawPolygon(&quad);
                break;
            }
            case 3:
            {
                Poly_GT3 triangle = {};
                SetHeader(triangle.mBase, TexturedCode(ePolyGT3), Colour(), Colour(), Colour());
                const s16 x = X();
                const s16 y = Y();
                triangle.mX0 = x;
                triangle.mY0 = y;
                triangle.mU0 = Coordinate();
                triangle.mV0 = Coordinate();
                triangle.mClut = AnyClut();
                triangle.mVerts[0] = {Colour(), Colour(), Colour(), 0, static_cast<s16>(x + Int(-50, 50)),
                                      static_cast<s16>(y + Int(-50, 50)), Coordinate(), Coordinate(), TPage()};
                triangle.mVerts[1] = {Colour(), Colour(), Colour(), 0, static_cast<s16>(x + Int(-50, 50)),
                                      static_cast<s16>(y + Int(-50, 50)), Coordinate(), Coordinate(), 0};
                DrawPolygon(&triangle);
                break;
            }
            default:
            {
                // Flat, mostly semi-transparent, in the mode of the page applied last.
                ApplyTPage(TPage());
                // The code gets the semi-transparency bit three times out of four.
                Poly_F4 quad = MakeFlatQuad(static_cast<u8>(ePolyF4 | (OneIn(4) ? 0 : 2)), X(), Y(),
                                            static_cast<s16>(Int(1, 90)), static_cast<s16>(Int(1, 30)), Colour(),
                                            Colour(), Colour());
                DrawPolygon(&quad);
                break;
            }
        }
    }

    void DrawRandomScene(u32 seed)
    {
        // Seeding comes first, before the drawing area is chosen, so a repeated call with the same
        // seed draws the same scene. The order in which function arguments fetch their random
        // numbers is up to the compiler, so a seed may stand for another scene in another build.
        mRandom.seed(seed);
        if (OneIn(2))
        {
            SetDrawingArea(0, 0, 1024, 512);
        }
        else
        {
            SetDrawingArea(0, 0, 640, 240);
        }
        // Clears what the previous run left as the active page, so that repeated runs of one seed
        // begin from the same value.
        sActiveTPage_578318 = -1;
        for (s32 i = 0; i < 60; ++i)
        {
            DrawRandomPolygon();
        }
    }

    std::mt19937 mRandom;
};

TEST_F(PolygonGroupsTest, RandomPolygonsDrawAsPixelByPixel)
{
    s32 changed = 0;
    for (u32 seed = 1; seed <= 8; ++seed)
    {
        changed += PixelGroupsFixture::ExpectGroupsDrawAsPixelByPixel(seed, [&] { DrawRandomScene(seed); });
    }
    // Guards against an empty success: two ways of drawing also agree when next to nothing is
    // drawn.
    EXPECT_GT(changed, 50000);
}

// Tables that no longer hold their formulas are read pixel by pixel whatever the switch says.
TEST_F(PolygonGroupsTest, ChangedTablesAreReadAsTheyStand)
{
    // The changed tables are tied to this object, so it has to live until the last scene is drawn.
    const PixelGroupsFixture::ChangedColourTables changed;
    // If the tables still matched their formulas, the comparison below would prove nothing about
    // changed ones, so the test stops here.
    ASSERT_FALSE(ColourTablesFollowTheirFormulas());
    for (u32 seed = 11; seed <= 12; ++seed)
    {
        EXPECT_GT(PixelGroupsFixture::ExpectGroupsDrawAsPixelByPixel(seed, [&] { DrawRandomScene(seed); }), 0);
    }
}

// A 16-bit quad drawn three columns to the right of its own texels, on their row: each texel is
// read after the pixel three to its left has been written, so the first three columns repeat.
TEST_F(PolygonGroupsTest, AQuadOverItsOwnTexelsReadsWhatItWrote)
{
    SetDrawingArea(0, 0, 1024, 512);
    for (s32 column = 0; column < 64; ++column)
    {
        // Neighbouring columns get different colours, and the first is not zero, since a zero
        // texel would be left out.
        Fill(column, 10, 1, 1, static_cast<u16>(0x0841 * (column + 1)));
    }
    Poly_FT4 quad = MakeTexturedQuad(ePolyFT4 | 1, 3, 10, 40, 1, 0, 10, 39, 1,
                                     Page(TPageMode::e16Bit_2, TPageAbr::eBlend_0, 0, 0), 0);
    DrawPolygon(&quad);
    for (s32 i = 0; i < 40; ++i)
    {
        // Pixel 6 reads column 3, which by then holds the colour of column 0. Fetching several
        // texels before writing would instead find the original 4 * 0x0841 there, so groups may
        // not be used blindly when source and target overlap.
        EXPECT_EQ(Pixel(3 + i, 10), 0x0841 * (i % 3 + 1)) << i;
    }
}

} // namespace

} // namespace PolygonSpansTests
