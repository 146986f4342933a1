#pragma once

#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

// Rectangles of video memory and palette slots, handed out first fit.
//
// Textures are kept inside the texture-page geometry: a page is 64 units wide and 256 rows high,
// a texel's u is a byte (so at most 256 texels from the start of the page a texture begins in),
// and no texture crosses row 256. Units are 16-bit pixels: one unit holds two 8-bit or four 4-bit
// texels. Reservations and allocations share one table of at most 512 entries.
//
// Palettes live in a band of rows with 32 slots of 16 units per row; a palette of 16, 64 or 256
// colours takes 1, 4 or 16 consecutive slots of one row.

constexpr s32 kVramMaxAllocations = 512;
constexpr s32 kPalMaxRows = 77;

// Empties the table and lets the debug font reserve its areas again.
void Vram_init_495660();
// Reserves (x1, y1)-(x2, y2), corners inclusive; dropped when the table is full.
void Vram_alloc_explicit_4955F0(s16 x1, s16 y1, s16 x2, s16 y2);
// 1 with out = (x, y, unit width, height); 0 when there is no room. While a recording is made or
// played back a failure gives the 1 x 1 rectangle at (1023, 511) instead, so the run keeps its
// course.
s16 Vram_alloc_4956C0(u16 width, s16 height, u16 bitsPerTexel, PSX_RECT& out);
// Removes an entry equal to (x, y, w, h) (equal entries are alike, so which one makes no
// difference); nothing when there is none.
void Vram_free_495A60(PSX_Point xy, PSX_Point wh);
// Unit width (always even) held in a signed byte; depth index 0, 1, 2 for 4, 8, 16 bits, else 0.
s8 Vram_calc_width_4955A0(s32 width, s32 depthIndex);
// Searches rows for rect's w and h; on success sets its x and y.
s32 Vram_alloc_block_4957B0(PSX_RECT& rect, s32 depthIndex);
// Searches the band rect.y .. rect.y + h - 1 from the right; on success sets rect.x.
s32 Vram_Is_Area_Free_4958F0(PSX_RECT& rect, s32 depthIndex);
long Vram_rects_overlap_4959E0(const PSX_RECT& a, const PSX_RECT& b);

// Sets up the palette band and reserves it.
void Pal_Area_Init_483080(s16 x, s16 y, u16 width, u16 rows);
// 1 with out's x and y at the palette's place and w = colours (h untouched); 0 when there is no
// room or the count is not 16, 64 or 256. While a recording is made or played back a failure
// gives (0, 0, colours, 1) instead.
s16 Pal_Allocate_483110(PSX_RECT& out, u32 colours);
// Gives back the slots of a palette of 16, 64 or 256 colours at the position.
void Pal_free_483390(PSX_Point position, s16 colours);
// Loads console colours into the palette through the renderer; out = (x, y, colours, 1).
void Pal_Set_483510(PSX_Point position, s16 colours, const u8* colourData, PSX_RECT* out);
// Reads the palette back as console colours; out = (x, y, colours, 1).
void Pal_Copy_483560(PSX_Point position, s16 colours, u16* colourData, PSX_RECT* out);
u32 Pal_Make_Colour_4834C0(u8 r, u8 g, u8 b, s16 semiTransparent);
