#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Where a new territorial beast appears: at its record, or one grid block to a side of it.
enum class VornSpawnDirection : u16
{
    eAtRecord_0 = 0,
    eLeft_1 = 1,
    eRight_2 = 2,
};

// The territorial beast. Not built yet: it dies at once.
class Vorn : public BaseZaduzGameObject
{
public:
    void ctor_4A3C40(Path_TLV* pTlv, s32 tlvInfo, VornSpawnDirection spawnDirection);
};
