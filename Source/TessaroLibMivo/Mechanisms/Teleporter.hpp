#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Carries the hero to another teleporter when its switch turns on. Not built yet: it dies at once.
class Teleporter : public BaseGameObject
{
public:
    void ctor_4DC1E0(Path_TLV* pTlv, s32 tlvInfo);
};
