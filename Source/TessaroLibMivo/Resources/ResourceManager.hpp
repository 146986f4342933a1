#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/DynamicArray.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/Types.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/ResourceHeader.hpp"
#include "Resources/ResourceHeap.hpp"
#include "Resources/ResourceLists.hpp"

class Camera;

// The resource heap (static operations) and the resource manager object that reads files of the
// current level archive into it. Callers hold handles (the address of a list item whose first
// field is the data address), never data addresses: compaction moves unlocked blocks.
class ResourceManager : public BaseGameObject
{
public:
    // Block types are four characters read as a little-endian word.
    enum ResourceType : u32
    {
        Resource_Free = 0x65657246, // "Free"
        Resource_Pend = 0x646E6550, // "Pend"
        Resource_End = 0x21646E45,  // "End!"
        Resource_Anim = 0x6D696E41, // "Anim"
        Resource_Palt = 0x746C6150, // "Palt"
        Resource_Path = 0x68746150, // "Path"
        Resource_Bits = 0x73746942, // "Bits"
        Resource_Font = 0x746E6F46, // "Font"
        Resource_Pxtd = 0x64747850, // "Pxtd"
    };

    enum BlockAllocMethod : s32
    {
        eFirstFit = 0,
        eBestFit = 1,
        eHighestFit = 2,
    };

    // Header flags.
    static constexpr u16 kHeaderLocked = kResourceHeaderLocked;
    static constexpr u16 kHeaderMoveHeaderOnly = kResourceHeaderMoveHeaderOnly;
    static constexpr u16 kHeaderKept = kResourceHeaderKept;

    // Opens every block; the same 16 bytes are stored in resource files.
    using Header = ResourceHeader;

    // One block's data address (header + 16) and the next block's item, in address order.
    // A handle is the address of an item; mData is its first field.
    using ResourceHeapItem = ::ResourceHeapItem;

    // A count followed by that many {type, id} pairs, packed. Owned by the caller.
    using ResourcesToLoadList_Entry = ResourcePair;
    struct ResourcesToLoadList
    {
        s32 mCount;
        ResourcesToLoadList_Entry mItems[1];
    };

    using TLoaderFn = void (*)(Camera*);

    // One requester of one resource of a queued file (type and id 0: every resource of it).
    struct ResourceManager_FilePartRecord
    {
        u32 mResourceType;
        u32 mResourceId;
        Camera* mTarget;
        Camera* mCallbackArgument;
        TLoaderFn mCallback;
        s16 mAddUseCount;
    };

    // One queued file.
    struct ResourceManager_FileRecord
    {
        void dtor_464EA0();

        char* mFileName;
        ResourcesToLoadList* mResourcesList;
        u32 mResourceType;
        u32 mResourceId;
        DynamicArrayT<ResourceManager_FilePartRecord> mFileParts;
    };

    // ---- The heap --------------------------------------------------------------------------

    static constexpr u32 kHeapSize = kResourceHeapSize;
    static constexpr s32 kHeapItemCount = kResourceHeapItemCount;

    static void Init_49BCE0();
    static ResourceHeapItem* Push_List_Item_49BD70();
    static void Pop_List_Item_49BD90(ResourceHeapItem* item);
    static ResourceHeapItem* Split_block_49BDC0(ResourceHeapItem* item, s32 size);
    static u8** Allocate_New_Block_49BFB0(s32 size, BlockAllocMethod method);
    static u8** Alloc_New_Resource_49BED0(u32 type, u32 id, u32 size);
    static u8** Allocate_New_Locked_Resource_49BF40(u32 type, u32 id, u32 size);
    static u8** GetLoadedResource_49C2A0(u32 type, u32 resourceId, u16 addUseCount, u16 bLock);
    static void Inc_Ref_Count_49C310(u8** handle);
    static s16 FreeResource_49C330(u8** handle);
    static s16 FreeResource_Impl_49C360(u8* data);
    // Inline: every resource read checks its size through it.
    static Header* Get_Header_49C410(u8** handle) { return ResourceHeaderOf(handle); }
    static void Set_Header_Flags_49C650(u8** handle, s16 flags);
    static void Free_Resource_Of_Type_49C6B0(u32 type);
    static void Reclaim_Memory_49C470(u32 budget);
    static void Increment_Pending_Count_49C5F0();
    static void Decrement_Pending_Count_49C610();
    static void NoEffect_49C700();
    static s16 Move_Resources_To_DArray_49C1C0(u8** handle, DynamicArrayT<u8*>* parts);
    static s32 SEQ_HashName_49BE30(const char* name);

