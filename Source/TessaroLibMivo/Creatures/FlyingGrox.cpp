/*
 * Hands type and id to ConstructUnbuiltObject; the path record goes unused.
 */
#include "Creatures/FlyingGrox.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void FlyingGrox::ctor_4342B0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eFlyingGrox_54, tlvInfo);
}
