#include "Mechanisms/InvisibleSwitch.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void InvisibleSwitch::ctor_45FA70(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, tlvInfo);
}
