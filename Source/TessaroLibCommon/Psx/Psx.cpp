#include "Psx/Psx.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/PixelGroups.hpp"
#include "Renderer/VGA.hpp"
#include "Sdl/SdlSurface.hpp"
#include "Sys/GameWindow.hpp"

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

PSX_DRAWENV sPSX_EMU_DrawEnvState_C3D080 = {};
bool turn_off_rendering_BD0F20 = false;
bool sPsxEMU_show_vram_BD1465 = false;
// Set by the ordering-table walk.
s32 sScreenXOffSet_BD30E4 = 0;
s32 sScreenYOffset_BD30A4 = 0;

namespace {
PsxEmuCallback sPsxEmuCallbacks[2] = {};
bool sPsxVramAllocated = false;

// The bitmap's format code for each display type; 0 (no format) for a type without one.
s32 VramFormatCode(s32 displayType)
{
    switch (displayType)
    {
    case 2:
        return 16;
    case 3:
        return 116;
    case 4:
        return 15;
    case 5:
        return 115;
    default:
        return 0;
    }
}

// Address of pixel (x, y) in locked video memory.
u16* VramPixel(u8* pixels, s32 x, s32 y)
{
    return reinterpret_cast<u16*>(pixels + static_cast<std::ptrdiff_t>(y) * GetPsxVram()->mPitch) + x;
}

u16 VramToConsoleColour(u16 pixel)
{
    return static_cast<u16>(((pixel >> 11) & 31) | (((pixel >> 6) & 31) << 5) | ((pixel & 31) << 10) |
                            (((pixel >> 5) & 1) << 15));
}
} // namespace

void PSX_EMU_SetCallBack_4F9430(s32 index, PsxEmuCallback callback)
{
    if (index == 0 || index == 1)
    {
        sPsxEmuCallbacks[index] = callback;
    }
}

PsxEmuCallback PSX_EMU_GetCallBack(s32 index)
{
    return (index == 0 || index == 1) ? sPsxEmuCallbacks[index] : nullptr;
}

void PSX_EMU_Init_4F9CD0(bool showVram)
{
    // Clearing the record of live video memory would leak its surface and leave the allocated
    // mark on an empty record.
    PSX_EMU_VideoDeAlloc_4FA010();
    sPsxVram_C1D160 = Bitmap{};
    sPsxEmuCallbacks[0] = nullptr;
    sPsxEmuCallbacks[1] = nullptr;
    sPsxEMU_show_vram_BD1465 = showVram;
    FillReciprocalTables();
}

s32 PSX_EMU_VideoAlloc_4F9D70()
{
    if (!sPsxVramAllocated)
    {
        if (sVGA_DisplayType_BD1468 == 1)
        {
            // An 8-bit window gets 15-bit video memory.
            if (BMP_New_4F1990(&sPsxVram_C1D160, kPsxVramWidth, kPsxVramHeight, 15, 1) != 0)
            {
                Error_PushErrorRecord_4F2920("PSXEMU", 405, -1, "PSXEMU_VideoAlloc: can't alloc PSX-VRAM");
                return -1;
            }
            sVGA_DisplayType_BD1468 = 4;
        }
        else if (BMP_New_4F1990(&sPsxVram_C1D160, kPsxVramWidth, kPsxVramHeight,
                                VramFormatCode(sVGA_DisplayType_BD1468), 1) != 0)
        {
            Error_PushErrorRecord_4F2920("PSXEMU", 414, -1, "PSXEMU_VideoAlloc: can't alloc PSX-VRAM");
            return -1;
        }
        sPsxVramAllocated = true;
    }

    const PSX_RECT all = {0, 0, kPsxVramWidth, kPsxVramHeight};
    PSX_ClearImage_4F5BD0(&all, 0, 0, 0);
    return 0;
}

void PSX_EMU_VideoDeAlloc_4FA010()
{
    if (sPsxVramAllocated)
    {
        Bmp_Free_4F1950(&sPsxVram_C1D160);
        sPsxVramAllocated = false;
    }
}

