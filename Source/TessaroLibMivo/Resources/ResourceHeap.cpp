#include "Resources/ResourceHeapView.hpp"
#include "Resources/ResourceManager.hpp"
#include "Resources/SequenceNameHash.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"

#include <cstdint>
#include <cstring>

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

using Header = ResourceManager::Header;
using Item = ResourceManager::ResourceHeapItem;

constexpr u32 kHeaderSize = sizeof(Header);

// Per item, the serial of the block it names (ResourceHeapBlockSerial); 0 is never given.
u32 sBlockSerials[ResourceManager::kHeapItemCount] = {};
u32 sLastBlockSerial = 0;

void RenewSerial(const Item* item)
{
    if (++sLastBlockSerial == 0)
    {
        ++sLastBlockSerial;
    }
    sBlockSerials[item - sResourceLinkedList_5D1E30] = sLastBlockSerial;
}

Header* HeaderOf(const Item* item)
{
    return reinterpret_cast<Header*>(item->mData - kHeaderSize);
}

Item* ItemOf(u8** handle)
{
    // mData is the item's first field, so a handle is the item's address.
    return reinterpret_cast<Item*>(handle);
}

// Where the block of item ends: at the next block's header, or at the end of the arena.
u8* BlockEnd(const Item* item)
{
    return item->mNext ? item->mNext->mData - kHeaderSize : spResourceHeapEnd_AB49F8;
}

void AddUsedBytes(u32 size)
{
    sManagedMemoryUsedSize_AB4A04 += size;
    if (sManagedMemoryUsedSize_AB4A04 > sPeakedManagedMemUsage_AB4A08)
    {
        sPeakedManagedMemUsage_AB4A08 = sManagedMemoryUsedSize_AB4A04;
    }
}

// Freeing drops a block's whole size while allocating raised the counter by the request, which
// may be up to 15 bytes less; stop at 0 instead of wrapping.
void DropUsedBytes(u32 size)
{
    sManagedMemoryUsedSize_AB4A04 = size < sManagedMemoryUsedSize_AB4A04 ? sManagedMemoryUsedSize_AB4A04 - size : 0;
}

void MergeFollowingFreeBlocks(Item* item)
{
    Header* pHeader = HeaderOf(item);
    while (item->mNext && HeaderOf(item->mNext)->mResourceType == ResourceManager::Resource_Free)
    {
        Item* pNext = item->mNext;
        pHeader->mSize += HeaderOf(pNext)->mSize;
        item->mNext = pNext->mNext;
        ResourceManager::Pop_List_Item_49BD90(pNext);
    }
}

// The first free block from this one on, or null. Most blocks of a walk are in use: they are passed
// over in a loop of their own.
Item* FreeFrom(Item* pItem)
{
    while (pItem && HeaderOf(pItem)->mResourceType != ResourceManager::Resource_Free)
    {
        pItem = pItem->mNext;
    }
    return pItem;
}

bool FitsAsHeaderOrEnd(const u8* pos, const u8* end)
{
    return pos == end || (pos < end && static_cast<u32>(end - pos) >= kHeaderSize);
}

} // namespace

void ResourceManager::Init_49BCE0()
{
    Item& first = sResourceLinkedList_5D1E30[0];
    first.mData = sResourceHeap_5D29F4 + kHeaderSize;
    first.mNext = nullptr;

    Header* pHeader = HeaderOf(&first);
    pHeader->mSize = kHeapSize;
    pHeader->mRefCount = 0;
    pHeader->mFlags = 0;
    pHeader->mResourceType = Resource_Free;
    pHeader->mResourceId = 0;

    for (s32 i = 1; i < kHeapItemCount; ++i)
    {
        sResourceLinkedList_5D1E30[i].mData = nullptr;
        sResourceLinkedList_5D1E30[i].mNext = i + 1 < kHeapItemCount ? &sResourceLinkedList_5D1E30[i + 1] : nullptr;
    }
    for (const Item& item : sResourceLinkedList_5D1E30)
    {
        RenewSerial(&item);
    }

    sFirstLinkedListItem_5D29EC = &first;
    sSecondLinkedListItem_5D29E8 = &sResourceLinkedList_5D1E30[1];
    spResourceHeapEnd_AB49F8 = sResourceHeap_5D29F4 + kHeapSize;

    sManagedMemoryUsedSize_AB4A04 = 0;
    sPeakedManagedMemUsage_AB4A08 = 0;
    sResources_Pending_Loading_AB49F4 = 0;
    sAllocationFailed_AB4A0C = 0;
}

