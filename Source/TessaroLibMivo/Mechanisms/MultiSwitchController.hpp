#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A timed puzzle over several input switches that drives one output switch. Not built yet: it dies
// at once.
class MultiSwitchController : public BaseGameObject
{
public:
    void ctor_4D60E0(Path_TLV* pTlv, s32 tlvInfo);
};
