#pragma once

// Surfaces in memory: creation, pixel access, blits and fills, and BMP decoding.

#include "Core/Types.hpp"

#include <cstddef>

struct SDL_Surface;
struct SDL_Rect;

namespace Sdl {

// Rectangles are SDL's plain x, y, w, h record; a null rectangle means the whole surface.

// A surface of the given depth and colour masks, without alpha. Null when SDL knows no pixel
// format for them or cannot make the surface (see LastError).
SDL_Surface* CreateSurface(s32 width, s32 height, s32 bitsPerPixel, u32 redMask, u32 greenMask, u32 blueMask);
// 15-bit colour in 16-bit pixels (the top bit unused), the window surface's format.
SDL_Surface* CreateXrgb1555Surface(s32 width, s32 height);
// 32-bit pixels holding the bytes R, G, B, A in memory order.
SDL_Surface* CreateAbgr8888Surface(s32 width, s32 height);
// Decodes a Windows BMP file held in memory; null when it is not one (see LastError).
SDL_Surface* LoadBmpFromMemory(const void* data, std::size_t size);
// Null is ignored.
void FreeSurface(SDL_Surface* surface);
// True while the surface is locked (a blit from or into it fails then).
bool SurfaceIsLocked(const SDL_Surface* surface);
bool LockSurface(SDL_Surface* surface);
void UnlockSurface(SDL_Surface* surface);
void* SurfacePixels(SDL_Surface* surface);
s32 SurfacePitch(SDL_Surface* surface);
// Bits of colour: 15 for the XRGB1555 format although its pixels take 16.
s32 SurfaceBitsPerPixel(SDL_Surface* surface);
// SDL's own pixel-format value, handed on unchanged to texture creation.
u32 SurfacePixelFormat(SDL_Surface* surface);
// Copies the source rectangle so that its top-left lands at (x, y) of the destination, converting
// the pixels; the part outside either surface is left out. False on failure, for instance when a
// surface is locked (see LastError).
bool BlitSurface(SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Surface* destination, s32 x, s32 y);
// Scales the source rectangle onto the destination rectangle (null: the whole surface) by nearest
// pixel, converting the pixels. False on failure (see LastError).
bool BlitSurfaceScaled(SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Surface* destination,
                       const SDL_Rect* destinationRect);
// The colour is a pixel value of the surface's format.
bool FillSurfaceRect(SDL_Surface* surface, const SDL_Rect* rect, u32 colour);

} // namespace Sdl
