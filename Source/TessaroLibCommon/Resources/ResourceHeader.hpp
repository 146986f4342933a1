#pragma once

#include "Core/Types.hpp"

// The 16 bytes that open every block of both games' resource heaps; resource files store the same
// 16 bytes before each chunk.
struct ResourceHeader
{
    u32 mSize; // header included, a multiple of 4
    s16 mRefCount;
    u16 mFlags;
    u32 mResourceType;
    u32 mResourceId;
};
static_assert(sizeof(ResourceHeader) == 16);

// The header in front of a block's data; a handle points at the data's address.
inline ResourceHeader* ResourceHeaderOf(u8** handle)
{
    return reinterpret_cast<ResourceHeader*>(*handle - sizeof(ResourceHeader));
}
