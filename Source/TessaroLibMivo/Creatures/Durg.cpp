#include "Creatures/Durg.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Durg::ctor_4C42E0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eDurg_126, tlvInfo);
}
