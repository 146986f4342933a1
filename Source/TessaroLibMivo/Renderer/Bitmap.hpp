#pragma once

#include "Core/Types.hpp"

struct SDL_Surface;

// A drawable image over an SDL surface. Not built yet: no bitmap is ever created, so every
// bitmap has no surface.
struct Bitmap
{
    SDL_Surface* mSurface = nullptr;
    void* mLockedPixels = nullptr;
    s32 mWidth = 0;
    s32 mHeight = 0;
    s32 mPitch = 0;
    u8 mBitsPerPixel = 0;
    u8 mFormatCode = 0;
    s32 mExtra = 0;
};

// The rasteriser's drawing target, or null.
extern Bitmap* spBitmap_C2D038;
// The emulated video memory.
extern Bitmap sPsxVram_C1D160;
extern s32 sNumRenderedPrims_C2D03C;

// Not built yet: draws nothing.
void BMP_Draw_String_4F2230(Bitmap* bitmap, s32 x, s32 y, u32 colour, s32 flags, const char* text);
