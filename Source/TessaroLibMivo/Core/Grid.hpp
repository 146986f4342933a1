#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// The horizontal movement grid. At full size the grid lines lie at 12 + 25n; at half size they
// lie at 6 + 13n measured from the left edge of every screen cell. Other scales have no grid.

// x moved to the nearest grid line for the scale; unchanged for a scale other than 0.5 or 1.0.
s32 SnapToXGrid_449930(FixedPoint scale, s32 x);

// The width of one grid block: 13 at scale 0.5, 25 at 1.0, 0 for any other scale.
FixedPoint ScaleToGridSize_4498B0(FixedPoint scale);

// Grid blocks across a camera: 30 at scale 0.5, 16 at 1.0. Any other scale is fatal.
s32 MaxGridBlocks_449880(FixedPoint scale);

// The x of grid column n from a camera's left edge: 25n - 13 at 1.0, 13n - 8 at 0.5 (before
// snapping) and 187, the camera's middle, for any other scale.
s32 XGrid_Index_To_XPos_4498F0(FixedPoint scale, s32 column);
