#include "Hazards/GasEmitter.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void GasEmitter::ctor_43CAA0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, tlvInfo);
}
