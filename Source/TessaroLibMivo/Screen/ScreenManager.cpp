#include "Screen/ScreenManager.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/CameraStrip.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <string>

ScreenManager* pScreenManager_5BB5F4 = nullptr;
SprtTPage sSpriteTPageBuffer_5B86C8[kScreenTileCount] = {};
SprtTPage* pCurrent_SprtTPage_5BB5DC = nullptr;
s32 sCurrentYPos_5BB5F0 = -1;
s32 sIdx_5BB5D8 = 0;

namespace {

// A frame the display skips keeps its dirty tiles for the next drawn one. Installed before main.
void KeepDirtyTilesOfSkippedFrame()
{
    if (pScreenManager_5BB5F4)
    {
        pScreenManager_5BB5F4->sub_40EE10();
    }
}
[[maybe_unused]] const bool sSkippedFrameHandlerInstalled =
    (PsxDisplay_SetFrameNotDrawnHandler(&KeepDirtyTilesOfSkippedFrame), true);


// The ordering-table layers of the repainted tiles: the background under everything, each
// foreground dirty layer (4 to 7) at the layer of its foreground objects.
constexpr s16 kBackgroundTileOtLayer = 1;
constexpr s16 kForegroundTileOtLayers[] = {4, 18, 23, 37};

// "VLC ": the work block for one strip's tokens.
constexpr u32 kResourceVlc = 0x20434C56;

// A strip found in the camera resource: its bytes after the length word.
struct StripSpan
{
    const u8* mData;
    u16 mLength;
};

void UploadStrip(const PSX_RECT& cameraRect, s32 strip, const u8* pixels)
{
    if (IRenderer* renderer = IRenderer::GetRenderer())
    {
        const PSX_RECT rect{static_cast<s16>(cameraRect.x + strip * kCameraStripWidth), cameraRect.y,
                            kCameraStripWidth, kCameraStripHeight};
        renderer->Upload(IRenderer::BitDepth::e8Bit, rect, pixels);
    }
}

// Each coded strip's pixels between decoding and upload. Kept for the program's life, so a camera
// change allocates nothing more than the work block.
u16* DecodedStripPixels(s32 strip)
{
    alignas(16) static u16 sPixels[kCameraStripCount][kCameraStripPixelCount];
    return sPixels[strip];
}

// The image is named by its resource id, the camera's path x 100 + camera number.
[[noreturn]] void CameraImageFault(u32 resourceId, u32 resourceBytes, s32 strip, const std::string& fault)
{
    const std::string text = "Camera image " + std::to_string(resourceId) + " (" + std::to_string(resourceBytes) +
                             " bytes), strip " + std::to_string(strip) + ": " + fault;
    Sys_FatalError(text.c_str());
}

} // namespace

void ScreenManager::ctor_40E3E0(u8** cameraBits, FP_Point* cameraPos)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    mCameraOffset = cameraPos;
    mFlags.Set(kKeepOnDestroyAll);
    mFlags.Set(kUpdateDuringCameraSwap);
    SetType(MivoTypes::eScreenManager_6);
    Init_40E4B0(cameraBits);
}

void ScreenManager::Init_40E4B0(u8** cameraBits)
{
    mScreenFlags |= kRenderEnabled;
    mCameraVramRect = PSX_RECT{kCameraVramX, kCameraVramY, kCameraWidth, kCameraHeight};
    Vram_alloc_explicit_4955F0(kCameraVramX, kCameraVramY, kCameraVramX + kCameraWidth - 1, kPsxVramHeight - 1);
    DecompressCameraToVRam_40EF60(reinterpret_cast<u16**>(cameraBits));

    mScreenTiles = sSpriteTPageBuffer_5B86C8;
    ScreenTiles_Build(sSpriteTPageBuffer_5B86C8, mCameraVramRect);
    for (s16 layer = 0; layer < kDirtyLayerCount; ++layer)
    {
        UnsetDirtyBits_40EDE0(layer);
    }
    mCurrentLayer = 2;
    mPreviousLayer = 1;
    mOlderLayer = 0;
}

// The global pointer must not outlive the object swept away at the end of the run.
ScreenManager::~ScreenManager()
{
    if (pScreenManager_5BB5F4 == this)
    {
        pScreenManager_5BB5F4 = nullptr;
    }
}

