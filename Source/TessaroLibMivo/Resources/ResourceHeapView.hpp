#pragma once

#include "Core/Types.hpp"
#include "Resources/ResourceHeap.hpp"

#include <vector>

// A read-only picture of the resource heap for the debug tools and tests.


// Every block of the list, in address order.
std::vector<ResourceHeapBlock> ResourceHeapBlocks();

// Items left in the pool, i.e. how many more blocks the heap can hold.
s32 ResourceHeapPoolItemCount();

// A number for one life of a block under its handle, for code that keeps what it learnt from a
// block's contents: it stays while the handle names the same block (compaction moves it, contents
// and all) and changes whenever the heap gives the handle to another block (an allocation, a file's
// resources split off, a reset of the heap). 0 for a pointer that is not a handle of the heap.
u32 ResourceHeapBlockSerial(u8** handle);
// Where the heap keeps that number for the handle, for code that compares it often: the place stays
// for the life of the program, its value changes as above. Null for a pointer that is not a handle.
const u32* ResourceHeapBlockSerialSlot(u8** handle);
