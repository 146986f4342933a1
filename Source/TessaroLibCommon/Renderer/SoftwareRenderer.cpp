#include "Renderer/SoftwareRenderer.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/Lines.hpp"
#include "Renderer/PixelGroups.hpp"
#include "Renderer/Polygons.hpp"
#include "Renderer/Sprites.hpp"
#include "Renderer/Tiles.hpp"
#include "Sdl/SdlWindow.hpp"

#include <immintrin.h>

#include <cstddef>
#include <cstring>

namespace {
// The colour tables are read back from a texture of every 16-bit value, 512 x 128 of them.
constexpr s32 kTableWidth = 512;
constexpr s32 kTableHeight = 65536 / kTableWidth;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// A row of 16-bit pixels through the table (of all 65536 values) into 32-bit ones.
void ConvertRow(const u8* in, u8* out, s32 width, const u32* colours)
{
    // Two pixels a step: one load and one store for both, which halves the checked accesses of an
    // instrumented build and costs nothing in a plain one.
    s32 x = 0;
    for (; x + 1 < width; x += 2)
    {
        u32 pair;
        std::memcpy(&pair, in + x * 2, 4);
        const u64 both = static_cast<u64>(colours[pair & 0xFFFFu]) | (static_cast<u64>(colours[pair >> 16]) << 32);
        std::memcpy(out + static_cast<std::ptrdiff_t>(x) * 4, &both, 8);
    }
    if (x < width)
    {
        u16 value;
        std::memcpy(&value, in + x * 2, 2);
        const u32 colour = colours[value];
        std::memcpy(out + static_cast<std::ptrdiff_t>(x) * 4, &colour, 4);
    }
}

// Eight pixels a step: one load, one gather of their eight colours, one store. The gather's
// indices are 16-bit values, inside the table by its size. As fast as the pairs in a plain build;
// an instrumented one checks two accesses for eight pixels instead of sixteen.
__attribute__((target("avx2"))) void ConvertRowAvx2(const u8* in, u8* out, s32 width, const u32* colours)
{
    s32 x = 0;
    for (; x + 8 <= width; x += 8)
    {
        const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x * 2));
        const __m256i pixels =
            _mm256_i32gather_epi32(reinterpret_cast<const int*>(colours), _mm256_cvtepu16_epi32(values), 4);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + static_cast<std::ptrdiff_t>(x) * 4), pixels);
    }
    ConvertRow(in + x * 2, out + static_cast<std::ptrdiff_t>(x) * 4, width - x, colours);
}
} // namespace

SoftwareRenderer::~SoftwareRenderer()
{
    Destroy();
    Sdl::DestroyRenderer(mRenderer);
    mRenderer = nullptr;
}

void SoftwareRenderer::Destroy()
{
    Sdl::DestroyTexture(mBackBuffer);
    mBackBuffer = nullptr;
    mPendingPixels = nullptr;
    ForgetDirectPath();
}

void SoftwareRenderer::ForgetDirectPath()
{
    Sdl::DestroyTexture(mDirectTexture);
    mDirectTexture = nullptr;
    mDirectWidth = 0;
    mDirectHeight = 0;
    mDirectFormat = 0;
    for (ColourTable& table : mColourTables)
    {
        table = ColourTable{};
    }
}

bool SoftwareRenderer::Create(SDL_Window* window)
{
    // A renderer made before takes its texture with it.
    Destroy();
    Sdl::DestroyRenderer(mRenderer);
    mRenderer = Sdl::CreateRenderer(window);
    return mRenderer != nullptr;
}

bool SoftwareRenderer::Clear(u8 r, u8 g, u8 b)
{
    mClearR = r;
    mClearG = g;
    mClearB = b;
    return Sdl::ClearRenderer(mRenderer, r, g, b);
}

void SoftwareRenderer::StartFrame(s32 xOff, s32 yOff)
{
    if (mFrameStarted)
    {
        LOG_WARNING("Start frame called before EndFrame");
        return;
    }
    mFrameOffsetX = xOff;
    mFrameOffsetY = yOff;
    mFrameStarted = true;
}

void SoftwareRenderer::EndFrame()
{
    Sdl::PresentRenderer(mRenderer);
    mFrameStarted = false;
    mPendingPixels = nullptr;
}

void SoftwareRenderer::BltBackBuffer(const SDL_Rect* srcRect, const SDL_Rect* dstRect)
{
    if (mPendingPixels && srcRect && dstRect && !mBackBufferFilter && SameRect(*srcRect, mPendingArea) &&
        PresentDirect(*srcRect, *dstRect))
    {
        mPendingPixels = nullptr;
        ++mDirectPresents;
        return;
    }
    UploadPendingArea(srcRect);
    Sdl::RenderTexture(mRenderer, mBackBuffer, srcRect, dstRect);
}

