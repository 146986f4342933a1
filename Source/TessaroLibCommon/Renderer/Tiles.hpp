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

// The tile preparation: the rectangle x0 + offset x, y0 + offset y, w, h, then the tile fill.
void PSX_Render_Tile_Prim(const Prim_Tile& tile, s32 xOffset, s32 yOffset);
// Fills the part of the rectangle inside the drawing environment's clip (and the drawing target)
// with the header's colour, opaque or, with code bit 1, blended in the current
// semi-transparency mode.
void PSX_Render_TILE_4F6A70(const PSX_RECT* rect, const PrimHeader* header);

inline constexpr s32 kBlendedTileTableSize = 16384;
// Blended results indexed by a destination pixel >> 2, for the colour and mode it was last built for.
extern u16 word_C2D080[kBlendedTileTableSize];
// Blends the colour (5-bit channels) over height rows of width pixels in the current
// semi-transparency mode, rebuilding the table only when the colour or the mode changed.
void PSX_Render_TILE_Blended_Large_4F6D00(u16* first, s32 width, s32 height, s32 red, s32 green, s32 blue,
                                          s32 pitchInPixels);

// The laughing-gas overlay over the area (right and bottom are edges, not sizes). The buffer holds
// (right - x) / 4 colours per row and (bottom - y + 2) / 2 rows; null draws nothing.
void PSX_RenderLaughingGasEffect_4F7B80(s32 x, s32 y, s32 right, s32 bottom, u16* buffer);

// Logs "Not implemented" once; nothing calls it.
void PSX_4F6ED0(u16* pixels, s32 a, s32 b, s32 c, s32 d, s32 e, s32 f);
