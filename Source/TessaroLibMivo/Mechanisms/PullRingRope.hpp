#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

class BaseGameObject;
struct Path_TLV;

// A ring on a rope that a creature pulls down to operate a switch. Not built yet: it dies at once,
// and asked by a hoisting hero it refuses him.
class PullRingRope : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_49B2D0(Path_TLV* pTlv, s32 tlvInfo);

    // The rope takes hold of the hoisting creature; non-zero when it did.
    s16 VPull(BaseGameObject* pFrom) { return vPull_49BBD0(pFrom); }
    virtual s16 vPull_49BBD0(BaseGameObject* pFrom);
    // True unless the rope is in its pulled-down state.
    virtual s16 vIsNotBeingPulled_49BC90();
    // Sets the pulled-once bit.
    virtual void vMarkAsPulled_49B610();

    bool mPulledOnce = false;
};
