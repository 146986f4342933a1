#pragma once

#include "Core/Types.hpp"

struct OT_Prim;

// Textured quads that carry their own pixel data (the primitive header's extra pointer) instead
// of texels in video memory. The polygon conversion hands them over with the quad's width and
// height in pixels, after applying the drawing offset and making the quad's page active.

// Compressed sprite frames of 4-bit codes (16-colour palette).
void PSX_Render_PolyFT4_4bit_517880(OT_Prim* quad, s32 width, s32 height, const void* data);
// Compressed sprite frames of 6-bit codes (64-colour palette).
void PSX_Render_PolyFT4_8bit_50CC70(OT_Prim* quad, s32 width, s32 height, const void* data);
// A one-bit-per-pixel mask: set bits copy the pixel of the camera image 272 rows below.
void PSX_Render_PolyFT4_16bit_517990(OT_Prim* quad, s32 width, s32 height, const u32* mask, s32 srcX, s32 srcY);