void SoftwareRenderer::UploadPendingArea(const SDL_Rect* srcRect)
{
    if (!mPendingPixels)
    {
        return;
    }
    const u8* pixels = mPendingPixels;
    mPendingPixels = nullptr;
    const s32 bytesPerPixel = Sdl::BytesPerPixelOf(mBackBufferFormat);
    if (srcRect && SameRect(*srcRect, mPendingArea) && bytesPerPixel > 0)
    {
        const SDL_Rect& area = mPendingArea;
        Sdl::UpdateTextureRect(mBackBuffer, area,
                               pixels + static_cast<std::ptrdiff_t>(area.y) * mPendingPitch + area.x * bytesPerPixel,
                               mPendingPitch);
        return;
    }
    // Something else is shown than was announced: the whole memory goes up.
    Sdl::UpdateTexture(mBackBuffer, pixels, mPendingPitch);
}

bool SoftwareRenderer::PresentDirect(const SDL_Rect& srcRect, const SDL_Rect& dstRect)
{
    if (Sdl::BytesPerPixelOf(mBackBufferFormat) != 2 || srcRect.w <= 0 || srcRect.h <= 0 || dstRect.w != srcRect.w)
    {
        return false;
    }
    const s32 lines = dstRect.h / srcRect.h;
    if ((lines != 1 && lines != 2) || dstRect.h != srcRect.h * lines)
    {
        return false;
    }
    // A destination cut by the target's edge is clipped by SDL with its own rounding: leave it to SDL.
    s32 outW = 0;
    s32 outH = 0;
    if (!Sdl::RendererOutputSize(mRenderer, &outW, &outH) || dstRect.x < 0 || dstRect.y < 0 ||
        dstRect.x + dstRect.w > outW || dstRect.y + dstRect.h > outH)
    {
        return false;
    }

    ColourTable& table = mColourTables[static_cast<std::size_t>(lines - 1)];
    if (!table.tried)
    {
        table.tried = true;
        table.usable = BuildColourTable(table, lines);
    }
    if (!table.usable)
    {
        return false;
    }

    if (!mDirectTexture || mDirectWidth != dstRect.w || mDirectHeight != dstRect.h)
    {
        Sdl::DestroyTexture(mDirectTexture);
        mDirectTexture = Sdl::CreateStreamingTexture(mRenderer, mDirectFormat, dstRect.w, dstRect.h);
        mDirectWidth = dstRect.w;
        mDirectHeight = dstRect.h;
        if (!mDirectTexture || !Sdl::SetTextureOpaque(mDirectTexture))
        {
            ForgetDirectPath();
            return false;
        }
    }

    s32 pitch = 0;
    auto* target = static_cast<u8*>(Sdl::LockTexture(mDirectTexture, &pitch));
    if (!target)
    {
        return false;
    }
    const u32* colours = table.colours.data();
    const u8* source = mPendingPixels + static_cast<std::ptrdiff_t>(srcRect.y) * mPendingPitch + srcRect.x * 2;
    const std::size_t rowBytes = static_cast<std::size_t>(dstRect.w) * 4;
    const auto convert = PixelGroups::ProcessorHasAvx2() ? &ConvertRowAvx2 : &ConvertRow;
    for (s32 y = 0; y < srcRect.h; ++y)
    {
        const u8* in = source + static_cast<std::ptrdiff_t>(y) * mPendingPitch;
        u8* firstLine = target + static_cast<std::ptrdiff_t>(y) * lines * pitch;
        convert(in, firstLine, srcRect.w, colours);
        for (s32 repeat = 1; repeat < lines; ++repeat)
        {
            std::memcpy(firstLine + static_cast<std::ptrdiff_t>(repeat) * pitch, firstLine, rowBytes);
        }
    }
    Sdl::UnlockTexture(mDirectTexture);
    return Sdl::RenderTexture(mRenderer, mDirectTexture, nullptr, &dstRect);
}

bool SoftwareRenderer::BuildColourTable(ColourTable& table, s32 lines)
{
    // Only a 32-bit window format can take the table's values as they are.
    const u32 windowFormat = Sdl::WindowPixelFormat(Sdl::WindowOfRenderer(mRenderer));
    if (Sdl::BytesPerPixelOf(windowFormat) != 4)
    {
        return false;
    }
    if (mDirectFormat != 0 && mDirectFormat != windowFormat)
    {
        return false;
    }
    s32 outW = 0;
    s32 outH = 0;
    if (!Sdl::RendererOutputSize(mRenderer, &outW, &outH) || outW < kTableWidth || outH < kTableHeight * lines)
    {
        return false;
    }

    SDL_Texture* every = Sdl::CreateStreamingTexture(mRenderer, mBackBufferFormat, kTableWidth, kTableHeight);
    if (!every)
    {
        return false;
    }
    std::vector<u16> values(65536);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        values[i] = static_cast<u16>(i);
    }
    const SDL_Rect shown{0, 0, kTableWidth, kTableHeight * lines};
    std::vector<u32> read(static_cast<std::size_t>(kTableWidth) * static_cast<std::size_t>(shown.h));
    const bool drawn = Sdl::SetTextureLinearFiltering(every, false) && Sdl::UpdateTexture(every, values.data(), kTableWidth * 2) &&
                       Sdl::RenderTexture(mRenderer, every, nullptr, &shown) &&
                       Sdl::ReadRendererPixelsAs(mRenderer, shown, windowFormat, read.data(), kTableWidth * 4);
    Sdl::DestroyTexture(every);
    // The frame's own drawing starts again from the colour it was cleared to.
    Sdl::ClearRenderer(mRenderer, mClearR, mClearG, mClearB);
    if (!drawn)
    {
        return false;
    }

    table.colours.assign(65536, 0);
    for (s32 row = 0; row < kTableHeight; ++row)
    {
        const u32* first = read.data() + static_cast<std::ptrdiff_t>(row) * lines * kTableWidth;
        for (s32 repeat = 1; repeat < lines; ++repeat)
        {
            // Lines that are not plain repeats are not a scaling this copy can reproduce.
            if (std::memcmp(first, first + static_cast<std::ptrdiff_t>(repeat) * kTableWidth, kTableWidth * 4) != 0)
            {
                table.colours.clear();
                return false;
            }
        }
        std::memcpy(table.colours.data() + static_cast<std::ptrdiff_t>(row) * kTableWidth, first, kTableWidth * 4);
    }
    mDirectFormat = windowFormat;
    return true;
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
    mPendingPixels = nullptr;
    return Sdl::UpdateTexture(mBackBuffer, pixels, pitch);
}

