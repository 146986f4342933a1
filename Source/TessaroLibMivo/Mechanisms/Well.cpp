#include "Mechanisms/Well.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Well::ctor_4E2BE0(Path_TLV* /*pTlv*/, FixedPoint /*x*/, FixedPoint /*y*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eWell_147, tlvInfo);
}
