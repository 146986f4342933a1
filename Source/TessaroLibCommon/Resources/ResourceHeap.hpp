#pragma once

#include "Core/Types.hpp"
#include "Resources/ResourceHeader.hpp"

#include <vector>

// The block heap both games keep their resources in: one fixed arena tiled by blocks in address
// order, each opened by a ResourceHeader, with one list item per block. A handle is the address of
// an item (its first field is the data address), so compaction can move a block under it.

inline constexpr u32 kResourceHeapSize = 5'120'000;
inline constexpr s32 kResourceHeapItemCount = 375;
// A free rest smaller than this stays inside the block handed out: it could not hold a header.
inline constexpr u32 kResourceHeapSplitMinimum = 16;

inline constexpr u32 kResourceType_Free = 0x65657246; // "Free"
inline constexpr u32 kResourceType_Pend = 0x646E6550; // "Pend"
inline constexpr u32 kResourceType_End = 0x21646E45;  // "End!"

// Header flags.
inline constexpr u16 kResourceHeaderLocked = 1;
inline constexpr u16 kResourceHeaderMoveHeaderOnly = 2;
inline constexpr u16 kResourceHeaderKept = 4;

struct ResourceHeapItem
{
    u8* mData;
    ResourceHeapItem* mNext;
};

// A read-only picture of one block, for the debug tools and tests.
struct ResourceHeapBlock
{
    u32 mType;
    u32 mId;
    u32 mSize; // as stored in the header
    s16 mRefCount;
    u16 mFlags;
    u32 mOffset; // of the header from the start of the arena
    u8** mHandle;
};

// The statics one game's heap works on, and the steps in which the games differ.
struct ResourceHeapState
{
    u8* mArena;               // kResourceHeapSize bytes
    ResourceHeapItem* mItems; // kResourceHeapItemCount
    u32* mSerials;            // one per item
    u32* mLastSerial;
    ResourceHeapItem** mFirst; // the block list
    ResourceHeapItem** mPool;  // the unused items
    u32* mUsedBytes;
    u32* mPeakBytes;
    s16* mPending;
    s16* mAllocationFailed;
    // A split writes flags 0 into the new free header (else its flags keep the bytes there).
    bool mSplitClearsFlags;
    // A file split into a list adds a reference to each resource it pushes.
    bool mFileSplitAddsReference;
};

class ResourceHeap
{
public:
    enum BlockAllocMethod : s32
    {
        eFirstFit = 0,
        eBestFit = 1,
        eHighestFit = 2,
    };

    // Receives each resource a file split hands out.
    using PushFn = void (*)(void* context, u8** handle);

    enum class SplitResult
    {
        kClean,
        // A chunk ran past its block (or a header claimed the whole heap): the rest was freed.
        kBrokenChain,
    };

    constexpr explicit ResourceHeap(const ResourceHeapState& state) : mState(state) {}

    void Init();
    ResourceHeapItem* PushListItem();
    void PopListItem(ResourceHeapItem* item);
    // item, or null without any change when a split is needed and the pool is empty.
    ResourceHeapItem* SplitBlock(ResourceHeapItem* item, s32 size);
    // A block of at least size bytes (header included) whose header the caller fills.
    u8** AllocateBlock(s32 size, s32 method);
    // A block with room for size bytes after the header, retried once after a full compaction.
    u8** AllocateResource(u32 type, u32 id, u32 size, s32 method, u16 flags);
    u8** GetLoadedResource(u32 type, u32 id, bool addRef, bool lock) const;
    s16 FreeData(u8* data);
    void FreeResourcesOfType(u32 type);
    void Reclaim(u32 budget);
    SplitResult SplitFile(u8** handle, PushFn push, void* context);

    std::vector<ResourceHeapBlock> Blocks() const;
    s32 PoolItemCount() const;
    const u32* SerialSlot(u8** handle) const;
    u32 Serial(u8** handle) const;
    bool IsHandle(u8** handle) const { return SerialSlot(handle) != nullptr; }

private:
    void RenewSerial(const ResourceHeapItem* item) const;
    void AddUsedBytes(u32 size) const;
    void DropUsedBytes(u32 size) const;
    void MergeFollowingFreeBlocks(ResourceHeapItem* item);
    u8* BlockEnd(const ResourceHeapItem* item) const;

    ResourceHeapState mState;
};
