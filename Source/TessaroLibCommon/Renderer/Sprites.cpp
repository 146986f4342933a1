#include "Renderer/Sprites.hpp"

#include "Psx/Psx.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/PixelGroups.hpp"
#include "Renderer/RasterTarget.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <type_traits>

PsxSpriteRoutine pPSX_EMU_Render_SPRT_51EF90_C2D04C = nullptr;

void InstallSpriteRoutine()
{
    pPSX_EMU_Render_SPRT_51EF90_C2D04C = PSX_EMU_Render_SPRT_51EF90;
}

namespace {

// Texture and colour-table addresses wrap as the console's do, so no fetch leaves the memory.
constexpr s32 kColumnMask = kPsxVramWidth - 1;
constexpr s32 kRowMask = kPsxVramHeight - 1;
constexpr s32 kPixelIndexMask = kPsxVramWidth * kPsxVramHeight - 1;
constexpr u16 kStpBit = 1 << 5;

// Texels are read from the drawing target too, so it must hold the console's whole memory.
// Writes stay within the console's size.
std::optional<RasterTarget> LockedTarget()
{
    return LockedRasterTarget(spBitmap_C2D038, RasterReach::eWholeVram);
}

bool InsideVram(const PSX_RECT& rect)
{
    return rect.w > 0 && rect.h > 0 && rect.x >= 0 && rect.y >= 0 && rect.x + rect.w <= kPsxVramWidth &&
           rect.y + rect.h <= kPsxVramHeight;
}

u16 VramAt(const RasterTarget& target, s32 column, s32 row)
{
    return target.mPixels[static_cast<std::ptrdiff_t>(row & kRowMask) * target.mPitch + (column & kColumnMask)];
}

// The colour table starts at pixel index clut * 16, counted in rows of 1024 pixels.
template <s32 Count>
void LoadClut(const RasterTarget& target, u16 clut, u16 (&entries)[Count])
{
    const s32 base = clut * 16;
    for (s32 e = 0; e < Count; ++e)
    {
        const s32 index = (base + e) & kPixelIndexMask;
        entries[e] = VramAt(target, index & kColumnMask, index / kPsxVramWidth);
    }
}

enum class Shade
{
    eCopy,
    // The copy that writes texels of 0 as well.
    eCopyWithZero,
    eBlendWhenStp,
    eBlend,
    eModulate,
    eModulateBlend,
};

struct Shader
{
    Shade mShade = Shade::eCopy;
    s32 mRedK = 16;
    s32 mGreenK = 16;
    s32 mBlueK = 16;
    const SemiTransTables* mBlend = nullptr;

    u16 BlendOver(s32 red, s32 green, s32 blue, u16 destination) const
    {
        return static_cast<u16>(mBlend->mRed[red][destination >> 11] | mBlend->mGreen[green][(destination >> 6) & 31] |
                                mBlend->mBlue[blue][destination & 31]);
    }

