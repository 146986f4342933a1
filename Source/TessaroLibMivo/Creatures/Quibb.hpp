#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The small critter. Not built yet: a critter dies at once, and there are no step-watch points to
// flip or clear.
class Quibb : public BaseZaduzGameObject
{
public:
    void ctor_4C84E0(Path_TLV* pTlv, s32 tlvInfo);

    static void Clear_Quibb_Step_Watch_Points_449A90();
};
