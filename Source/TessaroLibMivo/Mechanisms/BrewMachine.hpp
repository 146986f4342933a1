#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A drink dispenser with a counter of the drinks left. Not built yet: it dies at once.
class BrewMachine : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_413060(Path_TLV* pTlv, s32 tlvInfo);
};
