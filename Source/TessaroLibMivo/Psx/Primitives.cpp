#include "Psx/Primitives.hpp"

#include <iterator>

namespace {

constexpr u8 kLineG2Length = 4;

// Every initialiser sets the length (when the kind has one), clears the spare flags, sets the code
// and clears the extra pointer; nothing after the header is touched.
void InitHeader(PrimHeader* pHeader, u8 length, u8 code)
{
    pHeader->mLength = length;
    pHeader->mSpareFlags = 0;
    pHeader->mCode = code;
    pHeader->mExtra = nullptr;
}

void SetHeaderColour(PrimHeader* pHeader, u8 r, u8 g, u8 b)
{
    pHeader->mR0 = r;
    pHeader->mG0 = g;
    pHeader->mB0 = b;
}

// The vertex after the first with index i, or null when the record has none: the callers pass
// loop counters, and a bad one must not write past the record.
template <std::size_t Count>
PrimGouraudVertex* FurtherVertex(PrimGouraudVertex (&verts)[Count], s32 i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= std::size(verts))
    {
        return nullptr;
    }
    return &verts[i];
}

} // namespace

void LineG2_Init(Line_G2* pPrim)
{
    InitHeader(&pPrim->mBase, kLineG2Length, eLineG2);
}

template <>
void Prim_SetRGB0<Line_G2>(Line_G2* pPrim, u8 r, u8 g, u8 b)
{
    SetHeaderColour(&pPrim->mBase, r, g, b);
}

template <>
void Prim_SetRGBn<Line_G2>(Line_G2* pPrim, s32 i, u8 r, u8 g, u8 b)
{
    if (PrimGouraudVertex* pVert = FurtherVertex(pPrim->mVerts, i))
    {
        pVert->mR = r;
        pVert->mG = g;
        pVert->mB = b;
    }
}

template <>
void Prim_SetRGB1<Line_G2>(Line_G2* pPrim, u8 r, u8 g, u8 b)
{
    Prim_SetRGBn(pPrim, 0, r, g, b);
}

template <>
void Prim_SetXY0<Line_G2>(Line_G2* pPrim, s16 x, s16 y)
{
    pPrim->mX0 = x;
    pPrim->mY0 = y;
}

template <>
void Prim_SetXYn<Line_G2>(Line_G2* pPrim, s32 i, s16 x, s16 y)
{
    if (PrimGouraudVertex* pVert = FurtherVertex(pPrim->mVerts, i))
    {
        pVert->mX = x;
        pVert->mY = y;
    }
}

template <>
void Prim_SetXY1<Line_G2>(Line_G2* pPrim, s16 x, s16 y)
{
    Prim_SetXYn(pPrim, 0, x, y);
}
