#pragma once

#include "Core/Types.hpp"
#include "Mechanisms/Door.hpp"

struct Path_TLV;

// A door that is open when the hero arrives through it and closes behind him. Not built yet: it
// dies at once.
class TrainDoor : public Door
{
public:
    void ctor_4DD090(Path_TLV* pTlv, s32 tlvInfo);
};
