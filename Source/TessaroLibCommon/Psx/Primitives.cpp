/*
 * Prepares the headers of drawing primitives so that they can be linked into an ordering table and
 * told apart by their code byte. Most initialisers only choose a length and a code and pass them
 * to one of two shared helpers; the clip record bypasses both, because its size occupies the bytes
 * they write. The rest reads a quad's corners, packs palette positions and ends the process when a
 * primitive has an unusable code. Initialise a record before setting its flags or extra pointer,
 * since initialising resets both.
 */
#include "Psx/Primitives.hpp"

#include "Logging/Logging.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// Packet lengths in 32-bit words. 99 marks the kinds that are never drawn.
constexpr u8 kUnusedKindLength = 99;
// A flat triangle is one colour-and-code word plus three position words, so 4. A textured quad is
// one such word plus four pairs of position and texture words, so 9.
constexpr u8 kPolyF3Length = 4;
constexpr u8 kPolyF4Length = 5;
constexpr u8 kPolyFT4Length = 9;
constexpr u8 kPolyG3Length = 6;
constexpr u8 kPolyG4Length = 8;
constexpr u8 kLineF2Length = 3;
constexpr u8 kLineF3Length = 4;
constexpr u8 kLineF4Length = 4;
constexpr u8 kLineG3Length = 4;
// Four pairs of colour and position words plus the terminator word make 9.
constexpr u8 kLineG4Length = 9;
constexpr u8 kSprtLength = 4;

// Drops the two flag bits: 0x2E, a semi-transparent textured quad, becomes 0x2C. Codes 0x80 to
// 0x83 differ only in those bits and all become 0x80, so those records can be told apart only by
// their full code.
constexpr u8 kKindMask = 0xFC;

// Where the clip record keeps its width and height: over the length byte and the spare-flags
// byte, then over the two spare bytes.
constexpr std::size_t kClipWidthOffset = offsetof(PrimHeader, mLength);
constexpr std::size_t kClipHeightOffset = offsetof(PrimHeader, mSpare);

// The link to the next primitive is left untouched; OrderingTable_Add_4F8AA0 fills it in.
void InitWithLength(PrimHeader* pHeader, u8 length, u8 code)
{
    SetLength(pHeader, length);
    ClearRenderFlags(pHeader);
    SetCode(pHeader, code);
}

// For records without a packet length; the length byte keeps whatever it held.
void InitWithoutLength(PrimHeader* pHeader, u8 code)
{
    ClearRenderFlags(pHeader);
    SetCode(pHeader, code);
}

// The value spans separate byte fields, so it is copied bytewise instead of being read through a
// cast s16 pointer.
s16 ReadHeaderS16(const PrimHeader* pHeader, std::size_t offset)
{
    s16 value = 0;
    std::memcpy(&value, reinterpret_cast<const u8*>(pHeader) + offset, sizeof(value));
    return value;
}

void WriteHeaderS16(PrimHeader* pHeader, std::size_t offset, s16 value)
{
    std::memcpy(reinterpret_cast<u8*>(pHeader) + offset, &value, sizeof(value));
}

// A setter on a kind without its field must fail to compile; these pin where the accessors'
// constraints draw the line.
template <class Prim>
concept SetsXY0 = requires(Prim* pPrim) { Prim_SetXY0(pPrim, 0, 0); };
template <class Prim>
concept SetsXY3 = requires(Prim* pPrim) { Prim_SetXY3(pPrim, 0, 0); };
template <class Prim>
concept SetsRGB2 = requires(Prim* pPrim) { Prim_SetRGB2(pPrim, 0, 0, 0); };
template <class Prim>
concept SetsUV0 = requires(Prim* pPrim) { Prim_SetUV0(pPrim, 0, 0); };
template <class Prim>
concept SetsClut = requires(Prim* pPrim) { Prim_SetClut(pPrim, 0); };

