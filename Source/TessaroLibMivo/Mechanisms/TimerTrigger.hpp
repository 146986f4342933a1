#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Toggles up to four switches a set time after its input switch changes. Not built yet: it dies at
// once.
class TimerTrigger : public BaseGameObject
{
public:
    void ctor_4CDC20(Path_TLV* pTlv, s32 tlvInfo);
};
