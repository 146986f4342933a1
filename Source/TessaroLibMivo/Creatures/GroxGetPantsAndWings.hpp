#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The locker that turns a crawling guard into a guard or a flying guard. Not built yet: it dies at once.
class GroxGetPantsAndWings : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_465BF0(Path_TLV* pTlv, s32 tlvInfo);
};
