#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A sack that gives the hero rocks to throw. Not built yet: it dies at once.
class RockSack : public BaseZaduzGameObject
{
public:
    void ctor_49F100(Path_TLV* pTlv, s32 tlvInfo);
};
