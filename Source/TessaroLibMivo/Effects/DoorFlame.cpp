#include "Effects/DoorFlame.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void DoorFlame::ctor_45E460(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, tlvInfo);
}
