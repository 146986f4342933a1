#pragma once

#include "Animation/Animation.hpp"
#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

// A game object with an animation, a world position and a drawing plane. Only what events, the
// record-and-playback object and the particles use exists so far; the default render, the shadow
// and the spatial queries come with the animated object family.
class BaseAnimatedWithPhysicsGameObject : public BaseGameObject
{
public:
    ~BaseAnimatedWithPhysicsGameObject() override { BaseAnimatedWithPhysicsGameObject_dtor_424AD0(); }

    void BaseAnimatedWithPhysicsGameObject_ctor_424930(s16 resourceArraySize);
    // Takes the object off the drawable list and cleans its animation up, unless its list entry
    // failed; the base object's destruction follows.
    void BaseAnimatedWithPhysicsGameObject_dtor_424AD0();

    // Prepares the animation for a frame table of a loaded resource, on layer 27 at full size and
    // 8 otherwise; on failure the object is marked dead with kListAddFailed.
    void Animation_Init_424E10(s32 frameTableOffset, s32 maxW, u16 maxH, u8** ppAnimData, s16 bAddToDrawableList,
                               u8 bOwnPalette);

    // The world rectangle spanned by two collision points of the current frame (left, top in x, y;
    // right, bottom in w, h). Frame points are not read yet: the rectangle is the object's position.
    virtual PSX_RECT* vGetBoundingRect(PSX_RECT* pRect, s32 pointIdx);

    Animation mAnimation;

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
