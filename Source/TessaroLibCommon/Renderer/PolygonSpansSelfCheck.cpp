/*
 * Checks the flat polygon edge set-up and the fixed-point scale routine against fixed expected
 * values, wrapping and truncation included. A failed ASSERT_EQ leaves just the helper it stands
 * in, so the scale cases still run after an edge case has failed.
 */
#include "Renderer/PolygonSpansSelfCheck.hpp"

#include "Renderer/Polygons.hpp"

#include <gtest/gtest.h>

namespace MivoTest {

namespace {

void EdgeSlopeCheck()
{
    // In the first case dy is 7680 - 16 = 7664 and dx is 10224 << 16, which divide to 87426
    // (0x15582).
    const struct
    {
        s32 ax, ay, bx, by;
        s32 slopeX, slopeY, sideX;
    } cases[] = {
        {16, 16, 10240, 7680, 0x15582, 0x1DF0, 0x10000},
        // The prestep product 15 * 167510016 wraps in 32 bits.
        {16, 1, 10240, 5, 167510016, 4, -111329280},
    };

    OT_Vert* const savedVerts = pVerts_dword_BD3264;
    for (const auto& c : cases)
    {
        OT_Vert verts[2] = {};
        verts[0].field_0_x0 = c.ax;
        verts[0].field_4_y0 = c.ay;
        verts[1].field_0_x0 = c.bx;
        verts[1].field_4_y0 = c.by;
        pVerts_dword_BD3264 = verts;

        Render_Unknown side = {};
        Render_Unknown slope = {};
        PSX_poly_FShaded_NoTexture_517DF0(&side, &slope, 0, 1);
        // Restored before the assertions: a failing one returns at once and would leave the shared
        // pointer on verts, which lives for one pass only.
        pVerts_dword_BD3264 = savedVerts;
        ASSERT_EQ(slope.field_0_x, c.slopeX) << c.ax << ", " << c.ay << " to " << c.bx << ", " << c.by;
        ASSERT_EQ(slope.field_4_y, c.slopeY) << c.ax << ", " << c.ay << " to " << c.bx << ", " << c.by;
        ASSERT_EQ(side.field_0_x, c.sideX) << c.ax << ", " << c.ay << " to " << c.bx << ", " << c.by;
    }
}

void FixedPointScaleCheck()
{
    const struct
    {
        s32 a, b, result;
    } cases[] = {
        {2088960, 5424, 172890}, {0x10000, 2, 2}, {0x12000, 2, 2}, {0x10200, 2, 2}, {0x12020, 2, 2},
        {0x10002, 2, 2},         {0x20002, 2, 4},
        // The product needs 64 bits.
        {0x7FFF0002, 32, 0xFFFE0},
    };
    for (const auto& c : cases)
    {
        ASSERT_EQ(PSX_poly_helper_fixed_point_scale_517FA0(c.a, c.b), c.result) << c.a << " * " << c.b;
    }
}

} // namespace

void PolygonSpansSelfCheck()
{
    EdgeSlopeCheck();
    FixedPointScaleCheck();
}

} // namespace MivoTest
