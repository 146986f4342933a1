#include "Creatures/FlyingGroxSpawner.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void FlyingGroxSpawner::ctor_433D50(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eFlyingGroxSpawner_55, tlvInfo);
}