    // S is mShade, made a constant so that each copier's pixel loop holds one path.
    template <Shade S>
    void Apply(u16 texel, u16& destination) const
    {
        if (texel == 0 && S != Shade::eCopyWithZero)
        {
            return;
        }
        const s32 red = texel >> 11;
        const s32 green = (texel >> 6) & 31;
        const s32 blue = texel & 31;
        if constexpr (S == Shade::eCopy || S == Shade::eCopyWithZero)
        {
            destination = texel;
        }
        else if constexpr (S == Shade::eBlendWhenStp)
        {
            destination = (texel & kStpBit) ? BlendOver(red, green, blue, destination) : texel;
        }
        else if constexpr (S == Shade::eBlend)
        {
            destination = BlendOver(red, green, blue, destination);
        }
        else if constexpr (S == Shade::eModulate)
        {
            destination = static_cast<u16>(stru_C146C0.mRed[mRedK][red] | stru_C146C0.mGreen[mGreenK][green] |
                                           stru_C146C0.mBlue[mBlueK][blue]);
        }
        else
        {
            destination = BlendOver(stru_C1D1C0.mEntries[mRedK][red], stru_C1D1C0.mEntries[mGreenK][green],
                                    stru_C1D1C0.mEntries[mBlueK][blue], destination);
        }
    }
};

// Calls body with the shader's path as a compile-time constant.
template <class Body>
void WithShade(Shade shade, Body&& body)
{
    switch (shade)
    {
        case Shade::eCopy:
            body(std::integral_constant<Shade, Shade::eCopy>{});
            break;
        case Shade::eCopyWithZero:
            body(std::integral_constant<Shade, Shade::eCopyWithZero>{});
            break;
        case Shade::eBlendWhenStp:
            body(std::integral_constant<Shade, Shade::eBlendWhenStp>{});
            break;
        case Shade::eBlend:
            body(std::integral_constant<Shade, Shade::eBlend>{});
            break;
        case Shade::eModulate:
            body(std::integral_constant<Shade, Shade::eModulate>{});
            break;
        case Shade::eModulateBlend:
            body(std::integral_constant<Shade, Shade::eModulateBlend>{});
            break;
    }
}

// Calls body(rows, shading) with the group rows and shading of the sprite's path, and gives true;
// false, calling nothing, when the path must go pixel by pixel: groups switched off, or tables
// that do not hold their formulas for a path that reads them.
template <Shade S, class Body>
bool WithGroupShading(const Shader& shader, Body&& body)
{
    using PixelGroups::Blending;
    constexpr bool kReadsTables = S != Shade::eCopy && S != Shade::eCopyWithZero;
    if (kReadsTables && !ColourTablesFollowTheirFormulas())
    {
        return false;
    }
    const s32 mode = sTexture_page_abr_BD0F18 & 3;
    return PixelGroups::WithRows([&](auto rows) {
        const auto withShading = [&](const auto& shading) { body(rows, shading); };
        constexpr bool kModulated = S == Shade::eModulate || S == Shade::eModulateBlend;
        constexpr Blending kBlending = S == Shade::eBlendWhenStp                             ? Blending::eWhenStp
                                       : (S == Shade::eBlend || S == Shade::eModulateBlend) ? Blending::eAlways
                                                                                            : Blending::eNone;
        PixelGroups::WithShading<kModulated, kBlending, S == Shade::eCopyWithZero>(
            mode, shader.mRedK, shader.mGreenK, shader.mBlueK, withShading);
    });
}

const u16* TextureLine(const RasterTarget& target, s32 row)
{
    return target.mPixels + static_cast<std::ptrdiff_t>(row & kRowMask) * target.mPitch;
}

// A plain copy between rows that do not overlap, so that the whole row may be read before it is
// written. Texels of 0 keep the destination unless WithZero; the main loop runs in whole groups
// of eight with a select rather than a branch, which the compiler turns into vector code.
template <bool WithZero>
void CopyRowApart(u16* __restrict destination, const u16* __restrict source, s32 count)
{
    if constexpr (WithZero)
    {
        std::memcpy(destination, source, static_cast<std::size_t>(count) * sizeof(u16));
    }
    else
    {
        const s32 whole = count & ~7;
        for (s32 i = 0; i < whole; ++i)
        {
            const u16 texel = source[i];
            destination[i] = texel ? texel : destination[i];
        }
        for (s32 i = whole; i < count; ++i)
        {
            if (source[i] != 0)
            {
                destination[i] = source[i];
            }
        }
    }
}

enum class Depth
{
    e4Bit,
    e8Bit,
    e16Bit,
};

// The path of each copier for its colour and flag; the colour is compared once per sprite.
Shader MakeShader(Depth depth, u8 r, u8 g, u8 b, bool semiTransparent)
{
    Shader shader;
    shader.mRedK = r / 8;
    shader.mGreenK = g / 8;
    shader.mBlueK = b / 8;
    shader.mBlend = &sPsx_abr_lut_C215E0[sTexture_page_abr_BD0F18 & 3];

    const bool unchanged = r == 128 && g == 128 && b == 128;
    if (!unchanged)
    {
        shader.mShade = semiTransparent ? Shade::eModulateBlend : Shade::eModulate;
    }
    else if (!semiTransparent)
    {
        // Until the walk applies its first page, 16-bit sprites copy black texels too.
        shader.mShade = (depth == Depth::e16Bit && sActiveTPage_578318 < 0) ? Shade::eCopyWithZero : Shade::eCopy;
    }
    else
    {
        switch (depth)
        {
            case Depth::e4Bit:
                shader.mShade = Shade::eBlend;
                break;
            case Depth::e8Bit:
                shader.mShade = Shade::eBlendWhenStp;
                break;
            case Depth::e16Bit:
                shader.mShade = Shade::eModulateBlend;
                break;
        }
    }
    return shader;
}

// Fills the rectangle row by row; texelAt(line, i) gives the texel of pixel i of the row whose
// video-memory texture row starts at line.
template <Shade S, class TexelAt>
void CopyRect(const RasterTarget& target, const PSX_RECT& rect, s32 firstTextureRow, const Shader& shader,
              TexelAt texelAt)
{
    for (s32 j = 0; j < rect.h; ++j)
    {
        u16* destination = target.Row(rect.y + j) + rect.x;
        const u16* line = TextureLine(target, firstTextureRow + j);
        for (s32 i = 0; i < rect.w; ++i)
        {
            shader.Apply<S>(texelAt(line, i), destination[i]);
        }
    }
}

// The paletted copiers: 16 / Bits texels to a word, lowest bits first, each an index into a
// colour table of 1 << Bits entries. The row starts at the word holding texel u.
template <s32 Bits>
void CopyPalettedSprite(const PSX_RECT& rect, s32 u, s32 v, u8 r, u8 g, u8 b, u16 clut, bool semiTransparent)
{
    static_assert(Bits == 4 || Bits == 8);
    constexpr s32 kTexelsPerWord = 16 / Bits;
    constexpr u16 kIndexMask = (1 << Bits) - 1;
    constexpr Depth kDepth = Bits == 4 ? Depth::e4Bit : Depth::e8Bit;

    const std::optional<RasterTarget> locked = LockedTarget();
    if (!locked || !InsideVram(rect))
    {
        return;
    }
    const RasterTarget& target = *locked;
    u16 entries[1 << Bits];
    LoadClut(target, clut, entries);
    const Shader shader = MakeShader(kDepth, r, g, b, semiTransparent);

    const s32 firstWord = sTexture_page_x_BD0F0C + u / kTexelsPerWord;
    const s32 firstTextureRow = sTexture_page_y_BD0F10 + v;
    const auto texelAt = [&](const u16* line, s32 i) {
        const u16 word = line[(firstWord + i / kTexelsPerWord) & kColumnMask];
        return entries[(word >> ((i & (kTexelsPerWord - 1)) * Bits)) & kIndexMask];
    };
    // The words a row reads, counted from firstWord.
    const s32 words = (rect.w - 1) / kTexelsPerWord + 1;
    WithShade(shader.mShade, [&](auto shade) {
        const bool grouped = WithGroupShading<shade()>(shader, [&](auto rows, const auto& groupShade) {
            for (s32 j = 0; j < rect.h; ++j)
            {
                u16* destination = target.Row(rect.y + j) + rect.x;
                const s32 textureRow = (firstTextureRow + j) & kRowMask;
                const u16* line = TextureLine(target, textureRow);
                // A row reading words of itself keeps the pixel-by-pixel order, in which a texel
                // already written may be read again.
                if (textureRow == rect.y + j &&
                    PixelGroups::RingRangesMeet(firstWord & kColumnMask, words, rect.x, rect.w, kPsxVramWidth))
                {
                    for (s32 i = 0; i < rect.w; ++i)
                    {
                        shader.Apply<shade()>(texelAt(line, i), destination[i]);
                    }
                    continue;
                }
                s32 i = 0;
                decltype(rows)::ShadeRowFetched(destination, rect.w, [&] { return texelAt(line, i++); }, groupShade);
            }
        });
        if (!grouped)
        {
            CopyRect<shade()>(target, rect, firstTextureRow, shader, texelAt);
        }
    });
}

// Rows whose texels lie side by side in video memory are read through one pointer; a row that
// runs over the memory's right edge wraps texel by texel.
template <Shade S>
void Copy16BitRect(const RasterTarget& target, const PSX_RECT& rect, s32 firstColumn, s32 firstTextureRow,
                   const Shader& shader)
{
    const s32 column = firstColumn & kColumnMask;
    // The texels of a row up to the memory's right edge, and those after it from column 0.
    const s32 beforeEdge = std::min<s32>(rect.w, kPsxVramWidth - column);
    const bool grouped = WithGroupShading<S>(shader, [&](auto rows, const auto& groupShade) {
        using GroupRows = decltype(rows);
        u16* destination = target.Row(rect.y) + rect.x;
        // Texels side by side on texture rows that do not wrap: every row has its texels at the
        // same distance from its pixels, so one check clears the whole rectangle.
        const u16* firstSource = TextureLine(target, firstTextureRow) + column;
        if (beforeEdge == rect.w && (firstTextureRow & kRowMask) + rect.h <= kPsxVramHeight &&
            !PixelGroups::GroupReadsItsOwnWrites(destination, firstSource, GroupRows::kLanes))
        {
            GroupRows::ShadeRect(destination, target.mPitch, firstSource, target.mPitch, rect.w, rect.h, groupShade);
            return;
        }
        for (s32 j = 0; j < rect.h; ++j, destination += target.mPitch)
        {
            const u16* line = TextureLine(target, firstTextureRow + j);
            const u16* source = line + column;
            if constexpr (S == Shade::eCopyWithZero)
            {
                if (beforeEdge == rect.w && (source + rect.w <= destination || destination + rect.w <= source))
                {
                    CopyRowApart<true>(destination, source, rect.w);
                    continue;
                }
            }
            // Texels that start less than a group before their pixels keep the pixel-by-pixel
            // order, in which a texel already written may be read again.
            if (PixelGroups::GroupReadsItsOwnWrites(destination, source, GroupRows::kLanes) ||
                (beforeEdge < rect.w &&
                 PixelGroups::GroupReadsItsOwnWrites(destination + beforeEdge, line, GroupRows::kLanes)))
            {
                for (s32 i = 0; i < rect.w; ++i)
                {
                    shader.Apply<S>(line[(column + i) & kColumnMask], destination[i]);
                }
                continue;
            }
            GroupRows::ShadeRow(destination, source, beforeEdge, groupShade);
            if (beforeEdge < rect.w)
            {
                GroupRows::ShadeRow(destination + beforeEdge, line, rect.w - beforeEdge, groupShade);
            }
        }
    });
    if (grouped)
    {
        return;
    }

    if (column + rect.w > kPsxVramWidth)
    {
        CopyRect<S>(target, rect, firstTextureRow, shader,
                    [column](const u16* line, s32 i) { return line[(column + i) & kColumnMask]; });
        return;
    }
    for (s32 j = 0; j < rect.h; ++j)
    {
        u16* destination = target.Row(rect.y + j) + rect.x;
        const u16* source = TextureLine(target, firstTextureRow + j) + column;
        if constexpr (S == Shade::eCopy || S == Shade::eCopyWithZero)
        {
            // Overlapping rows keep the pixel-by-pixel order below, in which a texel already
            // written may be read again.
            if (source + rect.w <= destination || destination + rect.w <= source)
            {
                CopyRowApart<S == Shade::eCopyWithZero>(destination, source, rect.w);
                continue;
            }
        }
        for (s32 i = 0; i < rect.w; ++i)
        {
            shader.Apply<S>(source[i], destination[i]);
        }
    }
}

} // namespace

