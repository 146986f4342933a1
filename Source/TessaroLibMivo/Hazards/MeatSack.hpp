#pragma once

#include "Core/Types.hpp"
#include "Hazards/ThrowableSack.hpp"

struct Path_TLV;

// The sack of meat. It hangs from its record's top-left corner on the layer of its plane, keeps its
// hanging animation's own pace and rustles only by chance, even the first time.
class MeatSack : public ThrowableSack
{
public:
    static const ThrowableSackKind kKind;

    void ctor_46A410(Path_TLV* pTlv, s32 tlvInfo);
    ~MeatSack() override { dtor_46A610(); }
    void dtor_46A610();

    void vUpdate() override { vUpdate_46A6A0(); }
    void vScreenChanged() override { vScreenChanged_46A9C0(); }

    void vUpdate_46A6A0();
    // Gone at every screen change.
    void vScreenChanged_46A9C0();
};
