#include "Mechanisms/Door.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Door::ctor_41E250(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eDoor_33, tlvInfo);
}

s16 Door::vIsOpen_41EB00()
{
    NOT_IMPLEMENTED();
    return 0;
}