void Init_VGA_AndPsxVram_494690()
{
    VGA_FullScreenSet_4F31F0(true);
    VGA_DisplaySet_4F32C0(640, 480, 16, 2, nullptr);
    const RECT screen = {0, 0, 640, 480};
    VGA_ClearRect_4F4CF0(&screen, 0);

    const s32 pixelFormat = VGA_GetPixelFormat_4F3EE0();
    // A 32-bit screen takes the 16-bit rows here.
    const s32 displayType = DisplayTypeOfPixelFormat(pixelFormat == 32 ? 16 : pixelFormat);
    if (displayType == 0)
    {
        Error_WarningMessageBox_4F2D80(
            "This program requires a high-color display mode of 32768 or 65536 colors at 640x480 resolution.");
        Error_ShowErrorStackToUser_4F2A70(false);
        return;
    }
    PSX_EMU_SetDispType_4F9960(displayType);
}

Bitmap* GetPsxVram()
{
    return &sPsxVram_C1D160;
}

namespace {
// Locks video memory and puts the rectangle there from the packed rows of the source, through
// put(top-left pixel, video-memory pitch in bytes, source rows' bytes).
// The rectangle has been found inside video memory.
template <class PutRows>
s32 LoadRows(const PSX_RECT* rect, PutRows&& put)
{
    u8* vram = static_cast<u8*>(BMP_Lock_4F1FF0(GetPsxVram()));
    if (!vram)
    {
        Error_PushErrorRecord_4F2920("LIBGPU", 678, -1, "LoadImage: can't lock the _psxemu_videomem");
        return 1;
    }
    if (rect->w > 0 && rect->h > 0)
    {
        put(reinterpret_cast<u8*>(VramPixel(vram, rect->x, rect->y)), static_cast<std::size_t>(GetPsxVram()->mPitch),
            static_cast<std::size_t>(rect->w) * sizeof(u16));
    }
    BMP_unlock_4F2100(GetPsxVram());
    return 1;
}

// Rows of animation frames and palettes are short: those of 16 to 64 bytes are copied with
// overlapping 16-byte moves in place of a call.
void CopyRow(u8* to, const u8* from, std::size_t bytes)
{
    if (bytes < 16 || bytes > 64)
    {
        std::memcpy(to, from, bytes);
        return;
    }
    const auto move = [&](std::size_t at) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at)));
    };
    move(0);
    move(bytes - 16);
    if (bytes > 32)
    {
        move(16);
        move(bytes - 32);
    }
}

// Whether any of the bytes [from, from + count) is a byte of video memory.
bool MeetsVideoMemory(const u8* from, std::size_t count)
{
    const Bitmap* vram = GetPsxVram();
    const auto* pixels = static_cast<const u8*>(Sdl::SurfacePixels(vram->mSurface));
    if (!pixels || count == 0 || vram->mPitch <= 0 || vram->mHeight <= 0)
    {
        return false;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(from);
    const auto vramStart = reinterpret_cast<std::uintptr_t>(pixels);
    const std::uintptr_t vramBytes = static_cast<std::uintptr_t>(vram->mPitch) * static_cast<std::uintptr_t>(vram->mHeight);
    return start < vramStart + vramBytes && vramStart < start + count;
}
} // namespace

s32 PSX_LoadImage_4F5FB0(const PSX_RECT* rect, const u8* pixels)
{
    if (!PSX_Rect_IsInFrameBuffer_4FA050(rect))
    {
        return 0;
    }
    return LoadRows(rect, [&](u8* to, std::size_t pitch, std::size_t rowBytes) {
        for (s32 row = 0; row < rect->h; ++row)
        {
            CopyRow(to + row * pitch, pixels + row * rowBytes, rowBytes);
        }
    });
}

s32 PSX_LoadImage16_4F5E20(const PSX_RECT* rect, const u8* consoleColours)
{
    // Nothing of a rectangle outside video memory is loaded, so none of the source is read.
    if (!PSX_Rect_IsInFrameBuffer_4FA050(rect))
    {
        return 0;
    }
    const u32 count = (rect->w > 0 && rect->h > 0) ? static_cast<u32>(rect->w) * static_cast<u32>(rect->h) : 0;
    // Rows are converted straight into video memory, unless the colours come from video memory
    // itself: a row converted there could land on colours still to be read, so those are
    // converted in a buffer of their own first.
    if (!MeetsVideoMemory(consoleColours, std::size_t{count} * sizeof(u16)))
    {
        return LoadRows(rect, [&](u8* to, std::size_t pitch, std::size_t rowBytes) {
            ConvertConsoleColourRows(consoleColours, rowBytes, to, pitch, static_cast<u32>(rect->w),
                                     static_cast<u32>(rect->h), PixelGroupWidth::eWidest);
        });
    }
    u16* converted = new (std::nothrow) u16[count > 0 ? count : 1];
    if (!converted)
    {
        Error_PushErrorRecord_4F2920("LIBGPU", 579, -1, "LoadImage16: can't do color conversion.");
        return PSX_LoadImage_4F5FB0(rect, consoleColours);
    }
    // The source may not be 2-byte aligned.
    ConvertConsoleColours(consoleColours, converted, count, PixelGroupWidth::eWidest);
    const s32 result = PSX_LoadImage_4F5FB0(rect, reinterpret_cast<const u8*>(converted));
    delete[] converted;
    return result;
}

