#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// The first game's horizontal grid and the skippers out of the blank strips between camera areas.
// At full scale the grid lines lie at 15 + 25k and column n at 240 + 25n; at half scale the lines
// lie at 11 + 13k and column n at 245 + 13n. A scale other than exactly 0.5 or 1.0 has no grid.

namespace Hesk {

// 25 at 1.0, 13 at 0.5, 0 otherwise.
FixedPoint ScaleToGridSize(FixedPoint scale);
// The world x of a grid column; 440 without a grid.
s32 XGrid_Index_To_XPos(FixedPoint scale, s32 column);
// Grid blocks across a camera: 16 at 1.0, 30 at 0.5; 0 with a warning for any other scale.
s32 MaxGridBlocks_41FA10(FixedPoint scale);
// x on the nearest grid line (a line right of x for x left of the first line); 440 without a grid.
s32 SnapToXGrid_41FAA0(FixedPoint scale, s32 x);

// x moved out of a horizontal blank strip. Result code 0: x was inside a camera area and is
// returned as it is; 1: moved to the left area (velocity 0 or negative); 2: moved right.
FixedPoint CamX_VoidSkipper_418590(FixedPoint x, FixedPoint xVelocity, s16 width, u16& resultCode);
// y moved out of a vertical blank strip. Result code 0: y in an even band, returned as it is;
// 3: moved up (velocity 0 or negative); 4: moved down. Within the height of an uneven band's
// edges y is returned as it is and the result code is left as the caller set it.
FixedPoint CamY_VoidSkipper_418690(FixedPoint y, FixedPoint yVelocity, s16 height, u16& resultCode);

} // namespace Hesk
