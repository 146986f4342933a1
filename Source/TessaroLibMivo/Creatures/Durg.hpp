#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The guard dog. Not built yet: it dies at once.
class Durg : public BaseZaduzGameObject
{
public:
    void ctor_4C42E0(Path_TLV* pTlv, s32 tlvInfo);
};
