#pragma once

#include "Core/Types.hpp"
#include "Map/HeskPathTlv.hpp"

namespace Hesk {

class BaseAnimatedWithPhysicsGameObject;

// A ledge the hero hoists himself onto or climbs down from (type 3). Its words are read through
// the checked field reader: a record too short for one is the path block's fatal error.
struct Path_Hoist : Path_TLV
{
    // Into the camera above: the hero is taken there instead of hanging in this one.
    static constexpr s16 kOffScreen = 2;
    // Wider than this is a ledge for the full-size hero, this or narrower one for the half-size.
    static constexpr s16 kNarrowWidth = 18;

    static constexpr s32 kHoistTypeAt = 24;
    static constexpr s32 kGrabDirectionAt = 26;

    s16 mHoistType;
    // 0 the hero must face left, 1 right, any other value either way.
    s16 mGrabDirection;

    s16 HoistType() const;
    s16 GrabDirection() const;

    bool IsWidthForScale(const BaseAnimatedWithPhysicsGameObject* hero) const;
    bool IsFacingGrabDirection(const BaseAnimatedWithPhysicsGameObject* hero) const;
};
// Hoist type at 24, grab direction at 26.
static_assert(sizeof(Path_Hoist) == 28);

} // namespace Hesk
