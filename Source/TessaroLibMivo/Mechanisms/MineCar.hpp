#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The cart that the hero rides along track laid on floors, walls and ceilings. Not built yet: it
// dies at once.
class MineCar : public BaseZaduzGameObject
{
public:
    // The three trailing values are passed by the factory and never read.
    void ctor_46BC80(Path_TLV* pTlv, s32 tlvInfo, s32 notRead1, s32 notRead2, s32 notRead3);
};
