#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A laser that sweeps between two bounds and raises the alarm, or tells its owner, when it catches
// a moving creature. Not built yet: it dies at once.
class MotionDetector : public BaseAnimatedWithPhysicsGameObject
{
public:
    // Path records make free-standing detectors (no owner); the greeter robot owns its own.
    void ctor_4683B0(Path_TLV* pTlv, s32 tlvInfo, BaseAnimatedWithPhysicsGameObject* pOwner);
};
