#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A hovering orb that strikes the hero with lightning when he chants. Not built yet: it dies at
// once.
class SecurityOrb : public BaseZaduzGameObject
{
public:
    void ctor_466350(Path_TLV* pTlv, s32 tlvInfo);
};