static_assert(SetsXY0<Poly_F3> && SetsXY0<Prim_Tile> && SetsXY0<Prim_Sprt>);
// The small tiles are refused because PrimRectangle names only Prim_Tile and Prim_Sprt, and a
// const record because its coordinates are not plain s16 references.
static_assert(!SetsXY0<Prim_Tile8> && !SetsXY0<Prim_SetTPage> && !SetsXY0<const Poly_FT4>);
// Vertex 3 needs three further vertices: Poly_F3 has two and Line_G2 one, so both are refused.
static_assert(SetsXY3<Poly_F4> && SetsXY3<Line_G4> && !SetsXY3<Poly_F3> && !SetsXY3<Line_G2> && !SetsXY3<Prim_Tile>);
static_assert(SetsRGB2<Poly_G3> && SetsRGB2<Line_G4> && !SetsRGB2<Line_G2> && !SetsRGB2<Poly_F4>);
static_assert(SetsUV0<Poly_FT4> && SetsUV0<Prim_Sprt> && !SetsUV0<Prim_Tile> && !SetsUV0<Poly_G4>);
static_assert(SetsClut<Poly_FT4> && SetsClut<Prim_Sprt> && !SetsClut<Prim_Tile>);

} // namespace

// Building blocks.

void SetPrimExtraPointer(PrimHeader* pPrim, void* pExtra)
{
    pPrim->mExtra = pExtra;
}

void* GetPrimExtraPointer(const PrimHeader* pPrim)
{
    return pPrim->mExtra;
}

u8 PrimCode_WithoutFlags(u8 code)
{
    return static_cast<u8>(code & kKindMask);
}

// Initialisers.

void PolyF3_Init(Poly_F3* pPrim)
{
    InitWithLength(&pPrim->mBase, kPolyF3Length, ePolyF3);
}

void PolyFT3_Init(Poly_FT3* pPrim)
{
    InitWithLength(&pPrim->mBase, kUnusedKindLength, ePolyFT3);
}

void PolyF4_Init_Common(Poly_F4* pPrim)
{
    InitWithLength(&pPrim->mBase, kPolyF4Length, ePolyF4);
}

void PolyF4_Init_4F8830(Poly_F4* pPrim)
{
    PolyF4_Init_Common(pPrim);
}

void PolyFT4_Init(Poly_FT4* pPrim)
{
    InitWithLength(&pPrim->mBase, kPolyFT4Length, ePolyFT4);
}

void PolyG3_Init_4F8890(Poly_G3* pPrim)
{
    InitWithLength(&pPrim->mBase, kPolyG3Length, ePolyG3);
}

void PolyGT3_Init(Poly_GT3* pPrim)
{
    InitWithLength(&pPrim->mBase, kUnusedKindLength, ePolyGT3);
}

void PolyG4_Init_4F88B0(Poly_G4* pPrim)
{
    InitWithLength(&pPrim->mBase, kPolyG4Length, ePolyG4);
}

void PolyGT4_Init(Poly_GT4* pPrim)
{
    InitWithLength(&pPrim->mBase, kUnusedKindLength, ePolyGT4);
}

void LineF2_Init(Line_F2* pPrim)
{
    InitWithLength(&pPrim->mBase, kLineF2Length, eLineF2);
}

void LineF3_Init(Line_F3* pPrim)
{
    InitWithLength(&pPrim->mBase, kLineF3Length, eLineF3);
}

void LineF4_Init(Line_F4* pPrim)
{
    InitWithLength(&pPrim->mBase, kLineF4Length, eLineF4);
}

void LineG3_Init(Line_G3* pPrim)
{
    InitWithLength(&pPrim->mBase, kLineG3Length, eLineG3);
}

void LineG4_Init(Line_G4* pPrim)
{
    InitWithLength(&pPrim->mBase, kLineG4Length, eLineG4);
    // No field setter writes this word, so it has to be set here.
    pPrim->mTerminator = kLineG4Terminator;
}

void Tile_Init(Prim_Tile* pPrim)
{
    InitWithLength(&pPrim->mBase, kUnusedKindLength, eTile);
}

void Sprt_Init_4F8910(Prim_Sprt* pPrim)
{
    InitWithLength(&pPrim->mBase, kSprtLength, eSprt);
}

void Tile1_Init(Prim_Tile1* pPrim)
{
    InitWithLength(&pPrim->mBase, kUnusedKindLength, eTile1);
}

void Tile8_Init(Prim_Tile8* pPrim)
{
    InitWithLength(&pPrim->mBase, kUnusedKindLength, eTile8);
}

void Tile16_Init(Prim_Tile16* pPrim)
{
    InitWithLength(&pPrim->mBase, kUnusedKindLength, eTile16);
}

