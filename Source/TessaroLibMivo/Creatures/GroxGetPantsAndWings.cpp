#include "Creatures/GroxGetPantsAndWings.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void GroxGetPantsAndWings::ctor_465BF0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eGroxGetPantsAndWings_80, tlvInfo);
}
