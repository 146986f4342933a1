#include "Effects/LaughingGas.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

s32 gGasInstanceCount_5BC214 = 0;

void LaughingGas::ctor_432400(Layer /*layer*/, s32 /*kind*/, Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eLaughingGas_31, tlvInfo);
    ++gGasInstanceCount_5BC214;
}

LaughingGas::~LaughingGas()
{
    --gGasInstanceCount_5BC214;
}
