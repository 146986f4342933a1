#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Math/FixedPoint.hpp"

namespace Hesk {

// The base of every first-game object with a place in the world and an animation. For now only
// what the events' range test reads: the position and the sprite scale (1.0 near, 0.5 far).
class BaseAnimatedWithPhysicsGameObject : public BaseGameObject
{
public:
    FixedPoint mPosX;
    FixedPoint mPosY;
    FixedPoint mSpriteScale;
};

} // namespace Hesk
