#include "Effects/Water.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Water::ctor_4E02C0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, tlvInfo);
}
