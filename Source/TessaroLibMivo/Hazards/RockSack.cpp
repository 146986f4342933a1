#include "Hazards/RockSack.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void RockSack::ctor_49F100(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eRockSack_106, tlvInfo);
}
