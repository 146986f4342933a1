/*
 * Construction here builds no beast: it only reports itself unimplemented and passes the record id
 * on.
 */
#include "Creatures/Vorn.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Vorn::ctor_4A3C40(Path_TLV* /*pTlv*/, s32 tlvInfo, VornSpawnDirection /*spawnDirection*/)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eVorn_112, tlvInfo);
}
