#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"
#include "Screen/FontFile.hpp"

// Bitmap text: a font image in video memory with its glyph atlas (Font_Context), and a drawer
// that owns a palette slot and two textured quads per character slot (Tessaro::Font).
//
// Coordinates are in the 368-unit-wide screen and become 640-wide screen units by dividing by
// 0.575, unless sFontDrawScreenSpace_5CA4B4 says that they already are.

// Resource ids of the built-in fonts and the id every custom font carries.
inline constexpr s16 kFontResourceId1 = 1;
inline constexpr s16 kFontResourceId2 = 2;
inline constexpr s16 kCustomFontResourceId = 255;

class Font_Context
{
public:
    // Built-in font 1 or 2 from the loaded "Font" resource of that id; any other id is fatal. A
    // resource that is not loaded leaves the context empty with an error line; a malformed one is
    // fatal.
    void LoadFontType_433400(s16 resourceId);
    // Custom fonts, read from files. A missing, empty or malformed file logs "Could not load
    // custom font!", returns false and leaves the context as it was. When pPaletteOut is given,
    // the image's colours (2 bytes each, at most 32 bytes) are copied to it.
    bool LoadFontTypeFromFile(const char* fontFile, const char* atlasFile, s8* pPaletteOut);
    bool LoadFontTypeFromFarrFont(const char* fontFile, s8* pPaletteOut);
    // The upload shared by the custom loaders; the image and atlas must have been checked.
    // False (context unchanged) when video memory has no room.
    static bool UploadFontAtlas(Font_Context* pContext, const u8* pFontImage, const Font_AtlasEntry* pAtlas,
                                s32 atlasEntryCount, s8* pPaletteOut);
    // Gives the video memory back; the context is empty afterwards.
    void dtor_433510();

    // True when an image and an atlas are in place.
    bool IsLoaded() const { return mAtlas != nullptr; }
    // The atlas entry of a code for drawing, or null when the code has no glyph.
    const Font_AtlasEntry* GlyphForDrawing(u8 code) const;
    s32 Gap() const;
    s32 SpaceWidth() const;

    // An x of 0 means nothing is allocated.
    PSX_RECT mVramRect = {};
    const Font_AtlasEntry* mAtlas = nullptr;
    s16 mResourceId = 0;
    // Entries of mAtlas; codes whose entry lies past it have no glyph.
    s32 mAtlasEntryCount = 0;
};

namespace Tessaro {

class Font
{
public:
    // Empty; ctor_433590 makes it usable.
    Font() = default;
    ~Font() { dtor_433540(); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // A palette slot with the 16 colours and room for maxChars glyphs a frame on the context.
    void ctor_433590(s32 maxChars, const u8* pPalette, Font_Context* pContext);
    // Frees the palette slot and the quads; running it twice is harmless.
    void dtor_433540();

    // Draws from character slot `slot` on and returns the next free slot. Never draws more glyphs
    // than the font has slots; draws nothing on an empty context.
    s32 DrawString_4337D0(PrimHeader** ppOt, const char* text, s32 x, s16 y, TPageAbr abr, s32 semiTrans,
                          s32 blending, Layer layer, u8 r, u8 g, u8 b, s32 slot, FixedPoint scale, s32 maxWidth,
                          s16 colourFlicker);
    s32 MeasureWidth_433700(const char* text);
    // The scaled width rounded half up.
    s32 MeasureWidth_4336C0(const char* text, FixedPoint scale);
    s32 MeasureWidth_433630(char character);
    // The first character at or beyond the right edge, or the text itself when none is.
    const char* SliceText_433BD0(const char* text, s32 x, FixedPoint scale, s32 right);

    u8** mFntpResource = nullptr;
    Poly_FT4* mPolys = nullptr;
    PSX_RECT mPalRect = {};
    s32 mMaxChars = 0;
    Font_Context* mContext = nullptr;
};

} // namespace Tessaro

// Set while text coordinates are already 640-wide screen units.
extern bool sFontDrawScreenSpace_5CA4B4;

extern Font_Context sFont1Context_5BC5C8;
extern Font_Context sFont2Context_5BC5D8;

// Empty: referenced at start-up so that the unit is linked.
void Font_ForceLink();
