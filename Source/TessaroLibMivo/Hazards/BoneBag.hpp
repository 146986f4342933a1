#pragma once

#include "Core/Types.hpp"
#include "Hazards/ThrowableSack.hpp"

struct Path_TLV;

// The bag of bones. Like the rock sack its hanging animation sways at a random pace, but a frame
// other than the rustle frame disarms its rustle for good: it rustles only when the first update
// it gets already shows the rustle frame.
class BoneBag : public ThrowableSack
{
public:
    static const ThrowableSackKind kKind;

    void ctor_4125C0(Path_TLV* pTlv, s32 tlvInfo);
    ~BoneBag() override { dtor_4127F0(); }
    void dtor_4127F0();

    void vUpdate() override { vUpdate_412880(); }
    void vScreenChanged() override { vScreenChanged_412BF0(); }

    void vUpdate_412880();
    // Gone at every screen change.
    void vScreenChanged_412BF0();
};
