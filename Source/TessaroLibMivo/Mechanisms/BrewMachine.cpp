#include "Mechanisms/BrewMachine.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void BrewMachine::ctor_413060(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eBrewMachine_13, tlvInfo);
}
