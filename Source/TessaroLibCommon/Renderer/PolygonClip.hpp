#pragma once

#include "Core/Types.hpp"
#include "Renderer/Polygons.hpp"

// Cuts the polygon against the four edges of the drawing area (left, top, right, bottom; right
// and bottom inclusive). The result lives in one static record that the next clip overwrites;
// the input is left unchanged. A polygon wholly outside comes back with no vertices. Ends the
// program when a pass starts with 9 vertices or would make a tenth.
OT_Prim* PSX_clip_polys_4FE710(OT_Prim* polygon);

// Vertex index of a polygon: a negative index is taken as 0, one of 9 or more ends the program.
OT_Vert& PolygonVertex(OT_Prim& polygon, s32 index);
const OT_Vert& PolygonVertex(const OT_Prim& polygon, s32 index);
