#pragma once

#include "Core/Types.hpp"
#include "Renderer/Bitmap.hpp"

struct SDL_Surface;

// The window surface, the renderer and the present of video memory into the window.

// Creates the window surface and the renderer unless an outside surface is given.
s32 VGA_DisplaySet_4F32C0(u16 width, u16 height, u8 bits, u8 mode, SDL_Surface* outsideSurface);
void VGA_Shutdown_4F3170();
s32 VGA_FullScreenSet_4F31F0(bool fullScreen);
bool VGA_IsWindowMode_4F31E0();
s32 VGA_GetPixelFormat_4F3EE0();
// The window surface, holding the display area of the last present.
Bitmap* VGA_GetBitmap_4F3F00();
// The window surface's width, without bringing its pixels up to date.
s32 VGA_GetWindowSurfaceWidth();
// Called by a bitmap about to be freed: the window surface takes what it still owes from it.
void VGA_BitmapFreeing(const Bitmap* bitmap);
s32 VGA_Convert_Colour_4F4DB0(s32 r, s32 g, s32 b);
s32 VGA_ClearRect_4F4CF0(const RECT* rect, u32 colour);
void* VGA_BuffLockPtr_4F30A0(s32 flags);
void VGA_BuffUnlockPtr_4F2FB0();

// Present the rectangle of the bitmap (or all of it) into the window; the mode is not used.
void VGA_CopyToFront_4F3710(Bitmap* bitmap, const RECT* rect);
void VGA_CopyToFront_4F3EB0(Bitmap* bitmap, const RECT* rect, u8 mode);
void VGA_CopyToFront_4F3730(Bitmap* bitmap, const RECT* rect, s32 unused);

// Where a present puts the image in a target of outW x outH: letterboxed to 4:3 with keepAspect,
// centred, and, when a source rectangle is shown, moved by the screen-shake offset (given in
// 640 x 480 screen units). The whole target when the whole of video memory is shown.
struct PresentDestination
{
    bool wholeTarget;
    s32 x;
    s32 y;
    s32 w;
    s32 h;
};
PresentDestination ComputePresentDestination(s32 outW, s32 outH, bool keepAspect, bool hasSourceRect, bool showVram,
                                             s32 shakeX, s32 shakeY);

// Marks a screen rectangle for redrawing; redrawing by area is not part of this system.
void Add_Dirty_Area_4ED970(s32 x, s32 y, s32 w, s32 h);
