#include "Mechanisms/Teleporter.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Teleporter::ctor_4DC1E0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, tlvInfo);
}
