#include "Hazards/BoomMachine.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void BoomMachine::ctor_445B30(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eBoomMachine_66, tlvInfo);
}
