#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Sends a flying guard in when its switch is turned on. Not built yet: it dies at once.
class FlyingGroxSpawner : public BaseGameObject
{
public:
    void ctor_433D50(Path_TLV* pTlv, s32 tlvInfo);
};
