#include "Mechanisms/BostrelSwitch.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void BostrelSwitch::ctor_444E60(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eBostrelSwitch_68, tlvInfo);
}
