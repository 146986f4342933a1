#include "Hazards/FallingItem.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void FallingItem::ctor_4272C0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eFallingItem_48, tlvInfo);
}
