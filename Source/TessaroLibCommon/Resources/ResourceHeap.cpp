#include "Resources/ResourceHeap.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"

#include <cstdint>
#include <cstring>

namespace {

using Header = ResourceHeader;
using Item = ResourceHeapItem;

constexpr u32 kHeaderSize = sizeof(Header);

Header* HeaderOf(const Item* item)
{
    return reinterpret_cast<Header*>(item->mData - kHeaderSize);
}

Item* ItemOf(u8** handle)
{
    // mData is the item's first field, so a handle is the item's address.
    return reinterpret_cast<Item*>(handle);
}

// The first free block from this one on, or null. Most blocks of a walk are in use: they are passed
// over in a loop of their own.
Item* FreeFrom(Item* pItem)
{
    while (pItem && HeaderOf(pItem)->mResourceType != kResourceType_Free)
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

void ResourceHeap::RenewSerial(const Item* item) const
{
    if (++*mState.mLastSerial == 0)
    {
        ++*mState.mLastSerial;
    }
    mState.mSerials[item - mState.mItems] = *mState.mLastSerial;
}

// Where the block of item ends: at the next block's header, or at the end of the arena.
u8* ResourceHeap::BlockEnd(const Item* item) const
{
    return item->mNext ? item->mNext->mData - kHeaderSize : mState.mArena + kResourceHeapSize;
}

void ResourceHeap::AddUsedBytes(u32 size) const
{
    *mState.mUsedBytes += size;
    if (*mState.mUsedBytes > *mState.mPeakBytes)
    {
        *mState.mPeakBytes = *mState.mUsedBytes;
    }
}

// Freeing drops a block's whole size while allocating raised the counter by the request, which
// may be up to 15 bytes less; stop at 0 instead of wrapping.
void ResourceHeap::DropUsedBytes(u32 size) const
{
    *mState.mUsedBytes = size < *mState.mUsedBytes ? *mState.mUsedBytes - size : 0;
}

void ResourceHeap::MergeFollowingFreeBlocks(Item* item)
{
    Header* pHeader = HeaderOf(item);
    while (item->mNext && HeaderOf(item->mNext)->mResourceType == kResourceType_Free)
    {
        Item* pNext = item->mNext;
        pHeader->mSize += HeaderOf(pNext)->mSize;
        item->mNext = pNext->mNext;
        PopListItem(pNext);
    }
}

void ResourceHeap::Init()
{
    Item& first = mState.mItems[0];
    first.mData = mState.mArena + kHeaderSize;
    first.mNext = nullptr;

    Header* pHeader = HeaderOf(&first);
    pHeader->mSize = kResourceHeapSize;
    pHeader->mRefCount = 0;
    pHeader->mFlags = 0;
    pHeader->mResourceType = kResourceType_Free;
    pHeader->mResourceId = 0;

    for (s32 i = 1; i < kResourceHeapItemCount; ++i)
    {
        mState.mItems[i].mData = nullptr;
        mState.mItems[i].mNext = i + 1 < kResourceHeapItemCount ? &mState.mItems[i + 1] : nullptr;
    }
    for (s32 i = 0; i < kResourceHeapItemCount; ++i)
    {
        RenewSerial(&mState.mItems[i]);
    }

    *mState.mFirst = &first;
    *mState.mPool = &mState.mItems[1];
    *mState.mUsedBytes = 0;
    *mState.mPeakBytes = 0;
    *mState.mPending = 0;
    *mState.mAllocationFailed = 0;
}

Item* ResourceHeap::PushListItem()
{
    // Null when the pool is empty; every caller checks.
    Item* pItem = *mState.mPool;
    if (pItem)
    {
        *mState.mPool = pItem->mNext;
        RenewSerial(pItem);
    }
    return pItem;
}

void ResourceHeap::PopListItem(Item* item)
{
    item->mData = nullptr;
    item->mNext = *mState.mPool;
    *mState.mPool = item;
}

Item* ResourceHeap::SplitBlock(Item* item, s32 size)
{
    Header* pHeader = HeaderOf(item);
    const u32 rest = pHeader->mSize - static_cast<u32>(size);
    if (rest < kResourceHeapSplitMinimum)
    {
        return item;
    }

    Item* pRest = PushListItem();
    if (!pRest)
    {
        return nullptr;
    }
    pRest->mData = item->mData + size;
    pRest->mNext = item->mNext;
    item->mNext = pRest;

    Header* pRestHeader = HeaderOf(pRest);
    pRestHeader->mSize = rest;
    pRestHeader->mResourceType = kResourceType_Free;
    pRestHeader->mRefCount = 0;
    pRestHeader->mResourceId = 0;
    if (mState.mSplitClearsFlags)
    {
        pRestHeader->mFlags = 0;
    }

    pHeader->mSize = static_cast<u32>(size);
    return item;
}

u8** ResourceHeap::AllocateBlock(s32 size, s32 method)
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
    for (Item* pItem = FreeFrom(*mState.mFirst); pItem; pItem = FreeFrom(pItem->mNext))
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
        *mState.mAllocationFailed = 1;
        return nullptr;
    }

