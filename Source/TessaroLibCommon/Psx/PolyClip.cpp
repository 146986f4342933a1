/*
 * Trims a textured quad to a vertical range by moving its top and bottom edges and their V
 * coordinates equally.
 */
#include "Psx/PolyClip.hpp"

void ClipPolyVertically(Poly_FT4* pPoly, s32 minY, s32 maxY)
{
    // Vertex 0 is the head's own; mVerts holds vertices 1 to 3.
    const s16 height = static_cast<s16>(pPoly->mVerts[2].mY - pPoly->mY0);

    // With top 10, bottom 50 and range 20 to 40, the top edge moves down 10 and its V grows by 10,
    // while the bottom moves up 10 and its V shrinks by 10.
    const s32 topCut = minY - pPoly->mY0;
    if (topCut > 0 && height >= topCut)
    {
        pPoly->mY0 = static_cast<s16>(pPoly->mY0 + topCut);
        pPoly->mVerts[0].mY = static_cast<s16>(pPoly->mVerts[0].mY + topCut);
        pPoly->mV0 = static_cast<u8>(pPoly->mV0 + topCut);
        pPoly->mVerts[0].mV = static_cast<u8>(pPoly->mVerts[0].mV + topCut);
    }

    const s32 bottomCut = pPoly->mVerts[2].mY - maxY;
    if (bottomCut > 0 && height >= bottomCut)
    {
        for (PrimTexturedVertex* vertex : {&pPoly->mVerts[1], &pPoly->mVerts[2]})
        {
            vertex->mY = static_cast<s16>(vertex->mY - bottomCut);
            vertex->mV = static_cast<u8>(vertex->mV - bottomCut);
        }
    }
}
