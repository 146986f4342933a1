#pragma once

#include "Core/Types.hpp"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>

// Console-style GPU primitive records. Each keeps the console packet's field order and widths
// after a header that links it into an ordering table; multi-byte fields are little-endian.

// The code byte of a primitive: bit 0 = raw texture (texels not modulated by the colour),
// bit 1 = semi-transparent, code & 0xFC = the kind.
enum PrimTypeCodes : u8
{
    ePolyF3 = 0x20,
    ePolyFT3 = 0x24,
    ePolyF4 = 0x28,
    ePolyFT4 = 0x2C,
    ePolyG3 = 0x30,
    ePolyGT3 = 0x34,
    ePolyG4 = 0x38,
    ePolyGT4 = 0x3C,
    eLineF2 = 0x40,
    eLineF3 = 0x48,
    eLineF4 = 0x4C,
    eLineG2 = 0x50,
    eLineG3 = 0x58,
    eLineG4 = 0x5C,
    eTile = 0x60,
    eSprt = 0x64,
    eTile1 = 0x68,
    eTile8 = 0x70,
    eSprt8 = 0x74,
    eTile16 = 0x78,
    eSprt16 = 0x7C,
    eSetTPage = 0x80,
    ePrimClipper = 0x81,
    eScreenOffset = 0x82,
    eMoveImage = 0x83,
    eLaughingGas = 0x84,
};

struct PrimHeader
{
    PrimHeader* mNext;
    // Handed to the renderer as is; a textured quad that carries one is drawn from the pixel data
    // it points to.
    void* mExtra;
    // Packet length in 32-bit words; kept for the packet layout, nothing reads it.
    u8 mLength;
    // Cleared by the initialisers and the blend setters; nothing reads it.
    u8 mSpareFlags;
    u8 mSpare[2];
    // Colour of vertex 0, or of the whole primitive.
    u8 mR0;
    u8 mG0;
    u8 mB0;
    u8 mCode;
};

// Shared small types.
struct PSX_Point
{
    s16 x;
    s16 y;
};

struct PSX_Pos16
{
    s16 x;
    s16 y;
};

// A screen or video-memory rectangle: width and height, not corners.
struct PSX_RECT
{
    s16 x;
    s16 y;
    s16 w;
    s16 h;
};

// Objects' bounding rectangles carry corners (x1, y1, x2, y2) in x, y, w, h; they overlap when they
// share a point, edges included.
inline bool BoundingRectsOverlap(const PSX_RECT& a, const PSX_RECT& b)
{
    return a.x <= b.w && b.x <= a.w && a.y <= b.h && b.y <= a.h;
}

enum class TPageMode : s8
{
    e4Bit_0 = 0,
    e8Bit_1 = 1,
    e16Bit_2 = 2,
};

enum class TPageAbr : s8
{
    eBlend_0 = 0,
    eBlend_1 = 1,
    eBlend_2 = 2,
    eBlend_3 = 3,
};

// A vertex after the first one of a Gouraud primitive: its colour with the packet's pad byte,
// then its position, so such vertices follow each other at an 8-byte stride.
struct PrimGouraudVertex
{
    u8 mR;
    u8 mG;
    u8 mB;
    u8 mPad;
    s16 mX;
    s16 mY;
};

// A further vertex of a flat primitive: its position only.
struct PrimVertex
{
    s16 mX;
    s16 mY;
};

struct Poly_F3
{
    PrimHeader mBase;
    s16 mX0;
    s16 mY0;
    PrimVertex mVerts[2];
};

struct Poly_FT3
{
    PrimHeader mBase;
    s16 mX0;
    s16 mY0;
    u8 mU0;
    u8 mV0;
    u16 mClut;
    s16 mX1;
    s16 mY1;
    u8 mU1;
    u8 mV1;
    u16 mTPage;
    s16 mX2;
    s16 mY2;
    u8 mU2;
    u8 mV2;
    u16 mPad2;
};

struct Poly_F4
{
    PrimHeader mBase;
    s16 mX0;
    s16 mY0;
    PrimVertex mVerts[3];
};

// A further vertex of a textured quad: position, texture coordinates and the word that the
// console packet puts there (the texture page after vertex 1, unused after vertices 2 and 3).
struct PrimTexturedVertex
{
    s16 mX;
    s16 mY;
    u8 mU;
    u8 mV;
    u16 mWord;
};

struct Poly_FT4
{
    PrimHeader mBase;
    s16 mX0;
    s16 mY0;
    u8 mU0;
    u8 mV0;
    u16 mClut;
    // mVerts[0].mWord is the texture-page word.
    PrimTexturedVertex mVerts[3];
};

