#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The countdown shown until the gas is released. Not built yet: it dies at once.
class GasCountDown : public BaseGameObject
{
public:
    void ctor_417010(Path_TLV* pTlv, s32 tlvInfo);
};
