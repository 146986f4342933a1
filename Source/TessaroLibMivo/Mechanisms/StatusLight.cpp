#include "Mechanisms/StatusLight.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void StatusLight::ctor_4D5250(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, tlvInfo);
}
