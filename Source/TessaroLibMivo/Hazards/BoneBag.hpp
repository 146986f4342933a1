#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A bag that gives the hero bones to throw. Not built yet: it dies at once.
class BoneBag : public BaseZaduzGameObject
{
public:
    void ctor_4125C0(Path_TLV* pTlv, s32 tlvInfo);
};
