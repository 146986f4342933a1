#include "Effects/ZzzSpawner.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void ZzzSpawner::ctor_4C4070(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, tlvInfo);
}
