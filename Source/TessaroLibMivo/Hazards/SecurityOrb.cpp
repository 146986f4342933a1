#include "Hazards/SecurityOrb.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void SecurityOrb::ctor_466350(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eSecurityOrb_83, tlvInfo);
}
