#include "Creatures/SpindrelWebLine.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void SpindrelWebLine::ctor_4E1FC0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eSpindrelWebLine_146, tlvInfo);
}