struct Poly_G3
{
    PrimHeader mBase;
    s16 mX0;
    s16 mY0;
    PrimGouraudVertex mVerts[2];
};

// A further vertex of a Gouraud textured polygon: colour, position, texture coordinates and the
// packet's word after them (the texture page after vertex 1).
struct PrimGouraudTexturedVertex
{
    u8 mR;
    u8 mG;
    u8 mB;
    u8 mPad;
    s16 mX;
    s16 mY;
    u8 mU;
    u8 mV;
    u16 mWord;
};

struct Poly_GT3
{
    PrimHeader mBase;
    s16 mX0;
    s16 mY0;
    u8 mU0;
    u8 mV0;
    u16 mClut;
    PrimGouraudTexturedVertex mVerts[2];
};

struct Poly_G4
{
    PrimHeader mBase;
    s16 mX0;
    s16 mY0;
    PrimGouraudVertex mVerts[3];
};

struct Poly_GT4
{
    PrimHeader mBase;
    s16 mX0;
    s16 mY0;
    u8 mU0;
    u8 mV0;
    u16 mClut;
    PrimGouraudTexturedVertex mVerts[3];
};

struct Line_F2
{
    PrimHeader mBase;
    s16 mX0;
    s16 mY0;
    PrimVertex mVerts[1];
};

struct Line_F3
{
    PrimHeader mBase;
    s16 mX0;
    s16 mY0;
    PrimVertex mVerts[2];
};

struct Line_F4
{
    PrimHeader mBase;
    s16 mX0;
    s16 mY0;
    PrimVertex mVerts[3];
};

// Two-point Gouraud line: vertex 0 takes its colour from the header.
struct Line_G2
{
    PrimHeader mBase;
    s16 mX0;
    s16 mY0;
    PrimGouraudVertex mVerts[1];
};

struct Line_G3
{
    PrimHeader mBase;
    s16 mX0;
    s16 mY0;
    PrimGouraudVertex mVerts[2];
};

inline constexpr u32 kLineG4Terminator = 0x55555555;

struct Line_G4
{
    PrimHeader mBase;
    s16 mX0;
    s16 mY0;
    PrimGouraudVertex mVerts[3];
    u32 mTerminator;
};

// A filled rectangle of any size.
struct Prim_Tile
{
    PrimHeader mBase;
    s16 mX;
    s16 mY;
    s16 mW;
    s16 mH;
};

struct Prim_Sprt
{
    PrimHeader mBase;
    s16 mX;
    s16 mY;
    u8 mU;
    u8 mV;
    u16 mClut;
    s16 mW;
    s16 mH;
};

struct Prim_Tile1
{
    PrimHeader mBase;
    s16 mX;
    s16 mY;
};

struct Prim_Tile8
{
    PrimHeader mBase;
    s16 mX;
    s16 mY;
};

struct Prim_Tile16
{
    PrimHeader mBase;
    s16 mX;
    s16 mY;
};

struct Prim_Sprt8
{
    PrimHeader mBase;
    s16 mX;
    s16 mY;
    u8 mU;
    u8 mV;
    u16 mClut;
};

struct Prim_Sprt16
{
    PrimHeader mBase;
    s16 mX;
    s16 mY;
    u8 mU;
    u8 mV;
    u16 mClut;
};

struct Prim_SetTPage
{
    PrimHeader mBase;
    // Only the low 16 bits are used.
    s32 mTPage;
};

// The clip rectangle's width and height are stored in the header, over its length byte, its
// spare-flags byte and its two spare bytes (see the accessors below).
struct Prim_PrimClipper
{
    PrimHeader mBase;
    s16 mX;
    s16 mY;
};

struct Prim_ScreenOffset
{
    PrimHeader mBase;
    s16 mX;
    s16 mY;
};

// Executed directly, never linked into a table.
struct Prim_MoveImage
{
    PrimHeader mBase;
    s32 mDestX;
    s32 mDestY;
    PSX_RECT mSource;
};

// Filled by the laughing-gas object, which sets the code itself.
struct Prim_GasEffect
{
    PrimHeader mBase;
    s32 mLeft;
    s32 mTop;
    s32 mRight;
    s32 mBottom;
    u16* mPixels;
};

