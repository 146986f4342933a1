/*
 * Reads a ledge record's words through the checked field reader and compares the direction the
 * record allows with the hero's facing, which comes from his animation's horizontal flip flag.
 */
#include "Map/HeskPathEdge.hpp"

#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/LedgeGrabDirection.hpp"
#include "Map/HeskPathRecordField.hpp"

namespace Hesk {

s16 Path_Edge::GrabDirection() const
{
    return PathRecordField(this, kGrabDirectionAt);
}

bool Path_Edge::CanGrab() const
{
    return PathRecordField(this, kCanGrabAt) == 1;
}

bool Path_Edge::IsFacingGrabDirection(const BaseAnimatedWithPhysicsGameObject* hero) const
{
    const bool facingLeft = (hero->mAnimation.mFlags & AnimationBase::eBit5_FlipX) != 0;
    return EdgeGrabAllowsFacing(GrabDirection(), facingLeft);
}

} // namespace Hesk
