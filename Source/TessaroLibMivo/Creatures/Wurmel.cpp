/*
 * Constructs the crawler as an unbuilt object without reading its path record.
 */
#include "Creatures/Wurmel.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Wurmel::ctor_429DC0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eWurmel_50, tlvInfo);
}
