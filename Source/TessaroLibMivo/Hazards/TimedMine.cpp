#include "Hazards/TimedMine.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void TimedMine::ctor_410600(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eTimedMine_10, tlvInfo);
}
