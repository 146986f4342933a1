#include "Screen/LCDStatusBoard.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void LCDStatusBoard::ctor_47B600(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    // The board has no type id of its own.
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, tlvInfo);
}
