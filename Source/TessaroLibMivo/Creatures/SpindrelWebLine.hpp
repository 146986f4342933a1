#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The climbable web strand that a level places on a web line. Not built yet: it dies at once.
class SpindrelWebLine : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_4E1FC0(Path_TLV* pTlv, s32 tlvInfo);
};
