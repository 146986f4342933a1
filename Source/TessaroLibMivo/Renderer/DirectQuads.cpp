#include "Renderer/DirectQuads.hpp"

// Placeholders until the direct renderers are built: they draw nothing yet.

void PSX_Render_PolyFT4_4bit_517880(OT_Prim* /*quad*/, s32 /*width*/, s32 /*height*/, const void* /*data*/)
{
}

void PSX_Render_PolyFT4_8bit_50CC70(OT_Prim* /*quad*/, s32 /*width*/, s32 /*height*/, const void* /*data*/)
{
}

void PSX_Render_PolyFT4_16bit_517990(OT_Prim* /*quad*/, s32 /*width*/, s32 /*height*/, const u32* /*mask*/,
                                     s32 /*srcX*/, s32 /*srcY*/)
{
}
