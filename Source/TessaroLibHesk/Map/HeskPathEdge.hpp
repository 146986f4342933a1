#pragma once

#include "Core/Types.hpp"
#include "Map/HeskPathTlv.hpp"

namespace Hesk {

class BaseAnimatedWithPhysicsGameObject;

// A ledge the hero catches from a jump or a fall (type 4). Its words are read through the checked
// field reader: a record too short for one is the path block's fatal error.
struct Path_Edge : Path_TLV
{
    static constexpr s32 kGrabDirectionAt = 24;
    static constexpr s32 kCanGrabAt = 26;

    // 0 the hero must face left, 1 right, 2 either way; any other value never.
    s16 mGrabDirection;
    // 1 when the edge can be caught at all.
    s16 mCanGrab;

    s16 GrabDirection() const;
    bool CanGrab() const;

    bool IsFacingGrabDirection(const BaseAnimatedWithPhysicsGameObject* hero) const;
};
// Grab direction at 24, can grab at 26.
static_assert(sizeof(Path_Edge) == 28);

} // namespace Hesk
