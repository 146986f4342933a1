#include "Effects/Alarm.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Alarm::ctor_409300(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eAlarm_1, tlvInfo);
}
