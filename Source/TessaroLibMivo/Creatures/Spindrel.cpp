/*
 * Constructs the Spindrel as an unbuilt object, using only the record id.
 */
#include "Creatures/Spindrel.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Spindrel::ctor_4879B0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eSpindrel_96, tlvInfo);
}
