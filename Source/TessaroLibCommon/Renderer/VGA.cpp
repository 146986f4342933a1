/*
 * Creates a 16-bit window surface and a software renderer, and shows bitmaps through that
 * renderer. A present uploads pixels straight from the given bitmap and only notes that the window
 * surface is owed the same area. That debt is paid when the surface is asked for or cleared, or
 * when the noted bitmap is about to be freed; a newer present replaces it unpaid. The display has
 * to be set first, since a present does nothing while there is no renderer.
 */
#include "Renderer/VGA.hpp"

#include "Errors/Errors.hpp"
#include "Input/Settings.hpp"
#include "Logging/Logging.hpp"
#include "Psx/Psx.hpp"
#include "Renderer/IRenderer.hpp"
#include "Sdl/SdlSurface.hpp"
#include "Sdl/SdlSystem.hpp"
#include "Sys/SysWindow.hpp"

#include <SDL_rect.h>

namespace {

// copySource, copyWhole and copyRect describe one owed copy between them. A null copySource means
// nothing is owed, whatever the other two still hold.
struct WindowState
{
    bool initialised = false;
    // Set when no outside surface was given, so the window surface is this module's own.
    bool ownsSurfaces = false;
    // Never set: the game always runs in its own window.
    bool windowMode = false;
    u8 mode = 0;
    u8 bits = 0;
    u16 width = 0;
    u16 height = 0;
    Bitmap windowSurface;
    // Only ever cleared.
    Bitmap backBuffer;
    // The window surface is brought up to date from this bitmap only when it is asked for: nothing
    // on the frame path reads it, and the copy converts every pixel.
    Bitmap* copySource = nullptr;
    bool copyWhole = false;
    RECT copyRect{};
};
WindowState sWindow;

void BringWindowSurfaceUpToDate()
{
    Bitmap* source = sWindow.copySource;
    if (!source)
    {
        return;
    }
    // The debt is dropped before the copy is tried, so a failed copy is logged once and not
    // repeated at the next request.
    sWindow.copySource = nullptr;
    if (BMP_Blt_4F1E50(&sWindow.windowSurface, 0, 0, source, sWindow.copyWhole ? nullptr : &sWindow.copyRect, 0) != 0)
    {
        LOG_ERROR("Blt failure");
    }
}

// What makes the copy fail, checked without copying: the surfaces are there and neither is locked.
bool WindowSurfaceCopyPossible(const Bitmap* source)
{
    return source->mSurface && sWindow.windowSurface.mSurface && !Sdl::SurfaceIsLocked(source->mSurface) &&
           !Sdl::SurfaceIsLocked(sWindow.windowSurface.mSurface);
}

// What the last present saw, so a change of filter or size makes the texture anew.
struct PresentState
{
    bool presented = false;
    bool lastFilter = false;
    s32 lastWidth = 0;
    s32 lastHeight = 0;
};
PresentState sPresent;

// SDL counts 15 bits for XRGB1555 although a pixel takes two bytes, so 15 becomes 16; other depths
// pass through unchanged.
u8 FormatCodeFromBits(s32 bits)
{
    return static_cast<u8>(bits == 15 ? 16 : bits);
}

} // namespace

s32 VGA_DisplaySet_4F32C0(u16 width, u16 height, u8 bits, u8 mode, SDL_Surface* outsideSurface)
{
    if (sWindow.initialised)
    {
        VGA_Shutdown_4F3170();
    }

    sWindow.ownsSurfaces = outsideSurface == nullptr;
    sWindow.mode = mode;
    sWindow.bits = bits;
    sWindow.width = width;
    sWindow.height = height;
    sWindow.windowSurface = Bitmap{};
    sWindow.backBuffer = Bitmap{};
    sWindow.copySource = nullptr;

    // With an outside surface neither a window surface nor a renderer is made, and initialised
    // stays false, so the next call skips the shutdown above.
    if (outsideSurface)
    {
        return 0;
    }

    Bitmap& surface = sWindow.windowSurface;
    surface.mSurface = Sdl::CreateXrgb1555Surface(width, height);
    if (surface.mSurface)
    {
        surface.mWidth = width;
        surface.mHeight = height;
        surface.mPitch = Sdl::SurfacePitch(surface.mSurface);
        surface.mBitsPerPixel = 16;
        surface.mExtra = 2;
    }
    else
    {
        // Left without a format code, which start-up reports as an unusable display.
        LOG_ERROR("Window surface creation failed: " << Sdl::LastError());
    }
    sWindow.initialised = true;

    IRenderer::CreateRenderer(IRenderer::Renderers::Software);
    if (!IRenderer::GetRenderer()->Create(Sys_GetWindowHandle_4EE180()))
    {
        LOG_ERROR("Render create failed " << Sdl::LastError());
        Sys_FatalError("Render create failed");
    }
    IRenderer::GetRenderer()->Clear(0, 0, 0);

    if (surface.mSurface)
    {
        // The code comes from the depth of the surface actually created, not from the bits
        // argument, which is merely stored.
        surface.mFormatCode = FormatCodeFromBits(Sdl::SurfaceBitsPerPixel(surface.mSurface));
    }
    return 0;
}

