#pragma once

#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

// Flat and Gouraud lines, clipped against the drawing area in sixteenths of a pixel and drawn
// one pixel per step of the major axis into the render target.

// Splits a line primitive into its segments, every coordinate moved by the offset. Kinds that
// are not lines draw nothing.
void PSX_Render_Line_Prim_4F7D90(void* primitive, s32 xOffset, s32 yOffset);

// One opaque segment in one colour (8-bit channels), both end points included.
void PSX_EMU_Render_F_LineSegment_4F80C0(s32 x0, s32 y0, s32 x1, s32 y1, s32 r, s32 g, s32 b);

// One segment shaded from colour 0 at the first point to colour 1 at the second; the
// primitive's code decides whether it is blended with the current semi-transparency mode.
void PSX_EMU_Render_G_LineSegment_4F8250(const PrimHeader* primitive, s32 x0, s32 y0, s32 x1, s32 y1, u8 r0,
                                         u8 g0, u8 b0, u8 r1, u8 g1, u8 b1);

// Outcode bits of a point against the drawing area.
enum LineClipEdges : s8
{
    eLineClipLeft = 1,
    eLineClipRight = 2,
    eLineClipTop = 4,
    eLineClipBottom = 8,
};

// Pixel coordinates in, the visible part's pixel coordinates out: 1 when some part of the
// segment lies in the drawing area, 0 (coordinates unspecified) when none does.
s8 PSX_Clip_Line_Segments_4FE4F0(s32& x0, s32& y0, s32& x1, s32& y1);

// Outcode of a point given in sixteenths of a pixel.
s8 PSX_Calc_LineSegment_Clip_Edges_4FE460(s32 x, s32 y);

// Moves a point (sixteenths of a pixel) along the direction (dx, dy) onto the edges its outcode
// names: first left or right, then, with the outcode taken again, top or bottom.
void PSX_Clip_LineSegment_Against_DrawEnv_4FE640(s32& x, s32& y, s32 dx, s32 dy, s8 outcode);
