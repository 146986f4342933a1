#pragma once

#include "Core/Types.hpp"

#include <cstring>
#include <new>

namespace Hesk {

// The first game allocates from the plain heap: one pair for objects and list objects, one for
// the item buffers of the lists.
void* hesk_new_malloc_447520(s32 size);
void hesk_delete_free_447540(void* memory);
void* alloc_450740(u64 size);
void hesk_delete_free_450770(void* memory);

// Tests make an exhausted heap with this: while set, an allocation of a size for which it answers
// true gives null.
using HeskAllocationRefusal = bool (*)(u64 size);
extern HeskAllocationRefusal gHeskAllocationRefusalForTests;

// Allocates, zero-fills and default-constructs T; the caller then runs T's explicit constructor.
// Null when the heap is exhausted, and then no constructor runs.
template <class T>
T* hesk_new()
{
    void* memory = hesk_new_malloc_447520(static_cast<s32>(sizeof(T)));
    if (!memory)
    {
        return nullptr;
    }
    std::memset(memory, 0, sizeof(T));
    return new (memory) T();
}

// Runs T's destructor and gives the memory back, for objects made with hesk_new.
template <class T>
void hesk_delete(T* object)
{
    if (object)
    {
        object->~T();
        hesk_delete_free_447540(object);
    }
}

} // namespace Hesk
