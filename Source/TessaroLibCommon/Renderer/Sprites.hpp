#pragma once

#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

// Sprites: unscaled rectangles of texels from the current texture page, clipped to the drawing
// environment, in every colour mode, modulated by the primitive's colour and blended.

// The sprite routine's form: screen position, texel origin, colour, size, colour table word
// and the semi-transparency flag.
using PsxSpriteRoutine = void (*)(s16 x, s16 y, s32 u, s32 v, u8 r, u8 g, u8 b, s16 w, s16 h, u16 clut,
                                  s32 semiTransparent);

// Installed by setting the display type; null before, and then sprites draw nothing.
extern PsxSpriteRoutine pPSX_EMU_Render_SPRT_51EF90_C2D04C;

// The sprite preparation: colour, drawing offset, then the installed sprite routine.
void PSX_Render_SPRT_Prim(const Prim_Sprt& sprite, s32 xOffset, s32 yOffset);

// Clips the sprite rectangle against the drawing environment (and video memory) and hands the
// visible part to the copier of the current colour mode.
void PSX_EMU_Render_SPRT_51EF90(s16 x, s16 y, s32 u, s32 v, u8 r, u8 g, u8 b, s16 w, s16 h, u16 clut,
                                s32 semiTransparent);

// False, changing nothing, when the rectangles share no pixel. Otherwise out is the visible
// part of the sprite, and u and v have grown by the columns and rows cut off its left and top.
bool PSX_Rects_intersect_point_4FA100(const PSX_RECT* clip, const PSX_RECT* sprite, PSX_RECT* out, s32& u, s32& v);

// The copiers fill the visible rectangle (which must lie in the drawing target; one that does
// not draws nothing) from the texture page. Texel and colour-table reads wrap around video
// memory (columns modulo 1024, rows modulo 512), as the console addresses it.
void PSX_EMU_Render_SPRT_4bit_51F0E0(const PSX_RECT* rect, s32 u, s32 v, u8 r, u8 g, u8 b, u16 clut, s8 semiTransparent);
void PSX_EMU_Render_SPRT_8bit_51F660(const PSX_RECT* rect, s32 u, s32 v, u8 r, u8 g, u8 b, u16 clut, s8 semiTransparent);
// The colour table word is ignored.
void PSX_EMU_Render_SPRT_16bit_51FA30(const PSX_RECT* rect, s32 u, s32 v, u8 r, u8 g, u8 b, u16 clut, s8 semiTransparent);

namespace MivoTest {

// Start-up check of the rectangle intersection. Written with googletest assertions; the
// start-up code sets throw-on-failure, so a failure ends the program.
void SpritesSelfCheck();

} // namespace MivoTest
