#pragma once

#include "Core/Types.hpp"

#include <typeinfo>

namespace Hesk {

// Growable array of untyped pointers; every global list of the first game is one. Removal moves
// the last entry into the gap, so order is not kept, and a null entry ends every walk.
class DynamicArray
{
public:
    DynamicArray() = default;
    DynamicArray(const DynamicArray&) = delete;
    DynamicArray& operator=(const DynamicArray&) = delete;

    // capacity entries, zero-filled, growing by 10; a failed (or negative) request leaves no buffer.
    void ctor_4043E0(s16 capacity);
    // Frees the item buffer, not the items.
    void dtor_404440();

    // False for a null item, without a buffer, or when growing fails (the array is then unchanged).
    s16 Push_Back_404450(void* item);
    // Removes the first entry equal to the item, moving the last entry into its slot; false when a
    // null entry or the end comes first.
    s16 Remove_Item_404520(void* item);
    // Removes entry index by moving the last entry into it; returns index - 1 so that a loop's
    // increment visits the same slot again.
    s32 RemoveAt_SwapLast(s32 index);

    bool IsEmpty() const { return mCount == 0; }

    void** mItems = nullptr;
    s16 mCount = 0;
    s16 mCapacity = 0;
    s16 mGrowBy = 0;

protected:
    // The entry at index, or null with an error line naming the typed view when index is outside
    // the count. Inline: every list walk of every frame asks it for each entry.
    void* CheckedItemAt(s32 index, const std::type_info& type) const
    {
        return index >= 0 && index < mCount ? mItems[index] : OutOfBounds(index, type);
    }
    [[gnu::cold]] void* OutOfBounds(s32 index, const std::type_info& type) const;
};

// Names the element type in the bounds error line, as "Hesk::DynamicArrayT<class T>::ItemAt".
const char* DynamicArrayT_ItemAtName(const std::type_info& type);

// A typed view: only casts over the untyped array.
template <class T>
class DynamicArrayT : public DynamicArray
{
public:
    T* ItemAt(s32 index) const { return static_cast<T*>(CheckedItemAt(index, typeid(T))); }
    s32 Size() const { return mCount; }
    s16 Push_Back(T* item) { return Push_Back_404450(item); }
    s16 Remove_Item(T* item) { return Remove_Item_404520(item); }
};

} // namespace Hesk
