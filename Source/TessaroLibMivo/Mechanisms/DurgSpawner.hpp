#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Produces guard dogs at an interval while its switch is on. Not built yet: it dies at once.
class DurgSpawner : public BaseGameObject
{
public:
    void ctor_4C7FF0(Path_TLV* pTlv, s32 tlvInfo);
};
