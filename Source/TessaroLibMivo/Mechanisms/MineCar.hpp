#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

enum class MineCarStates : s16
{
    eParkedWithoutJex_0 = 0,
    eParkedWithJex_1 = 1, // ridden and standing
    eMoving_2 = 2,
    eFalling_3 = 3,
};

// The surface the car rides.
enum class MineCarDirs : s16
{
    eCeiling_0 = 0,
    eWallLeft_1 = 1,
    eWallRight_2 = 2,
    eFloor_3 = 3,
};

// The cart that the hero rides along track laid on floors, walls and ceilings. Not built yet: it
// dies at once.
class MineCar : public BaseZaduzGameObject
{
public:
    // The three trailing values are passed by the factory and never read.
    void ctor_46BC80(Path_TLV* pTlv, s32 tlvInfo, s32 notRead1, s32 notRead2, s32 notRead3);

    // A car that is not built never leaves these: parked, and direction 0 until its first move.
    MineCarStates mState = MineCarStates::eParkedWithoutJex_0;
    MineCarDirs mDirection = MineCarDirs::eCeiling_0;
};
