#include "Mechanisms/TrapDoor.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void TrapDoor::ctor_4DD570(Path_TLV* /*pTlv*/, Map* /*pMap*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eTrapDoor_142, tlvInfo);
}