// Every record kind; the ordering-table walk reads the header's code to tell them apart.
union PrimAny
{
    PrimHeader mHeader;
    Poly_F3 mPolyF3;
    Poly_FT3 mPolyFT3;
    Poly_F4 mPolyF4;
    Poly_FT4 mPolyFT4;
    Poly_G3 mPolyG3;
    Poly_GT3 mPolyGT3;
    Poly_G4 mPolyG4;
    Poly_GT4 mPolyGT4;
    Line_F2 mLineF2;
    Line_F3 mLineF3;
    Line_F4 mLineF4;
    Line_G2 mLineG2;
    Line_G3 mLineG3;
    Line_G4 mLineG4;
    Prim_Tile mTile;
    Prim_Sprt mSprt;
    Prim_Tile1 mTile1;
    Prim_Tile8 mTile8;
    Prim_Tile16 mTile16;
    Prim_Sprt8 mSprt8;
    Prim_Sprt16 mSprt16;
    Prim_SetTPage mSetTPage;
    Prim_PrimClipper mPrimClipper;
    Prim_ScreenOffset mScreenOffset;
    Prim_MoveImage mMoveImage;
    Prim_GasEffect mGasEffect;
};

// The end marker of an ordering table's last slot.
inline PrimHeader* const kOrderingTableEnd = reinterpret_cast<PrimHeader*>(static_cast<std::uintptr_t>(0xFFFFFFFFu));


// The byte offsets of the packet layout, on the 64-bit target.
static_assert(sizeof(void*) == 8);
static_assert(offsetof(PrimHeader, mExtra) == 8);
static_assert(offsetof(PrimHeader, mLength) == 16);
static_assert(offsetof(PrimHeader, mSpareFlags) == 17);
static_assert(offsetof(PrimHeader, mSpare) == 18);
static_assert(offsetof(PrimHeader, mR0) == 20);
static_assert(offsetof(PrimHeader, mG0) == 21);
static_assert(offsetof(PrimHeader, mB0) == 22);
static_assert(offsetof(PrimHeader, mCode) == 23);
static_assert(sizeof(PrimHeader) == 24);
static_assert(sizeof(PSX_Point) == 4 && sizeof(PSX_Pos16) == 4 && sizeof(PSX_RECT) == 8);
static_assert(offsetof(PrimGouraudVertex, mPad) == 3);
static_assert(offsetof(PrimGouraudVertex, mX) == 4);
static_assert(sizeof(PrimGouraudVertex) == 8);
static_assert(sizeof(PrimVertex) == 4);
static_assert(offsetof(PrimTexturedVertex, mU) == 4 && offsetof(PrimTexturedVertex, mWord) == 6);
static_assert(sizeof(PrimTexturedVertex) == 8);
static_assert(offsetof(PrimGouraudTexturedVertex, mX) == 4 && offsetof(PrimGouraudTexturedVertex, mU) == 8);
static_assert(offsetof(PrimGouraudTexturedVertex, mWord) == 10 && sizeof(PrimGouraudTexturedVertex) == 12);

static_assert(offsetof(Poly_F3, mX0) == 24 && offsetof(Poly_F3, mY0) == 26);
static_assert(offsetof(Poly_F3, mVerts[0].mX) == 28 && offsetof(Poly_F3, mVerts[1].mX) == 32);

static_assert(offsetof(Poly_FT3, mX0) == 24 && offsetof(Poly_FT3, mU0) == 28 && offsetof(Poly_FT3, mClut) == 30);
static_assert(offsetof(Poly_FT3, mX1) == 32 && offsetof(Poly_FT3, mU1) == 36 && offsetof(Poly_FT3, mTPage) == 38);
static_assert(offsetof(Poly_FT3, mX2) == 40 && offsetof(Poly_FT3, mU2) == 44);

static_assert(offsetof(Poly_F4, mX0) == 24 && offsetof(Poly_F4, mVerts[0].mX) == 28);
static_assert(offsetof(Poly_F4, mVerts[1].mX) == 32 && offsetof(Poly_F4, mVerts[2].mX) == 36);

static_assert(offsetof(Poly_FT4, mX0) == 24 && offsetof(Poly_FT4, mU0) == 28 && offsetof(Poly_FT4, mClut) == 30);
static_assert(offsetof(Poly_FT4, mVerts[0].mX) == 32 && offsetof(Poly_FT4, mVerts[0].mU) == 36);
static_assert(offsetof(Poly_FT4, mVerts[0].mWord) == 38);
static_assert(offsetof(Poly_FT4, mVerts[1].mX) == 40 && offsetof(Poly_FT4, mVerts[1].mU) == 44);
static_assert(offsetof(Poly_FT4, mVerts[2].mX) == 48 && offsetof(Poly_FT4, mVerts[2].mU) == 52);

