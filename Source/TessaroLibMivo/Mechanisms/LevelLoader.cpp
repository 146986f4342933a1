#include "Mechanisms/LevelLoader.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void LevelLoader::ctor_4DD330(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, tlvInfo);
}
