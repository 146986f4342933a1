#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"

void BaseAnimatedWithPhysicsGameObject::BaseAnimatedWithPhysicsGameObject_ctor_424930(s16 resourceArraySize)
{
    BaseGameObject_ctor_4DBFA0(1, resourceArraySize);

    mFlags.Clear(kInteractive);
    mFlags.Clear(kHitByThrowables);
    mFlags.Set(kDrawable);
    mFlags.Set(kIsAnimatedObject);

    mPosX = FixedPoint{};
    mPosY = FixedPoint{};
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    mSpriteScale.fpValue = 0x10000;
    mScale = 1;
    mRed = 127;
    mGreen = 127;
    mBlue = 127;
    mDrawOffsetX = 0;
    mDrawOffsetY = 0;
    mVisualFlags = 0;
}
