#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A speaking panel that toggles a switch when it hears a boss's two words. Not built yet: it dies
// at once.
class BostrelSwitch : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_444E60(Path_TLV* pTlv, s32 tlvInfo);
};
