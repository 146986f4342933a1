#include "Renderer/Tiles.hpp"

#include "Psx/PsxSwitches.hpp"
#include "Logging/Logging.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/PixelGroups.hpp"
#include "Renderer/RasterTarget.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>

u16 word_C2D080[kBlendedTileTableSize] = {};

namespace {

// The colour and mode the blended-tile table holds; nothing is built at first.
struct BlendedTileKey
{
    bool mBuilt = false;
    s32 mRed = 0;
    s32 mGreen = 0;
    s32 mBlue = 0;
    s32 mMode = 0;
    // Built from tables that held their formulas, so that every entry is the formulas' blend.
    bool mFromFormulas = false;
};
BlendedTileKey sBlendedTileKey;

// The locked drawing target, bounded by the console's memory size.
std::optional<RasterTarget> LockedFillTarget()
{
    return LockedRasterTarget(spBitmap_C2D038, RasterReach::eWithinVram);
}

s64 FloorHalf(s64 value)
{
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

// The even numbers in [from, to).
s64 EvenCount(s64 from, s64 to)
{
    return FloorHalf(to + 1) - FloorHalf(from + 1);
}

} // namespace

void FillRows(u16* first, s32 width, s32 height, s32 pitchInPixels, u16 value)
{
    if (width <= 0 || height <= 0)
    {
        return;
    }
    for (s32 row = 0; row < height; ++row)
    {
        std::fill_n(first + static_cast<std::ptrdiff_t>(row) * pitchInPixels, width, value);
    }
}

s32 PSX_ClearImage_4F5BD0(const PSX_RECT* rect, u8 r, u8 g, u8 b)
{
    Bitmap* vram = GetPsxVram();
    if (!BMP_Lock_4F1FF0(vram))
    {
        return 0;
    }
    // The console's memory is 1024 x 512; a smaller bitmap bounds the fill by its own size.
    const std::optional<RasterTarget> target = LockedRasterTarget(vram, RasterReach::eWithinVram);
    if (!target || target->mWidth <= 0 || target->mHeight <= 0)
    {
        BMP_unlock_4F2100(vram);
        return 0;
    }
    const s32 maxX = target->mWidth - 1;
    const s32 maxY = target->mHeight - 1;

    const s32 x = rect->x;
    const s32 y = rect->y;
    const s32 lastX = x + rect->w - 1;
    const s32 lastY = y + rect->h - 1;
    if (x > maxX || y > maxY || lastX < 0 || lastY < 0)
    {
        BMP_unlock_4F2100(vram);
        return 0;
    }

    const s32 left = std::clamp(x, 0, maxX);
    const s32 right = std::min(lastX, maxX);
    const s32 top = std::clamp(y, 0, maxY);
    const s32 bottom = std::min(lastY, maxY);

    const u16 value = static_cast<u16>((1 << 5) | ((r >> 3) << 11) | ((g >> 3) << 6) | (b >> 3));
    FillRows(target->PixelAt(left, top), right - left + 1, bottom - top + 1, target->mPitch, value);

    BMP_unlock_4F2100(vram);
    return 1;
}

void PSX_Render_Tile_Prim(const Prim_Tile& tile, s32 xOffset, s32 yOffset)
{
    const PSX_RECT rect{static_cast<s16>(tile.mX + xOffset), static_cast<s16>(tile.mY + yOffset), tile.mW, tile.mH};
    PSX_Render_TILE_4F6A70(&rect, &tile.mBase);
}

void PSX_Render_TILE_4F6A70(const PSX_RECT* rect, const PrimHeader* header)
{
    const std::optional<RasterTarget> locked = LockedFillTarget();
    if (!locked)
    {
        return;
    }
    const RasterTarget& target = *locked;

    // The environment's clip, and within it the drawing target, bound the filled area.
    const PSX_RECT& clip = sPSX_EMU_DrawEnvState_C3D080.mClipRect;
    const s32 left = std::max({static_cast<s32>(rect->x), static_cast<s32>(clip.x), 0});
    const s32 right = std::min({rect->x + rect->w - 1, clip.x + clip.w - 1, target.mWidth - 1});
    const s32 top = std::max({static_cast<s32>(rect->y), static_cast<s32>(clip.y), 0});
    const s32 bottom = std::min({rect->y + rect->h - 1, clip.y + clip.h - 1, target.mHeight - 1});
    if (right < left || bottom < top)
    {
        return;
    }

    u16* first = target.Row(top) + left;
    const s32 width = right - left + 1;
    const s32 height = bottom - top + 1;
    const s32 red = header->mR0 >> 3;
    const s32 green = header->mG0 >> 3;
    const s32 blue = header->mB0 >> 3;

    if (!(header->mCode & 2))
    {
        FillRows(first, width, height, target.mPitch, static_cast<u16>((red << 11) | (green << 6) | blue));
        return;
    }

    if (red == 0 && green == 0 && blue == 0)
    {
        return;
    }
    const s32 mode = sTexture_page_abr_BD0F18;
    // The cheap semi-transparency leaves out the adding and subtracting tiles.
    if (dword_5CA4D4 && (mode == 1 || mode == 2))
    {
        return;
    }
    if (mode == 2 && red == 31 && green == 31 && blue == 31)
    {
        FillRows(first, width, height, target.mPitch, 0);
        return;
    }
    PSX_Render_TILE_Blended_Large_4F6D00(first, width, height, red, green, blue, target.mPitch);
}

void PSX_Render_TILE_Blended_Large_4F6D00(u16* first, s32 width, s32 height, s32 red, s32 green, s32 blue,
                                          s32 pitchInPixels)
{
    red &= 31;
    green &= 31;
    blue &= 31;
    const s32 mode = sTexture_page_abr_BD0F18 & 3;
    BlendedTileKey& key = sBlendedTileKey;
    if (!key.mBuilt || key.mRed != red || key.mGreen != green || key.mBlue != blue || key.mMode != mode)
    {
        // Indexed by pixel >> 2: red in bits 9-13, green 4-8, and blue's top three bits in 0-2.
        const SemiTransTables& tables = sPsx_abr_lut_C215E0[mode];
        for (s32 i = 0; i < kBlendedTileTableSize; ++i)
        {
            word_C2D080[i] = static_cast<u16>(tables.mRed[red][(i >> 9) & 31] | tables.mGreen[green][(i >> 4) & 31] |
                                              tables.mBlue[blue][(i & 7) << 2]);
        }
        key = BlendedTileKey{true, red, green, blue, mode, ColourTablesFollowTheirFormulas()};
    }

    if (width <= 0 || height <= 0)
    {
        return;
    }
    // The entry for a pixel is the blend of the colour over the pixel with its blue's two lowest
    // bits cleared.
    const u16 colour = static_cast<u16>((red << 11) | (green << 6) | blue);
    if (key.mFromFormulas && PixelGroups::WithRows([&](auto rows) {
            PixelGroups::WithMode(mode, [&](auto m) {
                for (s32 row = 0; row < height; ++row)
                {
                    decltype(rows)::template BlendColourOver<decltype(m)::value>(
                        first + static_cast<std::ptrdiff_t>(row) * pitchInPixels, width, colour, 0xFFFC);
                }
            });
        }))
    {
        return;
    }
    for (s32 row = 0; row < height; ++row)
    {
        u16* pixel = first + static_cast<std::ptrdiff_t>(row) * pitchInPixels;
        for (s32 i = 0; i < width; ++i)
        {
            pixel[i] = word_C2D080[(pixel[i] >> 2) & (kBlendedTileTableSize - 1)];
        }
    }
}

void PSX_RenderLaughingGasEffect_4F7B80(s32 x, s32 y, s32 right, s32 bottom, u16* buffer)
{
    const std::optional<RasterTarget> locked = LockedFillTarget();
    if (!buffer || !locked)
    {
        return;
    }
    const RasterTarget& target = *locked;

    // The lowest bit of each channel and the mask bit cleared, so that halving a sum stays in
    // each channel.
    constexpr u32 kMask = 0xF79E;

    // Columns from the clip's left to before its right; the drawing target bounds both.
    const s64 clipLeft = std::max(sPsx_drawenv_clipx_BDCD40 / 16, 0);
    const s64 clipRight = std::min(sPsx_drawenv_clipw_BDCD48 / 16, target.mWidth);
    const s64 width = static_cast<s64>(right) - x;
    if (width <= 0)
    {
        return;
    }
    const s64 rowEntries = width / 4;
    const s64 skip = x < clipLeft ? (clipLeft - x) / 2 : 0;
    const s64 visible = x + width <= clipRight ? width : clipRight - x;
    // Each entry covers four columns: a width that is not a multiple of 4 has no entry for its
    // last pairs.
    const s64 pairs = std::min(visible / 2, rowEntries * 2);

    const s64 firstRow = std::max({static_cast<s64>(y), static_cast<s64>(sPsx_drawenv_clipy_BDCD44 / 16), s64{0}});
    const s64 endRow = std::min({static_cast<s64>(bottom) - 1, static_cast<s64>(sPsx_drawenv_cliph_BDCD4C / 16) + 1,
                                 static_cast<s64>(target.mHeight)});

    for (s64 row = firstRow; row < endRow; ++row)
    {
        // The source row advances after every even row from y, drawn or not.
        const u16* source = buffer + EvenCount(y, row) * rowEntries;
        u16* line = target.Row(row);
        const s64 parity = row & 1;
        for (s64 j = skip; j < pairs; ++j)
        {
            const s64 column = x + 2 * j + parity;
            if (column < clipLeft)
            {
                continue;
            }
            const u32 colour = source[j / 2];
            if (colour != 0)
            {
                line[column] = static_cast<u16>((colour + (line[column] & kMask)) >> 1);
            }
        }
    }
}

void PSX_4F6ED0(u16* /*pixels*/, s32 /*a*/, s32 /*b*/, s32 /*c*/, s32 /*d*/, s32 /*e*/, s32 /*f*/)
{
    NOT_IMPLEMENTED();
}
