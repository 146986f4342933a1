/*
 * Turns text into textured quads and measures it with the same glyph tables. A Font_Context loader
 * checks a font image, allocates video memory, uploads the pixels and then points mAtlas at the
 * glyph entries. A Tessaro::Font holds a palette slot and a block of quads, and borrows a context
 * that must stay loaded while it draws. DrawString_4337D0 looks each character up in the atlas,
 * fills one quad and links it into the ordering table. The measuring and slicing methods walk the
 * text in a similar way without touching quads.
 */
#include "Screen/Font.hpp"

#include "Errors/Errors.hpp"
#include "IO/FileIO.hpp"
#include "Logging/Logging.hpp"
#include "Math/Math.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/FontAtlas.hpp"
#include "Screen/ScreenManager.hpp"

#include <cstring>
#include <list>
#include <string>
#include <vector>

// Drawing, measuring and slicing all read this, so it must have the same value when a text is
// measured and when it is drawn.
bool sFontDrawScreenSpace_5CA4B4 = false;

namespace {

// "FntP": the locked block of a font's quads.
constexpr u32 kResourceFntP = 0x50746E46;
// One quad for each of the two display buffers, so filling the current frame's quad leaves the
// other frame's untouched.
constexpr s32 kQuadsPerSlot = 2;
// The console's 368-unit-wide screen over the 640-wide one.
constexpr double kScreenRatio = 0.575;
// Half of 65536 in raw units, that is 0.5; adding it before taking the whole part rounds to
// nearest.
constexpr FixedPoint kHalf = FP_FromRaw(0x8000);

s32 ToScreenUnits(s32 v)
{
    // The cast drops the fraction: 100 becomes 173, and FromScreenUnits turns 173 back into 99, so
    // a round trip can lose a unit.
    return static_cast<s32>(v / kScreenRatio);
}

s32 FromScreenUnits(s32 v)
{
    return static_cast<s32>(v * kScreenRatio);
}

// The drawing maps 33..175 to entry c - 31; the measuring operations stop at their own last code.
// Codes 7 to 31 are entry c + 137 in all of them.
s32 EntryOf(u8 code, u8 lastDirectCode)
{
    // 'A' (65) gives entry 34 and code 8 gives entry 145. A space (32) is in neither range and
    // gives -1, which callers turn into an advance by the space width. Entries 0 and 1 are never
    // returned, as they hold the gap and the space width.
    if (code >= 33 && code <= lastDirectCode)
    {
        return code - 31;
    }
    if (code >= 7 && code <= 31)
    {
        return code + 137;
    }
    return -1;
}

constexpr u8 kLastDrawnCode = 175;
constexpr u8 kLastMeasuredCode = 127;
constexpr u8 kLastSlicedCode = 122;

// Custom atlases live until exit: contexts point into them. A list keeps earlier entries in place.
std::list<std::vector<Font_AtlasEntry>>& CustomAtlases()
{
    static std::list<std::vector<Font_AtlasEntry>> atlases;
    return atlases;
}

// Why a font image cannot be used, or null when it can. The second game also reads the image's
// colours.
const char* CheckFontImage(const u8* pData, u32 size, u32* pImageEnd)
{
    if (const char* why = Font_CheckImage(pData, size, pImageEnd))
    {
        return why;
    }
    const Font_File header = Font_ReadHeader(pData);
    // UploadFontAtlas copies this many colours to the caller's palette buffer. A negative count
    // would become a huge copy size there, and one above 16 would overrun 32 bytes.
    if (header.mColourCount < 0 || header.mColourCount > kFontMaxColours)
    {
        return "more than 16 palette colours";
    }
    return nullptr;
}

// A null reason logs the general line alone, as the loaders do for a file that gave no data.
void LogCustomFontFailure(const std::string& name, const char* why)
{
    LOG_ERROR("Could not load custom font!");
    if (why)
    {
        LOG_ERROR(name << ": " << why);
    }
}

// The image's pixels into its new rectangle of video memory.
bool AllocateAndUpload(const u8* pFontImage, PSX_RECT& rect)
{
    Font_File header;
    std::memcpy(&header, pFontImage, sizeof(header));
    PSX_RECT allocated = {};
    // rect is written only after this succeeds, so a caller's rectangle is unchanged on failure.
    if (!Vram_alloc_4956C0(static_cast<u16>(header.mWidth), header.mHeight, static_cast<u16>(header.mBitsPerPixel),
                           allocated))
    {
        LOG_ERROR("No video memory for a font of " << header.mWidth << " x " << header.mHeight);
        return false;
    }
    rect = allocated;
    // Without a renderer the pixels are skipped, but the rectangle stays allocated and the call
    // still succeeds.
    if (IRenderer* renderer = IRenderer::GetRenderer())
    {
        // Four 4-bit pixels per video-memory word, whatever the depth says.
        const PSX_RECT target = {rect.x, rect.y, static_cast<s16>(header.mWidth / 4), header.mHeight};
        // A depth of 16 selects the 16-bit upload and every other value the 4-bit one. A
        // 256-pixel-wide image fills a target 64 words wide.
        renderer->Upload(header.mBitsPerPixel == 16 ? IRenderer::BitDepth::e16Bit : IRenderer::BitDepth::e4Bit,
                         target, pFontImage + kFontImageHeaderSize);
    }
    return true;
}

} // namespace

