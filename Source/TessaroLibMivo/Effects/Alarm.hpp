#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The red alarm that waits for its switch and then pulses the screen. Not built yet: it dies at
// once.
class Alarm : public BaseGameObject
{
public:
    void ctor_409300(Path_TLV* pTlv, s32 tlvInfo);
};
