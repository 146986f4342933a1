#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The web-spinning creature. Not built yet: it dies at once.
class Spindrel : public BaseZaduzGameObject
{
public:
    void ctor_4879B0(Path_TLV* pTlv, s32 tlvInfo);
};
