#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A stream of water drops that runs while its switch is on. Not built yet: it dies at once.
class Water : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_4E02C0(Path_TLV* pTlv, s32 tlvInfo);
};
