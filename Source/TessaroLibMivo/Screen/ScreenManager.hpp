#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"
#include "Screen/ScreenTiles.hpp"

// The tiles of the screen, row by row, 20 to a row.
extern SprtTPage sSpriteTPageBuffer_5B86C8[kScreenTileCount];

// The camera background in its reserved area of video memory, and the dirty layers that say which
// screen tiles must be repainted. The frame buffer is never cleared: what was drawn last frame is
// erased by repainting the background under it (the previous layer), and scenery in front of the
// characters is repainted over what is drawn this frame (the foreground layers). Layers 0, 1 and 2
// rotate as current, previous and older; 3 is the one-shot layer (repainted this frame and the
// next); 4 to 7 belong to the foreground layers.
class ScreenManager : public BaseGameObject
{
public:
    static constexpr u32 kRenderEnabled = 0x10000;
    static constexpr s32 kDirtyLayerCount = 8;
    static constexpr s32 kOneShotLayer = 3;
    static constexpr s32 kFirstForegroundLayer = 4;

    // Where camera pictures live in video memory.
    static constexpr s16 kCameraVramX = 0;
    static constexpr s16 kCameraVramY = 272;
    static constexpr s16 kCameraWidth = 640;
    static constexpr s16 kCameraHeight = 240;

    ~ScreenManager() override;

    void ctor_40E3E0(u8** cameraBits, FP_Point* cameraPos);
    void Init_40E4B0(u8** cameraBits);

    // Decodes the 40 strips of a "Bits" resource into the camera area. A malformed image (a strip
    // length past its end, a strip that does not decode) is a fatal error naming the image and the
    // fault; nothing outside the resource or the decode buffers is touched. Clears dirty layers 0
    // to 3.
    void DecompressCameraToVRam_40EF60(u16** cameraBits);
    // Copies the camera area to the display area at (0, 0).
    void MoveImage_40EB70();
    void VRender_40E6E0(PrimHeader** ot);
    void vRender(PrimHeader** ot) override { VRender_40E6E0(ot); }
    // Adds the tile at the ordering-table layer, widening the open run when the tile continues it.
    void Render_Helper_40E9F0(s32 x, s32 y, s16 otLayer, s32 tileIndex, PrimHeader** ot);
    // Adds the open run (if any) to the ordering table and ends it.
    static void FlushSpriteRun(PrimHeader** ot);
    // The page word of the page holding (x, y); x and y become the offsets inside that page.
    static s32 GetTPage_40F040(TPageMode mode, TPageAbr abr, s32* pX, s32* pY);
    // The background outlives every camera, path and level change.
    void vScreenChanged() override {}

    // Corners inclusive, clamped to the screen.
    void InvalidateRect_40EC90(s32 x1, s32 y1, s32 x2, s32 y2, s16 layer);
    void InvalidateRect_40EC10(s32 x1, s32 y1, s32 x2, s32 y2);
    void InvalidateRect_Layer3_40EDB0(s32 x1, s32 y1, s32 x2, s32 y2);
    // On the dirty layer of foreground layer n (0 to 3).
    void InvalidateRect_40EC50(s32 x1, s32 y1, s32 x2, s32 y2, s16 foregroundLayer);
    // The tile holding screen point (x, y); a point off the screen is never dirty.
    s16 IsDirty_40EBC0(s16 layer, s32 x, s32 y) const;
    void UnsetDirtyBits_40EDE0(s16 layer);
    void UnsetDirtyBits_FG1_40ED70();
    // Carries the older layer's tiles into the previous layer when the display skips a frame, so
    // that what the skipped frame left stale is repainted in the next drawn one.
    void sub_40EE10();
    // Rotates the layers: the current one becomes the previous, the new current is cleared.
    void sub_40EE50();

    FP_Point* mCameraOffset = nullptr;
    SprtTPage* mScreenTiles = nullptr;
    PSX_RECT mCameraVramRect = {};
    u16 mCurrentLayer = 0;
    u16 mPreviousLayer = 0;
    u16 mOlderLayer = 0;
    u32 mScreenFlags = 0;
    // Set by the camera-swap effect; not read here.
    s16 mSwapMark = 0;
    DirtyBits field_64_20x16_dirty_bits[kDirtyLayerCount] = {};
};

extern ScreenManager* pScreenManager_5BB5F4;

// The run being widened: its tile, screen row (-1 none) and ordering-table layer.
extern SprtTPage* pCurrent_SprtTPage_5BB5DC;
extern s32 sCurrentYPos_5BB5F0;
extern s32 sIdx_5BB5D8;
