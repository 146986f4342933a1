/*
 * Carries out the renderer interface in software: primitives go to the PSX drawing routines with
 * the current frame's offset, and palettes and textures go to emulated video memory. Showing the
 * result is a separate path through SDL: create the back buffer, update it with pixels, blit it,
 * then end the frame to present. The SDL renderer must exist before the back buffer is created.
 */
#include "Renderer/SoftwareRenderer.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/Lines.hpp"
#include "Renderer/Polygons.hpp"
#include "Renderer/Sprites.hpp"
#include "Renderer/Tiles.hpp"
#include "Sdl/SdlWindow.hpp"

SoftwareRenderer::~SoftwareRenderer()
{
    // SDL frees a renderer's textures along with it, so the texture goes first, while its pointer
    // is still valid.
    Destroy();
    Sdl::DestroyRenderer(mRenderer);
    mRenderer = nullptr;
}

void SoftwareRenderer::Destroy()
{
    Sdl::DestroyTexture(mBackBuffer);
    mBackBuffer = nullptr;
}

bool SoftwareRenderer::Create(SDL_Window* window)
{
    // A renderer made before takes its texture with it.
    Destroy();
    Sdl::DestroyRenderer(mRenderer);
    mRenderer = Sdl::CreateRenderer(window);
    // On success there is still no back buffer: updates return false until CreateBackBuffer has
    // run.
    return mRenderer != nullptr;
}

bool SoftwareRenderer::Clear(u8 r, u8 g, u8 b)
{
    return Sdl::ClearRenderer(mRenderer, r, g, b);
}

void SoftwareRenderer::StartFrame(s32 xOff, s32 yOff)
{
    // A second start keeps the first frame's offsets, so primitives of one frame cannot be drawn
    // with two different ones.
    if (mFrameStarted)
    {
        LOG_WARNING("Start frame called before EndFrame");
        return;
    }
    mFrameOffsetX = xOff;
    mFrameOffsetY = yOff;
    mFrameStarted = true;
}

// Presents whether or not a frame was started. The offsets are left alone, so a draw made before
// the next StartFrame still uses them.
void SoftwareRenderer::EndFrame()
{
    Sdl::PresentRenderer(mRenderer);
    mFrameStarted = false;
}

void SoftwareRenderer::BltBackBuffer(const SDL_Rect* srcRect, const SDL_Rect* dstRect)
{
    Sdl::RenderTexture(mRenderer, mBackBuffer, srcRect, dstRect);
}

bool SoftwareRenderer::OutputSize(s32* w, s32* h)
{
    return Sdl::RendererOutputSize(mRenderer, w, h);
}

bool SoftwareRenderer::UpdateBackBuffer(const void* pixels, s32 pitch)
{
    if (!mBackBuffer)
    {
        return false;
    }
    return Sdl::UpdateTexture(mBackBuffer, pixels, pitch);
}

void SoftwareRenderer::CreateBackBuffer(bool filter, u32 format, s32 w, s32 h)
{
    // One texture serves every present and is made anew only for a new size or pixel format.
    // Under a GL renderer whose buffer swap never flushes (the offscreen driver's), a texture
    // dropped every frame stays queued with its pixels and the process grows without end.
    if (mBackBuffer && mBackBufferWidth == w && mBackBufferHeight == h && mBackBufferFormat == format)
    {
        // Filtering can be changed on a live texture, so a new filter alone does not cost a new
        // texture or lose its pixels.
        if (mBackBufferFilter != filter)
        {
            Sdl::SetTextureLinearFiltering(mBackBuffer, filter);
            mBackBufferFilter = filter;
        }
        return;
    }

    Destroy();
    mBackBuffer = Sdl::CreateStreamingTexture(mRenderer, format, w, h);
    if (mBackBuffer)
    {
        Sdl::SetTextureLinearFiltering(mBackBuffer, filter);
    }
    // These are recorded even if creation failed. The null texture makes the next call try again
    // in spite of matching values.
    mBackBufferWidth = w;
    mBackBufferHeight = h;
    mBackBufferFormat = format;
    mBackBufferFilter = filter;
}

void SoftwareRenderer::SetTPage(u16 tPage)
{
    // The cast keeps all the bits, and a page word with bit 15 set becomes negative, which the
    // texture spans test for in the active page.
    PSX_TPage_Change_4F6430(static_cast<s16>(tPage));
}

void SoftwareRenderer::SetClip(Prim_PrimClipper& clipper)
{
    const s16 x = clipper.mX;
    const s16 y = clipper.mY;
    const s16 w = Prim_PrimClipper_GetWidth(&clipper);
    const s16 h = Prim_PrimClipper_GetHeight(&clipper);

    sPSX_EMU_DrawEnvState_C3D080.mClipRect = PSX_RECT{x, y, w, h};
    // The edges are passed in sixteenths of a pixel, and the right and bottom ones name the last
    // pixel inside. With x 0 and w 640 the right edge is 10224, which is 639 times 16.
    PSX_SetDrawEnv_Impl_4FE420(x * 16, y * 16, (x + w) * 16 - 16, (y + h) * 16 - 16, 500, nullptr);
}

