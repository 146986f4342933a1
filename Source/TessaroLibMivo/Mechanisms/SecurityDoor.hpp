#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A speaking panel that opens its switch when it hears its code of guard words. Not built yet: it
// dies at once.
class SecurityDoor : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_4ABFC0(Path_TLV* pTlv, s32 tlvInfo);
};