bool SoftwareRenderer::UpdateBackBufferArea(const void* pixels, s32 pitch, const SDL_Rect& area)
{
    if (!mBackBuffer)
    {
        return false;
    }
    // An area outside the texture cannot be shown from it: upload everything as before.
    if (area.x < 0 || area.y < 0 || area.w <= 0 || area.h <= 0 || area.x + area.w > mBackBufferWidth ||
        area.y + area.h > mBackBufferHeight)
    {
        return UpdateBackBuffer(pixels, pitch);
    }
    mPendingPixels = static_cast<const u8*>(pixels);
    mPendingPitch = pitch;
    mPendingArea = area;
    return true;
}

void SoftwareRenderer::CreateBackBuffer(bool filter, u32 format, s32 w, s32 h)
{
    // One texture serves every present and is made anew only for a new size or pixel format.
    // Under a GL renderer whose buffer swap never flushes (the offscreen driver's), a texture
    // dropped every frame stays queued with its pixels and the process grows without end.
    if (mBackBuffer && mBackBufferWidth == w && mBackBufferHeight == h && mBackBufferFormat == format)
    {
        if (mBackBufferFilter != filter)
        {
            Sdl::SetTextureLinearFiltering(mBackBuffer, filter);
            mBackBufferFilter = filter;
        }
        return;
    }

    // The colour tables belong to the old format; the direct texture may stay.
    const bool formatChanged = mBackBufferFormat != format;
    Sdl::DestroyTexture(mBackBuffer);
    mBackBuffer = nullptr;
    mPendingPixels = nullptr;
    if (formatChanged)
    {
        ForgetDirectPath();
    }
    mBackBuffer = Sdl::CreateStreamingTexture(mRenderer, format, w, h);
    if (mBackBuffer)
    {
        Sdl::SetTextureLinearFiltering(mBackBuffer, filter);
    }
    mBackBufferWidth = w;
    mBackBufferHeight = h;
    mBackBufferFormat = format;
    mBackBufferFilter = filter;
}

void SoftwareRenderer::SetTPage(u16 tPage)
{
    PSX_TPage_Change_4F6430(static_cast<s16>(tPage));
}

void SoftwareRenderer::SetClip(Prim_PrimClipper& clipper)
{
    const s16 x = clipper.mX;
    const s16 y = clipper.mY;
    const s16 w = Prim_PrimClipper_GetWidth(&clipper);
    const s16 h = Prim_PrimClipper_GetHeight(&clipper);

    sPSX_EMU_DrawEnvState_C3D080.mClipRect = PSX_RECT{x, y, w, h};
    PSX_SetDrawEnv_Impl_4FE420(x * 16, y * 16, (x + w) * 16 - 16, (y + h) * 16 - 16, 500, nullptr);
}

void SoftwareRenderer::SetScreenOffset(Prim_ScreenOffset& /*offset*/)
{
    // The walk records the offset that the present uses.
}

void SoftwareRenderer::PalFree(const PalAllocRecord& record)
{
    Pal_free_483390(PSX_Point{record.x, record.y}, record.depth);
}

bool SoftwareRenderer::PalAlloc(PalAllocRecord& record)
{
    PSX_RECT found{};
    const bool allocated = Pal_Allocate_483110(found, static_cast<u32>(record.depth)) != 0;
    record.x = allocated ? found.x : 0;
    record.y = allocated ? found.y : 0;
    return allocated;
}

void SoftwareRenderer::PalSetData(const PalAllocRecord& record, const u8* pPixels)
{
    const PSX_RECT rect{record.x, record.y, record.depth, 1};
    PSX_LoadImage16_4F5E20(&rect, pPixels);
}

s32 SoftwareRenderer::Upload(BitDepth bitDepth, const PSX_RECT& rect, const u8* pPixels)
{
    switch (bitDepth)
    {
        case BitDepth::e16Bit:
            return PSX_LoadImage16_4F5E20(&rect, pPixels);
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
