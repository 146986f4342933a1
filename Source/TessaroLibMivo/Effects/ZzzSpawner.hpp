#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Sends up snooze letters over a sleeping spot. Not built yet: it dies at once.
class ZzzSpawner : public BaseGameObject
{
public:
    void ctor_4C4070(Path_TLV* pTlv, s32 tlvInfo);
};
