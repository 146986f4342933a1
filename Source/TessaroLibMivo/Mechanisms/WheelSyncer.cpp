#include "Mechanisms/WheelSyncer.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void WheelSyncer::ctor_466090(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, tlvInfo);
}