static_assert(offsetof(Poly_G3, mX0) == 24 && offsetof(Poly_G3, mVerts[0].mR) == 28);
static_assert(offsetof(Poly_G3, mVerts[0].mX) == 32 && offsetof(Poly_G3, mVerts[1].mR) == 36);
static_assert(offsetof(Poly_G3, mVerts[1].mX) == 40);

static_assert(offsetof(Poly_GT3, mX0) == 24 && offsetof(Poly_GT3, mU0) == 28 && offsetof(Poly_GT3, mClut) == 30);
static_assert(offsetof(Poly_GT3, mVerts[0].mR) == 32 && offsetof(Poly_GT3, mVerts[0].mX) == 36);
static_assert(offsetof(Poly_GT3, mVerts[0].mU) == 40 && offsetof(Poly_GT3, mVerts[0].mWord) == 42);
static_assert(offsetof(Poly_GT3, mVerts[1].mR) == 44 && offsetof(Poly_GT3, mVerts[1].mX) == 48);
static_assert(offsetof(Poly_GT3, mVerts[1].mU) == 52);

static_assert(offsetof(Poly_G4, mX0) == 24 && offsetof(Poly_G4, mVerts[0].mR) == 28);
static_assert(offsetof(Poly_G4, mVerts[0].mX) == 32 && offsetof(Poly_G4, mVerts[1].mR) == 36);
static_assert(offsetof(Poly_G4, mVerts[1].mX) == 40 && offsetof(Poly_G4, mVerts[2].mR) == 44);
static_assert(offsetof(Poly_G4, mVerts[2].mX) == 48);

static_assert(offsetof(Poly_GT4, mVerts[1].mU) == 52 && offsetof(Poly_GT4, mVerts[2].mR) == 56);
static_assert(offsetof(Poly_GT4, mVerts[2].mX) == 60 && offsetof(Poly_GT4, mVerts[2].mU) == 64);

static_assert(offsetof(Line_F2, mX0) == 24 && offsetof(Line_F2, mVerts[0].mX) == 28);
static_assert(offsetof(Line_F3, mVerts[1].mX) == 32);
static_assert(offsetof(Line_F4, mVerts[2].mX) == 36);

static_assert(offsetof(Line_G2, mX0) == 24);
static_assert(offsetof(Line_G2, mY0) == 26);
static_assert(offsetof(Line_G2, mVerts) == 28);
static_assert(offsetof(Line_G2, mVerts[0].mX) == 32);
static_assert(offsetof(Line_G3, mVerts[1].mR) == 36 && offsetof(Line_G3, mVerts[1].mX) == 40);

static_assert(offsetof(Line_G4, mX0) == 24 && offsetof(Line_G4, mVerts[0].mR) == 28);
static_assert(offsetof(Line_G4, mVerts[2].mR) == 44 && offsetof(Line_G4, mVerts[2].mX) == 48);
static_assert(offsetof(Line_G4, mTerminator) == 52);

static_assert(offsetof(Prim_Tile, mX) == 24 && offsetof(Prim_Tile, mW) == 28 && offsetof(Prim_Tile, mH) == 30);
static_assert(offsetof(Prim_Sprt, mX) == 24 && offsetof(Prim_Sprt, mU) == 28 && offsetof(Prim_Sprt, mClut) == 30);
static_assert(offsetof(Prim_Sprt, mW) == 32 && offsetof(Prim_Sprt, mH) == 34);
static_assert(offsetof(Prim_Tile1, mX) == 24 && offsetof(Prim_Tile8, mX) == 24 && offsetof(Prim_Tile16, mX) == 24);
static_assert(offsetof(Prim_Sprt8, mU) == 28 && offsetof(Prim_Sprt8, mClut) == 30);
static_assert(offsetof(Prim_Sprt16, mU) == 28 && offsetof(Prim_Sprt16, mClut) == 30);

static_assert(offsetof(Prim_SetTPage, mTPage) == 24);
static_assert(offsetof(Prim_PrimClipper, mX) == 24 && offsetof(Prim_PrimClipper, mY) == 26);
static_assert(offsetof(Prim_ScreenOffset, mX) == 24 && offsetof(Prim_ScreenOffset, mY) == 26);
static_assert(offsetof(Prim_MoveImage, mDestX) == 24 && offsetof(Prim_MoveImage, mDestY) == 28);
static_assert(offsetof(Prim_MoveImage, mSource) == 32);
static_assert(offsetof(Prim_GasEffect, mLeft) == 24 && offsetof(Prim_GasEffect, mTop) == 28);
static_assert(offsetof(Prim_GasEffect, mRight) == 32 && offsetof(Prim_GasEffect, mBottom) == 36);
static_assert(offsetof(Prim_GasEffect, mPixels) == 40);

