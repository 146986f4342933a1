#include "Mechanisms/MineCar.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void MineCar::ctor_46BC80(Path_TLV* /*pTlv*/, s32 tlvInfo, s32 /*notRead1*/, s32 /*notRead2*/, s32 /*notRead3*/)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eMineCar_89, tlvInfo);
}
