/*
 * Backs both allocator pairs with malloc and free, asking the test hook first when one is set.
 */
#include "Core/HeskMemory.hpp"

#include <cstdlib>

namespace Hesk {

HeskAllocationRefusal gHeskAllocationRefusalForTests = nullptr;

namespace {

bool Refused(u64 size)
{
    return gHeskAllocationRefusalForTests && gHeskAllocationRefusalForTests(size);
}

} // namespace

void* hesk_new_malloc_447520(s32 size)
{
    // A negative size gives null before the hook is asked; cast unsigned, -1 would become an
    // enormous request.
    return size < 0 || Refused(static_cast<u64>(size)) ? nullptr : std::malloc(static_cast<std::size_t>(size));
}

void hesk_delete_free_447540(void* memory)
{
    std::free(memory);
}

void* alloc_450740(u64 size)
{
    return Refused(size) ? nullptr : std::malloc(static_cast<std::size_t>(size));
}

void hesk_delete_free_450770(void* memory)
{
    std::free(memory);
}

} // namespace Hesk
