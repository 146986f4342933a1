#pragma once

#include "Core/Types.hpp"

// Polygon set-up: a polygon primitive is converted into the one internal polygon, offset,
// clipped against the drawing area and scan converted by one generic routine that calls an
// edge set-up and a span routine chosen by the polygon's kind.

// One vertex of the internal polygon.
struct OT_Vert
{
    // Position in sixteenths of a pixel.
    s32 field_0_x0;
    s32 field_4_y0;
    // Always 0.
    s32 field_8_z0;
    // Neither set nor read by the conversion or the scan converter; the clipper interpolates
    // field_10 for polygons with the wide-coordinate flag.
    s32 field_C;
    s32 field_10;
    // Texture coordinates 0..255.
    s32 field_14_u0;
    s32 field_18_v0;
    // Untextured Gouraud and flat kinds: a 5-bit intensity in 16.16 (the 8-bit component << 13);
    // textured Gouraud kinds: the plain 8-bit component.
    s32 field_1C_r0;
    s32 field_20_g0;
    s32 field_24_b0;
};
static_assert(sizeof(OT_Vert) == 0x28);

inline constexpr s32 kOtPrimMaxVerts = 9;

// The rasteriser's internal polygon.
struct OT_Prim
{
    // The primitive's header colour.
    u8 field_8_r;
    u8 field_9_g;
    u8 field_A_b;
    // The primitive's code byte: bit 0 raw texture, bit 1 semi-transparent, bit 2 textured,
    // bit 3 four vertices, bit 4 Gouraud.
    u8 field_B_code;
    // 3 or 4 after conversion, up to 9 after clipping.
    s8 field_C_vert_count;
    // 1 when the polygon is to be clipped before drawing.
    s8 field_D_bClip;
    // Bit 0: wide coordinates (selects the unfinished textured span routines).
    s8 field_E_f32_flag;
    s16 field_10_tpage;
    s16 field_12_clut;
    // In drawing order (quads follow their outline).
    OT_Vert field_14_verts[kOtPrimMaxVerts];
};

// The state of one polygon edge: in a side record the values at the current scanline, in a
// slope record their increments per scanline.
struct Render_Unknown
{
    // 16.16 pixels.
    s32 field_0_x;
    // In a slope record the edge's height in sixteenths; unused in a side record.
    s32 field_4_y;
    s32 field_8_unused;
    s32 field_C_unused;
    s32 field_10_unused;
    // Texture coordinates with 10 fraction bits.
    s32 field_14_u;
    s32 field_18_v;
    // 5-bit intensities in 16.16.
    s32 field_1C_r;
    s32 field_20_g;
    s32 field_24_b;
};

using PolygonEdgeSetup = void (*)(Render_Unknown* side, Render_Unknown* slope, s32 fromVertex, s32 toVertex);
// Pixel 0 of the first row in the render target, and the number of rows.
using PolygonSpanRoutine = void (*)(u16* firstRow, s32 rowCount);

// The one internal polygon, overwritten by every conversion, and the pointer it is reached by.
extern OT_Prim byte_BD0C0C;
extern OT_Prim* off_578330;

// Rasteriser state shared with the span routines; drawing thread only.
// The edge walked towards lower vertex indices and the one walked towards higher ones.
extern Render_Unknown left_side_BD3320;
extern Render_Unknown right_side_BD32A0;
extern Render_Unknown slope_1_BD3200;
extern Render_Unknown slope_2_BD32E0;
// The vertices of the polygon being scan converted.
extern OT_Vert* pVerts_dword_BD3264;
// The flat colour in the pixel layout.
extern u16 sPoly_fill_colour_BD3350;
// The texture page's origin and the colour lookup table in video memory.
extern const u16* pTPage_src_BD32C8;
extern const u16* pClut_src_BD3270;
// Modulation rows of stru_C146C0 for the polygon's red, green and blue.
extern const u16* r_lut_dword_BD3308;
extern const u16* g_lut_dword_BD32D8;
extern const u16* b_lut_dword_BD3348;

// Null when the primitive is not a polygon kind, or when a textured quad was drawn directly.
OT_Prim* PSX_Render_Convert_Polys_To_Internal_Format_4F7110(void* primitive, s32 xOffset, s32 yOffset);
// Nothing for null.
void PSX_Render_Internal_Format_Polygon_4F7960(OT_Prim* polygon, s32 xOffset, s32 yOffset);
void PSX_Render_Poly_Internal_Generic_517B10(OT_Prim* polygon, PolygonEdgeSetup edgeSetup, PolygonSpanRoutine span);

// Edge set-ups from vertex fromVertex to toVertex of pVerts_dword_BD3264.
void PSX_poly_FShaded_NoTexture_517DF0(Render_Unknown* side, Render_Unknown* slope, s32 fromVertex, s32 toVertex);
void PSX_poly_GShaded_NoTexture_517E60(Render_Unknown* side, Render_Unknown* slope, s32 fromVertex, s32 toVertex);
void PSX_poly_Textured_517FC0(Render_Unknown* side, Render_Unknown* slope, s32 fromVertex, s32 toVertex);
// Does nothing.
void PSX_poly_Textured_Unknown_5180B0(Render_Unknown* side, Render_Unknown* slope, s32 fromVertex, s32 toVertex);

// a * b / 65536, the product formed in 64 bits and the quotient truncated towards zero.
s32 PSX_poly_helper_fixed_point_scale_517FA0(s32 a, s32 b);

// 65536 / n truncated: the reciprocal table's entry, or the same value computed for an n past
// its end.
s32 PolygonReciprocal(s32 n);
