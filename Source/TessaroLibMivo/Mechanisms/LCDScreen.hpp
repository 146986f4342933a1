#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A wall display on which messages scroll. Not built yet: it dies at once.
class LCDScreen : public BaseGameObject
{
public:
    void ctor_460680(Path_TLV* pTlv, s32 tlvInfo);
};