void PSX_EMU_Render_SPRT_4bit_51F0E0(const PSX_RECT* rect, s32 u, s32 v, u8 r, u8 g, u8 b, u16 clut, s8 semiTransparent)
{
    CopyPalettedSprite<4>(*rect, u, v, r, g, b, clut, semiTransparent != 0);
}

void PSX_EMU_Render_SPRT_8bit_51F660(const PSX_RECT* rect, s32 u, s32 v, u8 r, u8 g, u8 b, u16 clut, s8 semiTransparent)
{
    CopyPalettedSprite<8>(*rect, u, v, r, g, b, clut, semiTransparent != 0);
}

void PSX_EMU_Render_SPRT_16bit_51FA30(const PSX_RECT* rect, s32 u, s32 v, u8 r, u8 g, u8 b, u16 /*clut*/,
                                      s8 semiTransparent)
{
    const std::optional<RasterTarget> locked = LockedTarget();
    if (!locked || !InsideVram(*rect))
    {
        return;
    }
    const RasterTarget& target = *locked;
    const Shader shader = MakeShader(Depth::e16Bit, r, g, b, semiTransparent != 0);

    const s32 firstColumn = sTexture_page_x_BD0F0C + u;
    WithShade(shader.mShade, [&](auto shade) {
        Copy16BitRect<shade()>(target, *rect, firstColumn, sTexture_page_y_BD0F10 + v, shader);
    });
}

