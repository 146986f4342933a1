/*
 * Implements the untyped pointer array beneath the typed list views. A separate set-up call
 * allocates the buffer, appends grow it by a fixed step, and removals fill the gap with the last
 * entry. Slots 0 to mCount - 1 are in use, and a slot given up by a removal is nulled at once,
 * because a null marks the end for anything walking the list. The buffer belongs to the array and
 * the items to whoever added them. Reads outside the count take a cold path that logs an error
 * naming the element type.
 */
#include "Core/HeskDynamicArray.hpp"

#include "Core/HeskMemory.hpp"
#include "Logging/Logging.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace Hesk {

namespace {
constexpr s16 kGrowBy = 10;
} // namespace

// Overwrites mItems without freeing it, so call this on a fresh array or after dtor_404440.
void DynamicArray::ctor_4043E0(s16 capacity)
{
    mCount = 0;
    mItems = nullptr;
    mCapacity = 0;
    mGrowBy = 0;
    if (capacity < 0)
    {
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(capacity) * sizeof(void*);
    // A capacity of 0 still gets a buffer, so that the first append can grow it.
    mItems = static_cast<void**>(alloc_450740(bytes == 0 ? sizeof(void*) : bytes));
    if (mItems)
    {
        // For capacity 0 this clears nothing and the single slot stays unset. That slot is never
        // read: mCount and mCapacity are both 0, so the first append moves to a new buffer of 10.
        std::memset(mItems, 0, bytes);
        mCapacity = capacity;
        mGrowBy = kGrowBy;
    }
}

void DynamicArray::dtor_404440()
{
    hesk_delete_free_450770(mItems);
    mItems = nullptr;
    mCount = 0;
    mCapacity = 0;
}

// Null is refused because Remove_Item_404520 would stop at it and miss the entries behind it.
s16 DynamicArray::Push_Back_404450(void* item)
{
    if (!item || !mItems)
    {
        return 0;
    }
    if (mCount == mCapacity)
    {
        // Worked out in 32 bits: a full array of 32760 asks for 32770, which is above 0x7FFF and
        // is refused.
        const s32 newCapacity = mCapacity + mGrowBy;
        // The capacity is an i16: growth past it fails the append rather than wrapping.
        if (mGrowBy <= 0 || newCapacity > 0x7FFF)
        {
            return 0;
        }
        auto* grown = static_cast<void**>(alloc_450740(static_cast<u64>(newCapacity) * sizeof(void*)));
        if (!grown)
        {
            return 0;
        }
        // The new buffer is filled before the old one is freed, and the slots past mCount stay
        // null.
        std::memset(grown, 0, static_cast<std::size_t>(newCapacity) * sizeof(void*));
        std::memcpy(grown, mItems, static_cast<std::size_t>(mCount) * sizeof(void*));
        hesk_delete_free_450770(mItems);
        mItems = grown;
        mCapacity = static_cast<s16>(newCapacity);
    }
    mItems[mCount++] = item;
    return 1;
}

s16 DynamicArray::Remove_Item_404520(void* item)
{
    for (s32 i = 0; i < mCount; ++i)
    {
        if (!mItems[i])
        {
            return 0;
        }
        if (mItems[i] == item)
        {
            --mCount;
            // Removing B from A, B, C, D leaves A, D, C and a null fourth slot. If the match is
            // the last entry, it is copied onto itself and then cleared, so the null must be
            // written second.
            mItems[i] = mItems[mCount];
            mItems[mCount] = nullptr;
            return 1;
        }
    }
    return 0;
}

// The index is not checked here: it must be from 0 to mCount - 1, which also rules out an empty
// array.
s32 DynamicArray::RemoveAt_SwapLast(s32 index)
{
    --mCount;
    mItems[index] = mItems[mCount];
    mItems[mCount] = nullptr;
    return index - 1;
}

void* DynamicArray::OutOfBounds(s32 index, const std::type_info& type) const
{
    if (::Logging::Enabled(::Logging::Level::Error))
    {
        ::Logging::Line(::Logging::Level::Error, DynamicArrayT_ItemAtName(type), " [E] ").Stream()
            << index << " is out of bounds max= " << mCount;
    }
    return nullptr;
}

const char* DynamicArrayT_ItemAtName(const std::type_info& type)
{
    // Built once per element type: the names are only needed for the error line.
    static std::mutex sMutex;
    static std::map<const std::type_info*, std::string> sNames;
    std::lock_guard<std::mutex> lock(sMutex);
    // An empty string marks a name not built yet. Map entries do not move when others are added
    // and a finished name is not changed again, so the returned pointer stays valid after the lock
    // is released.
    std::string& name = sNames[&type];
    if (name.empty())
    {
        int status = 0;
        // The demangled text is allocated with malloc and is null on failure; std::free accepts
        // both.
        char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        const std::string typeName = status == 0 && demangled ? demangled : type.name();
        std::free(demangled);
        // Pointer element types (resource lists) are named as they are; classes with "class ".
        const bool isClass = typeName.find('*') == std::string::npos && typeName.find("::") != std::string::npos;
        name = "Hesk::DynamicArrayT<" + std::string(isClass ? "class " : "") + typeName + ">::ItemAt";
    }
    return name.c_str();
}

} // namespace Hesk
