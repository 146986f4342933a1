#include "Mechanisms/TimerTrigger.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void TimerTrigger::ctor_4CDC20(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eTimerTrigger_136, tlvInfo);
}
