/*
 * Creates, locks, copies, fills and frees bitmaps that each own one SDL surface, and draws debug
 * text into them. A format code given at creation picks the depth and channel masks and later
 * decides how a colour is packed. Direct pixel access goes through the lock, which fills in the
 * pixel pointer and pitch, while copies, fills and text work on the surface itself. Freeing ends a
 * lock, lets the display code finish with the bitmap and then releases the surface, in that order.
 */
#include "Renderer/Bitmap.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Renderer/DebugFontImage.hpp"
#include "Renderer/VGA.hpp"
#include "Sdl/SdlSurface.hpp"
#include "Sdl/SdlSystem.hpp"

#include <SDL_rect.h>

#include <cstdio>
#include <cstdlib>

Bitmap* spBitmap_C2D038 = nullptr;
Bitmap sPsxVram_C1D160;
s32 sNumRenderedPrims_C2D03C = 0;

namespace {

// Ties a format code to the depth and channel masks its surface is created with. Codes 115 and 116
// are 15 and 16 with red and blue exchanged.
struct FormatLayout
{
    s32 code;
    s32 bits;
    u32 redMask;
    u32 greenMask;
    u32 blueMask;
};

// The codes that have a pixel format.
constexpr FormatLayout kFormatLayouts[] = {
    {15, 16, 0x7C00, 0x03E0, 0x001F},      {16, 16, 0xF800, 0x07E0, 0x001F},   {24, 24, 0xFF0000, 0xFF00, 0xFF},
    {32, 32, 0xFF0000, 0xFF00, 0xFF},      {115, 16, 0x001F, 0x03E0, 0x7C00}, {116, 16, 0x001F, 0x07E0, 0xF800},
};

// The result points into the constant table, so it stays valid and is not to be freed. Null means
// the code has no masks here, as with 1, 2, 4 and 8.
const FormatLayout* FindLayout(s32 code)
{
    for (const FormatLayout& layout : kFormatLayouts)
    {
        if (layout.code == code)
        {
            return &layout;
        }
    }
    return nullptr;
}

// Right and bottom are exclusive: edges 10, 20, 30, 50 become a rectangle at (10, 20), 20 wide and
// 30 high.
SDL_Rect ToSdlRect(const RECT& rect)
{
    return SDL_Rect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// The log must reach its file before the process goes.
[[noreturn]] void EndProcess()
{
    Logging::FlushAll();
    std::fflush(stdout);
    std::fflush(stderr);
    std::abort();
}

} // namespace

s32 BMP_New_4F1990(Bitmap* bitmap, s32 width, s32 height, s32 formatCode, s32 extra)
{
    // These arguments are refused before the bitmap is touched. Later failures leave it empty, and
    // a surface it already held must have been freed by then, because the reset drops the pointer.
    if (!bitmap || width <= 0 || height <= 0)
    {
        return -1;
    }

    *bitmap = Bitmap{};

    const s32 bits = BMP_New_convert_BPP_4F1CC0(formatCode);
    if (bits == -1)
    {
        Error_PushErrorRecord_4F2920("BMP", 170, -1, "BMP_New: bits per pixel not supported");
        return -1;
    }

    const FormatLayout* layout = FindLayout(formatCode);
    // Codes 1, 2, 4 and 8 pass the depth conversion above and end here, since they have no layout.
    if (!layout)
    {
        Sys_FatalError("bbp not supported");
    }

    SDL_Surface* surface =
        Sdl::CreateSurface(width, height, layout->bits, layout->redMask, layout->greenMask, layout->blueMask);
    if (!surface)
    {
        LOG_ERROR("Surface creation failed: " << Sdl::LastError());
        return -1;
    }

    bitmap->mSurface = surface;
    bitmap->mWidth = width;
    bitmap->mHeight = height;
    bitmap->mBitsPerPixel = static_cast<u8>(bits);
    // One lock and unlock records the pitch, so mPitch can be read before anyone locks the bitmap.
    // The surface has to be stored first, as the lock works from mSurface.
    BMP_Lock_4F1FF0(bitmap);
    BMP_unlock_4F2100(bitmap);
    bitmap->mFormatCode = static_cast<u8>(formatCode);
    bitmap->mExtra = extra;
    return 0;
}

s32 BMP_New_convert_BPP_4F1CC0(s32 formatCode)
{
    switch (formatCode)
    {
        case 1:
        case 2:
        case 4:
        case 8:
            return formatCode;
        case 15:
        case 16:
        case 115:
        case 116:
            return 16;
        case 24:
            return 24;
        case 32:
            return 32;
        default:
            return -1;
    }
}

void Bmp_Free_4F1950(Bitmap* bitmap)
{
    if (!bitmap || !bitmap->mSurface)
    {
        return;
    }
    // Unlocking needs the surface, so it comes before the release. The bitmap is empty afterwards,
    // which makes a second free do nothing.
    BMP_unlock_4F2100(bitmap);
    // A present may still owe the window surface this bitmap's pixels.
    VGA_BitmapFreeing(bitmap);
    Sdl::FreeSurface(bitmap->mSurface);
    *bitmap = Bitmap{};
}

void* BMP_Lock_4F1FF0(Bitmap* bitmap)
{
    if (!bitmap)
    {
        return nullptr;
    }
    // Locks are not counted: locking again returns the same pointer, and a single unlock ends the
    // lock for every holder. When SDL refuses the lock the pointer stays null and null is
    // returned.
    if (!bitmap->mLockedPixels && bitmap->mSurface && Sdl::LockSurface(bitmap->mSurface))
    {
        bitmap->mPitch = Sdl::SurfacePitch(bitmap->mSurface);
        bitmap->mLockedPixels = Sdl::SurfacePixels(bitmap->mSurface);
    }
    return bitmap->mLockedPixels;
}

void BMP_unlock_4F2100(Bitmap* bitmap)
{
    if (bitmap && bitmap->mLockedPixels)
    {
        Sdl::UnlockSurface(bitmap->mSurface);
        bitmap->mLockedPixels = nullptr;
    }
}

s32 BMP_Blt_4F1E50(Bitmap* destination, s32 x, s32 y, Bitmap* source, const RECT* sourceRect, s32 flags)
{
    if (flags != 0)
    {
        Sys_FatalError("Flags not supported");
    }
    if (!destination || !source)
    {
        return -1;
    }

    SDL_Rect rect{};
    // Without a source rectangle null is handed on, not the empty rectangle, which would select
    // nothing.
    if (sourceRect)
    {
        rect = ToSdlRect(*sourceRect);
    }
    return Sdl::BlitSurface(source->mSurface, sourceRect ? &rect : nullptr, destination->mSurface, x, y) ? 0 : -1;
}

s32 BMP_ClearRect_4F1EE0(Bitmap* bitmap, const RECT* rect, u32 colour)
{
    if (!bitmap)
    {
        return -1;
    }

    SDL_Rect area{};
    if (rect)
    {
        area = ToSdlRect(*rect);
    }
    return Sdl::FillSurfaceRect(bitmap->mSurface, rect ? &area : nullptr, colour) ? 0 : -1;
}

// Packs components of 0 to 255; they are not clamped, so a larger value would spill into a
// neighbouring channel. For code 16, (255, 128, 64) gives 0xF800 | 0x0400 | 0x0008 = 0xFC08.
s32 Bmp_Convert_Colour_4F17D0(const Bitmap* bitmap, s32 r, s32 g, s32 b)
{
    if (!bitmap)
    {
        return 0;
    }

    switch (bitmap->mFormatCode)
    {
        case 15:
            return (r & 0xF8) << 7 | (g & 0xF8) << 2 | b >> 3;
        case 16:
            return (r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3;
        case 24:
        case 32:
            return r << 16 | g << 8 | b;
        case 115:
            return (b & 0xF8) << 7 | (g & 0xF8) << 2 | r >> 3;
        case 116:
            return (b & 0xF8) << 8 | (g & 0xFC) << 3 | r >> 3;
        case 124:
        case 132:
            return b << 16 | g << 8 | r;
        default:
            return 0;
    }
}

void BMP_Draw_String_4F2230(Bitmap* bitmap, s32 x, s32 y, u32 /*colour*/, s32 /*flags*/, const char* text)
{
    if (!bitmap || !text)
    {
        return;
    }

    const auto& file = DebugFontImage::BmpFile();
    SDL_Surface* font = Sdl::LoadBmpFromMemory(file.data(), file.size());
    if (!font)
    {
        LOG_ERROR("The debug font cannot be decoded: " << Sdl::LastError());
        EndProcess();
    }

    s32 penX = x;
    // A character that is neither a space nor in the font's range is passed over without moving
    // the pen.
    for (const char* p = text; *p != '\0'; ++p)
    {
        const char c = *p;
        // The font has no glyph for a space, so its cell is filled with 0 to cover what was there,
        // just as a glyph's black background does.
        if (c == ' ')
        {
            SDL_Rect cell{penX, y, DebugFontImage::kCellWidth, DebugFontImage::kHeight};
            Sdl::FillSurfaceRect(bitmap->mSurface, &cell, 0);
            penX += DebugFontImage::kCellWidth;
        }
        else if (c >= DebugFontImage::kFirstChar && c <= DebugFontImage::kLastChar)
        {
            // 'A' is 32 characters after '!', so its cell starts at x = 256 in the font image.
            const s32 cellX = (c - DebugFontImage::kFirstChar) * DebugFontImage::kCellWidth;
            const SDL_Rect glyph{cellX, 0, DebugFontImage::kCellWidth, DebugFontImage::kHeight};
            if (!Sdl::BlitSurface(font, &glyph, bitmap->mSurface, penX, y))
            {
                LOG_ERROR("Glyph copy failed: " << Sdl::LastError());
                EndProcess();
            }
            penX += DebugFontImage::kCellWidth;
        }
    }

    Sdl::FreeSurface(font);
}

s32 BMP_Get_Font_Height_4F21F0()
{
    return DebugFontImage::kHeight;
}

// Bitmaps offer no device context: the caller gets null, and the matching release has nothing to
// undo.
void* BMP_Get_DC_4F2150(Bitmap* /*bitmap*/)
{
    return nullptr;
}

void BMP_Release_DC_4F21A0(Bitmap* /*bitmap*/, void* /*dc*/)
{
}
