/*
 * Flags the constructor as unimplemented, then passes the object to ConstructUnbuiltObject.
 */
#include "Creatures/CrawlingGrox.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void CrawlingGrox::ctor_418C70(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eCrawlingGrox_26, tlvInfo);
}