// Header values the inline setters below need; the other kinds' lengths stay with the initialisers.
namespace PrimHeaderBits {
inline constexpr u8 kLineG2Length = 4;
inline constexpr u8 kRawTextureBit = 0x1;
inline constexpr u8 kSemiTransparentBit = 0x2;
} // namespace PrimHeaderBits

// Building blocks of the initialisers, also used by drawing code. Inline: the line and blend
// setters below are made per primitive in the busiest draws.
inline void SetLength(PrimHeader* pPrim, u8 length)
{
    pPrim->mLength = length;
}
// Clears the spare-flags byte.
inline void ClearRenderFlags(PrimHeader* pPrim)
{
    pPrim->mSpareFlags = 0;
}
// Sets the code and clears the extra pointer.
inline void SetCode(PrimHeader* pPrim, u8 code)
{
    pPrim->mCode = code;
    pPrim->mExtra = nullptr;
}
// Sets (flag non-zero) or clears one of the code's flag bits, clearing the spare-flags byte.
inline void SetCodeBit(PrimHeader* pPrim, u8 bit, s32 flag)
{
    ClearRenderFlags(pPrim);
    if (flag)
    {
        pPrim->mCode = static_cast<u8>(pPrim->mCode | bit);
    }
    else
    {
        pPrim->mCode = static_cast<u8>(pPrim->mCode & ~bit);
    }
}
void SetPrimExtraPointer(PrimHeader* pPrim, void* pExtra);
void* GetPrimExtraPointer(const PrimHeader* pPrim);
// The kind: the code without its raw-texture and semi-transparency bits.
u8 PrimCode_WithoutFlags(u8 code);

// Initialisers: each sets the length byte (where the kind has one), clears the spare flags, sets
// the code and clears the extra pointer. Nothing after the header is written, except the line
// terminator by LineG4_Init.
void PolyF3_Init(Poly_F3* pPrim);
void PolyFT3_Init(Poly_FT3* pPrim);
void PolyF4_Init_4F8830(Poly_F4* pPrim);
void PolyF4_Init_Common(Poly_F4* pPrim);
void PolyFT4_Init(Poly_FT4* pPrim);
void PolyG3_Init_4F8890(Poly_G3* pPrim);
void PolyGT3_Init(Poly_GT3* pPrim);
void PolyG4_Init_4F88B0(Poly_G4* pPrim);
void PolyGT4_Init(Poly_GT4* pPrim);
void LineF2_Init(Line_F2* pPrim);
void LineF3_Init(Line_F3* pPrim);
void LineF4_Init(Line_F4* pPrim);
inline void LineG2_Init(Line_G2* pPrim)
{
    SetLength(&pPrim->mBase, PrimHeaderBits::kLineG2Length);
    ClearRenderFlags(&pPrim->mBase);
    SetCode(&pPrim->mBase, eLineG2);
}
void LineG3_Init(Line_G3* pPrim);
void LineG4_Init(Line_G4* pPrim);
void Tile_Init(Prim_Tile* pPrim);
void Sprt_Init_4F8910(Prim_Sprt* pPrim);
void Tile1_Init(Prim_Tile1* pPrim);
void Tile8_Init(Prim_Tile8* pPrim);
void Tile16_Init(Prim_Tile16* pPrim);
void Sprt8_Init(Prim_Sprt8* pPrim);
void Sprt16_Init(Prim_Sprt16* pPrim);

// The records without a length byte. The dither and draw-to-display flags of the texture-page
// record have no meaning here and are ignored.
inline void Init_SetTPage_4F5B60(Prim_SetTPage* pPrim, s32 /*dither*/, s32 /*drawToDisplay*/, s32 tpage)
{
    ClearRenderFlags(&pPrim->mBase);
    SetCode(&pPrim->mBase, eSetTPage);
    pPrim->mTPage = tpage;
}
void Init_PrimClipper_4F5B80(Prim_PrimClipper* pPrim, const PSX_RECT* pClipRect);
void InitType_ScreenOffset_4F5BB0(Prim_ScreenOffset* pPrim, const PSX_Pos16* pOffset);
void Init_MoveImage(Prim_MoveImage* pPrim, const PSX_RECT* pSource, s32 destX, s32 destY);

