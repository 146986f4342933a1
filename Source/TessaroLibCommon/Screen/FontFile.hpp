#pragma once

#include "Core/Types.hpp"

// The "Font" image both games read: a 40-byte header, then the pixel rows, two 4-bit pixels a
// byte. Each game has its own character maps over it.

// One glyph of a character map: where it sits in the font image (x in pixels, y in rows) and its
// size in pixels. Entry 0's width is the gap after each drawn glyph, entry 1's width the advance
// of a character without glyph.
struct Font_AtlasEntry
{
    u8 x;
    u8 y;
    u8 width;
    u8 height;
};
static_assert(sizeof(Font_AtlasEntry) == 4);

// +6 the colour count and +8 up to 16 colours, which only the second game reads.
struct Font_File
{
    s16 mWidth;
    s16 mHeight;
    s16 mBitsPerPixel;
    s16 mColourCount;
    u16 mPalette[16];
};
static_assert(sizeof(Font_File) == 40);

inline constexpr s32 kFontImageHeaderSize = sizeof(Font_File);
inline constexpr s32 kFontMaxColours = 16;

// Why the first size bytes at pData cannot be used as a font image (the header does not fit, the
// size is not positive, or the pixels run past the end), or null when they can; then *pImageEnd
// is the offset just past the pixels.
const char* Font_CheckImage(const u8* pData, u32 size, u32* pImageEnd);

// The header of a checked image.
Font_File Font_ReadHeader(const u8* pData);
