#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A moving drill that cuts through whatever it touches while its switch is on. Not built yet: it
// dies at once.
class Drill : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_4200D0(Path_TLV* pTlv, s32 tlvInfo);
};
