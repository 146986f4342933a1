#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Writes a logic function of its input switches to its output switch. Not built yet: it dies at
// once.
class WheelSyncer : public BaseGameObject
{
public:
    void ctor_466090(Path_TLV* pTlv, s32 tlvInfo);
};
