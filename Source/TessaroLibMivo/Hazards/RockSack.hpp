#pragma once

#include "Core/Types.hpp"
#include "Hazards/ThrowableSack.hpp"

struct Path_TLV;

// The sack of rocks. Its hanging animation sways at a random pace, and it rustles on the first
// visit of its rustle frame for sure.
class RockSack : public ThrowableSack
{
public:
    static const ThrowableSackKind kKind;

    void ctor_49F100(Path_TLV* pTlv, s32 tlvInfo);
    ~RockSack() override { dtor_49F310(); }
    void dtor_49F310();

    void vUpdate() override { vUpdate_49F3A0(); }
    void vScreenChanged() override { vScreenChanged_49F700(); }

    void vUpdate_49F3A0();
    // Gone at every screen change.
    void vScreenChanged_49F700();
};
