#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The board that shows how many workers the path holds, are left, rescued and killed. Not built yet: it dies at once.
class LCDStatusBoard : public BaseGameObject
{
public:
    void ctor_47B600(Path_TLV* pTlv, s32 tlvInfo);
};
