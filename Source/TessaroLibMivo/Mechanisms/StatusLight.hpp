#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A lamp that shows the state of one switch and of up to five linked ones. Not built yet: it dies
// at once.
class StatusLight : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_4D5250(Path_TLV* pTlv, s32 tlvInfo);
};
