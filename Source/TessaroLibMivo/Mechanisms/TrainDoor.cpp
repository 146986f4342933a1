#include "Mechanisms/TrainDoor.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void TrainDoor::ctor_4DD090(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eDoor_33, tlvInfo);
}
