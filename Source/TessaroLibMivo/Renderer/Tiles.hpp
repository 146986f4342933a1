#pragma once

#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

// The rasteriser's rectangle fills.

// Fills the part of the rectangle that lies in video memory with the colour (8-bit channels,
// stored with the semi-transparency bit set). 0 when the rectangle lies wholly outside video
// memory or the memory cannot be locked, else 1.
s32 PSX_ClearImage_4F5BD0(const PSX_RECT* rect, u8 r, u8 g, u8 b);

// Writes value into height rows of width pixels starting at first, rows pitchInPixels apart;
// nothing when width or height is 0 or less. The caller keeps the area inside its buffer.
void FillRows(u16* first, s32 width, s32 height, s32 pitchInPixels, u16 value);
