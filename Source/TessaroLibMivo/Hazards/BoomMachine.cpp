#include "Hazards/BoomMachine.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void BoomMachine::ctor_445B30(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eBoomMachine_66, tlvInfo);
}

s16 BoomMachine::vIsButtonOn_445DF0()
{
    NOT_IMPLEMENTED();
    return 0;
}

void BoomMachine::vHandleButton_445F00()
{
    NOT_IMPLEMENTED();
}
