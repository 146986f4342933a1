#pragma once

#include "Core/Types.hpp"
#include "Renderer/Polygons.hpp"

// The span routines: they fill a polygon between its two active edges, row after row, and step
// the edges. Each takes pixel 0 of the first row in the render target and the number of rows.

inline constexpr s32 kPolygonVramWidth = 1024;
inline constexpr s32 kPolygonVramHeight = 512;

// Video memory as the textured spans read it, set up per polygon by the scan converter. Texel and
// palette fetches wrap at 1024 columns and 512 rows, as the console's addressing does, so that
// coordinates running past the edge never read outside it.
struct PolygonTexelSource
{
    const u16* mVram = nullptr;
    // Row pitch in pixels.
    s32 mPitch = 0;
    s32 mPageX = 0;
    s32 mPageY = 0;
    s32 mClutX = 0;
    s32 mClutY = 0;
};
extern PolygonTexelSource sPolygonTexelSource;

void PSX_EMU_Render_Polys_FShaded_NoTexture_Opqaue_51C4C0(u16* firstRow, s32 rowCount);
void PSX_EMU_Render_Polys_FShaded_NoTexture_SemiTrans_51C590(u16* firstRow, s32 rowCount);
void PSX_EMU_Render_Polys_GShaded_NoTexture_Opqaue_51C6E0(u16* firstRow, s32 rowCount);
void PSX_EMU_Render_Polys_GShaded_NoTexture_SemiTrans_51C8D0(u16* firstRow, s32 rowCount);
// Raw: texels as stored.
void PSX_EMU_Render_Polys_Textured_Blending_Opqaue_51CCA0(u16* firstRow, s32 rowCount);
void PSX_EMU_Render_Polys_Textured_Blending_SemiTrans_51D2B0(u16* firstRow, s32 rowCount);
// Modulated by the polygon colour.
void PSX_EMU_Render_Polys_Textured_NoBlending_Opaque_51E140(u16* firstRow, s32 rowCount);
void PSX_EMU_Render_Polys_Textured_NoBlending_SemiTrans_51E890(u16* firstRow, s32 rowCount);
// Unfinished: draw nothing and say so once.
void PSX_EMU_Render_Polys_Textured_Unknown_Opqaue_51D890(u16* firstRow, s32 rowCount);
void PSX_EMU_Render_Polys_Textured_Unknown_SemiTrans_51DC90(u16* firstRow, s32 rowCount);

// Installed by setting the display type; null before.
extern PolygonSpanRoutine pPSX_EMU_51CCA0_BD3364;
extern PolygonSpanRoutine pPSX_EMU_51E140_BD328C;
extern PolygonSpanRoutine pPSX_EMU_51D890_BD3360;
extern PolygonSpanRoutine pPSX_EMU_51C4C0_BD32D4;
extern PolygonSpanRoutine pPSX_EMU_51C6E0_BD32D0;
extern PolygonSpanRoutine pPSX_EMU_51D2B0_BD327C;
extern PolygonSpanRoutine pPSX_EMU_51E890_BD326C;
extern PolygonSpanRoutine pPSX_EMU_51DC90_BD3274;
extern PolygonSpanRoutine pPSX_EMU_51C590_BD3354;
extern PolygonSpanRoutine pPSX_EMU_51C8D0_BD335C;
