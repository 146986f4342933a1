#include "Screen/GasCountDown.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void GasCountDown::ctor_417010(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eGasCountDown_23, tlvInfo);
}
