#include "Mechanisms/MusicTrigger.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void MusicTrigger::ctor_47FE40(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eMusicTrigger_94, tlvInfo);
}
