#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A looping animation drawn behind the scene. Not built yet: it dies at once.
class BackgroundAnimation : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_40D270(Path_TLV* pTlv, s32 tlvInfo);
};