bool PSX_Rects_intersect_point_4FA100(const PSX_RECT* clip, const PSX_RECT* sprite, PSX_RECT* out, s32& u, s32& v)
{
    if (!PSX_Rects_overlap_4FA0B0(clip, sprite))
    {
        return false;
    }

    const s32 right = std::min(sprite->x + sprite->w, clip->x + clip->w);
    if (sprite->x >= clip->x)
    {
        out->x = sprite->x;
        out->w = static_cast<s16>(right - sprite->x);
    }
    else
    {
        out->x = clip->x;
        out->w = static_cast<s16>(right - clip->x);
        u += clip->x - sprite->x;
    }

    const s32 bottom = std::min(sprite->y + sprite->h, clip->y + clip->h);
    if (sprite->y >= clip->y)
    {
        out->y = sprite->y;
        out->h = static_cast<s16>(bottom - sprite->y);
    }
    else
    {
        out->y = clip->y;
        out->h = static_cast<s16>(bottom - clip->y);
        v += clip->y - sprite->y;
    }
    return true;
}

void PSX_EMU_Render_SPRT_51EF90(s16 x, s16 y, s32 u, s32 v, u8 r, u8 g, u8 b, s16 w, s16 h, u16 clut,
                                s32 semiTransparent)
{
    // The environment's clip, bounded by video memory so that no environment lets a write out.
    const PSX_RECT& env = sPSX_EMU_DrawEnvState_C3D080.mClipRect;
    const s32 left = std::max<s32>(env.x, 0);
    const s32 top = std::max<s32>(env.y, 0);
    const s32 right = std::min<s32>(env.x + env.w, kPsxVramWidth);
    const s32 bottom = std::min<s32>(env.y + env.h, kPsxVramHeight);
    if (right <= left || bottom <= top)
    {
        return;
    }
    const PSX_RECT clip{static_cast<s16>(left), static_cast<s16>(top), static_cast<s16>(right - left),
                        static_cast<s16>(bottom - top)};
    const PSX_RECT sprite{x, y, w, h};

    PSX_RECT visible{};
    if (!PSX_Rects_intersect_point_4FA100(&clip, &sprite, &visible, u, v))
    {
        return;
    }

    const s8 flag = semiTransparent ? 1 : 0;
    switch (sTexture_mode_BD0F14)
    {
        case 0:
            PSX_EMU_Render_SPRT_4bit_51F0E0(&visible, u, v, r, g, b, clut, flag);
            break;
        case 1:
            PSX_EMU_Render_SPRT_8bit_51F660(&visible, u, v, r, g, b, clut, flag);
            break;
        default:
            PSX_EMU_Render_SPRT_16bit_51FA30(&visible, u, v, r, g, b, clut, flag);
            break;
    }
}

