#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The flying guard. Not built yet: it dies at once.
class FlyingGrox : public BaseZaduzGameObject
{
public:
    void ctor_4342B0(Path_TLV* pTlv, s32 tlvInfo);
};
