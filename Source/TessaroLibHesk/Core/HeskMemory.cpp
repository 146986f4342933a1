#include "Core/HeskMemory.hpp"

#include <cstdlib>

namespace Hesk {

void* hesk_new_malloc_447520(s32 size)
{
    return size < 0 ? nullptr : std::malloc(static_cast<std::size_t>(size));
}

void hesk_delete_free_447540(void* memory)
{
    std::free(memory);
}

void* alloc_450740(u64 size)
{
    return std::malloc(static_cast<std::size_t>(size));
}

void hesk_delete_free_450770(void* memory)
{
    std::free(memory);
}

} // namespace Hesk
