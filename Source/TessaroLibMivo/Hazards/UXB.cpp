#include "Hazards/UXB.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void UXB::ctor_4DE9A0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eUXB_143, tlvInfo);
}
