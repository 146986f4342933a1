/*
 * Fills rectangles of 16-bit pixels. Clearing an image locks video memory, cuts the rectangle to
 * it and leaves the writing to FillRows; each way out after a successful lock also unlocks.
 */
#include "Renderer/Tiles.hpp"

#include "Psx/Psx.hpp"
#include "Renderer/Bitmap.hpp"

#include <algorithm>

void FillRows(u16* first, s32 width, s32 height, s32 pitchInPixels, u16 value)
{
    if (width <= 0 || height <= 0)
    {
        return;
    }
    for (s32 row = 0; row < height; ++row)
    {
        // Widened before multiplying so that a large row offset cannot overflow 32 bits.
        std::fill_n(first + static_cast<std::ptrdiff_t>(row) * pitchInPixels, width, value);
    }
}

s32 PSX_ClearImage_4F5BD0(const PSX_RECT* rect, u8 r, u8 g, u8 b)
{
    Bitmap* vram = GetPsxVram();
    u8* pixels = static_cast<u8*>(BMP_Lock_4F1FF0(vram));
    if (!pixels)
    {
        return 0;
    }

    // The console's memory is 1024 x 512; a smaller bitmap bounds the fill by its own size.
    const s32 maxX = std::min(kPsxVramWidth, vram->mWidth) - 1;
    const s32 maxY = std::min(kPsxVramHeight, vram->mHeight) - 1;

    const s32 x = rect->x;
    const s32 y = rect->y;
    const s32 lastX = x + rect->w - 1;
    const s32 lastY = y + rect->h - 1;
    if (x > maxX || y > maxY || lastX < 0 || lastY < 0)
    {
        BMP_unlock_4F2100(vram);
        return 0;
    }

    // The first and last columns are both inclusive. An x of -10 with a width of 20 gives columns
    // 0 to 9, so 10 pixels.
    const s32 left = std::clamp(x, 0, maxX);
    const s32 right = std::min(lastX, maxX);
    const s32 top = std::clamp(y, 0, maxY);
    const s32 bottom = std::min(lastY, maxY);

    // The low three bits of each channel are dropped. White becomes 0xFFFF and black 0x0020, not
    // zero.
    const u16 value = static_cast<u16>((1 << 5) | ((r >> 3) << 11) | ((g >> 3) << 6) | (b >> 3));
    const s32 pitchInPixels = vram->mPitch / static_cast<s32>(sizeof(u16));
    u16* first = reinterpret_cast<u16*>(pixels) + static_cast<std::ptrdiff_t>(top) * pitchInPixels + left;
    FillRows(first, right - left + 1, bottom - top + 1, pitchInPixels, value);

    BMP_unlock_4F2100(vram);
    return 1;
}
