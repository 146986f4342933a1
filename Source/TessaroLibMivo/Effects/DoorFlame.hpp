#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A flame lit while its switch is on. Not built yet: it dies at once.
class DoorFlame : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_45E460(Path_TLV* pTlv, s32 tlvInfo);
};
