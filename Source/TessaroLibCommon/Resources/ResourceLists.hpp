#pragma once

#include "Core/Types.hpp"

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
