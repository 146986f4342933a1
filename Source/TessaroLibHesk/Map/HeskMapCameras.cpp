/*
 * Makes the camera of a grid cell, loads its image file and walks the cell's path records, either
 * to load what their objects need or to create the objects. A camera comes from
 * Create_Camera_445BE0, goes through Load_Path_Items_445DA0, and that in turn runs Loader_446590
 * over the same cell. Loader_446590 relies on mPathData and the path resource of mCurrentPath, and
 * it marks records in that block so that a later walk does not create their objects twice.
 * Foreground layers are made separately, from the resources the current camera has collected.
 */
#include "Map/HeskMap.hpp"

#include "Core/HeskMemory.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hero/HeskJex.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskCamera.hpp"
#include "Map/HeskPathBlock.hpp"
#include "Map/HeskPathTables.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskFG1.hpp"
#include "Screen/HeskScreenManager.hpp"

#include <algorithm>
#include <cstring>
#include <string>

namespace Hesk {

namespace {

// A camera taken over while the hero respawns.
constexpr s16 kReusedForRespawn = 0x2;

// A first record beyond these makes the cell's chain one that is not walked at all.
constexpr u32 kMaxFirstRecordLength = 8192;
// Both limits are inclusive: a first record with exactly this value, or exactly the maximum
// length, is still walked.
constexpr s32 kMaxFirstRecordField8 = 16'777'216;

} // namespace

// ---- Cameras ---------------------------------------------------------------------------------

Camera* Map::Create_Camera_445BE0(s16 column, s16 row)
{
    // Column and row index the grid directly below, so a cell off any edge must be refused before
    // the offset is formed.
    if (column < 0 || row < 0 || column >= mMaxCamsX || row >= mMaxCamsY)
    {
        return nullptr;
    }

    // A camera from the position being left is taken over when level, path and cell all match, so
    // its image need not be loaded again. Clearing the slot hands the camera to the caller;
    // otherwise it would be held in two places.
    for (Camera*& previous : mPreviousCameras)
    {
        if (previous && previous->mLevel == mCurrentLevel && previous->mPath == mCurrentPath &&
            previous->mCamera_X_Idx == column && previous->mCamera_Y_Idx == row)
        {
            Camera* camera = previous;
            previous = nullptr;
            if (sActiveHero_507678 && sActiveHero_507678->mCurrentMotion == Jex::kRespawnMotion)
            {
                camera->mCameraFlags = static_cast<s16>(camera->mCameraFlags | kReusedForRespawn);
            }
            return camera;
        }
    }

    // Only a new camera needs the path block, so a reused one is returned even when the resource
    // is absent.
    u8** resource = GetPathResource(mCurrentPath);
    if (!resource || !*resource)
    {
        return nullptr;
    }
    // The grid was checked to lie inside the block when the level was loaded.
    const u8* entry = *resource + (column + row * mMaxCamsX) * kCameraGridEntrySize;
    // A cell may lie inside the grid and still have no camera; the caller then gets null, just as
    // for a cell outside. For instance, with 10 columns, column 3 of row 2 is entry 3 + 2 * 10 =
    // 23.
    if (!CameraGridEntryHasCamera(entry))
    {
        return nullptr;
    }

    Camera* camera = hesk_new<Camera>();
    if (!camera)
    {
        return nullptr;
    }
    // The fields are filled in after this call, so nothing it sets up can overwrite them.
    camera->ctor_4446E0();
    const std::string fileName = CameraGridEntryFileName(entry);
    std::strncpy(camera->mFileName, fileName.c_str(), Camera::kFileNameLength);
    camera->mCamera_X_Idx = column;
    camera->mCamera_Y_Idx = row;
    // Load_Path_Items_445DA0 returns at once for a camera carrying kLoaded, so the bit must be
    // clear for the image to be requested.
    camera->mCameraFlags = static_cast<s16>(camera->mCameraFlags & ~Camera::kLoaded);
    camera->mLevel = mCurrentLevel;
    camera->mPath = mCurrentPath;
    camera->mResourceId = static_cast<s32>(CameraGridEntryResourceId(entry));
    camera->mCamera = mCurrentCamera;
    return camera;
}

// Construct_0 queues the image file with On_Loaded_4447A0 as callback and walks the records in
// queueing mode. Any other mode loads the file before returning, so the image handle can be looked
// up straight away, and the walk then loads its resources at once too.
void Map::Load_Path_Items_445DA0(Camera* camera, LoadMode loadMode)
{
    if (!camera || (camera->mCameraFlags & Camera::kLoaded))
    {
        return;
    }
    LoadMode walkMode = LoadMode::QueueResources_1;
    if (loadMode != LoadMode::Construct_0)
    {
        ResourceManager::LoadResourceFile_455270(camera->mFileName, camera, ResourceManager::eFirstFit);
        camera->mCameraFlags = static_cast<s16>(camera->mCameraFlags | Camera::kLoaded);
        camera->mCameraBitsHandle = ResourceManager::GetLoadedResource_4554F0(
            ResourceManager::Resource_Bits, static_cast<u32>(camera->mResourceId), 1, 0);
        walkMode = LoadMode::LoadResourcesNow_2;
    }
    else
    {
        ResourceManager::LoadResourceFile_4551E0<&Camera::On_Loaded_4447A0>(camera->mFileName, camera, camera);
    }
    // The camera is published only while the record walk runs, so code called from the factories
    // can tell which camera the loading is for.
    sCameraBeingLoaded_507C98 = camera;
    gMap_507BA8.Loader_446590(camera->mCamera_X_Idx, camera->mCamera_Y_Idx, walkMode, TlvTypes::None_m1);
    sCameraBeingLoaded_507C98 = nullptr;
}

// ---- Record walks ----------------------------------------------------------------------------

void Map::Loader_446590(s16 column, s16 row, LoadMode loadMode, TlvTypes type)
{
    u8** resource = GetPathResource(mCurrentPath);
    if (!mPathData || !resource || !*resource || column < 0 || row < 0 || column >= mMaxCamsX || row >= mMaxCamsY)
    {
        return;
    }
    const PathData& data = *mPathData;
    s32 entry = 0;
    // The entry is copied out bytewise, which works whatever the alignment of the table inside the
    // block. It is the offset of the cell's first record from the start of the object area.
    std::memcpy(&entry, *resource + data.mIndexTableOffset + (column + row * mMaxCamsX) * kIndexEntrySize,
                sizeof(entry));
    if (!IndexEntryHasRecords(entry))
    {
        return;
    }

    // The block's check keeps every chain inside the record area; a walk also stops at its end, as
    // restored flags may have cleared a record's last-of-chain mark since.
    const u32 areaSize = static_cast<u32>(data.mIndexTableOffset - data.mObjectOffset);
    const auto recordAt = [&](u32 offset) {
        return reinterpret_cast<Path_TLV*>(*resource + data.mObjectOffset + offset);
    };
    u32 offset = static_cast<u32>(entry);
    Path_TLV* tlv = recordAt(offset);
    Path_TLV::CheckLength(tlv);
    if (tlv->mLength > kMaxFirstRecordLength || tlv->Field8() > kMaxFirstRecordField8)
    {
        return;
    }

    for (;;)
    {
        const bool typeMatches = type == TlvTypes::None_m1 || tlv->mTlvType == static_cast<s16>(type);
        const bool unused = !BitField8_TlvFlags::Get(tlv->mFlags, Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp);
        // Creating objects skips records that have either flag set. The loading modes ignore the
        // flags, so a record whose object was already made still has its resources requested.
        if (typeMatches && (loadMode != LoadMode::Construct_0 || unused))
        {
            const s16 recordType = tlv->mTlvType;
            const TFactoryFn factory =
                recordType >= 0 && recordType < kFactoryTableSize ? data.mObjectFuncs[recordType] : nullptr;
            if (factory)
            {
                factory(tlv, this,
                        TlvItemInfoUnion::Make(static_cast<u16>(offset), static_cast<u8>(mCurrentLevel),
                                               static_cast<u8>(mCurrentPath)),
                        static_cast<s16>(loadMode));
                // A factory that loads may have made the heap move the block.
                tlv = recordAt(offset);
            }
            else
            {
                // Level data holds no such record; one that does is left alone.
                LOG_WARNING("No factory for path record type " << recordType << ", record skipped");
            }
            // Both flags are set after a creating walk, even when no factory was found, so the
            // next such walk passes the record by. TLV_Reset_446870 and sub_447430 can clear them
            // again.
            if (loadMode == LoadMode::Construct_0)
            {
                BitField8_TlvFlags::Set(tlv->mFlags, Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp);
            }
        }
        if (BitField8_TlvFlags::Get(tlv->mFlags, Path_TLV::kFlagLastInCell))
        {
            return;
        }
        offset += tlv->mLength;
        // The whole record header must fit before the area's end, since the flags and length are
        // read from it next.
        if (offset + sizeof(Path_TLV) > areaSize)
        {
            return;
        }
        tlv = recordAt(offset);
        Path_TLV::CheckLength(tlv);
    }
}

// ---- Foreground layers -----------------------------------------------------------------------

void Map::Create_FG1s_4447D0()
{
    if (pScreenManager_4FF7C8)
    {
        pScreenManager_4FF7C8->UnsetDirtyBits_FG1_406EF0();
    }
    Camera* current = mCameras[static_cast<s32>(CameraPos::eCamCurrent_0)];
    if (!current)
    {
        return;
    }
    // Resources of other types are passed over, but a null handle ends the loop, so nothing behind
    // it gets a layer.
    for (s32 i = 0; i < current->mCamera_Resources.Size(); ++i)
    {
        u8** handle = current->mCamera_Resources.ItemAt(i);
        if (!handle)
        {
            break;
        }
        if (ResourceManager::Get_Header_455620(handle)->mResourceType == ResourceManager::Resource_FG1)
        {
            if (FG1* layer = hesk_new<FG1>())
            {
                layer->ctor_4539C0(handle);
            }
        }
    }
}

} // namespace Hesk
