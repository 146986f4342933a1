#pragma once

#include "Core/Types.hpp"

// Growable array of pointers. Removal moves the last item into the gap, so order is not stable;
// by convention a null entry ends every walk over a list.
class DynamicArray
{
public:
    // Zero-filled memory is a valid empty array; the ctor_ functions give it storage.
    DynamicArray() = default;

    void ctor_40CA60(s16 n);
    void ctor_40C9E0(s16 n);
    void dtor_40CAD0();

    s16 Expand_40CBE0(s16 by);
    s16 Push_Back_40CAF0(void* item);
    s16 Remove_Item_40CB60(void* item);

    // Removal searches four slots at a time where the processor allows; tests set this to cover
    // the slot-by-slot search on such processors too.
    static inline bool sPlainSearchOnly = false;

    void** mItems = nullptr;
    s16 mCount = 0;
    s16 mCapacity = 0;
    s16 mGrowBy = 0;
};

template <class T>
class DynamicArrayT : public DynamicArray
{
public:
    s16 Size() const { return mCount; }
    bool IsEmpty() const { return mCount == 0; }
    // No bounds check: callers stay below the count.
    T* ItemAt(s32 index) const { return static_cast<T*>(mItems[index]); }
    s16 Push_Back(T* item) { return Push_Back_40CAF0(item); }
    // Swap-removal; the returned index lets a loop that increments afterwards visit the moved item.
    s32 RemoveAt(s32 index)
    {
        --mCount;
        mItems[index] = mItems[mCount];
        mItems[mCount] = nullptr;
        return index - 1;
    }
};

class DynamicArrayIter
{
public:
    DynamicArrayIter(DynamicArray* array)
        : mArray(array)
    {
    }

    // Removes the item last visited; the next visit returns the item moved into its slot.
    void Remove_At_Iter_40CCA0();

    DynamicArray* mArray = nullptr;
    s16 mIndex = 0;
};

template <class T>
class DynamicArrayIterT : public DynamicArrayIter
{
public:
    using DynamicArrayIter::DynamicArrayIter;

    // Next item, or null at the end of the array or at a null entry.
    T* Next()
    {
        if (mIndex >= mArray->mCount)
        {
            return nullptr;
        }
        return static_cast<T*>(mArray->mItems[mIndex++]);
    }
};
