#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Brings a territorial beast in when its switch is turned on. Not built yet: it dies at once.
class VornSpawner : public BaseGameObject
{
public:
    void ctor_4AB450(Path_TLV* pTlv, s32 tlvInfo);
};
