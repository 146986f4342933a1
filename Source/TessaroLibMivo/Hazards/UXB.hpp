#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// An unexploded bomb that blinks between safe and armed. Not built yet: it dies at once.
class UXB : public BaseZaduzGameObject
{
public:
    void ctor_4DE9A0(Path_TLV* pTlv, s32 tlvInfo);
};
