#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A lock bar across a passage that stays until its switch turns on. Not built yet: it dies at once.
class DoorBlocker : public BaseZaduzGameObject
{
public:
    void ctor_41F0A0(Path_TLV* pTlv, s32 tlvInfo);
};
