#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The arc of coloured bars that fills as the meter switches of a level are turned on. Not built yet: it dies at once.
class ColourfulMeter : public BaseGameObject
{
public:
    void ctor_43CE40(Path_TLV* pTlv, s32 tlvInfo);
};
