#include "Core/DynamicArray.hpp"

#include "Core/MivoMemory.hpp"
#include "Renderer/PixelGroups.hpp"

#include <immintrin.h>

#include <bit>
#include <cstring>
#include <limits>

namespace {

constexpr s16 kDefaultGrowBy = 8;

std::size_t StorageBytes(s32 capacity)
{
    return static_cast<std::size_t>(capacity) * sizeof(void*);
}

// Vacates the slot at index by moving the last item into it.
void SwapRemove(DynamicArray& array, s32 index)
{
    --array.mCount;
    array.mItems[index] = array.mItems[array.mCount];
    array.mItems[array.mCount] = nullptr;
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i HitsOfFour(void* const* at, __m256i wanted)
{
    const __m256i four = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    return _mm256_or_si256(_mm256_cmpeq_epi64(four, wanted), _mm256_cmpeq_epi64(four, _mm256_setzero_si256()));
}

[[gnu::target("avx2"), gnu::always_inline]] inline s32 FirstOfFour(__m256i hits)
{
    return std::countr_zero(static_cast<u32>(_mm256_movemask_pd(_mm256_castsi256_pd(hits))));
}

// The index of the first of items[0, count) that is item or null, or count: sixteen slots a test
// where the processor has 256-bit vectors, then four, then one. Removing an object searches each
// list it is in, and the lists of a busy camera are long.
[[gnu::target("avx2")]] s32 FirstOfOrNullWide(void* const* items, s32 count, const void* item)
{
    const __m256i wanted = _mm256_set1_epi64x(static_cast<long long>(reinterpret_cast<std::uintptr_t>(item)));
    s32 i = 0;
    for (; i + 16 <= count; i += 16)
    {
        const __m256i h0 = HitsOfFour(&items[i], wanted);
        const __m256i h1 = HitsOfFour(&items[i + 4], wanted);
        const __m256i h2 = HitsOfFour(&items[i + 8], wanted);
        const __m256i h3 = HitsOfFour(&items[i + 12], wanted);
        const __m256i any = _mm256_or_si256(_mm256_or_si256(h0, h1), _mm256_or_si256(h2, h3));
        if (!_mm256_testz_si256(any, any))
        {
            // The first group of four with a hit holds the answer.
            if (!_mm256_testz_si256(h0, h0))
            {
                return i + FirstOfFour(h0);
            }
            if (!_mm256_testz_si256(h1, h1))
            {
                return i + 4 + FirstOfFour(h1);
            }
            if (!_mm256_testz_si256(h2, h2))
            {
                return i + 8 + FirstOfFour(h2);
            }
            return i + 12 + FirstOfFour(h3);
        }
    }
    for (; i + 4 <= count; i += 4)
    {
        const __m256i hits = HitsOfFour(&items[i], wanted);
        if (!_mm256_testz_si256(hits, hits))
        {
            return i + FirstOfFour(hits);
        }
    }
    for (; i < count; ++i)
    {
        if (!items[i] || items[i] == item)
        {
            return i;
        }
    }
    return count;
}

s32 FirstOfOrNull(void* const* items, s32 count, const void* item)
{
    if (PixelGroups::ProcessorHasAvx2() && !DynamicArray::sPlainSearchOnly)
    {
        return FirstOfOrNullWide(items, count, item);
    }
    for (s32 i = 0; i < count; ++i)
    {
        if (!items[i] || items[i] == item)
        {
            return i;
        }
    }
    return count;
}

} // namespace

void DynamicArray::ctor_40CA60(s16 n)
{
    mItems = nullptr;
    mCount = 0;
    mCapacity = 0;

    // A negative size would become a huge allocation; such an array simply gets no storage.
    if (n < 0)
    {
        return;
    }

    const s16 capacity = n == 0 ? 1 : n;
    // Every object owns one: their storage is recycled with the objects'.
    mItems = static_cast<void**>(mivo_new_recycled(StorageBytes(capacity)));
    if (mItems)
    {
        mCapacity = capacity;
        mGrowBy = kDefaultGrowBy;
    }
}

void DynamicArray::ctor_40C9E0(s16 n)
{
    ctor_40CA60(n);
    for (s16 i = 0; i < n; ++i)
    {
        Push_Back_40CAF0(nullptr);
    }
}

void DynamicArray::dtor_40CAD0()
{
    mivo_delete_recycled(mItems, StorageBytes(mCapacity));
    // Leave an empty array behind so a stale use cannot reach the freed storage.
    mItems = nullptr;
    mCount = 0;
    mCapacity = 0;
}

s16 DynamicArray::Expand_40CBE0(s16 by)
{
    // The 16-bit capacity must not wrap, and growing by nothing would leave a full array full.
    const s32 newCapacity = static_cast<s32>(mCapacity) + by;
    if (by <= 0 || newCapacity > std::numeric_limits<s16>::max())
    {
        return 0;
    }

    void** items = static_cast<void**>(mivo_new_recycled(StorageBytes(newCapacity)));
    if (!items)
    {
        return 0;
    }

    if (mItems)
    {
        if (mCount > 0)
        {
            std::memcpy(items, mItems, static_cast<std::size_t>(mCount) * sizeof(void*));
        }
        mivo_delete_recycled(mItems, StorageBytes(mCapacity));
    }

    mItems = items;
    mCapacity = static_cast<s16>(newCapacity);
    return 1;
}

s16 DynamicArray::Push_Back_40CAF0(void* item)
{
    if (!mItems)
    {
        return 0;
    }

    if (mCount >= mCapacity && !Expand_40CBE0(mGrowBy))
    {
        return 0;
    }

    mItems[mCount++] = item;
    return 1;
}

s16 DynamicArray::Remove_Item_40CB60(void* item)
{
    // The search ends at the first empty slot.
    const s32 i = mItems ? FirstOfOrNull(mItems, mCount, item) : mCount;
    if (i < mCount && mItems[i] && mItems[i] == item)
    {
        SwapRemove(*this, i);
        return 1;
    }
    return 0;
}

void DynamicArrayIter::Remove_At_Iter_40CCA0()
{
    // Only an item that was actually visited can be removed.
    if (!mArray || mIndex <= 0 || mIndex > mArray->mCount)
    {
        return;
    }

    --mIndex;
    SwapRemove(*mArray, mIndex);
}
