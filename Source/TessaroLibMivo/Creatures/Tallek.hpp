#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The worker. Not built yet: it dies at once.
class Tallek : public BaseZaduzGameObject
{
public:
    void ctor_474F30(Path_TLV* pTlv, s32 tlvInfo);
};
