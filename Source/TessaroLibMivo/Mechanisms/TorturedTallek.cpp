#include "Mechanisms/TorturedTallek.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void TorturedTallek::ctor_47BC60(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eTorturedTallek_141, tlvInfo);
}
