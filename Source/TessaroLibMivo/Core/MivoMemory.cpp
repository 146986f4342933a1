#include "Core/MivoMemory.hpp"

#include "Errors/Errors.hpp"

#include <cstdlib>

void* mivo_new_malloc_4954D0(std::size_t size)
{
    return mivo_internal_malloc_5212C0(size);
}

void mivo_delete_free_495540(void* ptr)
{
    mivo_internal_free_521334(ptr);
}

namespace {

// Kept blocks are never given back at exit: they stay reachable from here, and the table has no
// destructor that objects destroyed at exit could outlive.
class RecycledBlocks
{
public:
    void* Take(std::size_t size)
    {
        Bin* bin = BinOf(size);
        if (!bin || bin->count == 0)
        {
            return nullptr;
        }
        bin->lastUse = ++mUses;
        return bin->blocks[--bin->count];
    }

    bool Keep(void* ptr, std::size_t size)
    {
        Bin* bin = BinOf(size);
        if (!bin)
        {
            bin = mBinCount < kSizes ? &mBins[mBinCount++] : LeastRecentlyUsed();
            // The sizes asked for lately win over those of objects made once, as a level's load makes.
            for (s32 b = 0; b < bin->count; ++b)
            {
                mivo_delete_free_495540(bin->blocks[b]);
            }
            mSizes[bin - mBins] = size;
            bin->count = 0;
        }
        bin->lastUse = ++mUses;
        if (bin->count == kPerSize)
        {
            return false;
        }
        bin->blocks[bin->count++] = ptr;
        return true;
    }

    s32 Count(std::size_t size)
    {
        const Bin* bin = BinOf(size);
        return bin ? bin->count : 0;
    }

private:
    // A burst of a camera's guards firing at once makes 16 of each kind in a frame.
    static constexpr s32 kSizes = 16;
    static constexpr s32 kPerSize = 32;

    struct Bin
    {
        s32 count = 0;
        u64 lastUse = 0;
        void* blocks[kPerSize] = {};
    };

    Bin* LeastRecentlyUsed()
    {
        Bin* oldest = &mBins[0];
        for (Bin& bin : mBins)
        {
            oldest = bin.lastUse < oldest->lastUse ? &bin : oldest;
        }
        return oldest;
    }

    Bin* BinOf(std::size_t size)
    {
        // Sizes are mostly multiples of 8: the last bin found for a size is looked at first.
        u8& hint = mHints[(size / 8) % kHints];
        if (hint < mBinCount && mSizes[hint] == size)
        {
            return &mBins[hint];
        }
        for (s32 i = 0; i < mBinCount; ++i)
        {
            if (mSizes[i] == size)
            {
                hint = static_cast<u8>(i);
                return &mBins[i];
            }
        }
        return nullptr;
    }

    static constexpr s32 kHints = 64;
    u8 mHints[kHints] = {};
    // Each bin's size, apart from the bins, so that finding one reads a line or two.
    std::size_t mSizes[kSizes] = {};
    Bin mBins[kSizes];
    s32 mBinCount = 0;
    u64 mUses = 0;
};

RecycledBlocks sRecycledBlocks;

} // namespace

// Under the address checker every object's block is freed at once, so that a use after its
// destruction is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycleBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycleBlocks = false;
#else
constexpr bool kRecycleBlocks = true;
#endif
#else
constexpr bool kRecycleBlocks = true;
#endif

void* mivo_new_recycled(std::size_t size)
{
    void* block = kRecycleBlocks ? sRecycledBlocks.Take(size) : nullptr;
    return block ? block : mivo_new_malloc_4954D0(size);
}

void mivo_delete_recycled(void* ptr, std::size_t size)
{
    if (ptr && !(kRecycleBlocks && sRecycledBlocks.Keep(ptr, size)))
    {
        mivo_delete_free_495540(ptr);
    }
}

bool mivo_recycles_blocks()
{
    return kRecycleBlocks;
}

s32 mivo_recycled_count(std::size_t size)
{
    return sRecycledBlocks.Count(size);
}

void* mivo_malloc_4F4E60(std::size_t size)
{
    if (size == 0)
    {
        Sys_FatalError("0 bytes allocated");
    }
    return mivo_internal_malloc_5212C0(size);
}

void mivo_free_4F4EA0(void* ptr)
{
    if (!ptr)
    {
        Error_NullPrint_4F28D0("mem_free: invalid pointer ( 0 )\n");
        return;
    }
    mivo_internal_free_521334(ptr);
}

void* mivo_malloc_non_zero_4954F0(std::size_t size)
{
    return mivo_internal_malloc_5212C0(size == 0 ? 1 : size);
}

void mivo_non_zero_free_495560(void* ptr)
{
    mivo_internal_free_521334(ptr);
}

void* mivo_internal_malloc_5212C0(std::size_t size)
{
    return std::malloc(size);
}

void mivo_internal_free_521334(void* ptr)
{
    std::free(ptr);
}

void* mivo_realloc_522335(void* ptr, std::size_t size)
{
    return std::realloc(ptr, size);
}

void* realloc_4F4E80(void* ptr, std::size_t size)
{
    return mivo_realloc_522335(ptr, size);
}

std::FILE* mivo_fopen_520C64(const char* path, const char* mode)
{
    return std::fopen(path, mode);
}

std::size_t mivo_fread_520B5C(void* buffer, std::size_t size, std::size_t count, std::FILE* file)
{
    return std::fread(buffer, size, count, file);
}

int mivo_fseek_521955(std::FILE* file, s32 offset, s32 origin)
{
    return std::fseek(file, offset, origin);
}

int mivo_fclose_520CBE(std::FILE* file)
{
    return std::fclose(file);
}

int mivo_remove_520B27(const char* path)
{
    return std::remove(path);
}
