#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A pressure plate that operates a switch when stepped on. Not built yet: it dies at once.
class FootSwitch : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_4DE090(Path_TLV* pTlv, s32 tlvInfo);
};
