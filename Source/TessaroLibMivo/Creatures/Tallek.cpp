/*
 * Passes the object to ConstructUnbuiltObject as eTallek_110, leaving the path record unread.
 */
#include "Creatures/Tallek.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Tallek::ctor_474F30(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eTallek_110, tlvInfo);
}
