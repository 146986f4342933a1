#include "Hero/BirdPortal.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void BirdPortal::ctor_497E00(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eBirdPortal_99, tlvInfo);
}

s16 BirdPortal::vPortalClipper_499430(s16 bOnlyWhenOpen)
{
    if (bOnlyWhenOpen && mState != kStateOpen)
    {
        return 0;
    }
    NOT_IMPLEMENTED();
    return 0;
}
