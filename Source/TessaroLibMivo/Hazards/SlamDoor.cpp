#include "Hazards/SlamDoor.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void SlamDoor::ctor_4AF700(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eSlamDoor_122, tlvInfo);
}