void SoftwareRenderer::SetScreenOffset(Prim_ScreenOffset& /*offset*/)
{
    // The walk records the offset that the present uses.
}

// Position and depth must still be those of the allocation, since they are all that identifies it.
void SoftwareRenderer::PalFree(const PalAllocRecord& record)
{
    Pal_free_483390(PSX_Point{record.x, record.y}, record.depth);
}

bool SoftwareRenderer::PalAlloc(PalAllocRecord& record)
{
    PSX_RECT found{};
    const bool allocated = Pal_Allocate_483110(found, static_cast<u32>(record.depth)) != 0;
    // A failed allocation writes position 0, 0, which is also a valid place in video memory, so
    // callers must go by the returned flag.
    record.x = allocated ? found.x : 0;
    record.y = allocated ? found.y : 0;
    return allocated;
}

void SoftwareRenderer::PalSetData(const PalAllocRecord& record, const u8* pPixels)
{
    // The palette is one row high and record.depth serves as its width, so pPixels must hold that
    // many 16-bit colours.
    const PSX_RECT rect{record.x, record.y, record.depth, 1};
    PSX_LoadImage16_4F5E20(&rect, pPixels);
}

s32 SoftwareRenderer::Upload(BitDepth bitDepth, const PSX_RECT& rect, const u8* pPixels)
{
    switch (bitDepth)
    {
        case BitDepth::e16Bit:
            return PSX_LoadImage16_4F5E20(&rect, pPixels);
        // Both palette depths share one loader, and rect is passed on as given.
        case BitDepth::e8Bit:
        case BitDepth::e4Bit:
            return PSX_LoadImage_4F5FB0(&rect, pPixels);
    }
    Sys_FatalError("unknown bit depth");
}

// Polygons are converted with the frame's offset and drawn; a textured quad carrying pixel data
// is drawn by the conversion itself, which then yields nothing.
namespace {
template <class Poly>
void DrawPolygon(Poly& poly, s32 xOffset, s32 yOffset)
{
    // Null means there is nothing left to draw. The offset goes to both steps.
    if (OT_Prim* internal = PSX_Render_Convert_Polys_To_Internal_Format_4F7110(&poly, xOffset, yOffset))
    {
        PSX_Render_Internal_Format_Polygon_4F7960(internal, xOffset, yOffset);
    }
}
} // namespace

void SoftwareRenderer::Draw(Poly_G4& poly)
{
    DrawPolygon(poly, mFrameOffsetX, mFrameOffsetY);
}

void SoftwareRenderer::Draw(Poly_FT4& poly)
{
    DrawPolygon(poly, mFrameOffsetX, mFrameOffsetY);
}

void SoftwareRenderer::Draw(Poly_F4& poly)
{
    DrawPolygon(poly, mFrameOffsetX, mFrameOffsetY);
}

void SoftwareRenderer::Draw(Poly_G3& poly)
{
    DrawPolygon(poly, mFrameOffsetX, mFrameOffsetY);
}

void SoftwareRenderer::Draw(Poly_F3& poly)
{
    DrawPolygon(poly, mFrameOffsetX, mFrameOffsetY);
}

void SoftwareRenderer::Draw(Line_G4& line)
{
    // The three line types share one routine, which takes the primitive by address.
    PSX_Render_Line_Prim_4F7D90(&line, mFrameOffsetX, mFrameOffsetY);
}

void SoftwareRenderer::Draw(Line_G2& line)
{
    PSX_Render_Line_Prim_4F7D90(&line, mFrameOffsetX, mFrameOffsetY);
}

void SoftwareRenderer::Draw(Line_F2& line)
{
    PSX_Render_Line_Prim_4F7D90(&line, mFrameOffsetX, mFrameOffsetY);
}

void SoftwareRenderer::Draw(Prim_Tile& tile)
{
    // Like the other draws, this uses the offset stored by the last StartFrame, which is 0, 0
    // before the first one.
    PSX_Render_Tile_Prim(tile, mFrameOffsetX, mFrameOffsetY);
}

// The gas effect is drawn where its record says: no frame offset.
void SoftwareRenderer::Draw(Prim_GasEffect& gasEffect)
{
    PSX_RenderLaughingGasEffect_4F7B80(gasEffect.mLeft, gasEffect.mTop, gasEffect.mRight, gasEffect.mBottom, gasEffect.mPixels);
}

void SoftwareRenderer::Draw(Prim_Sprt& sprite)
{
    PSX_Render_SPRT_Prim(sprite, mFrameOffsetX, mFrameOffsetY);
}
