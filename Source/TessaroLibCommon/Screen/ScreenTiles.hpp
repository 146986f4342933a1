#pragma once

#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

// The repainted background both games share: the 640 x 240 screen as 20 x 15 tiles of 32 x 16
// pixels, dirty layers of one bit a tile, and the prebuilt sprites that copy a tile of the camera
// picture back to the screen.

// One dirty layer: a word per 32-pixel column of the 640 x 240 screen, bit r of word c being the
// tile at x = 32c, y = 16r (rows 0 to 14).
struct DirtyBits
{
    static constexpr s32 kColumns = 20;
    static constexpr s32 kRows = 15;

    bool GetTile(s32 column, s32 row) const;
    void SetTile(s32 column, s32 row, bool dirty);

    u16 mData[kColumns];
};

// One 32 x 16 tile of the camera picture as the ordering table draws it: the sprite, and the texture
// page it reads from (added behind the sprite, so that it is processed first).
struct SprtTPage
{
    Prim_Sprt mSprt;
    Prim_SetTPage mTPage;
};

// The tiles of the screen, row by row, 20 to a row.
inline constexpr s32 kScreenTileCount = DirtyBits::kColumns * DirtyBits::kRows;
inline constexpr s32 kScreenTileWidth = 32;
inline constexpr s32 kScreenTileHeight = 16;
inline constexpr s32 kScreenTilesWidth = kScreenTileWidth * DirtyBits::kColumns;
inline constexpr s32 kScreenTilesHeight = kScreenTileHeight * DirtyBits::kRows;

// The page word of the texture page holding video-memory point (x, y); x and y become the offsets
// inside that page.
s32 ScreenTiles_TPageOf(TPageMode mode, TPageAbr abr, s32* pX, s32* pY);

// Builds all tiles over the camera picture at cameraRect's corner: tile i at screen
// (32 (i mod 20), 16 (i div 20)), 32 x 16, grey 128, reading its page of the picture.
void ScreenTiles_Build(SprtTPage (&tiles)[kScreenTileCount], const PSX_RECT& cameraRect);

// Marks every tile the rectangle touches; corners are screen pixels, inclusive, clamped to the
// screen. The divisions truncate, so an end just left of or above the screen still marks its first
// column or row, and a rectangle wholly right of or below it marks nothing.
void DirtyBits_MarkRect(DirtyBits& bits, s32 x1, s32 y1, s32 x2, s32 y2);

// Rotates the three repaint layers: older takes previous, previous takes current, the next of the
// three becomes current and is cleared.
template <typename Index>
void DirtyBits_RotateLayers(DirtyBits* layers, Index& current, Index& previous, Index& older)
{
    older = previous;
    previous = current;
    current = static_cast<Index>((current + 1) % 3);
    layers[current] = DirtyBits{};
}
