#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// A game object with a world position and a drawing plane. Only the fields that events and the
// record-and-playback object read exist so far; the animation, velocity use and the spatial queries
// come with the animated object family.
class BaseAnimatedWithPhysicsGameObject : public BaseGameObject
{
public:
    void BaseAnimatedWithPhysicsGameObject_ctor_424930(s16 resourceArraySize);

    FixedPoint mPosX;
    FixedPoint mPosY;
    s16 mPathId = 0;
    s16 mLevelId = 0;
    FixedPoint mVelocityX;
    FixedPoint mVelocityY;
    // 1.0 on the full-size plane, 0.5 on the half-size one.
    FixedPoint mSpriteScale;
    s16 mRed = 0;
    s16 mGreen = 0;
    s16 mBlue = 0;
    // Plane: 1 full size, 0 half size; objects only touch objects with the same value.
    s16 mScale = 0;
    s16 mDrawOffsetY = 0;
    s16 mDrawOffsetX = 0;
    u16 mVisualFlags = 0;
};