ResourceManager::ResourceHeapItem* ResourceManager::Push_List_Item_49BD70()
{
    // Null when the pool is empty; every caller checks.
    Item* pItem = sSecondLinkedListItem_5D29E8;
    if (pItem)
    {
        sSecondLinkedListItem_5D29E8 = pItem->mNext;
        RenewSerial(pItem);
    }
    return pItem;
}

void ResourceManager::Pop_List_Item_49BD90(ResourceHeapItem* item)
{
    item->mData = nullptr;
    item->mNext = sSecondLinkedListItem_5D29E8;
    sSecondLinkedListItem_5D29E8 = item;
}

// Returns item, or null without any change when a split is needed and the pool is empty.
ResourceManager::ResourceHeapItem* ResourceManager::Split_block_49BDC0(ResourceHeapItem* item, s32 size)
{
    Header* pHeader = HeaderOf(item);
    const u32 rest = pHeader->mSize - static_cast<u32>(size);
    if (rest <= 15)
    {
        return item;
    }

    Item* pRest = Push_List_Item_49BD70();
    if (!pRest)
    {
        return nullptr;
    }
    pRest->mData = item->mData + size;
    pRest->mNext = item->mNext;
    item->mNext = pRest;

    // The rest's flags keep whatever bytes lie there.
    Header* pRestHeader = HeaderOf(pRest);
    pRestHeader->mSize = rest;
    pRestHeader->mResourceType = Resource_Free;
    pRestHeader->mRefCount = 0;
    pRestHeader->mResourceId = 0;

    pHeader->mSize = static_cast<u32>(size);
    return item;
}

u8** ResourceManager::Allocate_New_Block_49BFB0(s32 size, BlockAllocMethod method)
{
    // A block below 16 bytes could not hold its own header, which would overlap the next one.
    if (size <= static_cast<s32>(kHeaderSize) - 4)
    {
        LOG_ERROR("Refused a block of " << size << " bytes: a block holds at least its " << kHeaderSize
                                        << "-byte header");
        return nullptr;
    }
    const u32 wanted = (static_cast<u32>(size) + 3) & ~3u;

    Item* pFound = nullptr;
    u32 foundSize = 0;
    for (Item* pItem = FreeFrom(sFirstLinkedListItem_5D29EC); pItem; pItem = FreeFrom(pItem->mNext))
    {
        Header* pHeader = HeaderOf(pItem);
        MergeFollowingFreeBlocks(pItem);
        if (pHeader->mSize < wanted)
        {
            continue;
        }

        if (method == eFirstFit)
        {
            pFound = pItem;
            break;
        }
        if (method == eBestFit)
        {
            if (!pFound || pHeader->mSize < foundSize)
            {
                pFound = pItem;
                foundSize = pHeader->mSize;
            }
        }
        else if (method == eHighestFit)
        {
            pFound = pItem;
        }
    }

    if (!pFound)
    {
        sAllocationFailed_AB4A0C = 1;
        return nullptr;
    }

    Item* pResult = pFound;
    const u32 foundBlockSize = HeaderOf(pFound)->mSize;
    if (method == eHighestFit)
    {
        if (foundBlockSize - wanted >= 16)
        {
            // The lower part stays free; the upper part, of exactly the requested size, is the result.
            if (!Split_block_49BDC0(pFound, static_cast<s32>(foundBlockSize - wanted)))
            {
                pResult = nullptr;
            }
            else
            {
                pResult = pFound->mNext;
            }
        }
    }
    else if (!Split_block_49BDC0(pFound, static_cast<s32>(wanted)))
    {
        pResult = nullptr;
    }

    if (!pResult)
    {
        LOG_ERROR("No list item left to split a block of " << foundBlockSize << " bytes for " << wanted
                                                           << " bytes (the heap holds at most " << kHeapItemCount
                                                           << " blocks)");
        sAllocationFailed_AB4A0C = 1;
        return nullptr;
    }

    AddUsedBytes(wanted);
    RenewSerial(pResult);
    return &pResult->mData;
}

namespace {

u8** AllocResource(u32 type, u32 id, u32 size, ResourceManager::BlockAllocMethod method, u16 flags)
{
    // Anything larger than the arena cannot fit; capping keeps the request in range of an int.
    const u32 capped = size < ResourceManager::kHeapSize ? size : ResourceManager::kHeapSize;
    const s32 request = static_cast<s32>(capped + kHeaderSize);

    u8** ppHandle = ResourceManager::Allocate_New_Block_49BFB0(request, method);
    if (!ppHandle)
    {
        ResourceManager::Reclaim_Memory_49C470(0);
        ppHandle = ResourceManager::Allocate_New_Block_49BFB0(request, method);
        if (!ppHandle)
        {
            return nullptr;
        }
    }

    Header* pHeader = ResourceManager::Get_Header_49C410(ppHandle);
    pHeader->mResourceType = type;
    pHeader->mResourceId = id;
    pHeader->mRefCount = 1;
    pHeader->mFlags = flags;
    return ppHandle;
}

} // namespace