// The clip rectangle's width and height, read back from where Init_PrimClipper_4F5B80 stores them.
s16 Prim_PrimClipper_GetWidth(const Prim_PrimClipper* pPrim);
s16 Prim_PrimClipper_GetHeight(const Prim_PrimClipper* pPrim);

// Field setters and getters. Vertex 0 lives in the record itself (its colour in the header, its
// position and texture coordinates after it), the further vertices in mVerts, so one template
// per field serves every kind of that shape. Each writes only its field, and using one on a kind
// without that field does not compile. The indexed forms count the further vertices (n = 0 is
// vertex 1) and ignore an index that names none: callers pass loop counters, and a bad one must
// not write past the record.

namespace PrimitivesDetail {

template <class Prim, class... Kinds>
concept OneOf = (std::same_as<Prim, Kinds> || ...);

} // namespace PrimitivesDetail

// Polygons and lines: vertex 0's position right after the header.
template <class Prim>
concept PrimWithFirstVertex = requires(Prim& prim) {
    { prim.mBase } -> std::same_as<PrimHeader&>;
    { prim.mX0 } -> std::same_as<s16&>;
    { prim.mY0 } -> std::same_as<s16&>;
};

// ... followed by an array of further vertices.
template <class Prim>
concept PrimWithFurtherVertices = PrimWithFirstVertex<Prim> && std::is_bounded_array_v<decltype(Prim::mVerts)> &&
                                  requires(Prim& prim) {
                                      { prim.mVerts[0].mX } -> std::same_as<s16&>;
                                      { prim.mVerts[0].mY } -> std::same_as<s16&>;
                                  };

// Vertex n (0 is the first) is in the record.
template <class Prim, std::size_t Vertex>
concept PrimWithVertex =
    PrimWithFirstVertex<Prim> &&
    (Vertex == 0 || (PrimWithFurtherVertices<Prim> && Vertex <= std::extent_v<decltype(Prim::mVerts)>));

// Gouraud kinds: every further vertex carries its own colour.
template <class Prim>
concept PrimWithVertexColours = PrimWithFurtherVertices<Prim> && requires(Prim& prim) {
    { prim.mVerts[0].mR } -> std::same_as<u8&>;
    { prim.mVerts[0].mG } -> std::same_as<u8&>;
    { prim.mVerts[0].mB } -> std::same_as<u8&>;
};

// Textured kinds: texture coordinates for vertex 0 and for every further vertex.
template <class Prim>
concept PrimWithTextureCoords = PrimWithFurtherVertices<Prim> && requires(Prim& prim) {
    { prim.mU0 } -> std::same_as<u8&>;
    { prim.mV0 } -> std::same_as<u8&>;
    { prim.mVerts[0].mU } -> std::same_as<u8&>;
    { prim.mVerts[0].mV } -> std::same_as<u8&>;
};

template <class Prim, std::size_t Vertex>
concept PrimWithColouredVertex = PrimWithVertexColours<Prim> && PrimWithVertex<Prim, Vertex>;

template <class Prim, std::size_t Vertex>
concept PrimWithTexturedVertex = PrimWithTextureCoords<Prim> && PrimWithVertex<Prim, Vertex>;

// Tiles and sprites place one corner at mX, mY and have no further vertices.
template <class Prim>
concept PrimRectangle = PrimitivesDetail::OneOf<Prim, Prim_Tile, Prim_Sprt>;

namespace PrimitivesDetail {

// Further vertex i, or null when the record has none.
template <PrimWithFurtherVertices Prim>
auto* FurtherVertex(Prim* pPrim, s32 i)
{
    using Vertex = std::remove_extent_t<decltype(Prim::mVerts)>;
    if (i < 0 || static_cast<std::size_t>(i) >= std::size(pPrim->mVerts))
    {
        return static_cast<Vertex*>(nullptr);
    }
    return &pPrim->mVerts[i];
}

} // namespace PrimitivesDetail

// Colours. Vertex 0's, or the whole primitive's, is the header's.
template <class Prim>
    requires PrimWithFirstVertex<Prim> || PrimRectangle<Prim>
void Prim_SetRGB0(Prim* pPrim, u8 r, u8 g, u8 b)
{
    pPrim->mBase.mR0 = r;
    pPrim->mBase.mG0 = g;
    pPrim->mBase.mB0 = b;
}

template <PrimWithVertexColours Prim>
void Prim_SetRGBn(Prim* pPrim, s32 i, u8 r, u8 g, u8 b)
{
    if (auto* pVert = PrimitivesDetail::FurtherVertex(pPrim, i))
    {
        pVert->mR = r;
        pVert->mG = g;
        pVert->mB = b;
    }
}

