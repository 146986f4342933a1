#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A vent that puffs coloured smoke while its switch is on. Not built yet: it dies at once.
class GasEmitter : public BaseGameObject
{
public:
    void ctor_43CAA0(Path_TLV* pTlv, s32 tlvInfo);
};
