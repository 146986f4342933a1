#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A wall of electricity that kills what touches it while its switch is on. Not built yet: it dies
// at once.
class ElectricWall : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_421DA0(Path_TLV* pTlv, s32 tlvInfo);
};