void ScreenManager::DecompressCameraToVRam_40EF60(u16** cameraBits)
{
    for (s16 layer = 0; layer <= kOneShotLayer; ++layer)
    {
        UnsetDirtyBits_40EDE0(layer);
    }

    u8** handle = reinterpret_cast<u8**>(cameraBits);
    if (!handle || !*handle)
    {
        LOG_ERROR("No camera image to show");
        return;
    }

    // Each strip is a u16 byte length and its bytes; the lengths are checked against the size the
    // heap gives the resource before anything is decoded.
    const ResourceManager::Header* header = ResourceManager::Get_Header_49C410(handle);
    const u32 resourceId = header->mResourceId;
    const u32 headerBytes = static_cast<u32>(sizeof(ResourceManager::Header));
    const u32 resourceBytes = header->mSize > headerBytes ? header->mSize - headerBytes : 0;

    StripSpan strips[kCameraStripCount] = {};
    s32 rawCount = 0;
    bool anyCoded = false;
    u32 offset = 0;
    for (s32 i = 0; i < kCameraStripCount; ++i)
    {
        if (resourceBytes - offset < 2)
        {
            CameraImageFault(resourceId, resourceBytes, i, "length word past the end of the image");
        }
        const u8* at = *handle + offset;
        const u16 length = static_cast<u16>(at[0] | (at[1] << 8));
        if (length > resourceBytes - offset - 2)
        {
            CameraImageFault(resourceId, resourceBytes, i,
                             std::to_string(length) + " bytes run past the end of the image");
        }
        strips[i] = StripSpan{nullptr, length};
        rawCount += length == kCameraStripRawBytes ? 1 : 0;
        anyCoded = anyCoded || (length != 0 && length != kCameraStripRawBytes);
        offset += 2u + length;
    }

    if (rawCount == kCameraStripCount)
    {
        LOG_INFO("Applying Hesk camera");
    }

    u8** tokenBlock = nullptr;
    if (anyCoded)
    {
        tokenBlock = ResourceManager::Alloc_New_Resource_49BED0(kResourceVlc, 0, kCameraStripTokenBufferBytes);
        if (!tokenBlock)
        {
            LOG_ERROR("Camera image " << resourceId << ": no room for the strip decoder's tokens, image not shown");
            return;
        }
    }

    // Making room for the token block may have moved the image: take its address only now.
    offset = 0;
    for (StripSpan& strip : strips)
    {
        strip.mData = *handle + offset + 2;
        offset += 2u + strip.mLength;
    }

    // Every coded strip is decoded first (two side by side); uploads and faults then come strip by
    // strip, in order, as if each strip were decoded just before its upload.
    const std::span<u16> tokens =
        tokenBlock ? std::span<u16>(reinterpret_cast<u16*>(*tokenBlock), kCameraStripMaxTokens) : std::span<u16>();
    std::array<CameraStripJob, kCameraStripCount> jobs;
    std::size_t jobCount = 0;
    for (s32 i = 0; i < kCameraStripCount; ++i)
    {
        const StripSpan& strip = strips[i];
        if (strip.mLength != 0 && strip.mLength != kCameraStripRawBytes)
        {
            jobs[jobCount++] = CameraStripJob{std::span<const u8>(strip.mData, strip.mLength), DecodedStripPixels(i)};
        }
    }
    CameraStripDecoder decoder;
    CameraStrip_DecodeStrips(std::span<CameraStripJob>(jobs.data(), jobCount), tokens, decoder);

    // The jobs are the coded strips in strip order.
    std::size_t nextJob = 0;
    for (s32 i = 0; i < kCameraStripCount; ++i)
    {
        const StripSpan& strip = strips[i];
        if (strip.mLength == 0)
        {
            continue;
        }
        if (strip.mLength == kCameraStripRawBytes)
        {
            UploadStrip(mCameraVramRect, i, strip.mData);
            continue;
        }
        const CameraStripJob& job = jobs[nextJob++];
        if (job.mResult != CameraStripResult::eOk)
        {
            ResourceManager::FreeResource_49C330(tokenBlock);
            CameraImageFault(resourceId, resourceBytes, i, CameraStripResultText(job.mResult));
        }
        UploadStrip(mCameraVramRect, i, reinterpret_cast<const u8*>(job.mPixels));
    }

    if (tokenBlock)
    {
        ResourceManager::FreeResource_49C330(tokenBlock);
    }
}

