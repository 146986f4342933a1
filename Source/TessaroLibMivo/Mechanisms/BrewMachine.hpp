#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A drink dispenser with a counter of the drinks left. Not built yet: it dies at once, and until
// it is built no machine has a brew left.
class BrewMachine : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_413060(Path_TLV* pTlv, s32 tlvInfo);

    // Brews left; the hero takes one with a fart.
    s16 mBrewCount = 0;
};
