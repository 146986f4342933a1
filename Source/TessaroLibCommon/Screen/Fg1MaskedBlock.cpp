#include "Screen/Fg1MaskedBlock.hpp"

#include "Core/ByteReader.hpp"
#include "Errors/Errors.hpp"

#include <algorithm>
#include <string>

void Fg1_SetUpMaskedBlock(const Fg1Chunk& chunk, std::span<const u8> masks, Poly_FT4 (&polys)[2],
                          u32 (&blockMasks)[BaseFG1Reader::kMaxMaskHeight], DirectQuadData (&maskData)[2],
                          s16& otLayer)
{
    if (chunk.mLayer < 0 || chunk.mLayer >= BaseFG1Reader::kForegroundLayers)
    {
        Sys_FatalError(("Foreground layer " + std::to_string(chunk.mLayer) + " is not 0 to 3").c_str());
    }
    otLayer = kFg1MaskedOtLayers[chunk.mLayer];
    const std::size_t rows =
        std::min<std::size_t>({chunk.mHeight, BaseFG1Reader::kMaxMaskHeight, masks.size() / sizeof(u32)});
    for (std::size_t row = 0; row < rows; ++row)
    {
        ByteReader reader(masks.data() + row * sizeof(u32), sizeof(u32));
        blockMasks[row] = reader.U32();
    }

    const s16 x = chunk.mX;
    const s16 y = chunk.mY;
    const s16 right = static_cast<s16>(x + chunk.mWidth);
    const s16 bottom = static_cast<s16>(y + chunk.mHeight);
    const u16 tpage = static_cast<u16>(PSX_getTPage_4F60E0(TPageMode::e16Bit_2, TPageAbr::eBlend_0, 0, 0));
    for (s32 i = 0; i < 2; ++i)
    {
        Poly_FT4* poly = &polys[i];
        PolyFT4_Init(poly);
        Poly_Set_SemiTrans_4F8A60(&poly->mBase, 0);
        Poly_Set_Blending_4F8A20(&poly->mBase, 1);
        Prim_SetTexturePage(poly, tpage);
        Prim_SetXY0(poly, x, y);
        Prim_SetXY1(poly, right, y);
        Prim_SetXY2(poly, x, bottom);
        Prim_SetXY3(poly, right, bottom);
        maskData[i] = DirectQuadData{blockMasks, static_cast<u32>(rows * sizeof(u32))};
        SetPrimExtraPointer(&poly->mBase, &maskData[i]);
    }
}