template <PrimWithColouredVertex<1> Prim>
void Prim_SetRGB1(Prim* pPrim, u8 r, u8 g, u8 b) { Prim_SetRGBn(pPrim, 0, r, g, b); }
template <PrimWithColouredVertex<2> Prim>
void Prim_SetRGB2(Prim* pPrim, u8 r, u8 g, u8 b) { Prim_SetRGBn(pPrim, 1, r, g, b); }
template <PrimWithColouredVertex<3> Prim>
void Prim_SetRGB3(Prim* pPrim, u8 r, u8 g, u8 b) { Prim_SetRGBn(pPrim, 2, r, g, b); }

// Positions.
template <PrimWithFirstVertex Prim>
void Prim_SetXY0(Prim* pPrim, s16 x, s16 y)
{
    pPrim->mX0 = x;
    pPrim->mY0 = y;
}

// A tile's or sprite's top-left corner; their width and height are set directly.
template <PrimRectangle Prim>
void Prim_SetXY0(Prim* pPrim, s16 x, s16 y)
{
    pPrim->mX = x;
    pPrim->mY = y;
}

template <PrimWithFurtherVertices Prim>
void Prim_SetXYn(Prim* pPrim, s32 i, s16 x, s16 y)
{
    if (auto* pVert = PrimitivesDetail::FurtherVertex(pPrim, i))
    {
        pVert->mX = x;
        pVert->mY = y;
    }
}

template <PrimWithVertex<1> Prim>
void Prim_SetXY1(Prim* pPrim, s16 x, s16 y) { Prim_SetXYn(pPrim, 0, x, y); }
template <PrimWithVertex<2> Prim>
void Prim_SetXY2(Prim* pPrim, s16 x, s16 y) { Prim_SetXYn(pPrim, 1, x, y); }
template <PrimWithVertex<3> Prim>
void Prim_SetXY3(Prim* pPrim, s16 x, s16 y) { Prim_SetXYn(pPrim, 2, x, y); }

// Texture coordinates.
template <PrimWithTextureCoords Prim>
void Prim_SetUV0(Prim* pPrim, u8 u, u8 v)
{
    pPrim->mU0 = u;
    pPrim->mV0 = v;
}

template <std::same_as<Prim_Sprt> Prim>
void Prim_SetUV0(Prim* pPrim, u8 u, u8 v)
{
    pPrim->mU = u;
    pPrim->mV = v;
}

template <PrimWithTextureCoords Prim>
void Prim_SetUVn(Prim* pPrim, s32 i, u8 u, u8 v)
{
    if (auto* pVert = PrimitivesDetail::FurtherVertex(pPrim, i))
    {
        pVert->mU = u;
        pVert->mV = v;
    }
}

template <PrimWithTexturedVertex<1> Prim>
void Prim_SetUV1(Prim* pPrim, u8 u, u8 v) { Prim_SetUVn(pPrim, 0, u, v); }
template <PrimWithTexturedVertex<2> Prim>
void Prim_SetUV2(Prim* pPrim, u8 u, u8 v) { Prim_SetUVn(pPrim, 1, u, v); }
template <PrimWithTexturedVertex<3> Prim>
void Prim_SetUV3(Prim* pPrim, u8 u, u8 v) { Prim_SetUVn(pPrim, 2, u, v); }

// The palette and texture-page words.
template <PrimitivesDetail::OneOf<Poly_FT4, Prim_Sprt> Prim>
void Prim_SetClut(Prim* pPrim, u16 clut)
{
    pPrim->mClut = clut;
}

// The textured quad keeps its texture-page word after vertex 1.
template <std::same_as<Poly_FT4> Prim>
void Prim_SetTexturePage(Prim* pPrim, u16 tpage)
{
    pPrim->mVerts[0].mWord = tpage;
}

// Getters: plain reads of vertex 0 to 3.
template <PrimWithVertex<0> Prim>
s16 Prim_GetX0(const Prim* pPrim) { return pPrim->mX0; }
template <PrimWithVertex<1> Prim>
s16 Prim_GetX1(const Prim* pPrim) { return pPrim->mVerts[0].mX; }
template <PrimWithVertex<2> Prim>
s16 Prim_GetX2(const Prim* pPrim) { return pPrim->mVerts[1].mX; }
template <PrimWithVertex<3> Prim>
s16 Prim_GetX3(const Prim* pPrim) { return pPrim->mVerts[2].mX; }

