#pragma once

#include "Core/Types.hpp"

struct SDL_Surface;

// A rectangle of four s32: left, top, right, bottom.
struct RECT
{
    s32 left;
    s32 top;
    s32 right;
    s32 bottom;
};

// A drawable image over an SDL surface.
struct Bitmap
{
    SDL_Surface* mSurface = nullptr;
    // The surface's pixels while locked, else null.
    void* mLockedPixels = nullptr;
    s32 mWidth = 0;
    s32 mHeight = 0;
    // Bytes per row, read at creation and at each lock.
    s32 mPitch = 0;
    u8 mBitsPerPixel = 0;
    // The format code given at creation (15, 16, 24, 32, 115, 116).
    u8 mFormatCode = 0;
    s32 mExtra = 0;
};

// The rasteriser's drawing target, or null.
extern Bitmap* spBitmap_C2D038;
// The emulated video memory.
extern Bitmap sPsxVram_C1D160;
extern s32 sNumRenderedPrims_C2D03C;

// -1 for a null bitmap, a zero size or an unsupported code; codes without a pixel format are fatal.
s32 BMP_New_4F1990(Bitmap* bitmap, s32 width, s32 height, s32 formatCode, s32 extra);
// Bits per pixel of a format code, or -1.
s32 BMP_New_convert_BPP_4F1CC0(s32 formatCode);
void Bmp_Free_4F1950(Bitmap* bitmap);
// The pixels, or null without a surface.
void* BMP_Lock_4F1FF0(Bitmap* bitmap);
void BMP_unlock_4F2100(Bitmap* bitmap);
// Copies the source rectangle so that its top-left lands at (x, y); flags must be 0. 0 or -1.
s32 BMP_Blt_4F1E50(Bitmap* destination, s32 x, s32 y, Bitmap* source, const RECT* sourceRect, s32 flags);
// The colour is in the surface's pixel format. 0 or -1.
s32 BMP_ClearRect_4F1EE0(Bitmap* bitmap, const RECT* rect, u32 colour);
s32 Bmp_Convert_Colour_4F17D0(const Bitmap* bitmap, s32 r, s32 g, s32 b);
// The debug font, pen starting at (x, y); colour and flags are not used.
void BMP_Draw_String_4F2230(Bitmap* bitmap, s32 x, s32 y, u32 colour, s32 flags, const char* text);
s32 BMP_Get_Font_Height_4F21F0();
void* BMP_Get_DC_4F2150(Bitmap* bitmap);
void BMP_Release_DC_4F21A0(Bitmap* bitmap, void* dc);
