#include "Mechanisms/SecurityDoor.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void SecurityDoor::ctor_4ABFC0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, tlvInfo);
}
