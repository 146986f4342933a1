#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The worker. Not built yet: it dies at once.
class Tallek : public BaseZaduzGameObject
{
public:
    // The motions of M_Knockback_46_4742A0 and M_KnockbackGetUp_47_474380: a worker lying knocked
    // back, or getting up, is not punched again.
    static constexpr s16 kKnockbackMotion = 46;
    static constexpr s16 kKnockbackGetUpMotion = 47;

    void ctor_474F30(Path_TLV* pTlv, s32 tlvInfo);
};
