#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A sack that gives the hero meat to throw. Not built yet: it dies at once.
class MeatSack : public BaseZaduzGameObject
{
public:
    void ctor_46A410(Path_TLV* pTlv, s32 tlvInfo);
};