// ---- Font_Context ------------------------------------------------------------------------------

void Font_Context::LoadFontType_433400(s16 resourceId)
{
    if (resourceId != kFontResourceId1 && resourceId != kFontResourceId2)
    {
        Sys_FatalError("Unknown font resource ID !!!");
    }
    // The old image's video memory would otherwise stay taken for good.
    dtor_433510();
    // Set before the lookup, so the context carries the requested id even when it stays empty.
    mResourceId = resourceId;

    u8** handle = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Font, resourceId, 1, 0);
    if (!handle)
    {
        LOG_ERROR("Font resource " << resourceId << " is not loaded; the font draws nothing");
        return;
    }
    const ResourceManager::Header* pHeader = ResourceManager::Get_Header_49C410(handle);
    // The sizes are unsigned: a block size below the header's would wrap to a huge value, so it
    // counts as no data and is left to the image check.
    const u32 size = pHeader->mSize >= sizeof(ResourceManager::Header) ? pHeader->mSize - sizeof(ResourceManager::Header) : 0;
    u32 imageEnd = 0;
    if (const char* why = CheckFontImage(*handle, size, &imageEnd))
    {
        ResourceManager::FreeResource_49C330(handle);
        const std::string message = "Font resource " + std::to_string(resourceId) + ": " + why;
        Sys_FatalError(message.c_str());
    }

    const bool uploaded = AllocateAndUpload(*handle, mVramRect);
    // Released whether or not the upload worked. Nothing in the context points into the resource,
    // since the atlas set below is a static table.
    ResourceManager::FreeResource_49C330(handle);
    if (!uploaded)
    {
        return;
    }
    // Set last, because a non-null mAtlas is what IsLoaded reports; after a failed upload the
    // context still counts as empty.
    mAtlas = resourceId == kFontResourceId1 ? sFont1Atlas_551D34.data() : sFont2Atlas_551FD8.data();
    mAtlasEntryCount = kFontAtlasEntryCount;
}

bool Font_Context::LoadFontTypeFromFile(const char* fontFile, const char* atlasFile, s8* pPaletteOut)
{
    // A std::string must not be built from a null pointer, so a null name is replaced first.
    const std::string fontName = fontFile ? fontFile : "";
    const std::string atlasName = atlasFile ? atlasFile : "";
    const std::vector<u8> font = IO_ReadWholeFile(fontName);
    const std::vector<u8> atlas = IO_ReadWholeFile(atlasName);
    if (font.empty() || atlas.empty())
    {
        LogCustomFontFailure(fontName, nullptr);
        return false;
    }
    u32 imageEnd = 0;
    if (const char* why = CheckFontImage(font.data(), static_cast<u32>(font.size()), &imageEnd))
    {
        LogCustomFontFailure(fontName, why);
        return false;
    }
    // A trailing part of an entry is not an entry.
    std::vector<Font_AtlasEntry> entries(atlas.size() / sizeof(Font_AtlasEntry));
    if (entries.empty())
    {
        LogCustomFontFailure(atlasName, "no whole atlas entry");
        return false;
    }
    std::memcpy(entries.data(), atlas.data(), entries.size() * sizeof(Font_AtlasEntry));
    // Stored before the upload because the context keeps only a pointer to the entries; the local
    // vector would be gone on return.
    CustomAtlases().push_back(std::move(entries));
    const std::vector<Font_AtlasEntry>& stored = CustomAtlases().back();
    if (!UploadFontAtlas(this, font.data(), stored.data(), static_cast<s32>(stored.size()), pPaletteOut))
    {
        LogCustomFontFailure(fontName, "no room in video memory");
        return false;
    }
    return true;
}