void ScreenManager::MoveImage_40EB70()
{
    PSX_MoveImage_4F5D50(&mCameraVramRect, 0, 0);
}

s32 ScreenManager::GetTPage_40F040(TPageMode mode, TPageAbr abr, s32* pX, s32* pY)
{
    return ScreenTiles_TPageOf(mode, abr, pX, pY);
}

void ScreenManager::FlushSpriteRun(PrimHeader** ot)
{
    if (pCurrent_SprtTPage_5BB5DC)
    {
        PrimHeader** slot = OrderingTable_Layer(ot, static_cast<s16>(sIdx_5BB5D8));
        OrderingTable_Add_4F8AA0(slot, &pCurrent_SprtTPage_5BB5DC->mSprt.mBase);
        OrderingTable_Add_4F8AA0(slot, &pCurrent_SprtTPage_5BB5DC->mTPage.mBase);
    }
    pCurrent_SprtTPage_5BB5DC = nullptr;
    sCurrentYPos_5BB5F0 = -1;
}

void ScreenManager::Render_Helper_40E9F0(s32 /*x*/, s32 y, s16 otLayer, s32 tileIndex, PrimHeader** ot)
{
    if (pCurrent_SprtTPage_5BB5DC && sCurrentYPos_5BB5F0 == y && sIdx_5BB5D8 == otLayer)
    {
        pCurrent_SprtTPage_5BB5DC->mSprt.mW = static_cast<s16>(pCurrent_SprtTPage_5BB5DC->mSprt.mW + kScreenTileWidth);
        return;
    }
    FlushSpriteRun(ot);
    pCurrent_SprtTPage_5BB5DC = &mScreenTiles[tileIndex];
    pCurrent_SprtTPage_5BB5DC->mSprt.mW = kScreenTileWidth;
    sCurrentYPos_5BB5F0 = y;
    sIdx_5BB5D8 = otLayer;
}

void ScreenManager::VRender_40E6E0(PrimHeader** ot)
{
    if (!(mScreenFlags & kRenderEnabled) || !mScreenTiles)
    {
        return;
    }
    PSX_DrawSync_4F6280(0);
    pCurrent_SprtTPage_5BB5DC = nullptr;
    sCurrentYPos_5BB5F0 = -1;

    // What each tile becomes, a word per column as the layers hold it: repainted at the
    // background, at one of the foreground layers (the highest one dirty over it, and only over
    // what was drawn on it this frame or the last), or not at all. The scan below then tests one
    // bit per tile, and whole rows at once where they are all alike.
    constexpr s32 kForegroundCount = kDirtyLayerCount - kFirstForegroundLayer;
    static_assert(std::size(kForegroundTileOtLayers) == kForegroundCount);
    constexpr u16 kRowBits = (1u << DirtyBits::kRows) - 1;
    const DirtyBits& current = field_64_20x16_dirty_bits[mCurrentLayer];
    const DirtyBits& previous = field_64_20x16_dirty_bits[mPreviousLayer];
    const DirtyBits& oneShot = field_64_20x16_dirty_bits[kOneShotLayer];
    u16 background[DirtyBits::kColumns];
    u16 inFront[kForegroundCount][DirtyBits::kColumns];
    u16 allBackground = kRowBits;
    u16 anyRepainted = 0;
    for (s32 column = 0; column < DirtyBits::kColumns; ++column)
    {
        const u16 repaint = static_cast<u16>(previous.mData[column] | oneShot.mData[column]);
        const u16 drawnOn = static_cast<u16>(current.mData[column] | repaint);
        u16 covered = 0;
        for (s32 foreground = kForegroundCount - 1; foreground >= 0; --foreground)
        {
            const u16 dirty = field_64_20x16_dirty_bits[kFirstForegroundLayer + foreground].mData[column];
            inFront[foreground][column] = static_cast<u16>(dirty & ~covered & drawnOn);
            covered = static_cast<u16>(covered | dirty);
            anyRepainted = static_cast<u16>(anyRepainted | inFront[foreground][column]);
        }
        background[column] = static_cast<u16>(repaint & ~covered);
        allBackground = static_cast<u16>(allBackground & background[column]);
        anyRepainted = static_cast<u16>(anyRepainted | background[column]);
    }

    for (s32 row = 0; row < DirtyBits::kRows; ++row)
    {
        const u16 bit = static_cast<u16>(1u << row);
        const s32 y = row * kScreenTileHeight;
        const s32 firstTile = row * DirtyBits::kColumns;
        if (!(anyRepainted & bit))
        {
            FlushSpriteRun(ot);
            continue;
        }
        if (allBackground & bit)
        {
            // The run starts afresh (the open one is on the row above) and takes every tile.
            Render_Helper_40E9F0(0, y, kBackgroundTileOtLayer, firstTile, ot);
            pCurrent_SprtTPage_5BB5DC->mSprt.mW = static_cast<s16>(kScreenTileWidth * DirtyBits::kColumns);
            continue;
        }
        for (s32 column = 0; column < DirtyBits::kColumns; ++column)
        {
            s16 otLayer = -1;
            if (background[column] & bit)
            {
                otLayer = kBackgroundTileOtLayer;
            }
            for (s32 foreground = 0; foreground < kForegroundCount && otLayer < 0; ++foreground)
            {
                if (inFront[foreground][column] & bit)
                {
                    otLayer = kForegroundTileOtLayers[foreground];
                }
            }
            if (otLayer >= 0)
            {
                Render_Helper_40E9F0(column * kScreenTileWidth, y, otLayer, firstTile + column, ot);
            }
            else
            {
                FlushSpriteRun(ot);
            }
        }
    }
    FlushSpriteRun(ot);

    sub_40EE50();
    DirtyBits& newPrevious = field_64_20x16_dirty_bits[mPreviousLayer];
    for (s32 column = 0; column < DirtyBits::kColumns; ++column)
    {
        newPrevious.mData[column] = static_cast<u16>(newPrevious.mData[column] | oneShot.mData[column]);
    }
    UnsetDirtyBits_40EDE0(kOneShotLayer);
}

