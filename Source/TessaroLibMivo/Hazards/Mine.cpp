#include "Hazards/Mine.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Mine::ctor_46B120(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eMine_88, tlvInfo);
}
