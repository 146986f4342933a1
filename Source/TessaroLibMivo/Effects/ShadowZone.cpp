#include "Effects/ShadowZone.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void ShadowZone::ctor_463900(Path_TLV* /*pTlv*/, Path* /*pPath*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, tlvInfo);
}