bool Font_Context::LoadFontTypeFromFarrFont(const char* fontFile, s8* pPaletteOut)
{
    const std::string fontName = fontFile ? fontFile : "";
    const std::vector<u8> file = IO_ReadWholeFile(fontName);
    if (file.empty())
    {
        LogCustomFontFailure(fontName, nullptr);
        return false;
    }
    u32 imageEnd = 0;
    if (const char* why = CheckFontImage(file.data(), static_cast<u32>(file.size()), &imageEnd))
    {
        LogCustomFontFailure(fontName, why);
        return false;
    }
    // In this format the atlas follows the pixels in the same file: a 32-bit entry count at
    // imageEnd, then the entries.
    const u32 available = static_cast<u32>(file.size()) - imageEnd;
    if (available < sizeof(s32))
    {
        LogCustomFontFailure(fontName, "no atlas entry count after the pixels");
        return false;
    }
    s32 count = 0;
    std::memcpy(&count, file.data() + imageEnd, sizeof(count));
    // The sign is tested before the cast. Dividing the remaining bytes, rather than multiplying
    // the count, keeps a huge count from overflowing past the check. Extra bytes after the last
    // entry are accepted.
    if (count <= 0 || static_cast<u32>(count) > (available - sizeof(s32)) / sizeof(Font_AtlasEntry))
    {
        LogCustomFontFailure(fontName, "atlas entry count does not match the file");
        return false;
    }
    std::vector<Font_AtlasEntry> entries(static_cast<std::size_t>(count));
    std::memcpy(entries.data(), file.data() + imageEnd + sizeof(s32), entries.size() * sizeof(Font_AtlasEntry));
    CustomAtlases().push_back(std::move(entries));
    const std::vector<Font_AtlasEntry>& stored = CustomAtlases().back();
    if (!UploadFontAtlas(this, file.data(), stored.data(), count, pPaletteOut))
    {
        LogCustomFontFailure(fontName, "no room in video memory");
        return false;
    }
    return true;
}

bool Font_Context::UploadFontAtlas(Font_Context* pContext, const u8* pFontImage, const Font_AtlasEntry* pAtlas,
                                   s32 atlasEntryCount, s8* pPaletteOut)
{
    // The new image is allocated while the old one is still held, so video memory needs room for
    // both at once. In return, a failure leaves the context drawing with its old font.
    PSX_RECT rect = {};
    if (!AllocateAndUpload(pFontImage, rect))
    {
        return false;
    }
    // Only now that the new image is in place does the old one go.
    pContext->dtor_433510();
    pContext->mResourceId = kCustomFontResourceId;
    pContext->mVramRect = rect;
    if (pPaletteOut)
    {
        Font_File header;
        std::memcpy(&header, pFontImage, sizeof(header));
        std::memcpy(pPaletteOut, pFontImage + offsetof(Font_File, mPalette), static_cast<std::size_t>(header.mColourCount) * 2);
    }
    // The entries are not copied, so pAtlas must outlive the context's use of it.
    pContext->mAtlas = pAtlas;
    pContext->mAtlasEntryCount = atlasEntryCount;
    return true;
}

void Font_Context::dtor_433510()
{
    // Clearing the rectangle below makes a second call skip the free. The loaders rely on this
    // when they call it on a context that was never filled.
    if (mVramRect.x != 0)
    {
        Vram_free_495A60({mVramRect.x, mVramRect.y}, {mVramRect.w, mVramRect.h});
    }
    mVramRect = {};
    mAtlas = nullptr;
    mAtlasEntryCount = 0;
}

