#include "Hazards/BoneBag.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void BoneBag::ctor_4125C0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eBoneBag_12, tlvInfo);
}
