#include "Creatures/Grox/Grox.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Grox::ctor_4B1370(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eGrox_125, tlvInfo);
}