const Font_AtlasEntry* Font_Context::GlyphForDrawing(u8 code) const
{
    const s32 entry = EntryOf(code, kLastDrawnCode);
    // Custom atlases may be short: with 40 entries, 'F' (entry 39) still has a glyph while 'G'
    // (entry 40) has none and advances like a space.
    if (!mAtlas || entry < 0 || entry >= mAtlasEntryCount)
    {
        return nullptr;
    }
    return &mAtlas[entry];
}

s32 Font_Context::Gap() const
{
    // Entry 0 is no glyph; its width is the gap added after each drawn glyph.
    return mAtlas && mAtlasEntryCount > 0 ? mAtlas[0].width : 0;
}

s32 Font_Context::SpaceWidth() const
{
    // Entry 1 is no glyph either; its width is the advance of every code without one.
    return mAtlas && mAtlasEntryCount > 1 ? mAtlas[1].width : 0;
}

void Font_ForceLink()
{
}

// ---- Tessaro::Font ------------------------------------------------------------------------------

namespace Tessaro {

namespace {

// The entry of a measured or sliced code, or null for one advancing by the space width.
const Font_AtlasEntry* MeasuredGlyph(const Font_Context* pContext, u8 code, u8 lastDirectCode)
{
    const s32 entry = EntryOf(code, lastDirectCode);
    if (!pContext || !pContext->mAtlas || entry < 0 || entry >= pContext->mAtlasEntryCount)
    {
        return nullptr;
    }
    return &pContext->mAtlas[entry];
}

bool HasFont(const Font_Context* pContext)
{
    return pContext && pContext->IsLoaded();
}

} // namespace

void Font::ctor_433590(s32 maxChars, const u8* pPalette, Font_Context* pContext)
{
    // Frees the palette slot and quads of an earlier set-up, so a font can be set up again with
    // another size or context.
    dtor_433540();
    mContext = pContext;

    PalAllocRecord record = {0, 0, 16};
    if (IRenderer* renderer = IRenderer::GetRenderer())
    {
        if (!renderer->PalAlloc(record))
        {
            LOG_ERROR("PalAlloc failure");
        }
        renderer->PalSetData(record, pPalette);
        // A non-zero width marks the palette slot as held; dtor_433540 tests it before freeing.
        // Without a renderer it stays zero.
        mPalRect = {record.x, record.y, 16, 1};
    }

    mMaxChars = 0;
    if (maxChars > 0)
    {
        // Ten characters need 20 quads, two for each slot.
        const u32 size = static_cast<u32>(maxChars) * kQuadsPerSlot * sizeof(Poly_FT4);
        mFntpResource = ResourceManager::Allocate_New_Locked_Resource_49BF40(
            kResourceFntP, pContext ? static_cast<u32>(pContext->mResourceId) : 0, size);
        if (mFntpResource)
        {
            // This raw pointer is kept between calls, which relies on the block being locked in
            // place.
            mPolys = reinterpret_cast<Poly_FT4*>(*mFntpResource);
            std::memset(mPolys, 0, size);
            // Set only once the block exists, since DrawString_4337D0 uses it as the bound for its
            // writes.
            mMaxChars = maxChars;
        }
        else
        {
            LOG_ERROR("No room for the quads of a font of " << maxChars << " characters");
        }
    }
}

void Font::dtor_433540()
{
    if (mPalRect.w != 0)
    {
        if (IRenderer* renderer = IRenderer::GetRenderer())
        {
            renderer->PalFree({mPalRect.x, mPalRect.y, 16});
        }
    }
    // The palette, block and quad members are reset, so the destructor can follow an explicit
    // call. mContext is left alone because the font does not own it.
    mPalRect = {};
    if (mFntpResource)
    {
        ResourceManager::FreeResource_49C330(mFntpResource);
    }
    mFntpResource = nullptr;
    mPolys = nullptr;
    mMaxChars = 0;
}

s32 Font::DrawString_4337D0(PrimHeader** ppOt, const char* text, s32 x, s16 y, TPageAbr abr, s32 semiTrans,
                            s32 blending, Layer layer, u8 r, u8 g, u8 b, s32 slot, FixedPoint scale, s32 maxWidth,
                            s16 colourFlicker)
{
    // Returning the slot unchanged lets callers chain calls, each starting at the slot the last
    // one returned. A slot reused within a frame would overwrite a quad already linked for
    // drawing.
    if (!HasFont(mContext) || !text || !mPolys)
    {
        return slot;
    }
    if (!sFontDrawScreenSpace_5CA4B4)
    {
        x = ToScreenUnits(x);
    }
    // Compared with the pen itself, so maxWidth acts as a right edge on the screen and not as a
    // length from x. It is converted even when x already is in screen units.
    const s32 limit = ToScreenUnits(maxWidth);

    const PSX_RECT& vram = mContext->mVramRect;
    // A texture page starts at a multiple of 64 words across and 256 lines down. The masks find
    // that page, and the remainder goes into u and v below.
    const u16 tpage = static_cast<u16>(PSX_getTPage_4F60E0(TPageMode::e4Bit_0, abr, vram.x & 0xFFC0, static_cast<s16>(vram.y & 0xFF00)));
    const u16 clut = static_cast<u16>(PSX_getClut_4F6350(mPalRect.x, mPalRect.y));
    const double scaleValue = FP_GetDouble(scale);
    // Only the whole part of the scale counts here: a gap of 2 stays 2 at scale 1.5 and vanishes
    // at 0.5.
    const s32 gapAdvance = mContext->Gap() * FP_GetExponent(scale);
    const s32 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;

    s16 pen = static_cast<s16>(x);
    s32 drawn = 0;
    // The limit is tested before a glyph is placed, so one that starts left of it is drawn whole.
    for (const char* p = text; *p && pen < limit; ++p)
    {
        // char may be signed; without the cast to u8, codes above 127 could arrive as negative
        // values.
        const Font_AtlasEntry* glyph = mContext->GlyphForDrawing(static_cast<u8>(*p));
        if (!glyph)
        {
            // This advance is neither scaled nor followed by a gap, and it uses up no slot.
            pen = static_cast<s16>(pen + mContext->SpaceWidth());
            continue;
        }
        const s32 slotIndex = slot + drawn;
        // Callers size their fonts for their longest text; a longer one is cut rather than
        // written past the block.
        if (slotIndex < 0 || slotIndex >= mMaxChars)
        {
            break;
        }

        // Only the screen corners are scaled, with the fraction dropped: width 17 at scale 0.5
        // gives 8. The texture corners keep the full glyph size, so the quad stretches or shrinks
        // the image.
        const s16 right = static_cast<s16>(pen + static_cast<s32>(glyph->width * scaleValue));
        const s16 bottom = static_cast<s16>(y + static_cast<s32>(glyph->height * scaleValue));
        // A video-memory word holds four 4-bit texels. With vram.x at 80 the page starts at 64,
        // and the 16 words left over move u by 64 texels.
        const u8 u = static_cast<u8>(glyph->x + 4 * (vram.x & 63));
        const u8 v = static_cast<u8>(glyph->y + (vram.y & 255));
        const u8 uRight = static_cast<u8>(u + glyph->width);
        const u8 vBottom = static_cast<u8>(v + glyph->height);

        // Slot 3 owns quads 6 and 7; buffer 1 picks quad 7.
        Poly_FT4* pPoly = &mPolys[kQuadsPerSlot * slotIndex + buffer];
        PolyFT4_Init(pPoly);
        SetPrimExtraPointer(&pPoly->mBase, nullptr);
        Prim_SetTexturePage(pPoly, tpage);
        Prim_SetClut(pPoly, clut);
        Prim_SetXY0(pPoly, pen, y);
        Prim_SetXY1(pPoly, right, y);
        Prim_SetXY2(pPoly, pen, bottom);
        Prim_SetXY3(pPoly, right, bottom);
        Prim_SetUV0(pPoly, u, v);
        Prim_SetUV1(pPoly, uRight, v);
        Prim_SetUV2(pPoly, u, vBottom);
        Prim_SetUV3(pPoly, uRight, vBottom);
        Poly_Set_SemiTrans_4F8A60(&pPoly->mBase, semiTrans);
        Poly_Set_Blending_4F8A20(&pPoly->mBase, blending);
        // The order of these three calls decides which random value each channel takes.
        const s16 db = Math_RandomRange_496AB0(static_cast<s16>(-colourFlicker), colourFlicker);
        const s16 dg = Math_RandomRange_496AB0(static_cast<s16>(-colourFlicker), colourFlicker);
        const s16 dr = Math_RandomRange_496AB0(static_cast<s16>(-colourFlicker), colourFlicker);
        // The sums are cut to 8 bits, so 250 + 10 becomes 4. A channel stays clear of wrapping
        // when it is at least colourFlicker away from both 0 and 255.
        Prim_SetRGB0(pPoly, static_cast<u8>(r + dr), static_cast<u8>(g + dg), static_cast<u8>(b + db));
        OrderingTable_Add_4F8AA0(OrderingTable_Layer(ppOt, static_cast<s16>(layer)), &pPoly->mBase);

        ++drawn;
        pen = static_cast<s16>(right + gapAdvance);
    }

    if (pScreenManager_5BB5F4)
    {
        // The pen now stands past the last character, so the area marked for redrawing spans
        // everything this call advanced over.
        pScreenManager_5BB5F4->InvalidateRect_40EC90(x, y - 1, pen, y + 24,
                                                    static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
    }
    return slot + drawn;
}

s32 Font::MeasureWidth_433700(const char* text)
{
    if (!HasFont(mContext) || !text)
    {
        return 0;
    }
    s32 width = 0;
    for (const char* p = text; *p; ++p)
    {
        if (const Font_AtlasEntry* glyph = MeasuredGlyph(mContext, static_cast<u8>(*p), kLastMeasuredCode))
        {
            // Each glyph brings one gap, the last one included; characters without a glyph add
            // none.
            width += mContext->Gap() + glyph->width;
        }
        else
        {
            width += mContext->SpaceWidth();
        }
    }
    // Converted once for the whole sum, so the fraction is lost only once. "AB" in built-in font 1
    // is 2 + 17 + 2 + 17 = 38, which gives 21.
    return sFontDrawScreenSpace_5CA4B4 ? width : FromScreenUnits(width);
}

s32 Font::MeasureWidth_4336C0(const char* text, FixedPoint scale)
{
    // Scales the width already cut to a whole number: 21 at scale 0.5 is 10.5 and returns 11.
    const FixedPoint width = FP_Multiply(FP_FromInteger(MeasureWidth_433700(text)), scale);
    return FP_GetExponent(FP_Add(width, kHalf));
}

s32 Font::MeasureWidth_433630(char character)
{
    if (!HasFont(mContext))
    {
        return 0;
    }
    // No gap is added for a single character, so adding up these results does not give the width
    // of a string.
    const Font_AtlasEntry* glyph = MeasuredGlyph(mContext, static_cast<u8>(character), kLastMeasuredCode);
    if (!glyph)
    {
        return mContext->SpaceWidth();
    }
    return sFontDrawScreenSpace_5CA4B4 ? glyph->width : FromScreenUnits(glyph->width);
}

const char* Font::SliceText_433BD0(const char* text, s32 x, FixedPoint scale, s32 right)
{
    if (!HasFont(mContext) || !text)
    {
        return text;
    }
    s32 pen = sFontDrawScreenSpace_5CA4B4 ? x : ToScreenUnits(x);
    const s32 edge = FromScreenUnits(right);
    const double scaleValue = FP_GetDouble(scale);
    const s32 gapAdvance = mContext->Gap() * FP_GetExponent(scale);
    for (const char* p = text; *p; ++p)
    {
        if (pen >= edge)
        {
            // Points into the caller's text, not to a copy. When the first character is already at
            // the edge this equals text, the same result as when everything fits.
            return p;
        }
        // The same advance as the drawing makes.
        if (const Font_AtlasEntry* glyph = MeasuredGlyph(mContext, static_cast<u8>(*p), kLastSlicedCode))
        {
            pen += static_cast<s32>(glyph->width * scaleValue) + gapAdvance;
        }
        else
        {
            pen += mContext->SpaceWidth();
        }
    }
    return text;
}

} // namespace Tessaro
