#pragma once

// The window, its renderer and the streaming texture that shows a frame in it.

#include "Core/Types.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace Sdl {

// ---- window ----
SDL_Window* CreateWindow(const char* title, s32 width, s32 height);
void SetWindowPosition(SDL_Window* window, s32 x, s32 y);
void RaiseWindow(SDL_Window* window);
void ShowCursor(bool show);
bool IsFullscreen(SDL_Window* window);
void SetFullscreen(SDL_Window* window, bool on);
void SetWindowTitle(SDL_Window* window, const char* title);
// Tests and tools make windows of their own and close them again.
SDL_Window* CreateHiddenWindow(s32 width, s32 height);
void DestroyWindow(SDL_Window* window);
void SetWindowSize(SDL_Window* window, s32 width, s32 height);

// ---- renderer with streaming texture ----
// The renderer for the window with SDL's default driver choice; null on failure (see LastError).
SDL_Renderer* CreateRenderer(SDL_Window* window);
// Null is ignored; the renderer's textures go with it.
void DestroyRenderer(SDL_Renderer* renderer);
// The window's renderer, or null.
SDL_Renderer* RendererOfWindow(SDL_Window* window);
// Fills the whole target with the opaque colour.
bool ClearRenderer(SDL_Renderer* renderer, u8 r, u8 g, u8 b);
void PresentRenderer(SDL_Renderer* renderer);
bool RendererOutputSize(SDL_Renderer* renderer, s32* width, s32* height);
// Renders the texture's source rectangle into the destination rectangle, which is taken in
// floating point; null is the whole texture or the whole target.
bool RenderTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* sourceRect,
                   const SDL_Rect* destinationRect);
// Reads the target's rectangle (null: all of it) as 32-bit 0x00RRGGBB pixels.
bool ReadRendererPixels(SDL_Renderer* renderer, const SDL_Rect* rect, u32* pixels, s32 pitch);
// A texture that is rewritten from memory every frame; null on failure (see LastError).
SDL_Texture* CreateStreamingTexture(SDL_Renderer* renderer, u32 pixelFormat, s32 width, s32 height);
// Null is ignored.
void DestroyTexture(SDL_Texture* texture);
// Linear filtering when scaled, else nearest pixel.
bool SetTextureLinearFiltering(SDL_Texture* texture, bool linear);
// Replaces every pixel of the texture; the memory holds the texture's height in rows of pitch bytes.
bool UpdateTexture(SDL_Texture* texture, const void* pixels, s32 pitch);
// Replaces the texture's rectangle; the memory starts at the rectangle's first pixel.
bool UpdateTextureRect(SDL_Texture* texture, const SDL_Rect& rect, const void* pixels, s32 pitch);
// Write access to a streaming texture's pixels; null on failure.
void* LockTexture(SDL_Texture* texture, s32* pitch);
void UnlockTexture(SDL_Texture* texture);
// Copies the texture's pixels as they are, with no blending.
bool SetTextureOpaque(SDL_Texture* texture);
// The window's own pixel format (0 when unknown).
u32 WindowPixelFormat(SDL_Window* window);
// The window a renderer draws into, or null.
SDL_Window* WindowOfRenderer(SDL_Renderer* renderer);
// Reads the target's rectangle in the given pixel format.
bool ReadRendererPixelsAs(SDL_Renderer* renderer, const SDL_Rect& rect, u32 pixelFormat, void* pixels, s32 pitch);
// The bytes per pixel of a pixel format (0 for an unknown one).
s32 BytesPerPixelOf(u32 pixelFormat);

} // namespace Sdl
