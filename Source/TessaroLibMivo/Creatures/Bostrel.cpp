#include "Creatures/Bostrel.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Bostrel::ctor_43F030(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eBostrel_67, tlvInfo);
}
