#include "Mechanisms/DoorBlocker.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void DoorBlocker::ctor_41F0A0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eDoorBlocker_34, tlvInfo);
}
