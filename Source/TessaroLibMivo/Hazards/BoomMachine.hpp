#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The grenade machine that hands out grenades. Not built yet: it dies at once.
class BoomMachine : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_445B30(Path_TLV* pTlv, s32 tlvInfo);
};
