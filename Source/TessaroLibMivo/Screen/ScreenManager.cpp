#include "Screen/ScreenManager.hpp"

#include "Logging/Logging.hpp"
#include "Psx/Psx.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/CameraStrip.hpp"

#include <algorithm>
#include <span>

ScreenManager* pScreenManager_5BB5F4 = nullptr;

namespace {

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
    s32 stripCount = 0;
    s32 rawCount = 0;
    bool anyCoded = false;
    u32 offset = 0;
    for (; stripCount < kCameraStripCount; ++stripCount)
    {
        if (resourceBytes - offset < 2)
        {
            LOG_ERROR("Camera image " << resourceId << " strip " << stripCount << ": length word past the end of the "
                                      << resourceBytes << "-byte image");
            break;
        }
        const u8* at = *handle + offset;
        const u16 length = static_cast<u16>(at[0] | (at[1] << 8));
        if (length > resourceBytes - offset - 2)
        {
            LOG_ERROR("Camera image " << resourceId << " strip " << stripCount << ": " << length
                                      << " bytes run past the end of the " << resourceBytes << "-byte image");
            break;
        }
        strips[stripCount] = StripSpan{nullptr, length};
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
    for (s32 i = 0; i < stripCount; ++i)
    {
        strips[i].mData = *handle + offset + 2;
        offset += 2u + strips[i].mLength;
    }

    CameraStripDecoder decoder;
    for (s32 i = 0; i < stripCount; ++i)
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

        const std::span<u16> tokens(reinterpret_cast<u16*>(*tokenBlock), kCameraStripMaxTokens);
        u32 tokenCount = 0;
        CameraStripResult result =
            CameraStrip_DecodeVlc(decoder, std::span<const u8>(strip.mData, strip.mLength), tokens, tokenCount);
        if (result == CameraStripResult::eOk)
        {
            result = CameraStrip_DecodeBlocks(decoder, tokens.first(tokenCount), 0);
        }
        if (result != CameraStripResult::eOk)
        {
            LOG_ERROR("Camera image " << resourceId << " strip " << i << ": " << CameraStripResultText(result)
                                      << ", strip not shown");
            continue;
        }
        UploadStrip(mCameraVramRect, i, reinterpret_cast<const u8*>(decoder.mPixels));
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

// Draws nothing yet: no object marks tiles, so the background never needs repainting.
void ScreenManager::VRender_40E6E0(PrimHeader** /*ot*/)
{
}

void ScreenManager::InvalidateRect_40EC90(s32 x1, s32 y1, s32 x2, s32 y2, s16 layer)
{
    if (layer < 0 || layer >= kDirtyLayerCount)
    {
        return;
    }
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, kCameraWidth - 1);
    y2 = std::min(y2, kCameraHeight - 1);
    DirtyBits& bits = field_64_20x16_dirty_bits[layer];
    for (s32 column = x1 / 32; column <= x2 / 32; ++column)
    {
        for (s32 row = y1 / 16; row <= y2 / 16; ++row)
        {
            bits.SetTile(column, row, true);
        }
    }
}

void ScreenManager::InvalidateRect_40EC10(s32 x1, s32 y1, s32 x2, s32 y2)
{
    InvalidateRect_40EC90(x1, y1, x2, y2, static_cast<s16>(mCurrentLayer));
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
