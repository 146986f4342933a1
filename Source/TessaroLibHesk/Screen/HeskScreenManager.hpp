#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"
#include "Screen/ScreenTiles.hpp"

namespace Hesk {

// The camera picture in its reserved area of video memory, and the dirty layers that say which
// screen tiles are repainted from it. The frame buffer is never cleared: what was drawn is erased
// by repainting the background under it one and two frames later (the previous and older layers),
// and the scenery in front of the characters is repainted over what is drawn (the foreground
// layers). Layers 0, 1 and 2 rotate as current, previous and older; 3 is repainted this frame and
// the next; 4 and 5 are the tiles covered by foreground layers 0 and 1.
class ScreenManager final : public BaseGameObject
{
public:
    static constexpr s16 kRenderEnabled = 0x1;
    static constexpr s32 kDirtyLayerCount = 6;
    static constexpr s16 kLayer3 = 3;
    static constexpr s16 kFirstForegroundLayer = 4;

    // Where camera pictures live in video memory.
    static constexpr s16 kCameraVramX = 0;
    static constexpr s16 kCameraVramY = 272;
    static constexpr s16 kCameraWidth = 640;
    static constexpr s16 kCameraHeight = 240;

    // Half the visible part of a camera in game units.
    static constexpr s16 kScreenHalfWidth = 184;
    static constexpr s16 kScreenHalfHeight = 120;

    // A camera picture: 40 strips, each a u16 byte length and 16 x 240 pixels.
    static constexpr s32 kStripCount = 40;
    static constexpr s16 kStripWidth = 16;
    static constexpr u32 kStripPixelBytes = kStripWidth * kCameraHeight * 2;
    // The strip decoder's work block.
    static constexpr u32 kVlcBlockSize = 0x7E00;

    ~ScreenManager() override;

    ScreenManager* ctor_406830(u8** cameraBits, FP_Point* cameraPos);
    void Init_4068A0(u8** cameraBits);

    // Uploads the picture's 40 strips into the camera area and clears dirty layers 0 to 3. A
    // picture whose strips do not fit in its block is a fatal error naming the picture; without
    // room for the work block nothing is uploaded.
    void DecompressCameraToVRam_407110(u16** cameraBits);
    // Copies the camera area to the display at (0, 0).
    void MoveImage_406C40();

    // Corners are screen pixels, inclusive, clamped to the screen.
    void InvalidateRect_406E40(s32 x1, s32 y1, s32 x2, s32 y2, s16 layer);
    void InvalidateRect_406CC0(s32 x1, s32 y1, s32 x2, s32 y2);
    void InvalidateRect_Layer3_406F20(s32 x1, s32 y1, s32 x2, s32 y2);
    // On the dirty layer of foreground layer 0 or 1.
    void InvalidateRect_406D80(s32 x1, s32 y1, s32 x2, s32 y2, s16 foregroundLayer);
    void ClearDirtyLayer(s16 layer);
    void UnsetDirtyBits_FG1_406EF0();

    void VRender_406A60(PrimHeader** ot);
    void VRender(PrimHeader** ot) override { VRender_406A60(ot); }
    // The background outlives every camera, path and level change.
    void VScreenChanged() override {}
    // Rotates the layers: the current one becomes the previous, the new current is cleared.
    void sub_406FF0();

    FP_Point* mCamPos = nullptr;
    s16 mCamXOff = 0;
    s16 mCamYOff = 0;
    SprtTPage* mScreenTiles = nullptr;
    PSX_RECT mCameraVramRect = {};
    s16 mCurrentLayer = 0;
    s16 mPreviousLayer = 0;
    s16 mOlderLayer = 0;
    s16 mRenderFlags = 0;
    DirtyBits mDirtyBits[kDirtyLayerCount] = {};
};

// The tiles of the screen, row by row, 20 to a row, built by the screen manager's set-up.
extern SprtTPage sHeskScreenTiles[kScreenTileCount];

extern ScreenManager* pScreenManager_4FF7C8;

} // namespace Hesk
