#include "Screen/HeskScreenManager.hpp"

#include "Core/HeskPsx.hpp"
#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/HeskResourceManager.hpp"

#include <string>

namespace Hesk {

SprtTPage sHeskScreenTiles[kScreenTileCount] = {};
ScreenManager* pScreenManager_4FF7C8 = nullptr;

namespace {

// "VLC "
constexpr u32 kResourceVlc = 0x20434C56;

// The ordering-table layers of repainted tiles: behind everything, in front of the far plane only
// (foreground layer 1) and in front of both planes (foreground layer 0).
constexpr s16 kBackgroundTileOtLayer = 1;
constexpr s16 kForeground0TileOtLayer = 37;
constexpr s16 kForeground1TileOtLayer = 18;

// The picture is named by its resource id, which the camera file's name gives.
[[noreturn]] void CameraImageFault(u32 resourceId, u32 resourceBytes, s32 strip, const std::string& fault)
{
    const std::string text = "Camera image " + std::to_string(resourceId) + " (" + std::to_string(resourceBytes) +
                             " bytes), strip " + std::to_string(strip) + ": " + fault;
    Sys_FatalError(text.c_str());
}

} // namespace

ScreenManager* ScreenManager::ctor_406830(u8** cameraBits, FP_Point* cameraPos)
{
    ctor_487E10(1);
    mCamPos = cameraPos;
    mFlags.Set(kKeepOnDestroyAll);
    mFlags.Set(kUpdateDuringCameraSwap);
    Init_4068A0(cameraBits);
    return this;
}

void ScreenManager::Init_4068A0(u8** cameraBits)
{
    mRenderFlags = static_cast<s16>(mRenderFlags | kRenderEnabled);
    mTypeId = Types::eScreenManager_4;
    mCamXOff = kScreenHalfWidth;
    mCamYOff = kScreenHalfHeight;
    mCameraVramRect = PSX_RECT{kCameraVramX, kCameraVramY, kCameraWidth, kCameraHeight};
    // No animation may take the picture's area.
    Vram_alloc_explicit_4507F0(kCameraVramX, kCameraVramY, kCameraVramX + kCameraWidth, kPsxVramHeight);
    DecompressCameraToVRam_407110(reinterpret_cast<u16**>(cameraBits));

    mScreenTiles = sHeskScreenTiles;
    ScreenTiles_Build(sHeskScreenTiles, mCameraVramRect);

    for (s16 layer = 0; layer < kDirtyLayerCount; ++layer)
    {
        ClearDirtyLayer(layer);
    }
    mCurrentLayer = 2;
    mPreviousLayer = 1;
    mOlderLayer = 0;
}

// The global must not outlive the object swept away at the end of the run.
ScreenManager::~ScreenManager()
{
    if (pScreenManager_4FF7C8 == this)
    {
        pScreenManager_4FF7C8 = nullptr;
    }
}

void ScreenManager::DecompressCameraToVRam_407110(u16** cameraBits)
{
    u8** handle = reinterpret_cast<u8**>(cameraBits);
    if (!handle || !*handle)
    {
        LOG_ERROR("No camera image to show");
        return;
    }

    // The strips are stored raw: 7680 bytes are uploaded after each length word whatever it says,
    // and the next strip starts that many bytes (rounded down to even) further on. Every strip's
    // pixels must lie inside the block before anything is uploaded.
    const ResourceManager::Header* header = ResourceManager::Get_Header_455620(handle);
    const u32 resourceId = header->mResourceId;
    const u32 headerBytes = static_cast<u32>(sizeof(ResourceManager::Header));
    const u32 resourceBytes = header->mSize > headerBytes ? header->mSize - headerBytes : 0;
    u32 stripAt[kStripCount] = {};
    u32 offset = 0;
    for (s32 i = 0; i < kStripCount; ++i)
    {
        if (offset > resourceBytes || resourceBytes - offset < 2 + kStripPixelBytes)
        {
            CameraImageFault(resourceId, resourceBytes, i,
                             "its length word and 7680 bytes of pixels at byte " + std::to_string(offset) +
                                 " run past the end of the image");
        }
        const u8* at = *handle + offset;
        const u32 length = static_cast<u32>(at[0] | (at[1] << 8));
        stripAt[i] = offset + 2;
        offset += 2 + (length & ~1u);
    }

    u8** workBlock = ResourceManager::Alloc_New_Resource_454F20(kResourceVlc, 0, kVlcBlockSize);
    if (!workBlock)
    {
        LOG_ERROR("Camera image " << resourceId << ": no room for the strip work block, image not shown");
        return;
    }

    // Making room for the work block may have moved the picture: its address is taken only now.
    if (IRenderer* renderer = IRenderer::GetRenderer())
    {
        for (s32 i = 0; i < kStripCount; ++i)
        {
            const PSX_RECT rect{static_cast<s16>(mCameraVramRect.x + i * kStripWidth), mCameraVramRect.y, kStripWidth,
                                kCameraHeight};
            renderer->Upload(IRenderer::BitDepth::e8Bit, rect, *handle + stripAt[i]);
        }
    }
    ResourceManager::FreeResource_455550(workBlock);

    for (s16 layer = 0; layer <= kLayer3; ++layer)
    {
        ClearDirtyLayer(layer);
    }
}

void ScreenManager::MoveImage_406C40()
{
    PSX_MoveImage_4961A0(&mCameraVramRect, 0, 0);
}

void ScreenManager::InvalidateRect_406E40(s32 x1, s32 y1, s32 x2, s32 y2, s16 layer)
{
    if (layer < 0 || layer >= kDirtyLayerCount)
    {
        return;
    }
    DirtyBits_MarkRect(mDirtyBits[layer], x1, y1, x2, y2);
}

void ScreenManager::InvalidateRect_406CC0(s32 x1, s32 y1, s32 x2, s32 y2)
{
    InvalidateRect_406E40(x1, y1, x2, y2, mCurrentLayer);
}

void ScreenManager::InvalidateRect_Layer3_406F20(s32 x1, s32 y1, s32 x2, s32 y2)
{
    InvalidateRect_406E40(x1, y1, x2, y2, kLayer3);
}

void ScreenManager::InvalidateRect_406D80(s32 x1, s32 y1, s32 x2, s32 y2, s16 foregroundLayer)
{
    if (foregroundLayer < 0 || foregroundLayer > 1)
    {
        return;
    }
    InvalidateRect_406E40(x1, y1, x2, y2, static_cast<s16>(kFirstForegroundLayer + foregroundLayer));
}

void ScreenManager::ClearDirtyLayer(s16 layer)
{
    if (layer >= 0 && layer < kDirtyLayerCount)
    {
        mDirtyBits[layer] = DirtyBits{};
    }
}

void ScreenManager::UnsetDirtyBits_FG1_406EF0()
{
    ClearDirtyLayer(kFirstForegroundLayer);
    ClearDirtyLayer(kFirstForegroundLayer + 1);
}

void ScreenManager::VRender_406A60(PrimHeader** ot)
{
    if (!(mRenderFlags & kRenderEnabled) || !mScreenTiles)
    {
        return;
    }
    PSX_DrawSync_496750(0);

    const DirtyBits& current = mDirtyBits[mCurrentLayer];
    const DirtyBits& previous = mDirtyBits[mPreviousLayer];
    const DirtyBits& older = mDirtyBits[mOlderLayer];
    const DirtyBits& layer3 = mDirtyBits[kLayer3];
    const DirtyBits& foreground0 = mDirtyBits[kFirstForegroundLayer];
    const DirtyBits& foreground1 = mDirtyBits[kFirstForegroundLayer + 1];
    for (s32 i = 0; i < kScreenTileCount; ++i)
    {
        const s32 column = i % DirtyBits::kColumns;
        const s32 row = i / DirtyBits::kColumns;
        // Under a foreground layer a tile is repainted in front of the objects wherever anything was
        // drawn over it lately; elsewhere what was drawn one or two frames ago is erased (this
        // frame's drawing stays on screen).
        const bool repaint = older.GetTile(column, row) || previous.GetTile(column, row) || layer3.GetTile(column, row);
        const bool drawnOn = repaint || current.GetTile(column, row);
        s16 otLayer = -1;
        if (foreground0.GetTile(column, row))
        {
            otLayer = drawnOn ? kForeground0TileOtLayer : -1;
        }
        else if (foreground1.GetTile(column, row))
        {
            otLayer = drawnOn ? kForeground1TileOtLayer : -1;
        }
        else if (repaint)
        {
            otLayer = kBackgroundTileOtLayer;
        }
        if (otLayer < 0)
        {
            continue;
        }
        // Each add goes to the head of the layer: the page is processed before its sprite.
        PrimHeader** slot = OrderingTable_Layer(ot, otLayer);
        OrderingTable_Add_498A80(slot, &mScreenTiles[i].mSprt.mBase);
        OrderingTable_Add_498A80(slot, &mScreenTiles[i].mTPage.mBase);
    }

    sub_406FF0();
    DirtyBits& newOlder = mDirtyBits[mOlderLayer];
    for (s32 column = 0; column < DirtyBits::kColumns; ++column)
    {
        newOlder.mData[column] = static_cast<u16>(newOlder.mData[column] | layer3.mData[column]);
    }
    ClearDirtyLayer(kLayer3);
}

void ScreenManager::sub_406FF0()
{
    DirtyBits_RotateLayers(mDirtyBits, mCurrentLayer, mPreviousLayer, mOlderLayer);
}

} // namespace Hesk