u8** ResourceManager::Alloc_New_Resource_49BED0(u32 type, u32 id, u32 size)
{
    return AllocResource(type, id, size, eFirstFit, 0);
}

u8** ResourceManager::Allocate_New_Locked_Resource_49BF40(u32 type, u32 id, u32 size)
{
    return AllocResource(type, id, size, eHighestFit, kHeaderLocked);
}

u8** ResourceManager::GetLoadedResource_49C2A0(u32 type, u32 resourceId, u16 addUseCount, u16 bLock)
{
    for (Item* pItem = sFirstLinkedListItem_5D29EC; pItem; pItem = pItem->mNext)
    {
        Header* pHeader = HeaderOf(pItem);
        if (pHeader->mResourceType == type && pHeader->mResourceId == resourceId)
        {
            if (addUseCount)
            {
                ++pHeader->mRefCount;
            }
            if (bLock)
            {
                pHeader->mFlags |= kHeaderLocked;
            }
            return &pItem->mData;
        }
    }
    return nullptr;
}

void ResourceManager::Inc_Ref_Count_49C310(u8** handle)
{
    ++Get_Header_49C410(handle)->mRefCount;
}

s16 ResourceManager::FreeResource_49C330(u8** handle)
{
    if (!handle)
    {
        return 1;
    }
    return FreeResource_Impl_49C360(*handle);
}

s16 ResourceManager::FreeResource_Impl_49C360(u8* data)
{
    if (!data)
    {
        return 1;
    }

    Header* pHeader = reinterpret_cast<Header*>(data - kHeaderSize);
    if (pHeader->mRefCount == 0)
    {
        return 1;
    }

    --pHeader->mRefCount;
    if (pHeader->mRefCount > 0)
    {
        return 0;
    }

    pHeader->mResourceType = Resource_Free;
    pHeader->mFlags = 0;
    DropUsedBytes(pHeader->mSize);
    return 1;
}

void ResourceManager::Set_Header_Flags_49C650(u8** handle, s16 flags)
{
    Get_Header_49C410(handle)->mFlags |= static_cast<u16>(flags);
}

void ResourceManager::Free_Resource_Of_Type_49C6B0(u32 type)
{
    for (Item* pItem = sFirstLinkedListItem_5D29EC; pItem; pItem = pItem->mNext)
    {
        Header* pHeader = HeaderOf(pItem);
        if (pHeader->mResourceType == type && !(pHeader->mFlags & kHeaderKept))
        {
            pHeader->mResourceType = Resource_Free;
            pHeader->mRefCount = 0;
            pHeader->mFlags = 0;
            DropUsedBytes(pHeader->mSize);
        }
    }
}

void ResourceManager::Reclaim_Memory_49C470(u32 budget)
{
    if (sResources_Pending_Loading_AB49F4 > 0)
    {
        return;
    }

    if (sAllocationFailed_AB4A0C || budget == 0)
    {
        budget = kHeapSize;
        sAllocationFailed_AB4A0C = 0;
    }

    Item* pPrev = nullptr;
    Item* pItem = sFirstLinkedListItem_5D29EC;
    while (pItem)
    {
        Header* pFree = HeaderOf(pItem);
        if (pFree->mResourceType != Resource_Free)
        {
            pPrev = pItem;
            pItem = pItem->mNext;
            continue;
        }

        Item* pNext = pItem->mNext;
        if (!pNext)
        {
            break;
        }

        Header* pUsed = HeaderOf(pNext);
        if (pUsed->mResourceType == Resource_Free)
        {
            pFree->mSize += pUsed->mSize;
            pItem->mNext = pNext->mNext;
            Pop_List_Item_49BD90(pNext);
            continue;
        }

        const u32 moveSize = (pUsed->mFlags & kHeaderMoveHeaderOnly) ? kHeaderSize : pUsed->mSize;
        if ((pUsed->mFlags & kHeaderLocked) || moveSize > budget)
        {
            // The free block stays below the block it may not move.
            pPrev = pNext;
            pItem = pNext->mNext;
            continue;
        }

        budget -= moveSize;
        const u32 freeSize = pFree->mSize;
        const u32 usedSize = pUsed->mSize;
        u8* pLow = reinterpret_cast<u8*>(pFree);
        std::memmove(pLow, pUsed, moveSize);

        // Only size and type: the rest of the new free header keeps the bytes that lie there.
        Header* pRisen = reinterpret_cast<Header*>(pLow + usedSize);
        pRisen->mSize = freeSize;
        pRisen->mResourceType = Resource_Free;

        pNext->mData = pLow + kHeaderSize;
        pItem->mData = pLow + usedSize + kHeaderSize;

        if (pPrev)
        {
            pPrev->mNext = pNext;
        }
        else
        {
            sFirstLinkedListItem_5D29EC = pNext;
        }
        pItem->mNext = pNext->mNext;
        pNext->mNext = pItem;
        pPrev = pNext;
    }
}

