/*
 * Exercises the polygon path in two stages: a primitive is converted into one shared internal
 * record, then that record is rasterised into video memory. The conversion tests read the record
 * directly, in sixteenths of a pixel, and poison it first where untouched fields matter. The
 * drawing tests use the fixture, which locks video memory around the calls, and then read or count
 * pixels. Converting overwrites the shared record, so its fields must be checked or changed before
 * the next conversion. Tests outside the fixture have to put back the rasteriser globals they
 * change.
 */
#include "Renderer/Polygons.hpp"

#include "Psx/Primitives.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/PolygonSpans.hpp"
#include "Renderer/PolygonsSelfCheck.hpp"
#include "TessaroLibCommon/Renderer/PolygonVramFixture.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

namespace PolygonsTests {

namespace {

// An expected position in the record's units, sixteenths of a pixel: a primitive coordinate of 20
// appears as 320.
struct Vertex
{
    s32 x;
    s32 y;
};

// Compares the count first, so the loop never reads vertices that the conversion did not fill. A
// failed ASSERT here returns from this helper alone; the calling test carries on.
void ExpectPositions(const OT_Prim& polygon, std::initializer_list<Vertex> expected)
{
    ASSERT_EQ(polygon.field_C_vert_count, static_cast<s32>(expected.size()));
    s32 i = 0;
    for (const Vertex& v : expected)
    {
        // Depth is expected to be 0 too, which after poisoning proves that the conversion writes
        // it.
        EXPECT_EQ(polygon.field_14_verts[i].field_0_x0, v.x) << "vertex " << i;
        EXPECT_EQ(polygon.field_14_verts[i].field_4_y0, v.y) << "vertex " << i;
        EXPECT_EQ(polygon.field_14_verts[i].field_8_z0, 0) << "vertex " << i;
        ++i;
    }
}

// Poisons the internal polygon so that fields the conversion leaves alone are visible.
void PoisonInternalPolygon()
{
    std::memset(&byte_BD0C0C, 0x5A, sizeof(byte_BD0C0C));
}

// Four 0x5A bytes read as one 32-bit field. The top bit is clear, so the value fits a signed s32
// and compares directly with the record's fields.
constexpr s32 kPoison = 0x5A5A5A5A;

TEST(PolygonConversionTest, FlatKindsKeepTheirOrderAndOnlyVertexZeroColour)
{
    PoisonInternalPolygon();
    Poly_F3 triangle = MakeFlatTriangle(ePolyF3 | 2, {20, 50}, {20, 100}, {70, 100}, 255, 0, 255);
    OT_Prim* polygon = PSX_Render_Convert_Polys_To_Internal_Format_4F7110(&triangle, 7, 9);
    // The result is the address of the shared record, not a new object, so a later conversion
    // changes what this pointer shows.
    ASSERT_EQ(polygon, &byte_BD0C0C);
    // Both flags must be written by each conversion; otherwise the poison, or values from the
    // previous polygon, would steer the drawing.
    EXPECT_EQ(polygon->field_D_bClip, 1);
    EXPECT_EQ(polygon->field_E_f32_flag, 0);
    EXPECT_EQ(polygon->field_B_code, ePolyF3 | 2);
    EXPECT_EQ(polygon->field_8_r, 255);
    EXPECT_EQ(polygon->field_9_g, 0);
    EXPECT_EQ(polygon->field_A_b, 255);
    // Offsets are applied when drawing, not here.
    ExpectPositions(*polygon, {{320, 800}, {320, 1600}, {1120, 1600}});
    // Flat colours are stored shifted left by 13 bits, so 255 becomes 2088960, and only in vertex
    // 0.
    EXPECT_EQ(polygon->field_14_verts[0].field_1C_r0, 255 << 13);
    EXPECT_EQ(polygon->field_14_verts[0].field_20_g0, 0);
    EXPECT_EQ(polygon->field_14_verts[0].field_24_b0, 255 << 13);
    // Still poison: the other vertices of a flat polygon get no colour, and an untextured kind
    // leaves the page word alone as well.
    EXPECT_EQ(polygon->field_14_verts[1].field_1C_r0, kPoison);
    EXPECT_EQ(polygon->field_10_tpage, static_cast<s16>(0x5A5A));

    PoisonInternalPolygon();
    Poly_F4 quad = MakeFlatQuad(ePolyF4, -3, 4, 10, 20, 1, 2, 3);
    polygon = PSX_Render_Convert_Polys_To_Internal_Format_4F7110(&quad, 0, 0);
    ASSERT_NE(polygon, nullptr);
    // The quad's last two vertices swap places so that the list walks round the outline. In
    // sixteenths, x = -3 gives -48, -3 + 10 = 7 gives 112, and y = 4 + 20 = 24 gives 384.
    ExpectPositions(*polygon, {{-48, 64}, {112, 64}, {112, 384}, {-48, 384}});
    EXPECT_EQ(polygon->field_14_verts[3].field_24_b0, kPoison);
}

TEST(PolygonConversionTest, QuadsFollowTheirOutlineWithTextureAndColours)
{
    PoisonInternalPolygon();
    Poly_FT4 textured = MakeTexturedQuad(ePolyFT4, 20, 50, 50, 50, 1, 2, 30, 40, 0x1234, 0x4321, 255, 0, 255);
    OT_Prim* polygon = PSX_Render_Convert_Polys_To_Internal_Format_4F7110(&textured, 0, 0);
    ASSERT_NE(polygon, nullptr);
    // Vertex 3 before vertex 2, as the outline goes.
    ExpectPositions(*polygon, {{320, 800}, {1120, 800}, {1120, 1600}, {320, 1600}});
    // The page word comes from the primitive's second vertex and the clut from its first; the
    // helper puts 0 in the page field of the other two.
    EXPECT_EQ(polygon->field_10_tpage, 0x1234);
    EXPECT_EQ(polygon->field_12_clut, 0x4321);
    // Texture coordinates move with their vertices: u runs from 1 to 1 + 30 = 31 and v from 2 to 2
    // + 40 = 42, with the bottom right corner third.
    const s32 expectedUv[4][2] = {{1, 2}, {31, 2}, {31, 42}, {1, 42}};
    for (s32 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(polygon->field_14_verts[i].field_14_u0, expectedUv[i][0]) << i;
        EXPECT_EQ(polygon->field_14_verts[i].field_18_v0, expectedUv[i][1]) << i;
        // Plain textured kinds store no vertex colour.
        EXPECT_EQ(polygon->field_14_verts[i].field_1C_r0, kPoison) << i;
    }

    Poly_G4 gouraud = {};
    SetHeader(gouraud.mBase, ePolyG4, 8, 16, 24);
    gouraud.mX0 = 1;
    gouraud.mY0 = 2;
    // The initialisers hold red, green, blue, a filler byte, then x and y.
    gouraud.mVerts[0] = {32, 40, 48, 0, 3, 4};
    gouraud.mVerts[1] = {56, 64, 72, 0, 5, 6};
    gouraud.mVerts[2] = {80, 88, 96, 0, 7, 8};
    polygon = PSX_Render_Convert_Polys_To_Internal_Format_4F7110(&gouraud, 0, 0);
    ASSERT_NE(polygon, nullptr);
    ExpectPositions(*polygon, {{16, 32}, {48, 64}, {112, 128}, {80, 96}});
    // Colours must follow the same swap as positions, so 80, 88, 96 from the last vertex comes
    // third.
    const s32 expectedRgb[4][3] = {{8, 16, 24}, {32, 40, 48}, {80, 88, 96}, {56, 64, 72}};
    for (s32 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(polygon->field_14_verts[i].field_1C_r0, expectedRgb[i][0] << 13) << i;
        EXPECT_EQ(polygon->field_14_verts[i].field_20_g0, expectedRgb[i][1] << 13) << i;
        EXPECT_EQ(polygon->field_14_verts[i].field_24_b0, expectedRgb[i][2] << 13) << i;
    }

    // Textured Gouraud kinds keep the plain 8-bit components.
    Poly_GT3 gt3 = {};
    SetHeader(gt3.mBase, ePolyGT3, 200, 100, 50);
    gt3.mX0 = 0;
    gt3.mY0 = 0;
    gt3.mU0 = 9;
    gt3.mV0 = 8;
    gt3.mClut = 77;
    gt3.mVerts[0] = {10, 20, 30, 0, 4, 0, 7, 6, 0x55};
    gt3.mVerts[1] = {40, 50, 60, 0, 0, 4, 5, 4, 0};
    polygon = PSX_Render_Convert_Polys_To_Internal_Format_4F7110(&gt3, 0, 0);
    ASSERT_NE(polygon, nullptr);
    ExpectPositions(*polygon, {{0, 0}, {64, 0}, {0, 64}});
    EXPECT_EQ(polygon->field_10_tpage, 0x55);
    EXPECT_EQ(polygon->field_12_clut, 77);
    // Stored as 200, not 200 << 13, unlike the untextured Gouraud quad above.
    EXPECT_EQ(polygon->field_14_verts[0].field_1C_r0, 200);
    EXPECT_EQ(polygon->field_14_verts[2].field_24_b0, 60);
    EXPECT_EQ(polygon->field_14_verts[1].field_14_u0, 7);
    EXPECT_EQ(polygon->field_14_verts[2].field_18_v0, 4);
}

// A null result is how callers learn that there is no internal polygon to draw; DrawPolygon in the
// fixture skips the draw in that case.
TEST(PolygonConversionTest, OtherKindsGiveNull)
{
    for (u8 code : {0x00, 0x40, 0x50, 0x60, 0x64, 0x80, 0x84, 0x1C, 0x44})
    {
        Poly_FT4 record = {};
        record.mBase.mCode = code;
        // The code is widened to int so that a failure prints a number, not a character.
        EXPECT_EQ(PSX_Render_Convert_Polys_To_Internal_Format_4F7110(&record, 0, 0), nullptr) << int{code};
    }
}

TEST(PolygonConversionTest, NeutralColourMakesPlainTexturedKindsRaw)
{
    // Neutral is a range, not one value: 128, 130 and 135 count, while 127 and 136 do not, which
    // fits comparing the top five bits (128 >> 3 and 135 >> 3 are both 16, 136 >> 3 is 17).
    // Gouraud kinds stay shaded even at 128, and a code that already has bit 0 set keeps it
    // whatever the colour.
    const struct
    {
        u8 code;
        u8 r, g, b;
        bool raw;
    } cases[] = {
        {ePolyFT4, 128, 135, 130, true},  {ePolyFT4, 136, 128, 128, false}, {ePolyFT4, 127, 128, 128, false},
        {ePolyFT3, 128, 128, 128, true},  {ePolyGT3, 128, 128, 128, false}, {ePolyGT4, 128, 128, 128, false},
        {ePolyFT4 | 1, 255, 0, 0, true},  {ePolyFT4 | 2, 135, 135, 135, true},
    };
    for (const auto& c : cases)
    {
        PrimAny record = {};
        SetHeader(record.mHeader, c.code, c.r, c.g, c.b);
        OT_Prim* polygon = PSX_Render_Convert_Polys_To_Internal_Format_4F7110(&record, 0, 0);
        ASSERT_NE(polygon, nullptr);
        EXPECT_EQ((polygon->field_B_code & 1) != 0, c.raw) << std::hex << int{c.code} << " " << int{c.r} << " "
                                                            << int{c.g} << " " << int{c.b};
        // Bit 1, the semi-transparency bit, must survive whatever happens to bit 0.
        EXPECT_EQ(polygon->field_B_code & 2, c.code & 2);
    }
}

// Quads carrying their own pixels go to the direct renderers: only positive offsets move them
// and their page stays active.
TEST(PolygonConversionTest, QuadWithPixelDataIsDrawnDirectly)
{
    u32 data[4] = {};
    const struct
    {
        s32 xOffset, yOffset;
        // Expected top left corner in sixteenths. Offset (-5, 3) on (10, 20) ignores the -5,
        // giving 10 * 16 = 160 and 23 * 16 = 368.
        s32 x0, y0;
    } cases[] = {
        {-5, 3, 160, 368},
        {2, -1, 192, 320},
        {0, 0, 160, 320},
    };
    for (const auto& c : cases)
    {
        const s16 tpage = static_cast<s16>(PSX_getTPage_4F60E0(TPageMode::e8Bit_1, TPageAbr::eBlend_0, 128, 0));
        Poly_FT4 quad = MakeTexturedQuad(ePolyFT4, 10, 20, 16, 8, 0, 0, 16, 8, static_cast<u16>(tpage), 0);
        // The non-null pointer is what selects the direct path, where the null result means
        // already handled, not unsupported.
        quad.mBase.mExtra = data;
        // Forgets the active page so that every round has to apply its own again.
        sActiveTPage_578318 = -1;
        EXPECT_EQ(PSX_Render_Convert_Polys_To_Internal_Format_4F7110(&quad, c.xOffset, c.yOffset), nullptr);
        EXPECT_EQ(byte_BD0C0C.field_14_verts[0].field_0_x0, c.x0) << c.xOffset;
        EXPECT_EQ(byte_BD0C0C.field_14_verts[0].field_4_y0, c.y0) << c.yOffset;
        // Index 2 is the bottom right corner in outline order, so it lies 16 * 16 = 256 and 8 * 16
        // = 128 beyond the first vertex.
        EXPECT_EQ(byte_BD0C0C.field_14_verts[2].field_0_x0, c.x0 + 256) << c.xOffset;
        EXPECT_EQ(byte_BD0C0C.field_14_verts[2].field_4_y0, c.y0 + 128) << c.yOffset;
        EXPECT_EQ(sActiveTPage_578318, tpage);
        EXPECT_EQ(sTexture_mode_BD0F14, 1);
    }
    // This test has no fixture to restore the global, so the page is cleared here for the tests
    // that follow.
    sActiveTPage_578318 = -1;
}

TEST(PolygonsSelfCheckTest, PassesWithThrowOnFailure)
{
    const bool saved = GTEST_FLAG_GET(throw_on_failure);
    // Makes a failed googletest assertion throw. The flag is process-wide, so the catch-all below
    // ensures it is restored before the result is checked.
    GTEST_FLAG_SET(throw_on_failure, true);
    bool threw = false;
    try
    {
        MivoTest::PolygonsSelfCheck();
    }
    catch (...)
    {
        threw = true;
    }
    GTEST_FLAG_SET(throw_on_failure, saved);
    EXPECT_FALSE(threw);
}

using PolygonDrawTest = PolygonVramTest;

// Rows from ceil(top) up to but not including ceil(bottom); columns likewise: the rightmost
// column and the bottom row are not drawn.
TEST_F(PolygonDrawTest, FillRuleLeavesRightColumnAndBottomRow)
{
    Poly_F4 quad = MakeFlatQuad(ePolyF4, 10, 10, 10, 10, 255, 0, 0);
    DrawPolygon(&quad);
    // Pure red is 0xF800: five bits at the top of the word, with the background's mask bit 0x0020
    // cleared. The four counts after this cover the strips above, below, left and right of the
    // square.
    EXPECT_EQ(CountOtherThan(10, 10, 10, 10, 0xF800), 0);
    EXPECT_EQ(CountOtherThan(0, 0, 40, 10, kBackground), 0);
    EXPECT_EQ(CountOtherThan(0, 20, 40, 10, kBackground), 0);
    EXPECT_EQ(CountOtherThan(0, 10, 10, 10, kBackground), 0);
    EXPECT_EQ(CountOtherThan(20, 10, 20, 10, kBackground), 0);
}

TEST_F(PolygonDrawTest, OffsetIsAddedWhenDrawing)
{
    Poly_F3 triangle = MakeFlatTriangle(ePolyF3, {0, 0}, {8, 0}, {0, 8}, 0, 255, 0);
    DrawPolygon(&triangle, 100, 50);
    EXPECT_EQ(Pixel(100, 50), 0x07C0);
    EXPECT_EQ(Pixel(106, 50), 0x07C0);
    // Near the lower tip, row 57 is only about one pixel wide, so x = 100 is its one drawn column.
    EXPECT_EQ(Pixel(100, 57), 0x07C0);
    EXPECT_EQ(Pixel(99, 50), kBackground);
    EXPECT_EQ(Pixel(108, 50), kBackground);
    EXPECT_EQ(CountOtherThan(0, 0, 100, 50, kBackground), 0);
}

// Additive blending of a red intensity of 1 counts the writes: every pixel of the square shows 1.
TEST_F(PolygonDrawTest, SharedEdgesAreDrawnExactlyOnce)
{
    ApplyTPage(PSX_getTPage_4F60E0(TPageMode::e16Bit_2, TPageAbr::eBlend_1, 0, 0));
    // Starts from zero, since the sums below rely on there being nothing in the pixels beforehand.
    Fill(0, 0, 100, 100, 0);
    const struct
    {
        PrimVertex a, b, c, d;
    } squares[] = {
        // Split along the diagonal.
        {{10, 10}, {50, 10}, {50, 40}, {10, 40}},
        // A slanted quad split along its steep diagonal.
        {{60, 5}, {95, 20}, {80, 90}, {55, 50}},
    };
    for (const auto& s : squares)
    {
        // Intensity 8 becomes 8 >> 3 = 1 in the five-bit red field. Both triangles contain the
        // edge from a to c, so a pixel written by both would show 2.
        Poly_F3 first = MakeFlatTriangle(ePolyF3 | 2, s.a, s.b, s.c, 8, 0, 0);
        Poly_F3 second = MakeFlatTriangle(ePolyF3 | 2, s.a, s.c, s.d, 8, 0, 0);
        DrawPolygon(&first);
        DrawPolygon(&second);
    }
    s32 once = 0;
    s32 more = 0;
    for (s32 y = 0; y < 100; ++y)
    {
        for (s32 x = 0; x < 100; ++x)
        {
            const u16 red = Pixel(x, y) >> 11;
            once += red == 1;
            more += red > 1;
        }
    }
    EXPECT_EQ(more, 0);
    // No pixel in the first square may differ from 1, which rules out gaps along the diagonal as
    // well as double writes.
    EXPECT_EQ(CountOtherThan(10, 10, 40, 30, 1 << 11), 0);
    // The first square is 40 x 30; the slanted one adds its own area.
    EXPECT_GT(once, 40 * 30);
}

TEST_F(PolygonDrawTest, DrawingAreaBoundsThePolygon)
{
    // Covers columns 20 to 119 and rows 30 to 79.
    SetDrawingArea(20, 30, 100, 50);
    Poly_F4 quad = MakeFlatQuad(ePolyF4, 0, 0, 300, 300, 0, 0, 255);
    DrawPolygon(&quad);
    EXPECT_EQ(CountOtherThan(20, 30, 100, 50, 0x001F), 0);
    EXPECT_EQ(CountOtherThan(0, 0, 300, 30, kBackground), 0);
    EXPECT_EQ(CountOtherThan(0, 80, 300, 220, kBackground), 0);
    EXPECT_EQ(CountOtherThan(0, 30, 20, 50, kBackground), 0);
    EXPECT_EQ(CountOtherThan(120, 30, 180, 50, kBackground), 0);
    // The enlargement for the polygon is taken back.
    EXPECT_EQ(sPsx_drawenv_clipw_BDCD48, 119 * 16);
    // The limits hold the last included pixel in sixteenths: (30 + 50) * 16 - 16 = 79 * 16.
    EXPECT_EQ(sPsx_drawenv_cliph_BDCD4C, 79 * 16);

    // Wholly outside: nothing.
    Poly_F3 outside = MakeFlatTriangle(ePolyF3, {200, 10}, {260, 10}, {200, 25}, 255, 255, 255);
    // The triangle ends at row 25, above the area's first row 30, and starts right of column 119.
    DrawPolygon(&outside);
    EXPECT_EQ(CountOtherThan(0, 0, 300, 30, kBackground), 0);
}

// A drawing area larger than video memory and coordinates far outside it still write only
// inside video memory.
TEST_F(PolygonDrawTest, WritesStayInsideVideoMemory)
{
    SetDrawingArea(-2000, -2000, 6000, 6000);
    Poly_F4 quad = MakeFlatQuad(ePolyF4, -1500, -1500, 4000, 3000, 255, 255, 0);
    DrawPolygon(&quad);
    // The quad spans -1500 to 2500 by -1500 to 1500, so all 1024 x 512 pixels must turn yellow:
    // red 0xF800 plus green 0x07C0.
    EXPECT_EQ(CountOtherThan(0, 0, 1024, 512, 0xFFC0), 0);

    // Restores the background so that the next count sees only the second polygon.
    Fill(0, 0, 1024, 512, kBackground);
    Poly_G3 gouraud = {};
    SetHeader(gouraud.mBase, ePolyG3 | 2, 255, 0, 0);
    gouraud.mX0 = -1200;
    gouraud.mY0 = -900;
    gouraud.mVerts[0] = {0, 255, 0, 0, 1900, 100};
    gouraud.mVerts[1] = {0, 0, 255, 0, 300, 1500};
    DrawPolygon(&gouraud);
    EXPECT_GT(CountOtherThan(0, 0, 1024, 512, kBackground), 0);
}

// The two pages differ in both colour mode and blend mode, so a page left behind by the quad shows
// up in either derived global as well as in the page word.
TEST_F(PolygonDrawTest, TexturedPolygonPutsTheActivePageBack)
{
    const s16 before = static_cast<s16>(PSX_getTPage_4F60E0(TPageMode::e4Bit_0, TPageAbr::eBlend_2, 0, 0));
    ApplyTPage(before);
    const u16 own = static_cast<u16>(PSX_getTPage_4F60E0(TPageMode::e16Bit_2, TPageAbr::eBlend_0, 512, 0));
    Poly_FT4 quad = MakeTexturedQuad(ePolyFT4, 10, 10, 4, 4, 0, 0, 4, 4, own, 0);
    DrawPolygon(&quad);
    EXPECT_EQ(sActiveTPage_578318, before);
    EXPECT_EQ(sTexture_page_abr_BD0F18, 2);
    EXPECT_EQ(sTexture_mode_BD0F14, 0);
}

// The wide-coordinate flag selects routines that draw nothing and say so once.
TEST_F(PolygonDrawTest, WideCoordinatePolygonsDrawNothing)
{
    Fixtures::LogCapture log;
    const u16 tpage = static_cast<u16>(PSX_getTPage_4F60E0(TPageMode::e16Bit_2, TPageAbr::eBlend_0, 512, 0));
    // Gives the texture page texels that differ from the background, so any drawing would be
    // visible in the count.
    Fill(512, 0, 16, 16, 0x7FFF);
    // Each code appears twice, so a message logged on every call would be counted as 2.
    for (u8 code : {ePolyFT4 | 1, ePolyFT4 | 3, ePolyFT4 | 1, ePolyFT4 | 3})
    {
        Poly_FT4 quad = MakeTexturedQuad(code, 10, 10, 8, 8, 0, 0, 8, 8, tpage, 0);
        // Conversion and drawing are called separately here because the conversion resets the
        // flag, which therefore has to be set between them.
        WithVramLocked([&] {
            OT_Prim* polygon = PSX_Render_Convert_Polys_To_Internal_Format_4F7110(&quad, 0, 0);
            ASSERT_NE(polygon, nullptr);
            polygon->field_E_f32_flag = 1;
            PSX_Render_Internal_Format_Polygon_4F7960(polygon, 0, 0);
        });
    }
    EXPECT_EQ(CountOtherThan(0, 0, 64, 64, kBackground), 0);
    s32 opaqueLines = 0;
    s32 semiLines = 0;
    for (const std::string& line : log.Lines())
    {
        if (line.find("Not implemented") != std::string::npos)
        {
            // The routine names must match the logged text exactly, including their spelling.
            opaqueLines += line.find("PSX_EMU_Render_Polys_Textured_Unknown_Opqaue_51D890") != std::string::npos;
            semiLines += line.find("PSX_EMU_Render_Polys_Textured_Unknown_SemiTrans_51DC90") != std::string::npos;
        }
    }
    EXPECT_EQ(opaqueLines, 1);
    EXPECT_EQ(semiLines, 1);
}

TEST_F(PolygonDrawTest, NullAndTooFewVerticesDrawNothing)
{
    // A null polygon must be accepted and must leave the drawing area as the fixture set it: 640 *
    // 16 - 16 = 639 * 16.
    WithVramLocked([] { PSX_Render_Internal_Format_Polygon_4F7960(nullptr, 0, 0); });
    EXPECT_EQ(sPsx_drawenv_clipw_BDCD48, 639 * 16);

    Poly_F3 triangle = MakeFlatTriangle(ePolyF3, {0, 0}, {30, 0}, {0, 30}, 255, 255, 255);
    WithVramLocked([&] {
        OT_Prim* polygon = PSX_Render_Convert_Polys_To_Internal_Format_4F7110(&triangle, 0, 0);
        // Overwritten after the conversion, which sets three vertices and turns the clip flag on.
        polygon->field_C_vert_count = 2;
        polygon->field_D_bClip = 0;
        PSX_Render_Internal_Format_Polygon_4F7960(polygon, 0, 0);
    });
    EXPECT_EQ(CountOtherThan(0, 0, 40, 40, kBackground), 0);
}

// Runs in a child process because the abort would otherwise end the whole test program.
TEST(PolygonDrawFatalTest, MoreVerticesThanTheRecordHoldsIsFatal)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        OT_Prim polygon = {};
        polygon.field_B_code = ePolyF4;
        polygon.field_C_vert_count = 10;
        PSX_Render_Internal_Format_Polygon_4F7960(&polygon, 0, 0);
    });
    // The signal number means something only if the child was ended by a signal, so this check
    // stops the test first. The message then tells this abort from any other.
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    EXPECT_NE(child.output.find("Vertex out of bounds"), std::string::npos) << child.output;
}

} // namespace

} // namespace PolygonsTests
