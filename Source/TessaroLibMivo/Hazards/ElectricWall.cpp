#include "Hazards/ElectricWall.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void ElectricWall::ctor_421DA0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eElectricWall_39, tlvInfo);
}
