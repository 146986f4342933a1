#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"
#include "Renderer/IRenderer.hpp"

namespace Hesk {

class FontContext;
enum class Layer : s16;
using TPageAbr = ::TPageAbr;

// Draws strings with a font context: a 16-colour palette of its own and two textured quads per
// character slot (one per display buffer). Positions and widths are in game units, converted to
// the 640-wide screen, unless sFontDrawScreenSpace_508BF4 says that they already are screen
// pixels.
class TessaroFont
{
public:
    // Empty; ctor_41C170 makes it usable.
    TessaroFont() = default;
    ~TessaroFont() { dtor_41C130(); }
    TessaroFont(const TessaroFont&) = delete;
    TessaroFont& operator=(const TessaroFont&) = delete;

    // A palette of the 16 colours and a locked "FntP" block for maxChars character slots. Without
    // room for the block the font draws nothing.
    void ctor_41C170(s32 maxChars, const u8* pPalette, FontContext* pContext);
    // Frees the palette and the quads; running it twice is harmless.
    void dtor_41C130();

    // Draws from character slot firstSlot on and returns the next free slot. Stops at the first
    // character that starts at or past maxX, and at the last slot of the font.
    s32 DrawString_41C360(PrimHeader** ppOt, const char* text, s16 x, s16 y, TPageAbr abr, s32 semiTrans, s32 blending,
                          Layer layer, u8 r, u8 g, u8 b, s32 firstSlot, FixedPoint scale, s32 maxX, s32 colourRange);
    u32 MeasureWidth_41C2B0(const char* text);
    // The scaled width rounded half up.
    s32 MeasureWidth_41C280(const char* text, FixedPoint scale);
    s32 MeasureWidth_41C200(char character);
    // The character whose advance reaches maxX, or the text's last one, or the text itself when
    // nothing is taken.
    const char* SliceText_41C6C0(const char* text, s32 x, FixedPoint scale, s32 maxX);

    u8** mFntpResource = nullptr;
    Poly_FT4* mPolys = nullptr;
    PalAllocRecord mPalRecord = {};
    s32 mMaxChars = 0;
    FontContext* mContext = nullptr;
};

// Set while text positions and widths are screen pixels.
extern u8 sFontDrawScreenSpace_508BF4;

} // namespace Hesk
