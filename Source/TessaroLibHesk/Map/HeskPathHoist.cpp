/*
 * Decides whether a hoist ledge suits the hero, by its width for his sprite scale and by its
 * allowed direction against his animation's flip flag.
 */
#include "Map/HeskPathHoist.hpp"

#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/LedgeGrabDirection.hpp"
#include "Map/HeskPathRecordField.hpp"

namespace Hesk {

namespace {

bool FacesLeft(const BaseAnimatedWithPhysicsGameObject* hero)
{
    return (hero->mAnimation.mFlags & AnimationBase::eBit5_FlipX) != 0;
}

} // namespace

s16 Path_Hoist::HoistType() const
{
    return PathRecordField(this, kHoistTypeAt);
}

s16 Path_Hoist::GrabDirection() const
{
    return PathRecordField(this, kGrabDirectionAt);
}

bool Path_Hoist::IsWidthForScale(const BaseAnimatedWithPhysicsGameObject* hero) const
{
    const s16 width = static_cast<s16>(mBottomRight.x - mTopLeft.x);
    // A ledge from x 100 to 118 is 18 wide and suits only a hero whose scale is not exactly 1.
    return hero->mSpriteScale == FP_FromInteger(1) ? width > kNarrowWidth : width <= kNarrowWidth;
}

bool Path_Hoist::IsFacingGrabDirection(const BaseAnimatedWithPhysicsGameObject* hero) const
{
    return HoistGrabAllowsFacing(GrabDirection(), FacesLeft(hero));
}

} // namespace Hesk