void PSX_Render_SPRT_Prim(const Prim_Sprt& sprite, s32 xOffset, s32 yOffset)
{
    if (!pPSX_EMU_Render_SPRT_51EF90_C2D04C)
    {
        return;
    }
    const PrimHeader& header = sprite.mBase;
    const bool rawTexture = (header.mCode & 1) != 0;
    const u8 r = rawTexture ? 128 : header.mR0;
    const u8 g = rawTexture ? 128 : header.mG0;
    const u8 b = rawTexture ? 128 : header.mB0;
    pPSX_EMU_Render_SPRT_51EF90_C2D04C(static_cast<s16>(sprite.mX + xOffset), static_cast<s16>(sprite.mY + yOffset),
                                       sprite.mU, sprite.mV, r, g, b, sprite.mW, sprite.mH, sprite.mClut,
                                       (header.mCode >> 1) & 1);
}

namespace MivoTest {

void SpritesSelfCheck()
{
    const PSX_RECT clip{0, 0, 300, 150};
    const PSX_RECT sprite{10, 10, 50, 200};
    PSX_RECT visible{};
    s32 u = 0;
    s32 v = 0;
    ASSERT_TRUE(PSX_Rects_intersect_point_4FA100(&clip, &sprite, &visible, u, v));
    ASSERT_EQ(u, 0);
    ASSERT_EQ(v, 0);
    ASSERT_EQ(visible.x, 10);
    ASSERT_EQ(visible.y, 10);
    ASSERT_EQ(visible.w, 50);
    ASSERT_EQ(visible.h, 140);
}

} // namespace MivoTest
