#pragma once

#include "Core/Types.hpp"

#include <cstddef>

// Resource lists as both games' resource managers read them: a count, then that many
// {type, id} pairs, packed.

inline constexpr u32 kResourceTypeAnim = 0x6D696E41; // "Anim"

struct ResourcePair
{
    u32 mResourceType;
    u32 mResourceId;
};

template <s32 N>
struct ResourcePairList
{
    s32 mCount;
    ResourcePair mItems[N];
};

// The count N first, then the pairs copied.
template <s32 N>
constexpr ResourcePairList<N> ResourcePairList_Make(const ResourcePair (&pairs)[N])
{
    ResourcePairList<N> list{};
    list.mCount = N;
    for (s32 i = 0; i < N; ++i)
    {
        list.mItems[i] = pairs[i];
    }
    return list;
}

// A list of N pairs as a game's factory keeps it, in a function-local static or a global.
template <s32 N>
struct ResourcesToLoadList_N : ResourcePairList<N>
{
    // Count N, then the pairs copied in order.
    ResourcesToLoadList_N* ctor(const ResourcePair (&pairs)[N])
    {
        static_cast<ResourcePairList<N>&>(*this) = ResourcePairList_Make<N>(pairs);
        return this;
    }

    // The same address as the owning game's list type, whose pairs run on past its declared end.
    template <class List>
    List* As()
    {
        static_assert(offsetof(List, mCount) == offsetof(ResourcePairList<N>, mCount));
        static_assert(offsetof(List, mItems) == offsetof(ResourcePairList<N>, mItems));
        static_assert(sizeof(List::mItems[0]) == sizeof(ResourcePair));
        return reinterpret_cast<List*>(this);
    }
};

template <s32 N>
constexpr ResourcesToLoadList_N<N> ResourcesToLoadList_Make(const ResourcePair (&pairs)[N])
{
    return ResourcesToLoadList_N<N>{ResourcePairList_Make<N>(pairs)};
}

// The armed guard's bundles, which both games' guard factories ask for.
inline constexpr ResourcePair kGroxResourcePairs[4] = {
    {kResourceTypeAnim, 412},
    {kResourceTypeAnim, 414},
    {kResourceTypeAnim, 319},
    {kResourceTypeAnim, 360},
};
inline constexpr ResourcePair kGroxExtraResourcePairs[3] = {
    {kResourceTypeAnim, 417},
    {kResourceTypeAnim, 344},
    {kResourceTypeAnim, 28},
};
