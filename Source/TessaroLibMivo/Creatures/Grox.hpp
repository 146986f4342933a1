#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The armed guard. Not built yet: it dies at once.
class Grox : public BaseZaduzGameObject
{
public:
    void ctor_4B1370(Path_TLV* pTlv, s32 tlvInfo);
};