s32 PSX_StoreImage_4F5E90(const PSX_RECT* rect, u16* out)
{
    if (!PSX_Rect_IsInFrameBuffer_4FA050(rect))
    {
        return 0;
    }
    u8* vram = static_cast<u8*>(BMP_Lock_4F1FF0(GetPsxVram()));
    if (!vram)
    {
        Error_PushErrorRecord_4F2920("LIBGPU", 628, -1, "StoreImage: can't lock the _psxemu_videomem");
        return 1;
    }
    for (s32 row = 0; row < rect->h; ++row)
    {
        const u16* source = VramPixel(vram, rect->x, rect->y + row);
        for (s32 column = 0; column < rect->w; ++column)
        {
            *out++ = VramToConsoleColour(source[column]);
        }
    }
    BMP_unlock_4F2100(GetPsxVram());
    return 1;
}

s32 PSX_MoveImage_4F5D50(const PSX_RECT* source, s32 x, s32 y)
{
    if (!PSX_Rect_IsInFrameBuffer_4FA050(source))
    {
        Error_DisplayMessageBox_4F2C80("LIBGPU", 531, "MoveImage: BAD SRC RECT !!!");
        return -1;
    }
    const RECT sourceRect = {source->x, source->y, source->x + source->w, source->y + source->h};
    BMP_Blt_4F1E50(GetPsxVram(), x, y, GetPsxVram(), &sourceRect, 0);
    return 0;
}

bool PSX_Rect_IsInFrameBuffer_4FA050(const PSX_RECT* rect)
{
    const Bitmap* vram = GetPsxVram();
    const auto inWidth = [vram](s32 v) { return v >= 0 && v < vram->mWidth; };
    const auto inHeight = [vram](s32 v) { return v >= 0 && v < vram->mHeight; };
    return inWidth(rect->x) && inHeight(rect->y) && inWidth(rect->x + rect->w - 1) && inHeight(rect->y + rect->h - 1);
}

s32 PSX_Rects_overlap_4FA0B0(const PSX_RECT* a, const PSX_RECT* b)
{
    return (a->x < b->x + b->w && a->y < b->y + b->h && b->x < a->x + a->w && b->y < a->y + a->h) ? 1 : 0;
}

void PSX_EMU_Set_screen_mode_4F9420(s8 /*mode*/)
{
    NOT_IMPLEMENTED();
}

void PSX_DispEnv_4EDAB0(Bitmap* /*bitmap*/, s32 /*a*/, s32 /*b*/, s32 /*c*/)
{
    NOT_IMPLEMENTED();
}

void PSX_DispEnv_Reset_Unknown_4ED9E0()
{
    NOT_IMPLEMENTED();
}

s32 PSX_SetDispMask_4F89F0(s32 /*mask*/)
{
    return 0;
}

s32 PSX_SetVideoMode_4FA8F0()
{
    return 0;
}

s32 PSX_ResetGraph_4F8800(s32 /*mode*/)
{
    return 0;
}

s32 PSX_SetGraphDebug_4F8A10(s32 /*level*/)
{
    return 0;
}

s32 PSX_ResetCallBack_4FAA20()
{
    return 0;
}

s32 PSX_StopCallBack_4FAA30()
{
    return 0;
}

s32 PSX_CdInit_4FB2C0()
{
    return 1;
}

s32 PSX_CdSetDebug_4FB330(s32 /*level*/)
{
    return 1;
}

s32 PSX_CdControlB_4FB320(s32 /*command*/, u8* /*param*/, u8* /*result*/)
{
    return 0;
}
