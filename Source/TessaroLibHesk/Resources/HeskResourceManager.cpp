/*
 * Serves the game's resource heap and the requests that fill it from the level archive. A queued
 * request becomes a file record in ObjList_5009E0 with a LoadingFile of its own; once the file is
 * split, On_Loaded_446C10 takes a reference for each part found and hands it to the camera that
 * asked. An immediate request first drains the queued files, then reads and splits its file in one
 * call. Resources are passed around as handles, since compaction can move the data behind them,
 * and Init_454DA0 has to run before blocks can be handed out.
 */
#include "Resources/HeskResourceManager.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/HeskAnimationBase.hpp"
#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/HeskBaseGameObject.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Core/HeskPsx.hpp"
#include "Core/HeskSys.hpp"
#include "Effects/HeskParticle.hpp"
#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Game/HeskGameRun.hpp"
#include "Map/HeskCamera.hpp"
#include "Resources/HeskLoadingFile.hpp"
#include "Resources/HeskLvlArchive.hpp"
#include "Resources/SequenceNameHash.hpp"
#include "Screen/HeskPsxDisplay.hpp"

#include <cstdint>
#include <cstring>
#include <new>

namespace Hesk {

alignas(16) u8 sResourceHeap_50EE38[ResourceManager::kHeapSize];
u8* spResourceHeapStart_50EE30 = nullptr;
u8* spResourceHeapEnd_9F0E3C = nullptr;
ResourceManager::ResourceHeapItem sResourceLinkedList_50E270[ResourceManager::kHeapItemCount];
ResourceManager::ResourceHeapItem* sFirstLinkedListItem_50EE2C = nullptr;
ResourceManager::ResourceHeapItem* sSecondLinkedListItem_50EE28 = nullptr;
s16 sResources_Pending_Loading_9F0E38 = 0;
s16 sAllocationFailed_9F0E50 = 0;
u32 sManagedMemoryUsedSize_9F0E48 = 0;
u32 sPeakedManagedMemUsage_9F0E4C = 0;
// LoadingLoop_41EAD0 adds to this and does not reset it, so passes of earlier blocking loops count
// towards the icon's delay.
s32 loading_ticks_5076A4 = 0;
// Set once the icon has been drawn, which keeps further passes from drawing it again.
s16 bHideLoadingIcon_5076A0 = 0;

namespace {

constexpr s32 kLoadingIconTicks = 180;
constexpr s32 kLoadingIconOtSize = 42;
constexpr s16 kLoadingIconScreenWidth = 640;
constexpr s16 kLoadingIconScreenHeight = 240;
constexpr s32 kLoadingIconX = 320;
constexpr s32 kLoadingIconY = 220;

u32 sBlockSerials[ResourceManager::kHeapItemCount] = {};
u32 sLastBlockSerial = 0;

// The first game's instance of the shared heap: a split writes flags 0 into the new free header,
// and a file split adds a reference to each resource it pushes into a list.
constinit ResourceHeap sHeap{ResourceHeapState{
    sResourceHeap_50EE38, sResourceLinkedList_50E270, sBlockSerials, &sLastBlockSerial, &sFirstLinkedListItem_50EE2C,
    &sSecondLinkedListItem_50EE28, &sManagedMemoryUsedSize_9F0E48, &sPeakedManagedMemUsage_9F0E4C,
    &sResources_Pending_Loading_9F0E38, &sAllocationFailed_9F0E50, true, true}};

using FileRecord = ResourceManager::ResourceManager_FileRecord;
using PartRecord = ResourceManager::ResourceManager_FilePartRecord;

// Adapts a resource list to the heap's plain callback. The context must be the list itself, as
// Move_Resources_To_DArray_455430 passes it.
void PushResource(void* context, u8** handle)
{
    static_cast<DynamicArrayT<u8*>*>(context)->Push_Back(handle);
}

// Expects a handle on which the caller has already taken a reference for the camera. A null handle
// is ignored, so the result of a lookup can be passed on unchecked.
void PushToCameraBeingLoaded(u8** handle)
{
    if (handle && sCameraBeingLoaded_507C98)
    {
        sCameraBeingLoaded_507C98->mCamera_Resources.Push_Back(handle);
    }
}

void OnLoadedCallback(void* record)
{
    ResourceManager::On_Loaded_446C10(static_cast<FileRecord*>(record));
}

// Blocking loops sleep a little between passes on the original platform; here every read is
// complete when it returns, so there is nothing to wait for.
void LoadingLoop_Sleep()
{
    NOT_IMPLEMENTED();
}

// Notes the camera being loaded at the time of the request, because another one may be current
// when the file arrives. A part that the record cannot take is freed again and the result is
// false.
bool AddPart(FileRecord* record, u32 type, u32 id)
{
    auto* part = static_cast<PartRecord*>(hesk_new_malloc_447520(sizeof(PartRecord)));
    if (!part)
    {
        return false;
    }
    *part = {type, id, sCameraBeingLoaded_507C98};
    if (!record->mParts.Push_Back(part))
    {
        hesk_delete_free_447540(part);
        return false;
    }
    return true;
}

// Frees the record and its list but not the parts in it: callers free or remove those first. The
// destructor is called by hand because QueueFile builds the record with placement new in raw
// memory.
void DestroyRecord(FileRecord* record)
{
    record->mParts.dtor_404440();
    record->~FileRecord();
    hesk_delete_free_447540(record);
}

// A new record with its parts, its load started and kept in ObjList_5009E0. A file that is not
// in the archive makes no record: nothing could ever deliver its parts.
void QueueFile(const char* fileName, ResourceManager::ResourcesToLoadList* list, u32 type, u32 id)
{
    if (!sLvlArchive_4FFD60.Find_File_Record_41BED0(fileName))
    {
        LOG_WARNING("No load queued for " << fileName << ": the file is not in the level archive");
        return;
    }
    void* memory = hesk_new_malloc_447520(sizeof(FileRecord));
    if (!memory)
    {
        return;
    }
    auto* record = new (memory) FileRecord{};
    record->mFileName = fileName;
    record->mResources = list;
    record->mResourceType = type;
    record->mResourceId = id;
    record->mParts.ctor_4043E0(10);
    // With a list, type and id play no part and there is one part for each list item; without one,
    // the single pair becomes the only part.
    if (list)
    {
        for (s32 i = 0; i < list->mCount; ++i)
        {
            AddPart(record, list->mItems[i].mResourceType, list->mItems[i].mResourceId);
        }
    }
    else
    {
        AddPart(record, type, id);
    }

    // No camera is passed, so the split itself collects nothing. On_Loaded_446C10 hands out the
    // resources instead, to the camera kept in each part.
    record->mLoadingFile =
        ResourceManager::LoadResourceFile_4551E0(fileName, &OnLoadedCallback, record, nullptr);
    if (!record->mLoadingFile || !ObjList_5009E0 || !ObjList_5009E0->Push_Back(record))
    {
        if (record->mLoadingFile)
        {
            // Its callback would find a record that no longer exists.
            record->mLoadingFile->mCallback = nullptr;
            // The new file has not been stepped yet, so it is still in eAllocate_0 and this marks
            // it dead. It stays in gLoadingFiles until a walk of that list removes it.
            record->mLoadingFile->DestroyOnState0_41EA50();
        }
        for (s32 i = 0; i < record->mParts.Size(); ++i)
        {
            hesk_delete_free_447540(record->mParts.ItemAt(i));
        }
        DestroyRecord(record);
    }
}

// Judges by the request the record was made for. Parts merged in later from other lists are not
// looked at, and a record with a list ignores its own type and id.
bool RecordAsksFor(const FileRecord& record, u32 type, u32 id)
{
    if (record.mResources)
    {
        for (s32 i = 0; i < record.mResources->mCount; ++i)
        {
            if (record.mResources->mItems[i].mResourceType == type && record.mResources->mItems[i].mResourceId == id)
            {
                return true;
            }
        }
        return false;
    }
    return record.mResourceType == type && record.mResourceId == id;
}

} // namespace

// ---- The heap ------------------------------------------------------------------------------

void ResourceManager::Init_454DA0()
{
    sHeap.Init();
    spResourceHeapStart_50EE30 = sResourceHeap_50EE38;
    // Holds the address of the heap's last byte, not the one after it.
    spResourceHeapEnd_9F0E3C = sResourceHeap_50EE38 + kHeapSize - 1;
}

u8** ResourceManager::Alloc_New_Resource_454F20(u32 type, u32 id, u32 size)
{
    return sHeap.AllocateResource(type, id, size, eFirstFit, 0);
}

// Differs from the unlocked form in the placement it asks for as well as in the flag.
u8** ResourceManager::Allocate_New_Locked_Resource_454F80(u32 type, u32 id, u32 size)
{
    return sHeap.AllocateResource(type, id, size, eHighestFit, kHeaderLocked);
}

u8** ResourceManager::Allocate_New_Block_454FE0(s32 size, BlockAllocMethod method)
{
    // Without list items to tile the heap there is no block to hand out.
    if (!sFirstLinkedListItem_50EE2C)
    {
        LOG_ERROR("Refused a block of " << size << " bytes: the resource heap is not set up");
        return nullptr;
    }
    return sHeap.AllocateBlock(size, method);
}

// A non-zero addRef takes a reference that must be given back through FreeResource_455550; with 0
// the call only tells whether the resource is there.
u8** ResourceManager::GetLoadedResource_4554F0(u32 type, u32 id, s16 addRef, s16 lock)
{
    return sHeap.GetLoadedResource(type, id, addRef != 0, lock != 0);
}

s16 ResourceManager::FreeResource_455550(u8** handle)
{
    // Null counts as freed, so callers need no check of their own.
    if (!handle)
    {
        return 1;
    }
    return FreeResource_Impl_4555B0(*handle);
}

s16 ResourceManager::FreeResource_Impl_4555B0(u8* data)
{
    return sHeap.FreeData(data);
}

void ResourceManager::Free_Resource_Of_Type_455810(u32 type)
{
    sHeap.FreeResourcesOfType(type);
}

void ResourceManager::Set_Header_Flags_4557D0(u8** handle, s16 bits)
{
    Get_Header_455620(handle)->mFlags |= static_cast<u16>(bits);
}

void ResourceManager::Clear_Header_Flags_4557F0(u8** handle, s16 bits)
{
    // The complement is computed as an int, so it is cut back to 16 bits: clearing 0x0001 gives
    // the mask 0xFFFE and leaves the other flags alone.
    Get_Header_455620(handle)->mFlags &= static_cast<u16>(~static_cast<u16>(bits));
}

void ResourceManager::Reclaim_Memory_455660(u32 budget)
{
    sHeap.Reclaim(budget);
}

// Without a list the resources are split but not collected, and callers find them later by type
// and id. The result is 1 even for a broken chain, so the log line is the only sign of it.
s16 ResourceManager::Move_Resources_To_DArray_455430(u8** handle, DynamicArrayT<u8*>* list, const char* fileName)
{
    if (sHeap.SplitFile(handle, list ? &PushResource : nullptr, list) == ResourceHeap::SplitResult::kBrokenChain)
    {
        LOG_ERROR("Resource file " << (fileName ? fileName : "(unnamed)")
                                   << ": a chunk runs past the end of its block; the rest of the file is freed");
    }
    return 1;
}

// LoadingFile pairs this with the decrement: up when it has its block, down in eFinish_6.
void ResourceManager::Increment_Pending_Count_4557A0()
{
    ++sResources_Pending_Loading_9F0E38;
}

void ResourceManager::Decrement_Pending_Count_4557B0()
{
    --sResources_Pending_Loading_9F0E38;
}

s16 ResourceManager::Is_Resources_Pending_4557C0()
{
    return sResources_Pending_Loading_9F0E38 > 0 ? 1 : 0;
}

s32 ResourceManager::SEQ_HashName_454EA0(const char* name)
{
    return SequenceNameHash(name);
}

std::vector<ResourceHeapBlock> HeskResourceHeapBlocks()
{
    return sHeap.Blocks();
}

s32 HeskResourceHeapPoolItemCount()
{
    return sHeap.PoolItemCount();
}

u32 HeskResourceHeapBlockSerial(u8** handle)
{
    return sHeap.Serial(handle);
}

// ---- Loading -------------------------------------------------------------------------------

s16 ResourceManager::LoadResourceFile_455270(const char* fileName, Camera* camera, BlockAllocMethod method)
{
    // Finishes the queued files first, so that the seek and read below cannot come between those
    // of a file already under way.
    LoadingLoop_41EAD0(0);

    const LvlFileRecord* record = sLvlArchive_4FFD60.Find_File_Record_41BED0(fileName);
    if (!record)
    {
        return 0;
    }
    const u64 bytes = static_cast<u64>(record->mSectorCount) * kCdSectorSize;
    // Checked before the cast to s32, which a larger size might not survive.
    if (bytes > kHeapSize)
    {
        LOG_ERROR("Resource file " << fileName << " of " << bytes << " bytes is larger than the resource heap");
        return 0;
    }
    u8** block = Allocate_New_Block_454FE0(static_cast<s32>(bytes), method);
    if (!block)
    {
        // One more try after a compaction; if that fails too, the load is given up without ending
        // the program.
        Reclaim_Memory_455660(0);
        block = Allocate_New_Block_454FE0(static_cast<s32>(bytes), method);
        if (!block)
        {
            return 0;
        }
    }

    // The compaction may have moved the directory block under the record: look it up again.
    record = sLvlArchive_4FFD60.Find_File_Record_41BED0(fileName);
    if (!record)
    {
        // Nothing was read: the block is handed back as it is.
        Get_Header_455620(block)->mRefCount = 1;
        FreeResource_455550(block);
        return 0;
    }

    Header* header = Get_Header_455620(block);
    if (!sLvlArchive_4FFD60.Read_File_41BE40(record, header))
    {
        // The read goes over the block's header, reference count included, so the count is set
        // again for the free below to let go of the block.
        header->mRefCount = 1;
        FreeResource_455550(block);
        return 0;
    }

    Move_Resources_To_DArray_455430(block, camera ? &camera->mCamera_Resources : nullptr, fileName);
    return 1;
}

// Null means that nothing was started and the callback will not run: the name is unknown, the file
// has no sectors or there is no memory. Otherwise the new object has entered itself in
// gLoadingFiles, and nothing is read until it is stepped.
LoadingFile* ResourceManager::LoadResourceFile_4551E0(const char* fileName, TLoaderFn callback, void* callbackArgument,
                                                      Camera* camera)
{
    const LvlFileRecord* record = sLvlArchive_4FFD60.Find_File_Record_41BED0(fileName);
    if (!record)
    {
        return nullptr;
    }
    if (record->mSectorCount == 0)
    {
        LOG_ERROR("Resource file " << fileName << " has no sectors to load");
        return nullptr;
    }
    auto* file = hesk_new<LoadingFile>();
    if (!file)
    {
        return nullptr;
    }
    file->ctor_41E8A0(sLvlArchive_4FFD60.mBaseSector + static_cast<s32>(record->mStartSector),
                      static_cast<s32>(record->mSectorCount), callback, callbackArgument,
                      camera ? &camera->mCamera_Resources : nullptr);
    // Only the pointer is kept, so the string has to outlive the loading file.
    file->mFileName = fileName;
    return file;
}

// A resource already in the heap goes straight to the camera being loaded, whatever the mode.
// Otherwise queue mode joins a record that already asks for it or starts a new one, and immediate
// mode blocks until the file has been read. Other modes load nothing.
void ResourceManager::LoadResource_446C90(const char* fileName, u32 type, u32 id, LoadMode mode, s16 skip)
{
    if (skip)
    {
        return;
    }
    if (u8** handle = GetLoadedResource_4554F0(type, id, 1, 0))
    {
        PushToCameraBeingLoaded(handle);
        return;
    }

    if (mode == LoadMode::QueueResources_1)
    {
        for (s32 i = 0; ObjList_5009E0 && i < ObjList_5009E0->Size(); ++i)
        {
            FileRecord* record = ObjList_5009E0->ItemAt(i);
            if (!record)
            {
                break;
            }
            if (RecordAsksFor(*record, type, id))
            {
                // Sharing the record saves a second read of the file, and the extra part gets this
                // request its own reference when the file arrives.
                AddPart(record, type, id);
                return;
            }
        }
        QueueFile(fileName, nullptr, type, id);
    }
    else if (mode == LoadMode::LoadResourcesNow_2)
    {
        // The result is not needed: after a failed load the lookup returns null, and the push
        // ignores that.
        LoadResourceFile_455270(fileName, nullptr, eFirstFit);
        PushToCameraBeingLoaded(GetLoadedResource_4554F0(type, id, 1, 0));
    }
}

void ResourceManager::LoadResourcesFromList_446E80(const char* fileName, ResourcesToLoadList* list, LoadMode mode,
                                                   s16 skip)
{
    if (skip || !list)
    {
        return;
    }

    // The first pass looks without taking references, so there is nothing to give back when an
    // item is missing. With 2 of 3 items in the heap the whole file is still requested. An empty
    // list counts as loaded and ends here.
    bool allLoaded = true;
    for (s32 i = 0; i < list->mCount; ++i)
    {
        if (!GetLoadedResource_4554F0(list->mItems[i].mResourceType, list->mItems[i].mResourceId, 0, 0))
        {
            allLoaded = false;
            break;
        }
    }
    if (allLoaded)
    {
        for (s32 i = 0; i < list->mCount; ++i)
        {
            PushToCameraBeingLoaded(
                GetLoadedResource_4554F0(list->mItems[i].mResourceType, list->mItems[i].mResourceId, 1, 0));
        }
        return;
    }

    if (mode == LoadMode::QueueResources_1)
    {
        for (s32 i = 0; ObjList_5009E0 && i < ObjList_5009E0->Size(); ++i)
        {
            FileRecord* record = ObjList_5009E0->ItemAt(i);
            if (!record)
            {
                break;
            }
            // Lists join a record by file name, whereas a single resource joins by type and id.
            // Items already asked for are added again, so that each request gets its own
            // reference.
            if (std::strcmp(record->mFileName, fileName) == 0)
            {
                for (s32 j = 0; j < list->mCount; ++j)
                {
                    AddPart(record, list->mItems[j].mResourceType, list->mItems[j].mResourceId);
                }
                return;
            }
        }
        // The zeros are placeholders that a record with a list does not use. The list is kept by
        // pointer and read again by RecordAsksFor, so it must outlive the load.
        QueueFile(fileName, list, 0, 0);
    }
    else if (mode == LoadMode::LoadResourcesNow_2)
    {
        // With no camera passed, the split adds no references; the loop below takes them for the
        // listed items alone, not for everything else in the file.
        LoadResourceFile_455270(fileName, nullptr, eFirstFit);
        for (s32 i = 0; i < list->mCount; ++i)
        {
            PushToCameraBeingLoaded(
                GetLoadedResource_4554F0(list->mItems[i].mResourceType, list->mItems[i].mResourceId, 1, 0));
        }
    }
}

// Runs as the callback in LoadingFile's eCallback_5, after the split, so parts that were in the
// file can be found. A part whose resource is absent is dropped quietly. The record is destroyed
// here, so its pointer must not be followed after this call.
void ResourceManager::On_Loaded_446C10(ResourceManager_FileRecord* record)
{
    for (s32 i = 0; i < record->mParts.Size(); ++i)
    {
        PartRecord* part = record->mParts.ItemAt(i);
        if (!part)
        {
            break;
        }
        u8** handle = GetLoadedResource_4554F0(part->mResourceType, part->mResourceId, 1, 0);
        if (handle && part->mCamera)
        {
            part->mCamera->mCamera_Resources.Push_Back(handle);
        }
        hesk_delete_free_447540(part);
    }
    // Taken off the list before it is freed, so that no later walk of ObjList_5009E0 meets it.
    if (ObjList_5009E0)
    {
        ObjList_5009E0->Remove_Item(record);
    }
    DestroyRecord(record);
}

// Withdraws a camera's requests from files that have not started. A file can serve several
// cameras: if its parts belong to cameras A, A and B, freeing A removes two parts and the file
// still loads for B. Only a record left with no parts is cancelled.
void ResourceManager::Free_Resources_For_Camera_447170(Camera* camera)
{
    for (s32 i = 0; ObjList_5009E0 && i < ObjList_5009E0->Size(); ++i)
    {
        FileRecord* record = ObjList_5009E0->ItemAt(i);
        if (!record)
        {
            break;
        }
        // Once a file has left eAllocate_0 it can no longer be cancelled, so its record is passed
        // over.
        if (!record->mLoadingFile || record->mLoadingFile->mState != LoadingFile::eAllocate_0)
        {
            continue;
        }

        for (s32 j = 0; j < record->mParts.Size(); ++j)
        {
            PartRecord* part = record->mParts.ItemAt(j);
            if (!part)
            {
                break;
            }
            if (part->mCamera == camera)
            {
                // The last item moves into the gap, and the returned index takes the place of j so
                // that the loop's increment does not skip the moved item.
                j = record->mParts.RemoveAt_SwapLast(j);
                hesk_delete_free_447540(part);
            }
            else
            {
                LOG_WARNING("OG bug fix 0x" << std::hex << reinterpret_cast<std::uintptr_t>(part) << std::dec
                                            << " would have been deleted here!");
            }
        }

        if (record->mParts.IsEmpty())
        {
            // The state was checked above, so this does mark the file dead. LoadingLoop_41EAD0
            // does not step dead files, so there the callback is not run on the record freed
            // below.
            record->mLoadingFile->DestroyOnState0_41EA50();
            i = ObjList_5009E0->RemoveAt_SwapLast(i);
            DestroyRecord(record);
        }
    }
}

// Asserts that a resource was loaded earlier: it takes no reference, starts no load and ends the
// program when the resource is absent.
void ResourceManager::CheckResourceIsLoaded(u32 type, u32 id)
{
    if (!GetLoadedResource_4554F0(type, id, 0, 0))
    {
        LOG_ERROR("Resource not loaded type " << type << " resource Id " << id);
        Sys_FatalError("Resource not loaded");
    }
}

void ResourceManager::CheckResourceIsLoaded(u32 type, std::initializer_list<u32> ids)
{
    for (const u32 id : ids)
    {
        CheckResourceIsLoaded(type, id);
    }
}

// Steps the files in gLoadingFiles until none is pending. The count falls in LoadingFile's
// destructor, not when a file is marked dead, so the loop ends only because finished files are
// also deleted here.
void ResourceManager::LoadingLoop_41EAD0(s16 bShowLoadingIcon)
{
    BaseGameAutoPlayer* autoPlayer = GetGameAutoPlayer();
    if (autoPlayer)
    {
        autoPlayer->Disable();
    }
    while (gFilesPending_507714 > 0)
    {
        SYS_EventsPump_44FF90();
        for (s32 i = 0; gLoadingFiles && i < gLoadingFiles->Size(); ++i)
        {
            LoadingFile* file = gLoadingFiles->ItemAt(i);
            if (!file)
            {
                break;
            }
            if (!file->IsDead())
            {
                file->Step_InBlockingLoop();
            }
            // Tested again after the step, so a file that finishes in this pass is deleted in the
            // same pass.
            if (file->IsDead())
            {
                // Removed before the destructor runs: its own Remove_Item then finds nothing and
                // cannot shift entries under this loop.
                i = gLoadingFiles->RemoveAt_SwapLast(i);
                file->Vdtor_41EBB0(1);
            }
        }
        LoadingLoop_Sleep();
        PSX_VSync_496620(1);
        ++loading_ticks_5076A4;
        // The tick is raised just before, so the 181st counted pass is the first that can draw the
        // icon.
        if (bShowLoadingIcon && !bHideLoadingIcon_5076A0 && loading_ticks_5076A4 > kLoadingIconTicks)
        {
            Game_ShowLoadingIcon_445EB0();
        }
    }
    if (autoPlayer)
    {
        autoPlayer->Enable();
    }
}

// Settles the files whose callback argument is owner, or all of them when owner is null. Their
// callbacks may run during this call, so the owner must still be intact. The files are left dead
// in gLoadingFiles and are not deleted here.
void ResourceManager::WaitForPendingResources_41EA60(BaseGameObject* owner)
{
    for (s32 i = 0; gLoadingFiles && i < gLoadingFiles->Size(); ++i)
    {
        LoadingFile* file = gLoadingFiles->ItemAt(i);
        if (!file)
        {
            break;
        }
        if (owner && file->mCallbackArgument != static_cast<void*>(owner))
        {
            continue;
        }
        // A file in eAllocate_0 holds nothing and can simply be marked dead. One under way is
        // stepped to its end instead, so that its block is split, the loading flag cleared and the
        // pending count lowered.
        while (file->mState != LoadingFile::eAllocate_0 && !file->IsDead())
        {
            file->Step_InBlockingLoop();
        }
        file->SetDead();
    }
}

// Draws the icon once, through a temporary particle. When the animation is not loaded or there is
// no memory it returns with bHideLoadingIcon_5076A0 still 0, so a later pass tries again.
void Game_ShowLoadingIcon_445EB0()
{
    const FlatAnimRecord record = AnimRec_Hesk(static_cast<s32>(AnimId::Loading_Icon_694));
    // The particle's animation gives this reference back when the particle is destroyed.
    u8** ppLoadingAnimRes = ResourceManager::GetLoadedResource_4554F0(
        ResourceManager::Resource_Anim, static_cast<u32>(record.mResourceId), 1, 0);
    if (!ppLoadingAnimRes)
    {
        return;
    }

    Particle* pParticle = hesk_new<Particle>();
    if (pParticle)
    {
        pParticle->ctor_478880(FixedPoint{}, FixedPoint{}, record.mFrameTableOffset, record.mMaxW, record.mMaxH,
                               ppLoadingAnimRes);
    }
    if (!pParticle)
    {
        // Nothing holds the reference: give it back.
        ResourceManager::FreeResource_455550(ppLoadingAnimRes);
        return;
    }
    pParticle->mAnimation.mFlags &= ~AnimationBase::eBit15_SemiTrans;
    pParticle->mAnimation.mFlags |= AnimationBase::eBit16_Blending;
    pParticle->mAnimation.mRenderLayer = 0;

    // Drawn straight into video memory, outside the frame loop: once where the frame is shown and
    // once a display height lower, where a second display buffer would be.
    PrimHeader* ot[kLoadingIconOtSize] = {};
    PSX_DRAWENV drawEnv{};
    PSX_SetDefDrawEnv_495EF0(&drawEnv, 0, 0, kLoadingIconScreenWidth, kLoadingIconScreenHeight);
    PSX_PutDrawEnv_495DD0(&drawEnv);
    PSX_DrawSync_496750(0);
    // With a display height of 240, the icon is drawn at y 220 and again at y 460.
    for (const s32 y : {kLoadingIconY, kLoadingIconY + gPsxDisplay_504C78.mHeight})
    {
        // Cleared for each copy, so the second drawing does not link to the primitives of the
        // first. The sync at the end of the pass lets that drawing finish before the animation and
        // the table are used again.
        PSX_ClearOTag_496760(ot, kLoadingIconOtSize);
        pParticle->mAnimation.VRender(kLoadingIconX, y, ot, 0, 0);
        PSX_DrawOTag_4969F0(ot);
        PSX_DrawSync_496750(0);
    }
    // Shows the area at the origin, where the first copy was drawn.
    PSX_DISPENV dispEnv{};
    PSX_SetDefDispEnv_4959D0(&dispEnv, 0, 0, kLoadingIconScreenWidth, kLoadingIconScreenHeight);
    PSX_PutDispEnv_495CE0(&dispEnv);

    // Only marked dead here; the animation reference stays with the particle until it is
    // destroyed.
    pParticle->mFlags.Set(BaseGameObject::kDead);
    bHideLoadingIcon_5076A0 = 1;
}

} // namespace Hesk
