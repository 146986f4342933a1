#pragma once

#include "Core/HeskDynamicArray.hpp"
#include "Core/Types.hpp"
#include "Resources/ResourceHeader.hpp"
#include "Resources/ResourceHeap.hpp"

#include <initializer_list>

namespace Hesk {

class BaseGameObject;
class Camera;
class LoadingFile;

enum class LoadMode : s16
{
    Construct_0 = 0,
    QueueResources_1 = 1,
    LoadResourcesNow_2 = 2,
};

// The first game's resource heap and file loading: static operations over static data. Callers
// hold handles (the address of a list item whose first field is the data address), never data
// addresses: compaction moves unlocked blocks.
class ResourceManager
{
public:
    // Four-character block types, as the little-endian words the heap compares.
    enum ResourceType : u32
    {
        Resource_Free = kResourceType_Free,
        Resource_Pend = kResourceType_Pend,
        Resource_End = kResourceType_End,
        Resource_Anim = 0x6D696E41, // "Anim"
        Resource_Palt = 0x746C6150, // "Palt"
        Resource_Bits = 0x73746942, // "Bits"
        Resource_FG1 = 0x20314746,  // "FG1 "
        Resource_Path = 0x68746150, // "Path"
        Resource_Font = 0x746E6F46, // "Font"
        Resource_Plbk = 0x6B626C50, // "Plbk"
    };

    enum BlockAllocMethod : s32
    {
        eFirstFit = ResourceHeap::eFirstFit,
        eBestFit = ResourceHeap::eBestFit,
        eHighestFit = ResourceHeap::eHighestFit,
    };

    static constexpr u16 kHeaderLocked = kResourceHeaderLocked;
    static constexpr u16 kHeaderMoveHeaderOnly = kResourceHeaderMoveHeaderOnly;
    static constexpr u16 kHeaderKept = kResourceHeaderKept;

    static constexpr u32 kHeapSize = kResourceHeapSize;
    static constexpr s32 kHeapItemCount = kResourceHeapItemCount;
    // What a loading file may move per compaction while it waits for room.
    static constexpr u32 kLoadingFileReclaimBudget = 200'000;

    using Header = ResourceHeader;
    using ResourceHeapItem = ::ResourceHeapItem;

    struct ResourcesToLoadList_Entry
    {
        u32 mResourceType;
        u32 mResourceId;
    };
    // A count followed by that many {type, id} pairs. Owned by the caller.
    struct ResourcesToLoadList
    {
        s32 mCount;
        ResourcesToLoadList_Entry mItems[1];
    };

    // One requester of one resource of a queued file.
    struct ResourceManager_FilePartRecord
    {
        u32 mResourceType;
        u32 mResourceId;
        Camera* mCamera;
    };

    // One file queued by the factory.
    struct ResourceManager_FileRecord
    {
        const char* mFileName;
        ResourcesToLoadList* mResources;
        u32 mResourceType;
        u32 mResourceId;
        DynamicArrayT<ResourceManager_FilePartRecord> mParts;
        LoadingFile* mLoadingFile;
    };

    using TLoaderFn = void (*)(void*);

    // ---- The heap --------------------------------------------------------------------------

    static void Init_454DA0();
    static Header* Get_Header_455620(u8** handle) { return ResourceHeaderOf(handle); }
    static u8** Alloc_New_Resource_454F20(u32 type, u32 id, u32 size);
    static u8** Allocate_New_Locked_Resource_454F80(u32 type, u32 id, u32 size);
    static u8** Allocate_New_Block_454FE0(s32 size, BlockAllocMethod method);
    static u8** GetLoadedResource_4554F0(u32 type, u32 id, s16 addRef, s16 lock);
    static s16 FreeResource_455550(u8** handle);
    static s16 FreeResource_Impl_4555B0(u8* data);
    static void Free_Resource_Of_Type_455810(u32 type);
    static void Set_Header_Flags_4557D0(u8** handle, s16 bits);
    static void Clear_Header_Flags_4557F0(u8** handle, s16 bits);
    static void Reclaim_Memory_455660(u32 budget);
    // Splits a loaded file block into one block per chunk, each pushed into list with a reference
    // added. A chain running past its block frees the rest and logs the error naming fileName.
    static s16 Move_Resources_To_DArray_455430(u8** handle, DynamicArrayT<u8*>* list,
                                               const char* fileName = nullptr);
    static void Increment_Pending_Count_4557A0();
    static void Decrement_Pending_Count_4557B0();
    static s16 Is_Resources_Pending_4557C0();
    static s32 SEQ_HashName_454EA0(const char* name);

