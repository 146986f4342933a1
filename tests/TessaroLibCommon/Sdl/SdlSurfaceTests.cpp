/*
 * Checks Sdl::LoadBmpFromMemory against SDL's own BMP loader. PatternBmp builds a complete BMP
 * file in memory, and ExpectSameAsLibraryLoader decodes those bytes both ways and compares pixel
 * format, size, palette and pixels. The last case feeds a truncated file and expects a null
 * surface together with an error text.
 */
#include "Sdl/SdlSurface.hpp"
#include "Sdl/SdlSystem.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <tuple>
#include <vector>

namespace SdlSurfaceTests {

namespace {

// A bottom-up BMP of the given depth whose pixel bytes follow a fixed pattern.
std::vector<u8> PatternBmp(s32 width, s32 height, u16 bitsPerPixel, u32 colours)
{
    // BMP rows are padded to a multiple of four bytes. Width 13 at 1 bit gives (13 + 31) / 32 = 1
    // word, so 4 bytes; width 753 gives 24 words, so 96 bytes.
    const u32 rowBytes = ((static_cast<u32>(width) * bitsPerPixel + 31) / 32) * 4;
    // A colour count of 0 in the header stands for a full palette, so 2 entries at 1 bit and 16 at
    // 4 bits are still written.
    const u32 paletteEntries = colours ? colours : (1u << bitsPerPixel);
    const u32 pixelOffset = 14 + 40 + 4 * paletteEntries;
    const u32 size = pixelOffset + rowBytes * static_cast<u32>(height);
    std::vector<u8> file(size, 0);
    const auto put16 = [&](u32 at, u32 v) {
        file[at] = static_cast<u8>(v);
        file[at + 1] = static_cast<u8>(v >> 8);
    };
    const auto put32 = [&](u32 at, u32 v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, size);
    put32(10, pixelOffset);
    put32(14, 40);
    put32(18, static_cast<u32>(width));
    put32(22, static_cast<u32>(height));
    put16(26, 1);
    put16(28, bitsPerPixel);
    put32(34, rowBytes * static_cast<u32>(height));
    put32(46, colours);
    for (u32 i = 0; i < paletteEntries; ++i)
    {
        // Entries are stored blue, green, red and a fourth byte that stays 0. The casts keep the
        // low eight bits, so 200 - 30 * 7 wraps to 246.
        file[54 + 4 * i] = static_cast<u8>(40 * i + 10);
        file[55 + 4 * i] = static_cast<u8>(200 - 30 * i);
        file[56 + 4 * i] = static_cast<u8>(7 * i);
    }
    for (u32 i = pixelOffset; i < size; ++i)
    {
        file[i] = static_cast<u8>(i * 37 + 11);
    }
    return file;
}

// Our decoding of 1-bit images must give what the library's own loader gives.
void ExpectSameAsLibraryLoader(const std::vector<u8>& file)
{
    SDL_Surface* ours = Sdl::LoadBmpFromMemory(file.data(), file.size());
    // The last argument makes SDL close the stream itself; the bytes stay owned by the caller's
    // vector.
    SDL_Surface* theirs = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    ASSERT_NE(ours, nullptr) << Sdl::LastError();
    ASSERT_NE(theirs, nullptr) << SDL_GetError();
    EXPECT_EQ(ours->format->format, theirs->format->format);
    ASSERT_EQ(ours->w, theirs->w);
    ASSERT_EQ(ours->h, theirs->h);
    ASSERT_NE(ours->format->palette, nullptr);
    ASSERT_NE(theirs->format->palette, nullptr);
    for (s32 i = 0; i < 2; ++i)
    {
        const SDL_Color a = ours->format->palette->colors[i];
        const SDL_Color b = theirs->format->palette->colors[i];
        EXPECT_EQ(std::tie(a.r, a.g, a.b), std::tie(b.r, b.g, b.b)) << "palette entry " << i;
    }
    for (s32 y = 0; y < ours->h; ++y)
    {
        const auto* a = static_cast<const u8*>(ours->pixels) + y * ours->pitch;
        const auto* b = static_cast<const u8*>(theirs->pixels) + y * theirs->pitch;
        // Rows are compared over the width, one byte per pixel, because bytes between the width
        // and the pitch are padding that need not agree.
        ASSERT_EQ(std::vector<u8>(a, a + ours->w), std::vector<u8>(b, b + theirs->w)) << "row " << y;
    }
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);
}

} // namespace

TEST(SdlBmpTest, OneBitImagesDecodeAsTheLibraryDecodesThem)
{
    // Widths with and without a partial last byte, and the debug font's shape.
    for (const s32 width : {1, 8, 13, 64, 753})
    {
        SCOPED_TRACE(width);
        ExpectSameAsLibraryLoader(PatternBmp(width, 10, 1, 2));
        ExpectSameAsLibraryLoader(PatternBmp(width, 3, 1, 0));
    }
}

TEST(SdlBmpTest, OtherImagesAndBrokenFilesGoToTheLibraryLoader)
{
    ExpectSameAsLibraryLoader(PatternBmp(9, 4, 4, 0));

    // Pixel data cut short: no surface, an error text, and no read past the buffer.
    std::vector<u8> cut = PatternBmp(64, 10, 1, 2);
    // Ten rows of 8 bytes make 80 bytes of pixels; 75 remain while the header still announces the
    // full size.
    cut.resize(cut.size() - 5);
    EXPECT_EQ(Sdl::LoadBmpFromMemory(cut.data(), cut.size()), nullptr);
    EXPECT_FALSE(Sdl::LastError().empty());
}

} // namespace SdlSurfaceTests
