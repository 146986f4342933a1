#include "Sdl/SdlSurface.hpp"

#include "Core/ByteReader.hpp"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace Sdl {

SDL_Surface* CreateSurface(s32 width, s32 height, s32 bitsPerPixel, u32 redMask, u32 greenMask, u32 blueMask)
{
    if (SDL_MasksToPixelFormatEnum(bitsPerPixel, redMask, greenMask, blueMask, 0) == SDL_PIXELFORMAT_UNKNOWN)
    {
        SDL_SetError("No pixel format for %d bits with masks %08x %08x %08x", bitsPerPixel, redMask, greenMask,
                     blueMask);
        return nullptr;
    }
    return SDL_CreateRGBSurface(0, width, height, bitsPerPixel, redMask, greenMask, blueMask, 0);
}

SDL_Surface* CreateXrgb1555Surface(s32 width, s32 height)
{
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, SDL_PIXELFORMAT_XRGB1555);
}

SDL_Surface* CreateAbgr8888Surface(s32 width, s32 height)
{
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
}

namespace {

// Eight palette indices, one byte each in memory order, for each byte of 1-bit pixels (leftmost
// pixel in the top bit).
constexpr std::array<u64, 256> BuildBitsToIndices()
{
    std::array<u64, 256> table{};
    for (u32 bits = 0; bits < 256; ++bits)
    {
        for (u32 i = 0; i < 8; ++i)
        {
            table[bits] |= static_cast<u64>((bits >> (7 - i)) & 1) << (8 * i);
        }
    }
    return table;
}
constexpr std::array<u64, 256> kBitsToIndices = BuildBitsToIndices();

// Uncompressed 1-bit images (the debug font) are decoded here: the text path decodes its font at
// every call, and the library's general loader expands bits one pixel at a time. Null when the
// file is not of that kind, so that the general loader takes it.
SDL_Surface* LoadOneBitBmp(const void* data, std::size_t size)
{
    ByteReader in(data, size);
    const u16 magic = in.U16();
    in.Skip(8);
    const u32 pixelOffset = in.U32();
    const u32 infoSize = in.U32();
    const s32 width = in.S32();
    const s32 height = in.S32();
    const u16 planes = in.U16();
    const u16 bitsPerPixel = in.U16();
    const u32 compression = in.U32();
    in.Skip(12);
    u32 colours = in.U32();
    // Bottom-up rows only; 16-bit sizes keep every product below in range.
    if (!in.Ok() || magic != 0x4D42 || infoSize != 40 || planes != 1 || bitsPerPixel != 1 || compression != 0 ||
        width <= 0 || width > 0xFFFF || height <= 0 || height > 0xFFFF || colours > 2)
    {
        return nullptr;
    }
    colours = colours ? colours : 2;
    const std::size_t rowBytes = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    if (!in.Seek(14 + infoSize) || !in.Has(4 * colours) || pixelOffset > size ||
        size - pixelOffset < rowBytes * static_cast<std::size_t>(height))
    {
        return nullptr;
    }

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 8, SDL_PIXELFORMAT_INDEX8);
    if (!surface)
    {
        return nullptr;
    }
    SDL_Color palette[2]{};
    for (u32 i = 0; i < colours; ++i)
    {
        palette[i].b = in.U8();
        palette[i].g = in.U8();
        palette[i].r = in.U8();
        in.U8();
        palette[i].a = 0xFF;
    }
    SDL_SetPaletteColors(surface->format->palette, palette, 0, static_cast<int>(colours));

    const u8* bits = static_cast<const u8*>(data) + pixelOffset;
    for (s32 y = 0; y < height; ++y)
    {
        const u8* source = bits + (height - 1 - y) * rowBytes;
        u8* row = static_cast<u8*>(surface->pixels) + y * surface->pitch;
        s32 x = 0;
        for (; x + 8 <= width; x += 8)
        {
            std::memcpy(row + x, &kBitsToIndices[source[x >> 3]], 8);
        }
        for (; x < width; ++x)
        {
            row[x] = static_cast<u8>((source[x >> 3] >> (7 - (x & 7))) & 1);
        }
    }
    return surface;
}

} // namespace

SDL_Surface* LoadBmpFromMemory(const void* data, std::size_t size)
{
    if (!data || size > static_cast<std::size_t>(INT32_MAX))
    {
        SDL_SetError("No image data");
        return nullptr;
    }
    if (SDL_Surface* surface = LoadOneBitBmp(data, size))
    {
        return surface;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!stream)
    {
        return nullptr;
    }
    // The loader closes the stream.
    return SDL_LoadBMP_RW(stream, 1);
}

void FreeSurface(SDL_Surface* surface)
{
    SDL_FreeSurface(surface);
}

bool SurfaceIsLocked(const SDL_Surface* surface)
{
    return surface && surface->locked != 0;
}

bool LockSurface(SDL_Surface* surface)
{
    return surface && SDL_LockSurface(surface) == 0;
}

void UnlockSurface(SDL_Surface* surface)
{
    if (surface)
    {
        SDL_UnlockSurface(surface);
    }
}

void* SurfacePixels(SDL_Surface* surface)
{
    return surface ? surface->pixels : nullptr;
}

s32 SurfacePitch(SDL_Surface* surface)
{
    return surface ? surface->pitch : 0;
}

s32 SurfaceBitsPerPixel(SDL_Surface* surface)
{
    return surface ? surface->format->BitsPerPixel : 0;
}

u32 SurfacePixelFormat(SDL_Surface* surface)
{
    return surface ? surface->format->format : static_cast<u32>(SDL_PIXELFORMAT_UNKNOWN);
}

bool BlitSurface(SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Surface* destination, s32 x, s32 y)
{
    // SDL clips the destination rectangle in place, so it gets a copy.
    SDL_Rect at{x, y, 0, 0};
    return SDL_BlitSurface(source, sourceRect, destination, &at) == 0;
}

bool BlitSurfaceScaled(SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Surface* destination,
                       const SDL_Rect* destinationRect)
{
    // SDL clips the rectangles in place, so it gets copies; its scaled blit samples the nearest
    // pixel. Alpha is copied, not blended.
    SDL_Rect from{};
    SDL_Rect to{};
    if (sourceRect)
    {
        from = *sourceRect;
    }
    if (destinationRect)
    {
        to = *destinationRect;
    }
    if (!source || SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE) != 0)
    {
        return false;
    }
    return SDL_BlitScaled(source, sourceRect ? &from : nullptr, destination, destinationRect ? &to : nullptr) == 0;
}

bool FillSurfaceRect(SDL_Surface* surface, const SDL_Rect* rect, u32 colour)
{
    return SDL_FillRect(surface, rect, colour) == 0;
}

} // namespace Sdl
