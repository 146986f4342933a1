#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Pebbles that drop now and then from a ledge the hero can hoist up to. Not built yet: it dies at
// once.
class HoistRocksEffect : public BaseGameObject
{
public:
    void ctor_45D270(Path_TLV* pTlv, s32 tlvInfo);
};
