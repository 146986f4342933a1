/*
 * Wraps SDL's window, renderer and texture calls, turning SDL's zero-for-success results into
 * true. A frame travels from memory into a streaming texture, by UpdateTexture or a LockTexture
 * and UnlockTexture pair, then through RenderTexture onto the renderer's target, and
 * PresentRenderer puts it on screen. No state is kept here: the caller owns the handles and
 * destroys textures before their renderer.
 */
#include "Sdl/SdlWindow.hpp"

#include <SDL.h>

namespace Sdl {

// ---- window ----

SDL_Window* CreateWindow(const char* title, s32 width, s32 height)
{
    // With high DPI allowed, the drawable area can have more pixels than the width and height
    // given here, so drawing code should measure it with RendererOutputSize.
    return SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

void SetWindowPosition(SDL_Window* window, s32 x, s32 y)
{
    SDL_SetWindowPosition(window, x, y);
}

void RaiseWindow(SDL_Window* window)
{
    SDL_RaiseWindow(window);
}

void ShowCursor(bool show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool IsFullscreen(SDL_Window* window)
{
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test also
    // recognises the mode that SetFullscreen sets.
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SetFullscreen(SDL_Window* window, bool on)
{
    if (window)
    {
        // Desktop fullscreen keeps the desktop's resolution instead of switching the display mode;
        // 0 goes back to a window.
        SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

void SetWindowTitle(SDL_Window* window, const char* title)
{
    if (window)
    {
        SDL_SetWindowTitle(window, title ? title : "");
    }
}

SDL_Window* CreateHiddenWindow(s32 width, s32 height)
{
    return SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                            SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
}

void DestroyWindow(SDL_Window* window)
{
    if (window)
    {
        SDL_DestroyWindow(window);
    }
}

void SetWindowSize(SDL_Window* window, s32 width, s32 height)
{
    if (window)
    {
        SDL_SetWindowSize(window, width, height);
    }
}

// ---- renderer with streaming texture ----

SDL_Renderer* CreateRenderer(SDL_Window* window)
{
    if (!window)
    {
        // Sets the error text itself, so that LastError explains this null as it does one from
        // SDL.
        SDL_SetError("No window");
        return nullptr;
    }
    // Index -1 takes the first driver that supports the requested flags, and 0 requests none in
    // particular.
    return SDL_CreateRenderer(window, -1, 0);
}

void DestroyRenderer(SDL_Renderer* renderer)
{
    if (renderer)
    {
        SDL_DestroyRenderer(renderer);
    }
}

SDL_Renderer* RendererOfWindow(SDL_Window* window)
{
    return window ? SDL_GetRenderer(window) : nullptr;
}

bool ClearRenderer(SDL_Renderer* renderer, u8 r, u8 g, u8 b)
{
    // The draw colour stays set on the renderer after the clear.
    return SDL_SetRenderDrawColor(renderer, r, g, b, 255) == 0 && SDL_RenderClear(renderer) == 0;
}

void PresentRenderer(SDL_Renderer* renderer)
{
    if (renderer)
    {
        // The back buffer's contents are undefined after this, so pixels are read back before
        // presenting and each frame is drawn afresh.
        SDL_RenderPresent(renderer);
    }
}

bool RendererOutputSize(SDL_Renderer* renderer, s32* width, s32* height)
{
    return SDL_GetRendererOutputSize(renderer, width, height) == 0;
}

bool RenderTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* sourceRect,
                   const SDL_Rect* destinationRect)
{
    // Stays unused for a null destinationRect: null itself is passed on, because a zero-sized
    // rectangle would not mean the whole target.
    SDL_FRect destination{};
    if (destinationRect)
    {
        destination = SDL_FRect{static_cast<float>(destinationRect->x), static_cast<float>(destinationRect->y),
                                static_cast<float>(destinationRect->w), static_cast<float>(destinationRect->h)};
    }
    // SDL2 takes the source rectangle in whole pixels only.
    return SDL_RenderCopyF(renderer, texture, sourceRect, destinationRect ? &destination : nullptr) == 0;
}

bool ReadRendererPixels(SDL_Renderer* renderer, const SDL_Rect* rect, u32* pixels, s32 pitch)
{
    // The pitch counts bytes although pixels points to u32: rows of 320 pixels packed tightly need
    // 1280.
    return SDL_RenderReadPixels(renderer, rect, SDL_PIXELFORMAT_RGB888, pixels, pitch) == 0;
}

SDL_Texture* CreateStreamingTexture(SDL_Renderer* renderer, u32 pixelFormat, s32 width, s32 height)
{
    // Streaming access is what allows LockTexture to work on the texture.
    return SDL_CreateTexture(renderer, pixelFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
}

void DestroyTexture(SDL_Texture* texture)
{
    if (texture)
    {
        SDL_DestroyTexture(texture);
    }
}

bool SetTextureLinearFiltering(SDL_Texture* texture, bool linear)
{
    return SDL_SetTextureScaleMode(texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest) == 0;
}

bool UpdateTexture(SDL_Texture* texture, const void* pixels, s32 pitch)
{
    return SDL_UpdateTexture(texture, nullptr, pixels, pitch) == 0;
}

bool UpdateTextureRect(SDL_Texture* texture, const SDL_Rect& rect, const void* pixels, s32 pitch)
{
    return SDL_UpdateTexture(texture, &rect, pixels, pitch) == 0;
}

void* LockTexture(SDL_Texture* texture, s32* pitch)
{
    void* pixels = nullptr;
    int rowBytes = 0;
    // On failure the caller's pitch is left untouched. The memory obtained is for writing only and
    // need not hold the old pixels, so the whole texture has to be written.
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &rowBytes) != 0)
    {
        return nullptr;
    }
    *pitch = rowBytes;
    return pixels;
}

void UnlockTexture(SDL_Texture* texture)
{
    // Makes the pixels written since LockTexture take effect; the pointer from that call is
    // invalid afterwards.
    SDL_UnlockTexture(texture);
}

bool SetTextureOpaque(SDL_Texture* texture)
{
    return SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE) == 0;
}

u32 WindowPixelFormat(SDL_Window* window)
{
    return window ? SDL_GetWindowPixelFormat(window) : static_cast<u32>(SDL_PIXELFORMAT_UNKNOWN);
}

SDL_Window* WindowOfRenderer(SDL_Renderer* renderer)
{
    return renderer ? SDL_RenderGetWindow(renderer) : nullptr;
}

bool ReadRendererPixelsAs(SDL_Renderer* renderer, const SDL_Rect& rect, u32 pixelFormat, void* pixels, s32 pitch)
{
    return SDL_RenderReadPixels(renderer, &rect, pixelFormat, pixels, pitch) == 0;
}

s32 BytesPerPixelOf(u32 pixelFormat)
{
    // FourCC formats, such as the planar YUV ones, are codes without SDL's packed size field, so
    // they count as unknown here. XRGB1555 gives 2 and ABGR8888 gives 4.
    if (pixelFormat == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_FOURCC(pixelFormat))
    {
        return 0;
    }
    return SDL_BYTESPERPIXEL(pixelFormat);
}

} // namespace Sdl
