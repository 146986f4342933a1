#include "Core/DynamicArray.hpp"

#include "Core/MivoMemory.hpp"

#include <cstring>
#include <limits>

namespace {

constexpr s16 kDefaultGrowBy = 8;

// Vacates the slot at index by moving the last item into it.
void SwapRemove(DynamicArray& array, s32 index)
{
    --array.mCount;
    array.mItems[index] = array.mItems[array.mCount];
    array.mItems[array.mCount] = nullptr;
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
    mItems = static_cast<void**>(mivo_malloc_non_zero_4954F0(static_cast<std::size_t>(capacity) * sizeof(void*)));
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
    mivo_non_zero_free_495560(mItems);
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

    void** items = static_cast<void**>(mivo_malloc_non_zero_4954F0(static_cast<std::size_t>(newCapacity) * sizeof(void*)));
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
        mivo_non_zero_free_495560(mItems);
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
    for (s32 i = 0; i < mCount; ++i)
    {
        if (!mItems[i])
        {
            break;
        }
        if (mItems[i] == item)
        {
            SwapRemove(*this, i);
            return 1;
        }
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
