#pragma once

#include "Core/Types.hpp"

#include <vector>

// A read-only picture of the resource heap for the debug tools and tests.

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

// Every block of the list, in address order.
std::vector<ResourceHeapBlock> ResourceHeapBlocks();

// Items left in the pool, i.e. how many more blocks the heap can hold.
s32 ResourceHeapPoolItemCount();