    Item* pResult = pFound;
    const u32 foundBlockSize = HeaderOf(pFound)->mSize;
    if (method == eHighestFit)
    {
        if (foundBlockSize - wanted >= kResourceHeapSplitMinimum)
        {
            // The lower part stays free; the upper part, of exactly the requested size, is the result.
            pResult = SplitBlock(pFound, static_cast<s32>(foundBlockSize - wanted)) ? pFound->mNext : nullptr;
        }
    }
    else if (!SplitBlock(pFound, static_cast<s32>(wanted)))
    {
        pResult = nullptr;
    }

    if (!pResult)
    {
        LOG_ERROR("No list item left to split a block of " << foundBlockSize << " bytes for " << wanted
                                                           << " bytes (the heap holds at most "
                                                           << kResourceHeapItemCount << " blocks)");
        *mState.mAllocationFailed = 1;
        return nullptr;
    }

    AddUsedBytes(wanted);
    RenewSerial(pResult);
    return &pResult->mData;
}

u8** ResourceHeap::AllocateResource(u32 type, u32 id, u32 size, s32 method, u16 flags)
{
    // Anything larger than the arena cannot fit; capping keeps the request in range of an int.
    const u32 capped = size < kResourceHeapSize ? size : kResourceHeapSize;
    const s32 request = static_cast<s32>(capped + kHeaderSize);

    u8** ppHandle = AllocateBlock(request, method);
    if (!ppHandle)
    {
        Reclaim(0);
        ppHandle = AllocateBlock(request, method);
        if (!ppHandle)
        {
            return nullptr;
        }
    }

    Header* pHeader = ResourceHeaderOf(ppHandle);
    pHeader->mResourceType = type;
    pHeader->mResourceId = id;
    pHeader->mRefCount = 1;
    pHeader->mFlags = flags;
    return ppHandle;
}

u8** ResourceHeap::GetLoadedResource(u32 type, u32 id, bool addRef, bool lock) const
{
    for (Item* pItem = *mState.mFirst; pItem; pItem = pItem->mNext)
    {
        Header* pHeader = HeaderOf(pItem);
        if (pHeader->mResourceType == type && pHeader->mResourceId == id)
        {
            if (addRef)
            {
                ++pHeader->mRefCount;
            }
            if (lock)
            {
                pHeader->mFlags |= kResourceHeaderLocked;
            }
            return &pItem->mData;
        }
    }
    return nullptr;
}

s16 ResourceHeap::FreeData(u8* data)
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

    pHeader->mResourceType = kResourceType_Free;
    pHeader->mFlags = 0;
    DropUsedBytes(pHeader->mSize);
    return 1;
}

void ResourceHeap::FreeResourcesOfType(u32 type)
{
    for (Item* pItem = *mState.mFirst; pItem; pItem = pItem->mNext)
    {
        Header* pHeader = HeaderOf(pItem);
        if (pHeader->mResourceType == type && !(pHeader->mFlags & kResourceHeaderKept))
        {
            pHeader->mResourceType = kResourceType_Free;
            pHeader->mRefCount = 0;
            pHeader->mFlags = 0;
            DropUsedBytes(pHeader->mSize);
        }
    }
}

void ResourceHeap::Reclaim(u32 budget)
{
    if (*mState.mPending > 0)
    {
        return;
    }

    if (*mState.mAllocationFailed || budget == 0)
    {
        budget = kResourceHeapSize;
        *mState.mAllocationFailed = 0;
    }

    Item* pPrev = nullptr;
    Item* pItem = *mState.mFirst;
    while (pItem)
    {
        Header* pFree = HeaderOf(pItem);
        if (pFree->mResourceType != kResourceType_Free)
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
        if (pUsed->mResourceType == kResourceType_Free)
        {
            pFree->mSize += pUsed->mSize;
            pItem->mNext = pNext->mNext;
            PopListItem(pNext);
            continue;
        }

        const u32 moveSize = (pUsed->mFlags & kResourceHeaderMoveHeaderOnly) ? kHeaderSize : pUsed->mSize;
        if ((pUsed->mFlags & kResourceHeaderLocked) || moveSize > budget)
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
        pRisen->mResourceType = kResourceType_Free;

        pNext->mData = pLow + kHeaderSize;
        pItem->mData = pLow + usedSize + kHeaderSize;

        if (pPrev)
        {
            pPrev->mNext = pNext;
        }
        else
        {
            *mState.mFirst = pNext;
        }
        pItem->mNext = pNext->mNext;
        pNext->mNext = pItem;
        pPrev = pNext;
    }
}

