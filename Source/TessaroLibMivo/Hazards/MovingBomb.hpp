#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A bomb that rolls along a track once its switch turns on and explodes on what it runs into. Not
// built yet: it dies at once.
class MovingBomb : public BaseZaduzGameObject
{
public:
    void ctor_46FD40(Path_TLV* pTlv, s32 tlvInfo);
};
