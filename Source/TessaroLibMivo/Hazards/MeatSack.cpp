#include "Hazards/MeatSack.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void MeatSack::ctor_46A410(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eMeatSack_85, tlvInfo);
}