void ScreenManager::sub_40EE50()
{
    DirtyBits_RotateLayers(field_64_20x16_dirty_bits, mCurrentLayer, mPreviousLayer, mOlderLayer);
}

void ScreenManager::InvalidateRect_40EC90(s32 x1, s32 y1, s32 x2, s32 y2, s16 layer)
{
    if (layer < 0 || layer >= kDirtyLayerCount)
    {
        return;
    }
    DirtyBits_MarkRect(field_64_20x16_dirty_bits[layer], x1, y1, x2, y2);
}

void ScreenManager::InvalidateRect_40EC10(s32 x1, s32 y1, s32 x2, s32 y2)
{
    InvalidateRect_40EC90(x1, y1, x2, y2, static_cast<s16>(mCurrentLayer));
}

void ScreenManager::InvalidateRect_Layer3_40EDB0(s32 x1, s32 y1, s32 x2, s32 y2)
{
    InvalidateRect_40EC90(x1, y1, x2, y2, kOneShotLayer);
}

void ScreenManager::InvalidateRect_40EC50(s32 x1, s32 y1, s32 x2, s32 y2, s16 foregroundLayer)
{
    InvalidateRect_40EC90(x1, y1, x2, y2, static_cast<s16>(foregroundLayer + kFirstForegroundLayer));
}

s16 ScreenManager::IsDirty_40EBC0(s16 layer, s32 x, s32 y) const
{
    // Foreground corners come from data: a point off the screen has no tile.
    if (layer < 0 || layer >= kDirtyLayerCount || x < 0 || x >= kCameraWidth || y < 0 || y >= kCameraHeight)
    {
        return 0;
    }
    return field_64_20x16_dirty_bits[layer].GetTile(x / 32, y / 16) ? 1 : 0;
}

void ScreenManager::UnsetDirtyBits_40EDE0(s16 layer)
{
    if (layer < 0 || layer >= kDirtyLayerCount)
    {
        return;
    }
    field_64_20x16_dirty_bits[layer] = DirtyBits{};
}

void ScreenManager::UnsetDirtyBits_FG1_40ED70()
{
    UnsetDirtyBits_40EDE0(7);
    UnsetDirtyBits_40EDE0(5);
    UnsetDirtyBits_40EDE0(6);
    UnsetDirtyBits_40EDE0(4);
}

void ScreenManager::sub_40EE10()
{
    DirtyBits& previous = field_64_20x16_dirty_bits[mPreviousLayer];
    const DirtyBits& older = field_64_20x16_dirty_bits[mOlderLayer];
    for (s32 column = 0; column < DirtyBits::kColumns; ++column)
    {
        previous.mData[column] = static_cast<u16>(previous.mData[column] | older.mData[column]);
    }
}
