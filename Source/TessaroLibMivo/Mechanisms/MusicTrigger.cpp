#include "Mechanisms/MusicTrigger.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void MusicTrigger::ctor_47FE40(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eMusicTrigger_94, tlvInfo);
}

void MusicTrigger::ctor_47FF10(s16 /*musicType*/, s16 /*triggeredBy*/, s32 /*duration*/, s16 /*unused*/)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eMusicTrigger_94, -1);
}
