#include "Creatures/VornSpawner.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void VornSpawner::ctor_4AB450(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eVornSpawner_113, tlvInfo);
}
