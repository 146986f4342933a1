#include "Effects/HoistRocksEffect.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void HoistRocksEffect::ctor_45D270(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, tlvInfo);
}
