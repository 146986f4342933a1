#include "Creatures/CrawlingGroxButton.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void CrawlingGroxButton::ctor_4148F0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eCrawlingGroxButton_16, tlvInfo);
}
