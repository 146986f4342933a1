#include "Mechanisms/WorkWheel.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void WorkWheel::ctor_4E35D0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eWorkWheel_148, tlvInfo);
}

void WorkWheel::vStartTurning_4E3A20()
{
    NOT_IMPLEMENTED();
}

void WorkWheel::vStopTurning_4E3A60(s16 /*bResetSwitch*/)
{
    NOT_IMPLEMENTED();
}
