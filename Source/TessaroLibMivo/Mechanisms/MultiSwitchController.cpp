#include "Mechanisms/MultiSwitchController.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void MultiSwitchController::ctor_4D60E0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, tlvInfo);
}
