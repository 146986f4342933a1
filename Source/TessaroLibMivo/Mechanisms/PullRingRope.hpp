#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A ring on a rope that a creature pulls down to operate a switch. Not built yet: it dies at once.
class PullRingRope : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_49B2D0(Path_TLV* pTlv, s32 tlvInfo);
};
