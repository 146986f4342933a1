#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A mine that explodes some time after it is stepped on. Not built yet: it dies at once.
class TimedMine : public BaseZaduzGameObject
{
public:
    void ctor_410600(Path_TLV* pTlv, s32 tlvInfo);
};