void VGA_Shutdown_4F3170()
{
    if (IRenderer* renderer = IRenderer::GetRenderer())
    {
        renderer->Destroy();
    }
    IRenderer::FreeRenderer();

    // Forgotten before the surface is freed, so that no copy is made into a surface that is going
    // away.
    sWindow.copySource = nullptr;
    if (sWindow.ownsSurfaces)
    {
        Bmp_Free_4F1950(&sWindow.windowSurface);
    }
    sWindow.initialised = false;
    sWindow.windowSurface = Bitmap{};
    sWindow.backBuffer = Bitmap{};
}

s32 VGA_FullScreenSet_4F31F0(bool /*fullScreen*/)
{
    LOG_INFO("Stub");
    return 0;
}

bool VGA_IsWindowMode_4F31E0()
{
    return sWindow.windowMode;
}

s32 VGA_GetPixelFormat_4F3EE0()
{
    return sWindow.windowSurface.mFormatCode;
}

Bitmap* VGA_GetBitmap_4F3F00()
{
    // A pointer kept across a later present shows the older image until this is called again.
    BringWindowSurfaceUpToDate();
    return &sWindow.windowSurface;
}

s32 VGA_GetWindowSurfaceWidth()
{
    return sWindow.windowSurface.mWidth;
}

void VGA_BitmapFreeing(const Bitmap* bitmap)
{
    // Losing the destination cancels the debt. Losing the source forces the copy now, while its
    // pixels still exist. Other bitmaps have no effect.
    if (bitmap == &sWindow.windowSurface)
    {
        sWindow.copySource = nullptr;
    }
    else if (bitmap && bitmap == sWindow.copySource)
    {
        BringWindowSurfaceUpToDate();
    }
}

s32 VGA_Convert_Colour_4F4DB0(s32 r, s32 g, s32 b)
{
    return Bmp_Convert_Colour_4F17D0(&sWindow.windowSurface, r, g, b);
}

s32 VGA_ClearRect_4F4CF0(const RECT* rect, u32 colour)
{
    // The owed copy has to land before the clear; done later, it would paint over the cleared
    // area.
    BringWindowSurfaceUpToDate();
    return BMP_ClearRect_4F1EE0(&sWindow.windowSurface, rect, colour);
}

void* VGA_BuffLockPtr_4F30A0(s32 /*flags*/)
{
    return nullptr;
}

void VGA_BuffUnlockPtr_4F2FB0()
{
}

void VGA_CopyToFront_4F3710(Bitmap* bitmap, const RECT* rect)
{
    VGA_CopyToFront_4F3730(bitmap, rect, 0);
}

void VGA_CopyToFront_4F3EB0(Bitmap* bitmap, const RECT* rect, u8 /*mode*/)
{
    VGA_CopyToFront_4F3730(bitmap, rect, 0);
}

PresentDestination ComputePresentDestination(s32 outW, s32 outH, bool keepAspect, bool hasSourceRect, bool showVram,
                                             s32 shakeX, s32 shakeY)
{
    s32 w = outW;
    s32 h = outH;
    if (keepAspect)
    {
        // Cross-multiplied to compare with 4:3 in whole numbers. 1920 x 1080 gives 5760 > 4320, so
        // the width shrinks to 1440 with 240 columns on either side; 1280 x 1024 gives 3840 <
        // 4096, so the height shrinks to 960 with 32 rows above and below.
        if (outW * 3 > outH * 4)
        {
            w = outH * 4 / 3;
        }
        else
        {
            h = outW * 3 / 4;
        }
    }

    if (hasSourceRect)
    {
        // The shake is scaled by the fitted image, not the whole output: with an image 1440 wide,
        // a shake of 8 moves it 8 * 2.25 = 18 pixels. The cast drops the fraction towards zero.
        const s32 ox = static_cast<s32>(static_cast<float>(shakeX) * (static_cast<float>(w) / 640.0f));
        const s32 oy = static_cast<s32>(static_cast<float>(shakeY) * (static_cast<float>(h) / 480.0f));
        return PresentDestination{false, (outW - w) / 2 + ox, (outH - h) / 2 + oy, w, h};
    }
    // Reached only without a source rectangle, so a present of a display area ignores showVram.
    // This case also ignores keepAspect.
    if (showVram)
    {
        return PresentDestination{true, 0, 0, outW, outH};
    }
    return PresentDestination{false, (outW - w) / 2, (outH - h) / 2, w, h};
}

