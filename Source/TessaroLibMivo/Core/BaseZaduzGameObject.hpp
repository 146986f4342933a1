#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

enum class CameraPos : s16;

// A living object: motions, health and the line it last stood on. Only the state that the
// record-and-playback object compares exists so far; movement on lines, damage and possession come
// with the living object family.
class BaseZaduzGameObject : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_408240(s16 resourceArraySize);
    // Leaves the living-object list.
    ~BaseZaduzGameObject() override;

    // Told by the map after a path transition that the object asked for: the world position of the
    // camera it enters and the side it leaves through. Movement on lines is not built yet, so the
    // base does nothing.
    virtual void vOnPathTransition(s16 cameraWorldX, s16 cameraWorldY, CameraPos direction);
    // Finds the floor line again within the distance above and below; the base does nothing until
    // movement on lines is built.
    virtual void vCheckCollisionLineStillValid(s16 distance);

    FixedPoint mInteractionRectX1;
    FixedPoint mInteractionRectY1;
    FixedPoint mInteractionRectX2;
    FixedPoint mInteractionRectY2;
    s16 mSavedMotion = 0;
    s16 mSavedMotionFrame = 0;
    FixedPoint mLastLineY;
    s16 mSavedLineType = 0;
    s16 mCurrentMotion = 0;
    s16 mNextMotion = 0;
    FixedPoint mHealth;
    s32 mPlatformId = -1;
    u16 mLivingFlags = 0;
};