template <PrimWithVertex<0> Prim>
s16 Prim_GetY0(const Prim* pPrim) { return pPrim->mY0; }
template <PrimWithVertex<1> Prim>
s16 Prim_GetY1(const Prim* pPrim) { return pPrim->mVerts[0].mY; }
template <PrimWithVertex<2> Prim>
s16 Prim_GetY2(const Prim* pPrim) { return pPrim->mVerts[1].mY; }
template <PrimWithVertex<3> Prim>
s16 Prim_GetY3(const Prim* pPrim) { return pPrim->mVerts[2].mY; }

template <PrimWithTexturedVertex<0> Prim>
u8 Prim_GetU0(const Prim* pPrim) { return pPrim->mU0; }
template <PrimWithTexturedVertex<1> Prim>
u8 Prim_GetU1(const Prim* pPrim) { return pPrim->mVerts[0].mU; }
template <PrimWithTexturedVertex<2> Prim>
u8 Prim_GetU2(const Prim* pPrim) { return pPrim->mVerts[1].mU; }
template <PrimWithTexturedVertex<3> Prim>
u8 Prim_GetU3(const Prim* pPrim) { return pPrim->mVerts[2].mU; }

template <PrimWithTexturedVertex<0> Prim>
u8 Prim_GetV0(const Prim* pPrim) { return pPrim->mV0; }
template <PrimWithTexturedVertex<1> Prim>
u8 Prim_GetV1(const Prim* pPrim) { return pPrim->mVerts[0].mV; }
template <PrimWithTexturedVertex<2> Prim>
u8 Prim_GetV2(const Prim* pPrim) { return pPrim->mVerts[1].mV; }
template <PrimWithTexturedVertex<3> Prim>
u8 Prim_GetV3(const Prim* pPrim) { return pPrim->mVerts[2].mV; }

// Raw texture (code bit 0) and semi-transparency (code bit 1): set when flag is non-zero, else
// cleared. Both clear the spare-flags byte and keep the other bit.
inline void Poly_Set_Blending_4F8A20(PrimHeader* pPrim, s32 flag)
{
    SetCodeBit(pPrim, PrimHeaderBits::kRawTextureBit, flag);
}
inline void Poly_Set_SemiTrans_4F8A60(PrimHeader* pPrim, s32 flag)
{
    SetCodeBit(pPrim, PrimHeaderBits::kSemiTransparentBit, flag);
}

// Vertex 0 and vertex 3 as corners (x0, y0, x3, y3), not a width and height; all zero for a
// record that is not a textured quad.
void Poly_FT4_Get_Rect_409DA0(PSX_RECT* pRect, const Poly_FT4* pPoly);

// A render layer: the ordering-table slot an object draws into, 0 to 42; a higher layer is drawn
// over a lower one. Each object family names the layers it uses.
enum class Layer : s16;

// The address of the slot of the given layer.
inline PrimHeader** OrderingTable_Layer(PrimHeader** ppOt, s16 layer)
{
    return &ppOt[layer];
}
// Logs the primitive's code and ends the process: no walk could dispatch it.
[[noreturn]] void OrderingTable_RefusePrimitive(const PrimHeader* pPrim);
// Links the primitive in front of the slot's chain, so that within a slot the primitive added
// last is drawn first. A code of 0 (never initialised) or 2 ends the process. Inline: drawing code
// adds every primitive of the frame through it.
inline void OrderingTable_Add_4F8AA0(PrimHeader** ppSlot, PrimHeader* pPrim)
{
    if (pPrim->mCode == 0 || pPrim->mCode == 2)
    {
        OrderingTable_RefusePrimitive(pPrim);
    }
    pPrim->mNext = *ppSlot;
    *ppSlot = pPrim;
}

// The texture-page word of the page whose top-left video-memory corner is (x, y).
constexpr s32 PSX_getTPage_4F60E0(TPageMode mode, TPageAbr abr, s32 x, s16 y)
{
    const s32 modeBits = (static_cast<s8>(mode) & 3) << 7;
    const s32 abrBits = (static_cast<s8>(abr) & 3) << 5;
    const s32 column = (x & 0x3FF) >> 6;
    const s32 half = (y & 0x100) >> 4;
    const s32 highHalf = (y & 0x200) << 2;
    return modeBits | abrBits | column | half | highHalf;
}
// The CLUT word of a palette at video-memory position (x, y); palettes start on 16-unit columns.
s32 PSX_getClut_4F6350(s32 x, s32 y);
