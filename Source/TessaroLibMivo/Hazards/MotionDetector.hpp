#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

struct Path_TLV;

// A laser that sweeps between two bounds and raises the alarm, or tells its owner, when it catches
// a moving creature. Built so far: the detector a greeter makes for itself follows its owner and
// keeps its laser (id and position), but neither sweeps nor draws, and never reports motion.
// Free-standing detectors from path records are not built yet: they die at once.
class MotionDetector : public BaseAnimatedWithPhysicsGameObject
{
public:
    // Path records make free-standing detectors (no owner); the greeter robot owns its own.
    void ctor_4683B0(Path_TLV* pTlv, s32 tlvInfo, BaseAnimatedWithPhysicsGameObject* pOwner);
    ~MotionDetector() override;

    void vUpdate() override { vUpdate_468A90(); }
    void vRender(PrimHeader** /*ppOt*/) override {}
    void vScreenChanged() override { vScreenChanged_469460(); }

    void vUpdate_468A90();
    void vScreenChanged_469460();

    s32 mLaserId = -1;
    s32 mOwnerId = -1;
    s16 mOwned = 0;
    FixedPoint mLeft;
    FixedPoint mTop;
    FixedPoint mRight;
    FixedPoint mBottom;
    FixedPoint mSpeed;
    s16 mObjectInBeam = 0;

private:
    void PlaceAtOwner(const BaseAnimatedWithPhysicsGameObject& owner);
};

// The beam of a motion detector. Built so far: its position, scale and layer; it draws nothing.
class MotionDetectorLaser : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_468290(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, Layer layer);
    void vRender(PrimHeader** /*ppOt*/) override {}
};