void Sprt8_Init(Prim_Sprt8* pPrim)
{
    InitWithLength(&pPrim->mBase, kUnusedKindLength, eSprt8);
}

void Sprt16_Init(Prim_Sprt16* pPrim)
{
    InitWithLength(&pPrim->mBase, kUnusedKindLength, eSprt16);
}

void Init_PrimClipper_4F5B80(Prim_PrimClipper* pPrim, const PSX_RECT* pClipRect)
{
    // Only the code is set through a helper. Clearing the spare flags after the width is stored
    // would wipe its high byte, turning 640 (0x0280) into 128 (0x80). For the same reason the
    // blend setters, which clear that byte too, must not be used on a clip record.
    SetCode(&pPrim->mBase, ePrimClipper);
    pPrim->mX = pClipRect->x;
    pPrim->mY = pClipRect->y;
    WriteHeaderS16(&pPrim->mBase, kClipWidthOffset, pClipRect->w);
    WriteHeaderS16(&pPrim->mBase, kClipHeightOffset, pClipRect->h);
}

s16 Prim_PrimClipper_GetWidth(const Prim_PrimClipper* pPrim)
{
    return ReadHeaderS16(&pPrim->mBase, kClipWidthOffset);
}

s16 Prim_PrimClipper_GetHeight(const Prim_PrimClipper* pPrim)
{
    return ReadHeaderS16(&pPrim->mBase, kClipHeightOffset);
}

void InitType_ScreenOffset_4F5BB0(Prim_ScreenOffset* pPrim, const PSX_Pos16* pOffset)
{
    InitWithoutLength(&pPrim->mBase, eScreenOffset);
    pPrim->mX = pOffset->x;
    pPrim->mY = pOffset->y;
}

void Init_MoveImage(Prim_MoveImage* pPrim, const PSX_RECT* pSource, s32 destX, s32 destY)
{
    InitWithoutLength(&pPrim->mBase, eMoveImage);
    pPrim->mDestX = destX;
    pPrim->mDestY = destY;
    // The rectangle is copied, so the caller's may change or go away afterwards.
    pPrim->mSource = *pSource;
}

// Blending, geometry and the ordering table.

void Poly_FT4_Get_Rect_409DA0(PSX_RECT* pRect, const Poly_FT4* pPoly)
{
    // The flag bits are masked off first, so blended and raw-texture quads are accepted too.
    // Vertices (10, 20) and (50, 60) give {10, 20, 50, 60}. The corners are not sorted: if vertex
    // 3 lies left of vertex 0, x comes out greater than w.
    if (PrimCode_WithoutFlags(pPoly->mBase.mCode) == ePolyFT4)
    {
        pRect->x = Prim_GetX0(pPoly);
        pRect->y = Prim_GetY0(pPoly);
        pRect->w = Prim_GetX3(pPoly);
        pRect->h = Prim_GetY3(pPoly);
    }
    else
    {
        *pRect = PSX_RECT{0, 0, 0, 0};
    }
}

void OrderingTable_RefusePrimitive(const PrimHeader* pPrim)
{
    // Code 0 is a record that was never initialised; neither it nor 2 is anything the walk can
    // dispatch, and linking it would corrupt the frame. The line names the adding function, whose
    // fault it reports.
    ::Logging::Line(::Logging::Level::Error, "OrderingTable_Add_4F8AA0", " [E] ").Stream()
        << "Primitive with code " << static_cast<int>(pPrim->mCode) << " added to the ordering table";
    // abort does not flush C++ streams and need not flush C ones, so everything is written out
    // first or the error line could be lost. The SIGABRT it raises is not among the signals the
    // crash handler catches, so no crash report follows.
    Logging::FlushAll();
    std::cout.flush();
    std::fflush(nullptr);
    std::abort();
}

s32 PSX_getClut_4F6350(s32 x, s32 y)
{
    // The column in 16-unit steps fills the low 6 bits and the row starts at bit 6: (320, 480)
    // gives 480 * 64 + 20 = 30740. The low four bits of x are lost, and x wraps at 1024. The row
    // is not masked; up to 1023 it still fits the u16 that Prim_SetClut takes.
    return (y << 6) | ((x >> 4) & 0x3F);
}
