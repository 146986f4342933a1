#include "Screen/ScreenTiles.hpp"

#include <algorithm>

namespace {

constexpr u8 kTileColour = 128;
constexpr s32 kTileTPageFlag = 0x8000;

} // namespace

bool DirtyBits::GetTile(s32 column, s32 row) const
{
    return (mData[column] >> row) & 1;
}

void DirtyBits::SetTile(s32 column, s32 row, bool dirty)
{
    if (dirty)
    {
        mData[column] = static_cast<u16>(mData[column] | (1u << row));
    }
    else
    {
        mData[column] = static_cast<u16>(mData[column] & ~(1u << row));
    }
}

s32 ScreenTiles_TPageOf(TPageMode mode, TPageAbr abr, s32* pX, s32* pY)
{
    const s32 pageX = *pX & ~63;
    const s32 pageY = *pY & 0xFF00;
    *pX -= pageX;
    *pY -= pageY;
    return PSX_getTPage_4F60E0(mode, abr, pageX, static_cast<s16>(pageY));
}

void ScreenTiles_Build(SprtTPage (&tiles)[kScreenTileCount], const PSX_RECT& cameraRect)
{
    for (s32 i = 0; i < kScreenTileCount; ++i)
    {
        const s32 screenX = kScreenTileWidth * (i % DirtyBits::kColumns);
        const s32 screenY = kScreenTileHeight * (i / DirtyBits::kColumns);
        SprtTPage& tile = tiles[i];
        Sprt_Init_4F8910(&tile.mSprt);
        Prim_SetRGB0(&tile.mSprt, kTileColour, kTileColour, kTileColour);
        Prim_SetXY0(&tile.mSprt, static_cast<s16>(screenX), static_cast<s16>(screenY));
        tile.mSprt.mW = kScreenTileWidth;
        tile.mSprt.mH = kScreenTileHeight;
        s32 u = cameraRect.x + screenX;
        s32 v = cameraRect.y + screenY;
        const s32 tpage = ScreenTiles_TPageOf(TPageMode::e16Bit_2, TPageAbr::eBlend_0, &u, &v);
        Prim_SetUV0(&tile.mSprt, static_cast<u8>(u), static_cast<u8>(v));
        Init_SetTPage_4F5B60(&tile.mTPage, 0, 0, tpage | kTileTPageFlag);
    }
}

void DirtyBits_MarkRect(DirtyBits& bits, s32 x1, s32 y1, s32 x2, s32 y2)
{
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, kScreenTilesWidth - 1);
    y2 = std::min(y2, kScreenTilesHeight - 1);
    // A column's rows are the bits of one word: the rows of the rectangle are set in each column
    // at once.
    const s32 firstRow = y1 / kScreenTileHeight;
    const s32 lastRow = y2 / kScreenTileHeight;
    if (firstRow > lastRow)
    {
        return;
    }
    const u16 rows = static_cast<u16>(((2u << lastRow) - 1u) & ~((1u << firstRow) - 1u));
    for (s32 column = x1 / kScreenTileWidth; column <= x2 / kScreenTileWidth; ++column)
    {
        bits.mData[column] = static_cast<u16>(bits.mData[column] | rows);
    }
}
