#pragma once

#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

// The first game's names for the shared ordering-table slot, texture-page and palette words.
namespace Hesk {

inline PrimHeader** OrderingTable_LayerSlot(PrimHeader** ppOt, s16 layer)
{
    return ::OrderingTable_Layer(ppOt, layer);
}

constexpr s32 PSX_getTPage(TPageMode mode, TPageAbr blend, s32 x, s16 y)
{
    return ::PSX_getTPage_4F60E0(mode, blend, x, y);
}

inline s32 PSX_getClut_496840(s32 x, s32 y)
{
    return ::PSX_getClut_4F6350(x, y);
}

} // namespace Hesk