    // ---- Loading ---------------------------------------------------------------------------

    static s16 LoadResourceFile_455270(const char* fileName, Camera* camera, BlockAllocMethod method);
    static s16 LoadResourceFile_FirstFit(const char* fileName, Camera* camera)
    {
        return LoadResourceFile_455270(fileName, camera, eFirstFit);
    }
    static LoadingFile* LoadResourceFile_4551E0(const char* fileName, TLoaderFn callback, void* callbackArgument,
                                                Camera* camera);
    // The camera form: the callback is the operation of the camera given as its argument.
    template <void (Camera::*Callback)()>
    static LoadingFile* LoadResourceFile_4551E0(const char* fileName, Camera* callbackArgument, Camera* camera)
    {
        return LoadResourceFile_4551E0(fileName, &CallCamera<Callback>, callbackArgument, camera);
    }
    static void LoadResource_446C90(const char* fileName, u32 type, u32 id, LoadMode mode, s16 skip);
    static void LoadResourcesFromList_446E80(const char* fileName, ResourcesToLoadList* list, LoadMode mode,
                                             s16 skip);
    static void On_Loaded_446C10(ResourceManager_FileRecord* record);
    static void Free_Resources_For_Camera_447170(Camera* camera);
    static void CheckResourceIsLoaded(u32 type, u32 id);
    static void CheckResourceIsLoaded(u32 type, std::initializer_list<u32> ids);

    static void LoadingLoop_41EAD0(s16 bShowLoadingIcon);
    static void WaitForPendingResources_41EA60(BaseGameObject* owner);

private:
    template <void (Camera::*Callback)()>
    static void CallCamera(void* camera)
    {
        (static_cast<Camera*>(camera)->*Callback)();
    }
};

// Draws the loading icon once. Not built yet: it draws nothing and marks the icon shown.
void Game_ShowLoadingIcon_445EB0();

extern u8 sResourceHeap_50EE38[ResourceManager::kHeapSize];
extern u8* spResourceHeapStart_50EE30;
extern u8* spResourceHeapEnd_9F0E3C; // the heap's last byte
extern ResourceManager::ResourceHeapItem sResourceLinkedList_50E270[ResourceManager::kHeapItemCount];
extern ResourceManager::ResourceHeapItem* sFirstLinkedListItem_50EE2C;
extern ResourceManager::ResourceHeapItem* sSecondLinkedListItem_50EE28;
extern s16 sResources_Pending_Loading_9F0E38;
extern s16 sAllocationFailed_9F0E50;
extern u32 sManagedMemoryUsedSize_9F0E48;
extern u32 sPeakedManagedMemUsage_9F0E4C;
extern s32 loading_ticks_5076A4;
extern s16 bHideLoadingIcon_5076A0;

// The heap's blocks in address order, and the items left, for the debug tools and tests.
std::vector<ResourceHeapBlock> HeskResourceHeapBlocks();
s32 HeskResourceHeapPoolItemCount();
// A number for one life of a block under its handle (compaction keeps it, a new block under the
// handle changes it); 0 for a pointer that is not a handle of the heap.
u32 HeskResourceHeapBlockSerial(u8** handle);

} // namespace Hesk
