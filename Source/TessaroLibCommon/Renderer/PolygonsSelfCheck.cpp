/*
 * Converts a hand-made triangle and quad at zero offset and compares the returned polygon's clip
 * flag, vertex count, header colour and positions with literal values. Both conversions fill the
 * same internal polygon, so each result is checked before the next one overwrites it.
 */
#include "Renderer/PolygonsSelfCheck.hpp"

#include "Psx/Primitives.hpp"
#include "Renderer/Polygons.hpp"

#include <gtest/gtest.h>

namespace MivoTest {

namespace {

// A position in sixteenths of a pixel, the unit OT_Vert holds.
struct ExpectedVertex
{
    s32 x;
    s32 y;
};

void ExpectConverted(const OT_Prim* polygon, const PrimHeader& header, s32 count, const ExpectedVertex* verts)
{
    // Null is ruled out first because every later assertion reads through the pointer.
    ASSERT_NE(polygon, nullptr);
    ASSERT_EQ(polygon->field_D_bClip, 1);
    ASSERT_EQ(polygon->field_C_vert_count, count);
    ASSERT_EQ(polygon->field_8_r, header.mR0);
    ASSERT_EQ(polygon->field_9_g, header.mG0);
    ASSERT_EQ(polygon->field_A_b, header.mB0);
    for (s32 i = 0; i < count; ++i)
    {
        ASSERT_EQ(polygon->field_14_verts[i].field_0_x0, verts[i].x) << "vertex " << i;
        ASSERT_EQ(polygon->field_14_verts[i].field_4_y0, verts[i].y) << "vertex " << i;
    }
}

void FlatTriangleCheck()
{
    Poly_F3 triangle = {};
    PolyF3_Init(&triangle);
    triangle.mBase.mR0 = 255;
    triangle.mBase.mG0 = 0;
    triangle.mBase.mB0 = 255;
    triangle.mX0 = 20;
    triangle.mY0 = 50;
    triangle.mVerts[0] = {20, 100};
    triangle.mVerts[1] = {70, 100};

    // Each coordinate is the pixel position times 16: 70 becomes 1120 and 100 becomes 1600.
    static constexpr ExpectedVertex kExpected[] = {{320, 800}, {320, 1600}, {1120, 1600}};
    ExpectConverted(PSX_Render_Convert_Polys_To_Internal_Format_4F7110(&triangle, 0, 0), triangle.mBase, 3,
                    kExpected);
}

void TexturedQuadCheck()
{
    Poly_FT4 quad = {};
    PolyFT4_Init(&quad);
    quad.mBase.mR0 = 255;
    quad.mBase.mG0 = 0;
    quad.mBase.mB0 = 255;
    quad.mX0 = 20;
    quad.mY0 = 50;
    quad.mVerts[0].mX = 20;
    quad.mVerts[0].mY = 100;
    quad.mVerts[1].mX = 70;
    quad.mVerts[1].mY = 100;
    quad.mVerts[2].mX = 70;
    quad.mVerts[2].mY = 50;

    // Stored round the outline: vertices 0, 1, 3, 2.
    static constexpr ExpectedVertex kExpected[] = {{320, 800}, {320, 1600}, {1120, 800}, {1120, 1600}};
    // A textured quad that the conversion draws itself comes back as null, which would fail the
    // first assertion.
    ExpectConverted(PSX_Render_Convert_Polys_To_Internal_Format_4F7110(&quad, 0, 0), quad.mBase, 4, kExpected);
}

} // namespace

void PolygonsSelfCheck()
{
    FlatTriangleCheck();
    TexturedQuadCheck();
}

} // namespace MivoTest
