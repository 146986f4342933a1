#include "Screen/ColourfulMeter.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void ColourfulMeter::ctor_43CE40(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eColourfulMeter_59, tlvInfo);
}
