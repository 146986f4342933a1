#include "Mechanisms/Drill.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Drill::ctor_4200D0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eDrill_30, tlvInfo);
}