ResourceHeap::SplitResult ResourceHeap::SplitFile(u8** handle, PushFn push, void* context)
{
    // The chain was read from a file: every step stays inside this block.
    Item* pItem = ItemOf(handle);
    // The block now holds the file's first resource.
    RenewSerial(pItem);
    u8* const pBlockEnd = BlockEnd(pItem);
    Header* pHeader = HeaderOf(pItem);
    SplitResult result = SplitResult::kClean;

    while (pHeader->mResourceType != kResourceType_End && pHeader->mResourceType != kResourceType_Pend &&
           pHeader->mSize != 0 && (pHeader->mSize % 4) == 0)
    {
        u8* const pHere = reinterpret_cast<u8*>(pHeader);
        if (pHeader->mResourceType == kResourceType_Free || pHeader->mSize > static_cast<u32>(pBlockEnd - pHere) ||
            !FitsAsHeaderOrEnd(pHere + pHeader->mSize, pBlockEnd))
        {
            // Runs past the block, or leaves less than a header before its end: a broken chain. A
            // chunk that calls itself free would be handed out again while it is listed as loaded.
            result = SplitResult::kBrokenChain;
            break;
        }

        if (push)
        {
            if (mState.mFileSplitAddsReference)
            {
                ++pHeader->mRefCount;
            }
            push(context, &pItem->mData);
        }

        u8* const pNextHeaderAddr = pHere + pHeader->mSize;
        if (pNextHeaderAddr == pBlockEnd)
        {
            // The resources fill the block; nothing is left to free.
            return result;
        }

        // Whatever size the next header claims (an "End!" may hold any), the rest of the block
        // becomes free below; stopping early would leave it inside the last resource's block,
        // lost to the heap for good.
        Item* pNew = PushListItem();
        if (!pNew)
        {
            Sys_FatalError("Resource heap: more than 375 blocks");
        }
        pNew->mData = pNextHeaderAddr + kHeaderSize;
        pNew->mNext = pItem->mNext;
        pItem->mNext = pNew;
        pItem = pNew;
        pHeader = reinterpret_cast<Header*>(pNextHeaderAddr);
    }

    const u32 freeSize = static_cast<u32>(pBlockEnd - reinterpret_cast<u8*>(pHeader));
    pHeader->mResourceType = kResourceType_Free;
    pHeader->mSize = freeSize;
    DropUsedBytes(freeSize);
    return result;
}

std::vector<ResourceHeapBlock> ResourceHeap::Blocks() const
{
    std::vector<ResourceHeapBlock> blocks;
    for (Item* pItem = *mState.mFirst; pItem; pItem = pItem->mNext)
    {
        const Header* pHeader = HeaderOf(pItem);
        blocks.push_back({pHeader->mResourceType, pHeader->mResourceId, pHeader->mSize, pHeader->mRefCount,
                          pHeader->mFlags, static_cast<u32>(reinterpret_cast<const u8*>(pHeader) - mState.mArena),
                          &pItem->mData});
    }
    return blocks;
}

s32 ResourceHeap::PoolItemCount() const
{
    s32 count = 0;
    for (const Item* pItem = *mState.mPool; pItem; pItem = pItem->mNext)
    {
        ++count;
    }
    return count;
}

const u32* ResourceHeap::SerialSlot(u8** handle) const
{
    const auto at = reinterpret_cast<std::uintptr_t>(handle);
    const auto first = reinterpret_cast<std::uintptr_t>(mState.mItems);
    const std::uintptr_t bytes = sizeof(Item) * kResourceHeapItemCount;
    if (at < first || at - first >= bytes || (at - first) % sizeof(Item) != 0)
    {
        return nullptr;
    }
    return &mState.mSerials[(at - first) / sizeof(Item)];
}

u32 ResourceHeap::Serial(u8** handle) const
{
    const u32* slot = SerialSlot(handle);
    return slot ? *slot : 0;
}
