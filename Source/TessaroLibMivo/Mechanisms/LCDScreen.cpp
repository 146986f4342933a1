#include "Mechanisms/LCDScreen.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void LCDScreen::ctor_460680(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eNone_0, tlvInfo);
}
