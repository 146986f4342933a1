#include "Mechanisms/FootSwitch.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void FootSwitch::ctor_4DE090(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eFootSwitch_56, tlvInfo);
}
