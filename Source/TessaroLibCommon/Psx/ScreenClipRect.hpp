#pragma once

#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

// The rectangle of a screen clipper, kept as two corners (right and bottom exclusive), as both
// games' clippers keep it.

// Grows the corners to take in a (top-left) and b (bottom-right): the smaller top-left and the
// larger bottom-right coordinates.
void ScreenClipRect_Grow(PSX_Point& topLeft, PSX_Point& bottomRight, PSX_Point a, PSX_Point b);

// Fills the record with the clip (x1, y1, x2 - x1, y2 - y1) and adds it to the layer's slot, so
// that what is drawn after it in the frame is cut to the rectangle.
void ScreenClipRect_AddToLayer(Prim_PrimClipper* record, PrimHeader** ot, Layer layer, PSX_Point topLeft,
                               PSX_Point bottomRight);
