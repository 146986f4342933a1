#pragma once

#include "Core/Types.hpp"

#include <cstddef>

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

// Two-point Gouraud line: vertex 0 takes its colour from the header.
struct Line_G2
{
    PrimHeader mBase;
    s16 mX0;
    s16 mY0;
    PrimGouraudVertex mVerts[1];
};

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
static_assert(offsetof(PrimGouraudVertex, mPad) == 3);
static_assert(offsetof(PrimGouraudVertex, mX) == 4);
static_assert(sizeof(PrimGouraudVertex) == 8);
static_assert(offsetof(Line_G2, mX0) == 24);
static_assert(offsetof(Line_G2, mY0) == 26);
static_assert(offsetof(Line_G2, mVerts) == 28);

void LineG2_Init(Line_G2* pPrim);

// Colour and position setters, one specialisation per record kind; each writes only its field.
// Vertex n of the indexed setters is vertex n + 1 of the record.
template <class Prim>
void Prim_SetRGB0(Prim* pPrim, u8 r, u8 g, u8 b);
template <class Prim>
void Prim_SetRGB1(Prim* pPrim, u8 r, u8 g, u8 b);
template <class Prim>
void Prim_SetRGBn(Prim* pPrim, s32 i, u8 r, u8 g, u8 b);
template <class Prim>
void Prim_SetXY0(Prim* pPrim, s16 x, s16 y);
template <class Prim>
void Prim_SetXY1(Prim* pPrim, s16 x, s16 y);
template <class Prim>
void Prim_SetXYn(Prim* pPrim, s32 i, s16 x, s16 y);

template <>
void Prim_SetRGB0<Line_G2>(Line_G2* pPrim, u8 r, u8 g, u8 b);
template <>
void Prim_SetRGB1<Line_G2>(Line_G2* pPrim, u8 r, u8 g, u8 b);
// An index other than 0 names no vertex of the record and is ignored.
template <>
void Prim_SetRGBn<Line_G2>(Line_G2* pPrim, s32 i, u8 r, u8 g, u8 b);
template <>
void Prim_SetXY0<Line_G2>(Line_G2* pPrim, s16 x, s16 y);
template <>
void Prim_SetXY1<Line_G2>(Line_G2* pPrim, s16 x, s16 y);
// An index other than 0 names no vertex of the record and is ignored.
template <>
void Prim_SetXYn<Line_G2>(Line_G2* pPrim, s32 i, s16 x, s16 y);
