/*
 * Draws and measures text with the glyphs of a shared font context and a palette owned by each
 * font object. The constructor allocates the palette and a locked heap block of quads, and drawing
 * fills those quads slot by slot and links them into the ordering table. Callers pass a first slot
 * and get back the next free one, so several strings can share one font in a frame. Drawing,
 * measuring and slicing map characters to glyphs through the same helpers, each with its own last
 * code.
 */
#include "Screen/HeskFont.hpp"

#include "Core/HeskMath.hpp"
#include "Core/HeskPrimitives.hpp"
#include "Core/HeskPsx.hpp"
#include "Core/HeskScreenScale.hpp"
#include "Logging/Logging.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskFontContext.hpp"
#include "Screen/HeskPsxDisplay.hpp"
#include "Screen/HeskScreenManager.hpp"

#include <cstring>

namespace Hesk {

// While non-zero, x positions are taken as screen pixels and widths are returned unconverted; maxX
// is converted either way. The flag is shared by all fonts, so whoever sets it must put it back.
u8 sFontDrawScreenSpace_508BF4 = 0;

namespace {

// "FntP": the locked block of a font's quads.
constexpr u32 kResourceFntP = 0x50746E46;
// One quad for each display buffer.
constexpr s32 kQuadsPerSlot = 2;
// The block keeps a slot's room of 128 bytes, more than its two quads take here.
constexpr u32 kSlotBytes = 128;
// The block is sized by kSlotBytes but indexed as a packed array of quads, so this is what keeps
// the last slot's quads inside it.
static_assert(kQuadsPerSlot * sizeof(Poly_FT4) <= kSlotBytes);
constexpr s32 kPaletteColours = 16;
// The drawn rectangle reaches one row above the text and 24 rows below its top.
constexpr s32 kInvalidateAbove = 1;
constexpr s32 kInvalidateBelow = 24;

// The codes 8 to 31 are the icon glyphs; the codes from 33 to each operation's last one are
// glyphs in code order. Every other code has no glyph: -1.
constexpr s32 kFirstIconCode = 8;
constexpr s32 kLastIconCode = 31;
constexpr s32 kIconEntryOffset = 84;
constexpr s32 kFirstDirectCode = 33;
constexpr s32 kDirectEntryOffset = -31;
// The limits differ by operation: code 125 is a glyph when drawn or measured but counts as a space
// when slicing.
constexpr u8 kLastDrawnCode = 175;
constexpr u8 kLastMeasuredCode = 127;
constexpr u8 kLastSlicedCode = 122;

// Code 33 gives entry 2 and code 65 gives 34; icon code 8 gives 92 and 31 gives 115. With the
// drawing limit, codes 123 to 146 reach those same icon entries, since 123 - 31 is also 92.
s32 EntryOf(u8 code, u8 lastDirectCode)
{
    if (code >= kFirstDirectCode && code <= lastDirectCode)
    {
        return code + kDirectEntryOffset;
    }
    if (code >= kFirstIconCode && code <= kLastIconCode)
    {
        return code + kIconEntryOffset;
    }
    return -1;
}

// The glyph of a code, or null for one that advances as a space (also an entry past the map).
const Font_AtlasEntry* GlyphOf(const FontContext* pContext, u8 code, u8 lastDirectCode)
{
    return pContext->Entry(EntryOf(code, lastDirectCode));
}

s32 GameToScreenX(s32 x)
{
    return PsxToPCX(x, 11);
}

s32 ScreenToGameWidth(s32 width)
{
    return PCToPsxX(width, 20);
}

bool HasFont(const FontContext* pContext)
{
    return pContext && pContext->IsLoaded();
}

} // namespace

void TessaroFont::ctor_41C170(s32 maxChars, const u8* pPalette, FontContext* pContext)
{
    // Releases what an earlier construction left, so the same object can be set up again without
    // leaking its palette or quads.
    dtor_41C130();
    mContext = pContext;

    PalAllocRecord record = {0, 0, kPaletteColours};
    if (IRenderer* renderer = IRenderer::GetRenderer())
    {
        if (!renderer->PalAlloc(record))
        {
            LOG_ERROR("PalAlloc failed");
        }
        renderer->PalSetData(record, pPalette);
    }
    mPalRecord = record;

    // Stays 0 until the quads exist. Drawing checks slots against it, so after either early return
    // below no glyph gets as far as the null mPolys.
    mMaxChars = 0;
    if (maxChars <= 0)
    {
        return;
    }
    // Ten characters take 1280 bytes.
    const u32 size = static_cast<u32>(maxChars) * kSlotBytes;
    mFntpResource = ResourceManager::Allocate_New_Locked_Resource_454F80(
        kResourceFntP, pContext ? static_cast<u32>(pContext->mFontId) : 0, size);
    if (!mFntpResource)
    {
        LOG_ERROR("No room for the quads of a font of " << maxChars << " characters");
        return;
    }
    // A raw pointer into the heap, which stays good because the block is locked.
    mPolys = reinterpret_cast<Poly_FT4*>(*mFntpResource);
    std::memset(mPolys, 0, size);
    mMaxChars = maxChars;
}

void TessaroFont::dtor_41C130()
{
    // A depth of 0 means no palette is held.
    if (mPalRecord.depth != 0)
    {
        if (IRenderer* renderer = IRenderer::GetRenderer())
        {
            renderer->PalFree(mPalRecord);
        }
    }
    // Everything is reset to empty, so the constructor can call this first and a second call frees
    // nothing twice.
    mPalRecord = {};
    if (mFntpResource)
    {
        ResourceManager::FreeResource_455550(mFntpResource);
    }
    mFntpResource = nullptr;
    mPolys = nullptr;
    mMaxChars = 0;
}

s32 TessaroFont::DrawString_41C360(PrimHeader** ppOt, const char* text, s16 x, s16 y, TPageAbr abr, s32 semiTrans,
                                   s32 blending, Layer layer, u8 r, u8 g, u8 b, s32 firstSlot, FixedPoint scale,
                                   s32 maxX, s32 colourRange)
{
    // Handing firstSlot back unchanged tells the caller that no slot was used.
    if (!HasFont(mContext) || !text)
    {
        return firstSlot;
    }
    const s32 startX = sFontDrawScreenSpace_508BF4 ? x : GameToScreenX(x);
    const s32 limit = GameToScreenX(maxX);

    const PSX_RECT& vram = mContext->mVramRect;
    // The page begins at a multiple of 64 in video memory; the remainder of vram.x goes into the u
    // coordinates below.
    const u16 tpage = static_cast<u16>(PSX_getTPage(TPageMode::e4Bit_0, abr, vram.x & ~63, vram.y));
    const u16 clut = static_cast<u16>(PSX_getClut_496840(mPalRecord.x, mPalRecord.y));
    const double scaleValue = FP_GetDouble(scale);
    const s32 spacing = mContext->LetterSpacing();
    const s32 scaledSpacing = FP_GetExponent(FP_Multiply(FP_FromInteger(spacing), scale));
    const s32 buffer = gPsxDisplay_504C78.mBufferIndex & 1;
    const s16 range = static_cast<s16>(colourRange);

    s32 pen = startX;
    s32 drawn = 0;
    // The limit is tested where a glyph starts, so the last one drawn may reach past it.
    for (const char* p = text; *p && pen < limit; ++p)
    {
        const Font_AtlasEntry* glyph = GlyphOf(mContext, static_cast<u8>(*p), kLastDrawnCode);
        if (!glyph)
        {
            // A space only moves the pen and takes no slot.
            pen += spacing + mContext->SpaceWidth();
            continue;
        }
        const s32 slot = firstSlot + drawn;
        // When the slots run out the rest of the text is dropped, and the pen stays after the last
        // glyph drawn.
        if (slot < 0 || slot >= mMaxChars)
        {
            break;
        }

        // At 4 bits a texel, each 16-bit video-memory unit holds four texels. A font at vram.x 70
        // lies 6 units into its page, which adds 24 to u.
        const u8 uLeft = static_cast<u8>(glyph->x + (vram.x & 63) * 4);
        const u8 vTop = static_cast<u8>(glyph->y + (vram.y & 0xFF));
        const u8 uRight = static_cast<u8>(uLeft + glyph->width);
        const u8 vBottom = static_cast<u8>(vTop + glyph->height);
        const s32 drawWidth = static_cast<s32>(glyph->width * scaleValue);
        const s32 drawHeight = static_cast<s32>(glyph->height * scaleValue);
        const s16 left = static_cast<s16>(pen);
        const s16 right = static_cast<s16>(pen + drawWidth);
        const s16 bottom = static_cast<s16>(y + drawHeight);

        // Slot 3 with buffer 1 is quad 7. The other buffer's quad, 6, is left untouched.
        Poly_FT4* pPoly = &mPolys[kQuadsPerSlot * slot + buffer];
        PolyFT4_Init(pPoly);
        SetPrimExtraPointer(&pPoly->mBase, nullptr);
        Poly_Set_SemiTrans_498A40(&pPoly->mBase, semiTrans);
        Poly_Set_Blending_498A00(&pPoly->mBase, blending);

        // Blue first, then green, then red.
        const s16 blueShift = Math_RandomRange_450F20(static_cast<s16>(-range), range);
        const s16 greenShift = Math_RandomRange_450F20(static_cast<s16>(-range), range);
        const s16 redShift = Math_RandomRange_450F20(static_cast<s16>(-range), range);
        // The sums are cut to a byte, not clamped: 250 shifted by 10 becomes 4. A range of 0 keeps
        // the colour as given.
        Prim_SetRGB0(pPoly, static_cast<u8>(r + redShift), static_cast<u8>(g + greenShift),
                     static_cast<u8>(b + blueShift));

        Prim_SetTexturePage(pPoly, tpage);
        Prim_SetClut(pPoly, clut);
        Prim_SetXY0(pPoly, left, y);
        Prim_SetXY1(pPoly, right, y);
        Prim_SetXY2(pPoly, left, bottom);
        Prim_SetXY3(pPoly, right, bottom);
        Prim_SetUV0(pPoly, uLeft, vTop);
        Prim_SetUV1(pPoly, uRight, vTop);
        Prim_SetUV2(pPoly, uLeft, vBottom);
        Prim_SetUV3(pPoly, uRight, vBottom);
        OrderingTable_Add_498A80(OrderingTable_LayerSlot(ppOt, static_cast<s16>(layer)), &pPoly->mBase);

        ++drawn;
        // The pen moves by the truncated width the quad was drawn with, so rounding never opens a
        // gap between glyph and spacing.
        pen += drawWidth + scaledSpacing;
    }

    if (pScreenManager_4FF7C8)
    {
        // Covers the whole run from the first position to the final pen; with y 100 it spans rows
        // 99 to 124.
        pScreenManager_4FF7C8->InvalidateRect_406CC0(startX, y - kInvalidateAbove, pen, y + kInvalidateBelow);
    }
    // The next string of the same frame should start at this slot, or it would overwrite quads
    // already linked into the table.
    return firstSlot + drawn;
}

u32 TessaroFont::MeasureWidth_41C2B0(const char* text)
{
    if (!HasFont(mContext) || !text)
    {
        return 0;
    }
    const s32 spacing = mContext->LetterSpacing();
    s32 width = 0;
    for (const char* p = text; *p; ++p)
    {
        if (const Font_AtlasEntry* glyph = GlyphOf(mContext, static_cast<u8>(*p), kLastMeasuredCode))
        {
            // Two glyphs 10 and 12 wide with a spacing of 2 add up to 26; in game units the last
            // spacing comes off and 24 is converted.
            width += spacing + glyph->width;
        }
        else
        {
            width += mContext->SpaceWidth();
        }
    }
    // The last glyph's spacing is not part of the text.
    return static_cast<u32>(sFontDrawScreenSpace_508BF4 ? width : ScreenToGameWidth(width - spacing));
}

s32 TessaroFont::MeasureWidth_41C280(const char* text, FixedPoint scale)
{
    const FixedPoint width = FP_Multiply(FP_FromInteger(static_cast<s32>(MeasureWidth_41C2B0(text))), scale);
    // Adding half before taking the whole part rounds to nearest: 15 at scale 0.5 is 7.5 and gives
    // 8.
    return FP_GetExponent(FP_Add(width, FP_FromRaw(0x8000)));
}

s32 TessaroFont::MeasureWidth_41C200(char character)
{
    if (!HasFont(mContext))
    {
        return 0;
    }
    const Font_AtlasEntry* glyph = GlyphOf(mContext, static_cast<u8>(character), kLastMeasuredCode);
    const s32 width = glyph ? glyph->width : mContext->SpaceWidth();
    // The factor is 23/40, from screen pixels to game units, and the cast truncates: 20 gives 11.
    // No letter spacing is included.
    return sFontDrawScreenSpace_508BF4 ? width : static_cast<s32>(width * 0.575);
}

// Walks the text until the pen reaches the limit and returns the last character that started
// before it, not the one after. If the pen gets there after the B of "ABC", the result points at
// B. Empty text, or a start already at the limit, returns text itself, the same result as taking
// just the first character.
const char* TessaroFont::SliceText_41C6C0(const char* text, s32 x, FixedPoint scale, s32 maxX)
{
    if (!HasFont(mContext) || !text)
    {
        return text;
    }
    const s32 limit = GameToScreenX(maxX);
    s32 pen = sFontDrawScreenSpace_508BF4 ? x : GameToScreenX(x);
    const double scaleValue = FP_GetDouble(scale);
    const s32 spacing = mContext->LetterSpacing();
    const char* taken = nullptr;
    for (const char* p = text; *p && pen < limit; ++p)
    {
        const Font_AtlasEntry* glyph = GlyphOf(mContext, static_cast<u8>(*p), kLastSlicedCode);
        // Every code without a glyph advances by the space width.
        const s32 glyphWidth = glyph ? glyph->width : mContext->SpaceWidth();
        pen += static_cast<s32>(glyphWidth * scaleValue) + spacing;
        taken = p;
    }
    return taken ? taken : text;
}

} // namespace Hesk
