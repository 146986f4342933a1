#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

struct Path_TLV;

// A cloud of gas drawn over an area of the screen, laughing gas while its switch is on or a grey
// cloud. Not built yet: it dies at once, counted in gGasInstanceCount_5BC214 while it exists so
// that no second gas is made beside it.
class LaughingGas : public BaseGameObject
{
public:
    ~LaughingGas() override;

    // The kind argument is not read: the record's own kind decides.
    void ctor_432400(Layer layer, s32 kind, Path_TLV* pTlv, s32 tlvInfo);
};

// Number of gas objects alive.
extern s32 gGasInstanceCount_5BC214;
