#include "Hero/Greeter.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Greeter::ctor_4465B0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eGreeter_64, tlvInfo);
}
