#pragma once

#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"
#include "Map/HeskPathTlv.hpp"

namespace Hesk {

struct PathLine;
class PlatformBase;
enum class CameraPos : s16;

// The base of every first-game object that stands on lines, rides platforms, crosses cameras and
// takes damage. So far it has its fields and the operations through which the map moves it into a
// new camera or path, which do nothing yet: no such object exists before the hero and the
// creatures do.
class BaseZaduzGameObject : public BaseAnimatedWithPhysicsGameObject
{
public:
    enum LivingFlags : u16
    {
        kCanBePossessed = 0x1,
        kPossessed = 0x2,
        kZappedByVortaal = 0x4,
        kSetsOffExplosives = 0x8,
        kElectrocuting = 0x10,
        kPurpleLightTarget = 0x20,
    };

    virtual void VSetXSpawn(s16 cameraWorldX, s32 gridColumn);
    virtual void VSetYSpawn(s32 cameraWorldY, s16 side);
    virtual void VOnPathTransition(s16 cameraWorldX, s32 cameraWorldY, CameraPos side);
    virtual void VCheckCollisionLineStillValid(s32 distance);

    FixedPoint mPickupLeft;
    FixedPoint mPickupTop;
    FixedPoint mPickupRight;
    FixedPoint mPickupBottom;
    s16 mQueuedMotion = 0;
    s16 mQueuedMotionFrame = 0;
    FixedPoint mLastLineY;
    Path_TLV* mCurrentTlv = nullptr;
    PathLine* mCurrentLine = nullptr;
    PlatformBase* mPlatform = nullptr;
    s16 mCurrentMotion = 0;
    s16 mNextMotion = 0;
    FixedPoint mHealth;
    s16 mPendingResources = 0;
    s16 mForcedMotionPending = 0;
    s16 mMotionChanged = 0;
    u16 mLivingFlags = 0;
};

} // namespace Hesk
