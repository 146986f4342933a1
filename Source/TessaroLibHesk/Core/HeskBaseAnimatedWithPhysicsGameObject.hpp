#pragma once

#include "Animation/HeskAnimation.hpp"
#include "Core/HeskBaseGameObject.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

namespace Hesk {

class Shadow;

// The base of every first-game object with a place in the world and an animation. So far it has
// its fields and its bounding-rectangle query; construction, drawing and the other queries between
// objects come with the objects that stand, fall and walk.
class BaseAnimatedWithPhysicsGameObject : public BaseGameObject
{
public:
    // The rectangle the object covers. Until objects have their frames' rectangles this is the
    // point of the object's position.
    virtual PSX_RECT* VGetBoundingRect(PSX_RECT* out, s32 pointIndex);

    Animation mAnimation;
    FixedPoint mPosX;
    FixedPoint mPosY;
    s16 mPathNumber = 0;
    s16 mLevelId = 0;
    FixedPoint mSpeedX;
    FixedPoint mSpeedY;
    // 1.0 near, 0.5 far.
    FixedPoint mSpriteScale;
    s16 mTintRed = 0;
    s16 mTintGreen = 0;
    s16 mTintBlue = 0;
    s16 mScaleKind = 0; // 1 full size, 0 half size
    s16 mRenderOffsetY = 0;
    s16 mRenderOffsetX = 0;
    u16 mVisualFlags = 0;
    Shadow* mShadow = nullptr;
};

} // namespace Hesk
