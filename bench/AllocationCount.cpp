#include "AllocationCount.hpp"

#include <atomic>
#include <cstddef>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define VANTIR_BENCH_ALLOCATOR_REPLACED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define VANTIR_BENCH_ALLOCATOR_REPLACED 1
#endif
#endif

namespace AllocationCount {

namespace {

// The sound thread allocates too.
std::atomic<u64> sAllocations{0};

} // namespace

} // namespace AllocationCount

#if !defined(VANTIR_BENCH_ALLOCATOR_REPLACED)

// The C library's own allocator under its internal names: what the counting entry points hand on
// to, so that every block is still the C library's and its free takes it back.
extern "C" void* __libc_malloc(std::size_t size) noexcept;
extern "C" void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
extern "C" void* __libc_realloc(void* block, std::size_t size) noexcept;

extern "C" void* malloc(std::size_t size) noexcept
{
    AllocationCount::sAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) noexcept
{
    AllocationCount::sAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, std::size_t size) noexcept
{
    AllocationCount::sAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}

#endif

namespace AllocationCount {

bool Kept()
{
#if defined(VANTIR_BENCH_ALLOCATOR_REPLACED)
    return false;
#else
    return true;
#endif
}

u64 Now()
{
    return sAllocations.load(std::memory_order_relaxed);
}

} // namespace AllocationCount
