#pragma once

#include "Core/Types.hpp"

struct OT_Prim;

// Textured quads that carry their own pixel data (the primitive header's extra pointer) instead
// of texels in video memory. The polygon conversion hands them over with the quad's width and
// height in pixels, after applying the drawing offset and making the quad's page active.
//
// The data comes from game files, so the extra pointer does not address it directly: it
// addresses a DirectQuadData that says where the data is and how many bytes of it may be read.
// Whoever fills the primitive keeps the descriptor alive until the ordering table is drawn (the
// animation beside its primitives, a foreground layer beside its blocks).
// - 4-bit and 8-bit pages: mData is the frame's compressed stream, starting with its u16 width
//   and height, and mSize the bytes from there to the end of the frame's resource block.
// - 16-bit pages: mData is the mask, one little-endian u32 per row, and mSize its bytes.
// Drawing stops where the data ends: the rest of the quad is left undrawn. Nothing is written
// outside the render target or the drawing area.
struct DirectQuadData
{
    const void* mData = nullptr;
    u32 mSize = 0;
};

// Compressed sprite frames of 4-bit codes (16-colour palette). data is a DirectQuadData.
void PSX_Render_PolyFT4_4bit_517880(OT_Prim* quad, s32 width, s32 height, const void* data);
// Compressed sprite frames of 6-bit codes (64-colour palette). data is a DirectQuadData.
void PSX_Render_PolyFT4_8bit_50CC70(OT_Prim* quad, s32 width, s32 height, const void* data);

void PSX_Render_PolyFT4_4bit_Opqaue_50CDB0(OT_Prim* quad, s32 width, s32 height, const void* data);
void PSX_Render_PolyFT4_4bit_SemiTrans_50DF30(OT_Prim* quad, s32 width, s32 height, const void* data);
void PSX_Render_PolyFT4_8bit_Opaque_5006E0(OT_Prim* quad, s32 width, s32 height, const void* data);
void PSX_Render_PolyFT4_8bit_SemiTrans_501B00(OT_Prim* quad, s32 width, s32 height, const void* data);

// A one-bit-per-pixel mask (mask is a DirectQuadData): set bits copy the pixel of the camera
// image 272 rows below.
void PSX_Render_PolyFT4_16bit_517990(OT_Prim* quad, s32 width, s32 height, const void* mask, s32 srcX, s32 srcY);
