#include "Mechanisms/GroxSpawner.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void GroxSpawner::ctor_409740(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eGroxSpawner_2, tlvInfo);
}
