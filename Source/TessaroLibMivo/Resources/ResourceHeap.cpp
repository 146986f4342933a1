/*
 * Gives the resource heap its storage and forwards calls to it. The arena, block list, serials and
 * counters are globals in this unit, and sHeap holds only pointers to them, so code that changes a
 * global directly, as the pending counter functions do, changes the heap's own state. Init_49BCE0
 * has to run first, since the list heads and the arena end are null before it. The other functions
 * are thin adapters that fix a search method, turn numbers into flags or map a null argument.
 */
#include "Resources/ResourceHeapView.hpp"
#include "Resources/ResourceManager.hpp"
#include "Resources/SequenceNameHash.hpp"

#include "Resources/ResourceHeap.hpp"


alignas(16) u8 sResourceHeap_5D29F4[ResourceManager::kHeapSize];
u8* spResourceHeapEnd_AB49F8 = nullptr;
ResourceManager::ResourceHeapItem sResourceLinkedList_5D1E30[ResourceManager::kHeapItemCount];
ResourceManager::ResourceHeapItem* sFirstLinkedListItem_5D29EC = nullptr;
ResourceManager::ResourceHeapItem* sSecondLinkedListItem_5D29E8 = nullptr;
u32 sManagedMemoryUsedSize_AB4A04 = 0;
u32 sPeakedManagedMemUsage_AB4A08 = 0;
s16 sResources_Pending_Loading_AB49F4 = 0;
s16 sAllocationFailed_AB4A0C = 0;

namespace {

// One serial for each list item, in an array as long as the pool.
u32 sBlockSerials[ResourceManager::kHeapItemCount] = {};
u32 sLastBlockSerial = 0;

// The second game's instance of the shared heap: a split keeps the flag bytes that lie under the
// new free header, and a file split pushes resources without adding references.
constinit ResourceHeap sHeap{ResourceHeapState{
    sResourceHeap_5D29F4, sResourceLinkedList_5D1E30, sBlockSerials, &sLastBlockSerial, &sFirstLinkedListItem_5D29EC,
    &sSecondLinkedListItem_5D29E8, &sManagedMemoryUsedSize_AB4A04, &sPeakedManagedMemUsage_AB4A08,
    &sResources_Pending_Loading_AB49F4, &sAllocationFailed_AB4A0C, false, false}};

// Plain function with an untyped context, so that the split can report handles without knowing the
// container; the context must be the array passed beside it.
void PushPart(void* context, u8** handle)
{
    static_cast<DynamicArrayT<u8*>*>(context)->Push_Back(handle);
}

} // namespace

void ResourceManager::Init_49BCE0()
{
    sHeap.Init();
    // One past the last byte of the arena. The last block has no successor, so its end is measured
    // from here.
    spResourceHeapEnd_AB49F8 = sResourceHeap_5D29F4 + kHeapSize;
}

ResourceManager::ResourceHeapItem* ResourceManager::Push_List_Item_49BD70()
{
    return sHeap.PushListItem();
}

void ResourceManager::Pop_List_Item_49BD90(ResourceHeapItem* item)
{
    sHeap.PopListItem(item);
}

ResourceManager::ResourceHeapItem* ResourceManager::Split_block_49BDC0(ResourceHeapItem* item, s32 size)
{
    return sHeap.SplitBlock(item, size);
}

u8** ResourceManager::Allocate_New_Block_49BFB0(s32 size, BlockAllocMethod method)
{
    return sHeap.AllocateBlock(size, method);
}

u8** ResourceManager::Alloc_New_Resource_49BED0(u32 type, u32 id, u32 size)
{
    return sHeap.AllocateResource(type, id, size, eFirstFit, 0);
}

// Differs from the plain allocation in two ways: the search is by highest fit, and the new header
// starts with kHeaderLocked.
u8** ResourceManager::Allocate_New_Locked_Resource_49BF40(u32 type, u32 id, u32 size)
{
    return sHeap.AllocateResource(type, id, size, eHighestFit, kHeaderLocked);
}

u8** ResourceManager::GetLoadedResource_49C2A0(u32 type, u32 resourceId, u16 addUseCount, u16 bLock)
{
    // Both numbers are only tested for zero, so an addUseCount of 5 asks for the same single flag
    // as 1.
    return sHeap.GetLoadedResource(type, resourceId, addUseCount != 0, bLock != 0);
}

void ResourceManager::Inc_Ref_Count_49C310(u8** handle)
{
    ++Get_Header_49C410(handle)->mRefCount;
}

s16 ResourceManager::FreeResource_49C330(u8** handle)
{
    if (!handle)
    {
        // A null handle counts as freed, so callers may release a handle they never received.
        return 1;
    }
    return FreeResource_Impl_49C360(*handle);
}

s16 ResourceManager::FreeResource_Impl_49C360(u8* data)
{
    return sHeap.FreeData(data);
}

void ResourceManager::Set_Header_Flags_49C650(u8** handle, s16 flags)
{
    // Bits are only added; passing 0 leaves the flags as they are.
    Get_Header_49C410(handle)->mFlags |= static_cast<u16>(flags);
}

void ResourceManager::Free_Resource_Of_Type_49C6B0(u32 type)
{
    sHeap.FreeResourcesOfType(type);
}

void ResourceManager::Reclaim_Memory_49C470(u32 budget)
{
    sHeap.Reclaim(budget);
}

void ResourceManager::Increment_Pending_Count_49C5F0()
{
    // Raised when a block is reserved for a file, and lowered once by either delivery or
    // abandonment.
    ++sResources_Pending_Loading_AB49F4;
}

void ResourceManager::Decrement_Pending_Count_49C610()
{
    --sResources_Pending_Loading_AB49F4;
}

void ResourceManager::NoEffect_49C700()
{
}

// With no array the split still takes place, but no handle is reported.
s16 ResourceManager::Move_Resources_To_DArray_49C1C0(u8** handle, DynamicArrayT<u8*>* parts)
{
    // A broken chain is caught by the loader's check before the split.
    sHeap.SplitFile(handle, parts ? &PushPart : nullptr, parts);
    return 1;
}

s32 ResourceManager::SEQ_HashName_49BE30(const char* name)
{
    return SequenceNameHash(name);
}

std::vector<ResourceHeapBlock> ResourceHeapBlocks()
{
    return sHeap.Blocks();
}

s32 ResourceHeapPoolItemCount()
{
    return sHeap.PoolItemCount();
}

const u32* ResourceHeapBlockSerialSlot(u8** handle)
{
    return sHeap.SerialSlot(handle);
}

u32 ResourceHeapBlockSerial(u8** handle)
{
    return sHeap.Serial(handle);
}