void ResourceManager::Increment_Pending_Count_49C5F0()
{
    ++sResources_Pending_Loading_AB49F4;
}

void ResourceManager::Decrement_Pending_Count_49C610()
{
    --sResources_Pending_Loading_AB49F4;
}

void ResourceManager::NoEffect_49C700()
{
}

s16 ResourceManager::Move_Resources_To_DArray_49C1C0(u8** handle, DynamicArrayT<u8*>* parts)
{
    // The chain was read from a file: every step stays inside this block.
    Item* pItem = ItemOf(handle);
    // The block now holds the file's first resource.
    RenewSerial(pItem);
    u8* const pBlockEnd = BlockEnd(pItem);
    Header* pHeader = HeaderOf(pItem);

    while (pHeader->mResourceType != Resource_End && pHeader->mResourceType != Resource_Pend &&
           pHeader->mSize != 0 && (pHeader->mSize % 4) == 0)
    {
        u8* const pHere = reinterpret_cast<u8*>(pHeader);
        if (pHeader->mSize > static_cast<u32>(pBlockEnd - pHere) ||
            !FitsAsHeaderOrEnd(pHere + pHeader->mSize, pBlockEnd))
        {
            // Runs past the block, or leaves less than a header before its end: a broken chain.
            break;
        }

        if (parts)
        {
            parts->Push_Back(&pItem->mData);
        }

        u8* const pNextHeaderAddr = pHere + pHeader->mSize;
        if (pNextHeaderAddr == pBlockEnd)
        {
            // The resources fill the block; nothing is left to free.
            return 1;
        }

        // Whatever size the next header claims (an "End!" may hold any), the rest of the block
        // becomes free below; stopping early would leave it inside the last resource's block,
        // lost to the heap for good.
        Header* pNextHeader = reinterpret_cast<Header*>(pNextHeaderAddr);
        Item* pNew = Push_List_Item_49BD70();
        if (!pNew)
        {
            Sys_FatalError("Resource heap: more than 375 blocks");
        }
        pNew->mData = pNextHeaderAddr + kHeaderSize;
        pNew->mNext = pItem->mNext;
        pItem->mNext = pNew;
        pItem = pNew;
        pHeader = pNextHeader;

        if (pHeader->mResourceType == Resource_End)
        {
            break;
        }
    }

    const u32 freeSize = static_cast<u32>(pBlockEnd - reinterpret_cast<u8*>(pHeader));
    pHeader->mResourceType = Resource_Free;
    pHeader->mSize = freeSize;
    DropUsedBytes(freeSize);
    return 1;
}

s32 ResourceManager::SEQ_HashName_49BE30(const char* name)
{
    return SequenceNameHash(name);
}

std::vector<ResourceHeapBlock> ResourceHeapBlocks()
{
    std::vector<ResourceHeapBlock> blocks;
    for (Item* pItem = sFirstLinkedListItem_5D29EC; pItem; pItem = pItem->mNext)
    {
        const Header* pHeader = HeaderOf(pItem);
        blocks.push_back({pHeader->mResourceType, pHeader->mResourceId, pHeader->mSize, pHeader->mRefCount,
                          pHeader->mFlags,
                          static_cast<u32>(reinterpret_cast<const u8*>(pHeader) - sResourceHeap_5D29F4),
                          &pItem->mData});
    }
    return blocks;
}

s32 ResourceHeapPoolItemCount()
{
    s32 count = 0;
    for (const Item* pItem = sSecondLinkedListItem_5D29E8; pItem; pItem = pItem->mNext)
    {
        ++count;
    }
    return count;
}

const u32* ResourceHeapBlockSerialSlot(u8** handle)
{
    const auto at = reinterpret_cast<std::uintptr_t>(handle);
    const auto first = reinterpret_cast<std::uintptr_t>(sResourceLinkedList_5D1E30);
    if (at < first || at - first >= sizeof(sResourceLinkedList_5D1E30) || (at - first) % sizeof(Item) != 0)
    {
        return nullptr;
    }
    return &sBlockSerials[(at - first) / sizeof(Item)];
}

u32 ResourceHeapBlockSerial(u8** handle)
{
    const u32* slot = ResourceHeapBlockSerialSlot(handle);
    return slot ? *slot : 0;
}
