#include "Hero/BirdPortal.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void BirdPortal::ctor_497E00(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eBirdPortal_99, tlvInfo);
}