    // ---- The manager object ----------------------------------------------------------------

    ResourceManager();
    ~ResourceManager() override;

    void ctor_464910();
    // Run by the destructor: shutdown, then both arrays.
    void dtor_4649E0();

    void vUpdate() override { vLoadFile_StateMachine_464A70(); }
    void vScreenChanged() override { VScreenChanged_464EC0(); }

    void vLoadFile_StateMachine_464A70();
    void VScreenChanged_464EC0();
    void OnResourceLoaded_464CE0();

    void LoadResource_464EE0(const char* fileName, u32 type, u32 id, Camera* target, Camera* callbackArgument,
                             TLoaderFn callback, s16 addUseCount);
    void LoadResourcesFromList_465150(const char* fileName, ResourcesToLoadList* list, Camera* target,
                                      Camera* callbackArgument, TLoaderFn callback, s16 addUseCount);
    void LoadResourceFile_465460(const char* fileName, Camera* target, Camera* callbackArgument, TLoaderFn callback,
                                 s16 addUseCount);
    static s32 LoadResourceFile_49C130(const char* fileName, TLoaderFn callback, Camera* callbackArgument,
                                       Camera* target);
    static s16 LoadResourceFile_49C170(const char* fileName, Camera* target);
    void LoadingLoop_465590(s16 bShowLoadingIcon);
    void Shutdown_465610();
    void Free_Resources_For_Camera_4656F0(const Camera* camera);

    // Own fields, in order.
    DynamicArrayT<ResourceManager_FileRecord> mFilesPendingLoading;
    ResourceManager_FileRecord* mCurrentFile = nullptr;
    s32 mCurrentPosition = 0;
    s32 mCurrentSectorCount = 0;
    u8** mCurrentBlock = nullptr;
    Header* mCurrentBlockHeader = nullptr;
    u8 mSeekRetries = 0;
    s16 mState = 0;
    CdlLOC mLocation = {};
    DynamicArrayT<u8*> mLoadedParts;

    // Our own bookkeeping behind the fields above.
    // State-1 steps in a row without room, counted inside the loading loop only.
    s32 mFailedReserveSteps = 0;
    // Failed reads or waits in a row, counted inside the loading loop only.
    s32 mFailedReads = 0;

private:
    // One step; inside the loading loop nothing else runs, so a file that can never fit or never
    // be read ends the program instead of stalling it.
    void StepLoadStateMachine(bool insideLoadingLoop);
    // Reserved block freed, pending count taken back, parts emptied, state 0; the request itself
    // stays in the queue.
    void RetryAfterFailedRead(bool insideLoadingLoop);
    void AbandonCurrentLoad();
    // Fatal unless the chain read into the block lies inside the block and the file.
    void ValidateLoadedChain() const;
};

// Built on memory that is not zero-filled.
template <>
struct MivoNewZeroFills<ResourceManager> : std::false_type
{
};

extern ResourceManager* pResourceManager_5C1BB0;

// The arena and its bookkeeping, kept for the debug tools and tests.
extern u8 sResourceHeap_5D29F4[ResourceManager::kHeapSize];
extern u8* spResourceHeapEnd_AB49F8;
extern ResourceManager::ResourceHeapItem sResourceLinkedList_5D1E30[ResourceManager::kHeapItemCount];
extern ResourceManager::ResourceHeapItem* sFirstLinkedListItem_5D29EC;
extern ResourceManager::ResourceHeapItem* sSecondLinkedListItem_5D29E8;
extern u32 sManagedMemoryUsedSize_AB4A04;
extern u32 sPeakedManagedMemUsage_AB4A08;
extern s16 sResources_Pending_Loading_AB49F4;
extern s16 sAllocationFailed_AB4A0C;