void VGA_CopyToFront_4F3730(Bitmap* bitmap, const RECT* rect, s32 /*unused*/)
{
    IRenderer* renderer = IRenderer::GetRenderer();
    if (!renderer || !bitmap)
    {
        // No window to present into.
        return;
    }

    SDL_Rect source{};
    if (rect)
    {
        // RECT holds edges, with right and bottom just outside the area, while SDL_Rect holds
        // sizes; hence the subtractions.
        source = SDL_Rect{rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top};
    }

    // Checked now because the copy itself is postponed. On failure the frame is still ended, and a
    // debt from an earlier present stays as it was.
    if (!WindowSurfaceCopyPossible(bitmap))
    {
        LOG_ERROR("Blt failure");
        renderer->EndFrame();
        return;
    }
    sWindow.copySource = bitmap;
    sWindow.copyWhole = rect == nullptr;
    // Kept by value, since the caller's rectangle may be gone by the time the copy is made.
    sWindow.copyRect = rect ? *rect : RECT{};

    const bool filter = Settings::filter_screen;
    const u32 format = Sdl::SurfacePixelFormat(bitmap->mSurface);
    renderer->CreateBackBuffer(filter, format, bitmap->mWidth, bitmap->mHeight);

    if (!sPresent.presented)
    {
        sPresent.presented = true;
        // The opposite filter is stored on the first present so that the comparison below is sure
        // to differ and the back buffer is requested again.
        sPresent.lastFilter = !filter;
        sPresent.lastWidth = bitmap->mWidth;
        sPresent.lastHeight = bitmap->mHeight;
    }
    if (filter != sPresent.lastFilter || bitmap->mWidth != sPresent.lastWidth || bitmap->mHeight != sPresent.lastHeight)
    {
        sPresent.lastFilter = filter;
        sPresent.lastWidth = bitmap->mWidth;
        sPresent.lastHeight = bitmap->mHeight;
        renderer->CreateBackBuffer(filter, format, bitmap->mWidth, bitmap->mHeight);
    }

    // Only the display area is shown, so only it goes up; all of video memory without one.
    const void* pixels = Sdl::SurfacePixels(bitmap->mSurface);
    // Both calls get the start of the surface's pixels; the position of the area travels in
    // source, which is also the part drawn below.
    const bool uploaded = rect ? renderer->UpdateBackBufferArea(pixels, bitmap->mPitch, source)
                               : renderer->UpdateBackBuffer(pixels, bitmap->mPitch);
    if (!uploaded)
    {
        LOG_ERROR("Create texture failure");
        renderer->EndFrame();
        return;
    }

    s32 outW = 0;
    s32 outH = 0;
    // Asked for at each present, so a resized window is followed from the next frame on.
    renderer->OutputSize(&outW, &outH);
    const PresentDestination destination =
        ComputePresentDestination(outW, outH, Settings::keep_aspect, rect != nullptr, sPsxEMU_show_vram_BD1465,
                                  sScreenXOffSet_BD30E4, sScreenYOffset_BD30A4);
    const SDL_Rect target{destination.x, destination.y, destination.w, destination.h};

    // Clearing comes before the draw, so the bars beside a letterboxed image, and the strip a
    // shake uncovers, are black.
    renderer->Clear(0, 0, 0);
    renderer->BltBackBuffer(rect ? &source : nullptr, destination.wholeTarget ? nullptr : &target);
    renderer->EndFrame();
}

void Add_Dirty_Area_4ED970(s32 /*x*/, s32 /*y*/, s32 /*w*/, s32 /*h*/)
{
    NOT_IMPLEMENTED();
}
