#pragma once

#include "Core/Types.hpp"

// A path record named by its offset in its path's object block, its level and its path, the same in
// both games. Objects keep this rather than a pointer: the resource moves in the heap and the
// current path changes.
struct TlvItemInfoUnion
{
    static constexpr TlvItemInfoUnion Make(u16 tlvOffset, u8 levelId, u8 pathId)
    {
        return TlvItemInfoUnion{static_cast<u32>(tlvOffset) | (static_cast<u32>(levelId) << 16) |
                                (static_cast<u32>(pathId) << 24)};
    }

    constexpr u16 TlvOffset() const { return static_cast<u16>(all); }
    constexpr u8 LevelId() const { return static_cast<u8>(all >> 16); }
    constexpr u8 PathId() const { return static_cast<u8>(all >> 24); }

    u32 all;
};
static_assert(sizeof(TlvItemInfoUnion) == 4);
