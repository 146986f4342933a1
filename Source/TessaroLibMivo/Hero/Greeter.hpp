#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The greeter robot that patrols and zaps what it sees. Not built yet: it dies at once.
class Greeter : public BaseZaduzGameObject
{
public:
    void ctor_4465B0(Path_TLV* pTlv, s32 tlvInfo);
};
