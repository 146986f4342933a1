#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Builds an armed guard from its record when its switch turns on. Not built yet: it dies at once.
class GroxSpawner : public BaseGameObject
{
public:
    void ctor_409740(Path_TLV* pTlv, s32 tlvInfo);
};
