#include "Mechanisms/DurgSpawner.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void DurgSpawner::ctor_4C7FF0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, tlvInfo);
}
